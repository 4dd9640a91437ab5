/*
 * The table dados, the grid over it and the boxes bound to session values have to be kept in step
 * here. A command normally commits the cell being typed, stops if it is refused, does its work or
 * opens its tool, and then has the grid take its rows again through afterEngine or afterTool.
 * Modal tools live on the stack of their slot; the column swap, days off and added months windows
 * are modeless, are held in members and report back by signals. All ways of closing meet in done,
 * which ends those three before the caller gets control back.
 */
#include "cards/ui/CardEditWindow.h"

#include "app/Session.h"
#include "cards/DayGridColumns.h"
#include "cards/DayGridCommands.h"
#include "cards/DayRowPaint.h"
#include "cards/ui/AddMonthsWindow.h"
#include "cards/ui/CardModifyWindow.h"
#include "cards/ui/DayCopyClearKey.h"
#include "cards/ui/ColumnSwapWindow.h"
#include "cards/ui/DaysOffWindow.h"
#include "cards/ui/FixedColumnWindow.h"
#include "cards/ui/FixedLunchWindow.h"
#include "cards/ui/FixedScheduleWindow.h"
#include "cards/ui/LatenessWindow.h"
#include "cards/ui/OvertimeLimitsWindow.h"
#include "cards/ui/ProrrogationWindow.h"
#include "cards/ui/ToolButton.h"
#include "cards/ui/WeekdayFilterWindow.h"
#include "cards/ui/WorkingDayWindow.h"
#include "engine/Calculo.h"
#include "lib/GridKeys.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/HotLetters.h"
#include "lib/ui/IrPara.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace daygrid;

namespace {

// The two keys named in this text are served by timeKey, and only in the time columns.
const QString kHint = QStringLiteral(
    "Obs.: Para meia-noite digite 24:00 .Para repetir o dia anterior  use o ( + ), para zerar use ( - )  ");

// White shares the last return, which also gives a colour to a value outside the enum.
QColor shadeColour(DayRowShade shade)
{
    switch (shade) {
    case DayRowShade::Red: return QColor(255, 0, 0);
    case DayRowShade::Grey: return QColor(192, 192, 192);
    case DayRowShade::White: break;
    }
    return QColor(255, 255, 255);
}

} // namespace

CardEditWindow::CardEditWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("cartaeditafol2"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    const ITable& cartao = m_s.ws.get(QStringLiteral("cartao"));
    setWindowTitle(editingCaption(cartao.text(QStringLiteral("empregado")), cartao.text(QStringLiteral("empresa"))));

    // The window's values and the column flags of the card.
    const int colunas = clampPairs(cartao.num(QStringLiteral("colunas")));
    // The E and S boxes are bound to these flags, and buildGrid hides columns by the same clamped
    // count, so boxes and columns start from one figure.
    setColumnFlags(m_s.g, colunas);
    // An empty table has no current day, so the date stays null; otherwise the go-to command
    // starts from the day the table stands on.
    m_state.dirpara = dados().eof() ? QDate() : dados().date(QStringLiteral("dia"));

    auto* layout = new QVBoxLayout(this);
    // The grid is made before the boxes because their hooks show and hide its columns. Boxes and
    // buttons must both exist before the layouts below pick them up.
    buildGrid(colunas);
    layout->addWidget(m_grid, 1);
    buildBoxes();
    buildButtons();

    auto* boxes = new QHBoxLayout;
    auto* flags = new QGridLayout;
    flags->addWidget(new QLabel(QStringLiteral("E"), this), 0, 0);
    flags->addWidget(new QLabel(QStringLiteral("S"), this), 1, 0);
    for (int i = 0; i < 5; ++i) {
        flags->addWidget(m_entryBoxes[static_cast<size_t>(i)], 0, i + 1);
        flags->addWidget(m_exitBoxes[static_cast<size_t>(i)], 1, i + 1);
    }
    flags->addWidget(m_prorrogaBox, 0, 6);
    flags->addWidget(m_folgaBox, 1, 6);
    boxes->addLayout(flags);
    boxes->addSpacing(24);
    auto* values = new QGridLayout;
    values->addWidget(new QLabel(QStringLiteral("Alerta - Horas"), this), 0, 0);
    values->addWidget(m_alertBox, 0, 1);
    values->addWidget(new QLabel(QStringLiteral("Início Mês"), this), 1, 0);
    values->addWidget(m_monthStartBox, 1, 1);
    boxes->addLayout(values);
    boxes->addStretch(1);
    layout->addLayout(boxes);

    auto* hint = new QLabel(kHint, this);
    hint->setObjectName(QStringLiteral("lbl_obs"));
    layout->addWidget(hint);

    auto* tools = new QGridLayout;
    // The buttons are fetched by caption, so each text must match the one given to addButton
    // letter for letter; an unknown caption would yield a null button. Place 13, "Atualizar",
    // lands in row 2, column 1, both counted from 0.
    const QStringList order{QStringLiteral("Troca Colunas"), QStringLiteral("Almoço Fixo"),
                            QStringLiteral("Troca Excedente"), QStringLiteral("Coluna Fixa"),
                            QStringLiteral("Dia da semana"), QStringLiteral("Marca Folgas"),
                            QStringLiteral("Jorn.Semanal Fixa"), QStringLiteral("Jorn. Diária Fixa"),
                            QStringLiteral("Modifica"), QStringLiteral("Atrasos e Faltas"),
                            QStringLiteral("Adiciona/Reduz Jornada Diária"), QStringLiteral("Prorrogação Hor. Noturno"),
                            QStringLiteral("Ir para o dia..."), QStringLiteral("Atualizar"), QStringLiteral("Recalcula"),
                            QStringLiteral("Dia Sim/Dia Não"), QStringLiteral("Fechar")};
    // Three rows of six, so that the window fits a screen 1024 pixels wide.
    for (int i = 0; i < order.size(); ++i)
        tools->addWidget(m_buttons.value(order.at(i)), i / 6, i % 6);
    layout->addLayout(tools);

    m_grid->setFocus();
    m_grid->syncToTable();
}

CardEditWindow::~CardEditWindow() = default;

// Looked up by name at each call, so commands reach the table now open as dados. The grid's model
// is different: it is handed the table once, when the grid is built.
ITable& CardEditWindow::dados() const { return m_s.ws.get(QStringLiteral("dados")); }

// Columns are numbered from 1 and their kind decides picture, lock and hooks. Hidden columns are
// built as well, because a box can show them later without rebuilding the model.
void CardEditWindow::buildGrid(int colunas)
{
    std::vector<ColumnSpec> cols;
    cols.reserve(kColumns);
    for (int n = 1; n <= kColumns; ++n) {
        const QString field = columnField(n);
        ColumnSpec c;
        switch (columnKind(n)) {
        case ColumnKind::DayLabel:
            c = ColumnSpec::of(columnTitle(n), field)
                    .withText([](const ITable& r) {
                        return dayLabel(r.date(QStringLiteral("dia")), static_cast<int>(r.num(QStringLiteral("diasem"))));
                    })
                    .notFocusable()
                    .readOnlyCell();
            c.width = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000- Www")) + 16;
            break;
        case ColumnKind::Time:
            c = ColumnSpec::of(columnTitle(n), field)
                    .withPicture(QStringLiteral("99:99"))
                    .withLock(LockPolicy::RecordLock)
                    .withLeave([this, field](QString& text) {
                        // The field name is captured by value, since this hook runs long after the
                        // loop has ended, and the record number is read when the cell is left. The
                        // text comes by reference, so acceptance can rewrite it; false refuses the
                        // cell.
                        return acceptTimeCell(m_s, dados(), dados().recno(), field, text);
                    })
                    .withKeyHook([this](QKeyEvent* e) { return timeKey(e); });
            c.width = fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 20;
            break;
        case ColumnKind::Prorrogation:
            c = ColumnSpec::of(columnTitle(n), field)
                    .upperCase()
                    .withMaxLength(1)
                    .withLock(LockPolicy::RecordLock)
                    .withLeave([this](QString& text) {
                        // This hook has no refusal: it returns true whatever was typed, unlike the
                        // time and day-off cells, whose accept functions decide.
                        acceptProrrogationCell(dados(), dados().recno(), text);
                        return true;
                    });
            break;
        case ColumnKind::DayOff:
            c = ColumnSpec::of(columnTitle(n), field)
                    .upperCase()
                    .withMaxLength(1)
                    .withLock(LockPolicy::RecordLock)
                    .withLeave([this](QString& text) {
                        return acceptDayOffCell(m_s, dados(), dados().recno(), text);
                    });
            break;
        case ColumnKind::Worked:
            // Read-only: it takes the focus (a click on it stays on its day) but no typing; the
            // next cell from it is the wrap.
            c = ColumnSpec::of(columnTitle(n), field).readOnlyCell();
            break;
        case ColumnKind::Wrap:
            // Before it takes the focus, the typing is sent on to the next day's first cell.
            c = ColumnSpec::of(QString(), QString()).withWidth(18).withBeforeEnter([this] {
                // SALTA puts its keys into the session's queue. Draining it at once hands them to
                // this grid and leaves none for a later reader.
                SALTA(m_s.keys);
                m_grid->postKeys(m_s.keys.drain());
                return true;
            });
            break;
        }
        c.hidden = !shownOnOpening(n, colunas);
        cols.push_back(std::move(c));
    }

    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("grdDias"));
    m_model = new DbTableModel(dados(), std::move(cols), this);
    // The row hooks read the alert hours and the month start at painting time, not copies taken
    // here. That is why a changed value shows after a repaint, with no need to set the hooks
    // again.
    m_model->setRowBackground([this](const ITable& r) {
        return shadeColour(dayRowShade(r.num(QStringLiteral("trabalho")), r.date(QStringLiteral("dia")), m_state.nalerta));
    });
    m_model->setRowBold([this](const ITable& r) { return dayRowBold(r.date(QStringLiteral("dia")), m_s.g.qdiadigi); });
    m_model->setErrorSink([this](const QString& text) {
        m_s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    });
    m_grid->setTableModel(m_model);
}

void CardEditWindow::buildBoxes()
{
    // One maker serves both rows of boxes. The two flag arrays have the same type, so the address
    // tells them apart and decides the object name (chk_E1 or chk_S1) and whether the entry or the
    // exit column is meant.
    auto flagBox = [this](Arr1<int, 20>& flags, int n) {
        auto* box = new QCheckBox(QStringLiteral("-%1").arg(n), this);
        box->setObjectName(QStringLiteral("chk_%1%2").arg(&flags == &m_s.g.entrada ? QStringLiteral("E") : QStringLiteral("S")).arg(n));
        const int column = timeColumn(n, &flags == &m_s.g.asaida);
        BoundField* b = BoundField::onElement(box, flags, n);
        // The captured reference leads to the session's own array, so it stays valid after the
        // maker has returned. The column follows the flag only once the box is left, not at the
        // click.
        b->setAfterLeave([this, &flags, n, column] { showColumn(column, flags(n) == 1); });
        m_bound << b;
        return box;
    };
    for (int i = 1; i <= 5; ++i) {
        m_entryBoxes[static_cast<size_t>(i - 1)] = flagBox(m_s.g.entrada, i);
        m_exitBoxes[static_cast<size_t>(i - 1)] = flagBox(m_s.g.asaida, i);
    }

    m_prorrogaBox = new QCheckBox(QStringLiteral("Prorrogar Ad.Not."), this);
    m_prorrogaBox->setObjectName(QStringLiteral("chk_prorroga"));
    // Element 10 of the exit flags serves as the flag of the prorogation column; the numbered
    // boxes use elements 1 to 5 of that array.
    BoundField* pb = BoundField::onElement(m_prorrogaBox, m_s.g.asaida, 10);
    // Clearing the box is accepted at once. Ticking it needs a card whose prorroga starts with P;
    // otherwise the user is told, the column is hidden and the tick is refused.
    pb->setCheck([this](QVariant& v) {
        if (!v.toBool())
            return true;
        if (m_s.ws.get(QStringLiteral("cartao")).text(QStringLiteral("prorroga")).startsWith(QLatin1Char('P')))
            return true;
        m_s.ui.message(QStringLiteral("ATENÇÃO ESTE CARTÃO NÃO ESTÁ PREPARADO PARA\n PRORROGAÇÃO DO HORÁRIO NOTURNO"),
                       QString(), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok);
        showColumn(kColProrroga, false);
        return false;
    });
    pb->setAfterLeave([this] { showColumn(kColProrroga, m_s.g.asaida(10) == 1); });
    m_bound << pb;

    m_folgaBox = new QCheckBox(QStringLiteral("Folga"), this);
    m_folgaBox->setObjectName(QStringLiteral("chk_folga"));
    // This box has no session flag behind it. It acts at the click, is not in m_bound and is
    // therefore untouched by refreshBoxes and by the reset of the column flags.
    connect(m_folgaBox, &QCheckBox::toggled, this, [this](bool on) { showColumn(kColFolga, on); });

    m_alertBox = new MaskedEdit(QStringLiteral("99"), this);
    m_alertBox->setObjectName(QStringLiteral("txt_alerta"));
    m_alertBox->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    auto* ab = new BoundField(m_alertBox, FieldDef::N(QStringLiteral("nalerta"), 2),
                              [this] { return QVariant(m_state.nalerta); },
                              [this](const QVariant& v) { m_state.nalerta = v.toInt(); });
    // A new alert value runs the full update and has the grid take its rows again, whereas the
    // month start below goes no further than a repaint, because here it only feeds the choice of
    // bold rows.
    ab->setAfterLeave([this] {
        daygrid::atualizar(m_s, dados());
        afterEngine();
    });
    m_bound << ab;

    m_monthStartBox = new MaskedEdit(QStringLiteral("99"), this);
    m_monthStartBox->setObjectName(QStringLiteral("txt_iniciomes"));
    m_monthStartBox->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    auto* mb = BoundField::onVariable(m_monthStartBox, m_s.g.qdiadigi);
    mb->setAfterLeave([this] { m_grid->repaintCells(); });
    m_bound << mb;
}

// The caption is also the key in m_buttons, so it must be unique: a second button with the same
// caption would replace the first in the map. A null slot gives a button that does nothing when
// clicked.
QPushButton* CardEditWindow::addButton(const QString& caption, void (CardEditWindow::*slot)(), bool available)
{
    auto* b = toolButton(caption, this);
    // The buttons take no focus: the cell being typed is checked by the command itself, and
    // a refused cell keeps the focus and stops the command.
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(available);
    if (slot)
        connect(b, &QPushButton::clicked, this, slot);
    m_buttons.insert(caption, b);
    return b;
}

void CardEditWindow::buildButtons()
{
    addButton(QStringLiteral("Troca Colunas"), &CardEditWindow::trocaColunas);
    addButton(QStringLiteral("Almoço Fixo"), &CardEditWindow::almocoFixo);
    addButton(QStringLiteral("Coluna Fixa"), &CardEditWindow::colunaFixa);
    addButton(QStringLiteral("Dia da semana"), &CardEditWindow::diaDaSemana);
    addButton(QStringLiteral("Jorn.Semanal Fixa"), &CardEditWindow::jornadaSemanalFixa);
    addButton(QStringLiteral("Jorn. Diária Fixa"), &CardEditWindow::jornadaDiariaFixa);
    addButton(QStringLiteral("Troca Excedente"), &CardEditWindow::trocaExcedente);
    addButton(QStringLiteral("Marca Folgas"), &CardEditWindow::marcaFolgas);
    addButton(QStringLiteral("Modifica"), &CardEditWindow::modifica);
    addButton(QStringLiteral("Atrasos e Faltas"), &CardEditWindow::atrasosEFaltas);
    addButton(QStringLiteral("Adiciona/Reduz Jornada Diária"), &CardEditWindow::jornadaDiaria);
    addButton(QStringLiteral("Prorrogação Hor. Noturno"), &CardEditWindow::prorrogacao);
    m_buttons.value(QStringLiteral("Dia da semana"))->setToolTip(QStringLiteral("Seleciona um dia da semana"));
    addButton(QStringLiteral("Ir para o dia..."), &CardEditWindow::irPara);
    addButton(QStringLiteral("Atualizar"), &CardEditWindow::atualizar);
    addButton(QStringLiteral("Recalcula"), &CardEditWindow::recalcula);
    addButton(QStringLiteral("Dia Sim/Dia Não"), &CardEditWindow::diaSimDiaNao);
    addButton(QStringLiteral("Fechar"), &CardEditWindow::fechar);
    // Comes last because it works on the finished map.
    giveHotLetters();
}

void CardEditWindow::giveHotLetters()
{
    // Without its & each text equals a key of m_buttons. The seventeen marked letters all differ,
    // and a new one must differ too: Qt treats a doubled shortcut as ambiguous and clicks neither
    // button.
    setHotLetters(m_buttons,
                  {QStringLiteral("&Troca Colunas"), QStringLiteral("A&lmoço Fixo"), QStringLiteral("Troca &Excedente"),
                   QStringLiteral("&Coluna Fixa"), QStringLiteral("Dia da se&mana"), QStringLiteral("Marca Fol&gas"),
                   QStringLiteral("&Jorn.Semanal Fixa"), QStringLiteral("Jor&n. Diária Fixa"), QStringLiteral("M&odifica"),
                   QStringLiteral("Atra&sos e Faltas"), QStringLiteral("Adiciona/Red&uz Jornada Diária"),
                   QStringLiteral("&Prorrogação Hor. Noturno"), QStringLiteral("&Ir para o dia..."),
                   QStringLiteral("&Atualizar"), QStringLiteral("&Recalcula"), QStringLiteral("&Dia Sim/Dia Não"),
                   QStringLiteral("&Fechar")});
}

QPushButton* CardEditWindow::button(const QString& caption) const { return m_buttons.value(caption); }

// Boxes are numbered from 1 as on the screen, so box 1 is element 0; exitBox counts the same way.
QCheckBox* CardEditWindow::entryBox(int n) const { return m_entryBoxes.at(static_cast<size_t>(n - 1)); }

QCheckBox* CardEditWindow::exitBox(int n) const { return m_exitBoxes.at(static_cast<size_t>(n - 1)); }

// gridColumn translates the numbering of daygrid into the grid's own. Showing and asking must both
// go through it, or they would speak of different columns.
bool CardEditWindow::columnShown(int n) const { return !m_grid->isColumnHidden(gridColumn(n)); }

void CardEditWindow::showColumn(int n, bool shown) { m_grid->setColumnShown(gridColumn(n), shown); }

bool CardEditWindow::timeKey(QKeyEvent* e)
{
    // The shared key handler finds the row and deals with one held by another user, using the text
    // given here. The callback does the work: copy is true for the key that repeats the previous
    // day and false for the one that clears.
    return handleDayCopyClearKey(e, *m_grid, *m_model, m_s.ui,
                                 QStringLiteral("Este dia está sendo alterado por outro usuário.\n"
                                                "Aguarde um instante e tente novamente."),
                                 [this](int recno, bool copy) {
                                     if (copy)
                                         repeatPreviousDay(m_s, dados(), recno);
                                     else
                                         clearDay(m_s, dados(), recno);
                                 });
}

// False means that the typed value was refused and is still in the cell. Commands must then stop,
// since reloading the rows would lose it.
bool CardEditWindow::commitCell() { return m_grid->commitCurrent(); }

// The engine and the tools can change the session values behind the boxes, so the boxes are loaded
// from them again.
void CardEditWindow::refreshBoxes()
{
    for (BoundField* b : m_bound)
        b->refresh();
}

void CardEditWindow::afterEngine()
{
    // The engine lifts the grid's restriction and leaves the table past its end: the grid
    // takes its rows again and shows the first one.
    ITable& d = dados();
    // Only a table past its end is moved. If it still stands on a row, as it may after a tool that
    // ran no engine, that row is kept.
    if (d.eof())
        d.top();
    // The rows are taken before the repaint, so that colours and bold type are worked out from the
    // new data.
    m_grid->reload();
    m_grid->repaintCells();
    refreshBoxes();
}

void CardEditWindow::atualizar()
{
    if (!commitCell())
        return;
    // The namespace is needed: inside the class the plain name would find this slot, not the
    // daygrid function. The same holds for recalcula and diaSimDiaNao.
    daygrid::atualizar(m_s, dados());
    afterEngine();
}

void CardEditWindow::recalcula()
{
    if (!commitCell())
        return;
    // The result counts the days that could not be marked because another user holds them. The
    // user is told, but the refresh follows in either case, so the days that were recalculated
    // show.
    const int notMarked = daygrid::recalcula(m_s, dados());
    if (notMarked > 0)
        m_s.ui.message(QStringLiteral("Outro usuário está alterando este cartão: %1 dia(s) não foram marcados "
                                      "para o recálculo.\nAguarde um instante e tente novamente.")
                           .arg(notMarked),
                       QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    afterEngine();
}

void CardEditWindow::diaSimDiaNao()
{
    if (!commitCell())
        return;
    daygrid::diaSimDiaNao(dados(), m_state);
    // No engine runs in this command, so taking the rows again is enough and the boxes are left as
    // they are.
    m_grid->reload();
    m_grid->repaintCells();
}

void CardEditWindow::irPara()
{
    if (!commitCell())
        return;
    // The chosen day is kept, so the next call starts from it; the lateness window is opened with
    // it as well.
    m_state.dirpara = IrPara::IRPARA(m_s, m_state.dirpara, this);
    irParaDia(m_s, dados(), m_state.dirpara);
    // The command moved the table, not the grid, so the grid has to follow before it gets the
    // focus.
    m_grid->syncToTable();
    m_grid->setFocus();
    m_grid->repaintCells();
}

void CardEditWindow::fechar()
{
    if (!commitCell())
        return;
    // The filter goes only once the cell has been accepted, so a refused value leaves the user's
    // selection of days in place. accept then leads into done for the rest of the closing.
    dados().clearFilter();
    accept();
}

// Buttons, Esc and the title bar's close all end here, because QDialog turns them into accept or
// reject and both call done. Control returns to run only after the base call on the last line.
void CardEditWindow::done(int r)
{
    if (m_closing)
        return;
    // A cell whose value is refused keeps the window open, so nothing typed is lost.
    if (!commitCell())
        return;
    // Set after the cell was accepted, so a refused attempt can be repeated, and before the tools
    // are closed, so a call arriving during the steps below does not start them twice.
    m_closing = true;
    // A tool still open would go on writing into a day file that the caller closes next.
    for (QDialog* tool : {static_cast<QDialog*>(m_swap.data()), static_cast<QDialog*>(m_daysOff.data()),
                          static_cast<QDialog*>(m_addMonths.data())}) {
        if (tool) {
            // These windows carry WA_DeleteOnClose, with which Qt only schedules the deletion for
            // later, possibly after the caller has closed the day file. Deleting at once ends the
            // tool now, and the scheduled deletion lapses with it.
            tool->close();
            delete tool;
        }
    }
    daygrid::closing(m_s, dados());
    m_state.dirpara = QDate();
    QDialog::done(r);
}

void CardEditWindow::afterTool()
{
    // The tool's changes show from the first row the grid's restriction lets through.
    dados().top();
    afterEngine();
}

void CardEditWindow::trocaColunas()
{
    if (!commitCell())
        return;
    // The member is empty again once a closed window has been deleted, so a new one is made only
    // then; pressing the button while the tool is open just brings it to the front.
    if (!m_swap) {
        m_swap = new ColumnSwapWindow(m_s, this);
        m_swap->setAttribute(Qt::WA_DeleteOnClose);
        // What is being typed in the grid is taken before the rows change under it.
        m_swap->setBeforeSwap([this] { return commitCell(); });
        // Each swap made while the window stays open refreshes the grid, so the refresh at the end
        // of this slot only covers the opening.
        connect(m_swap, &ColumnSwapWindow::swapped, this, &CardEditWindow::afterEngine);
    }
    m_swap->show();
    m_swap->raise();
    m_swap->activateWindow();
    // The tool is modeless: the grid goes on at once.
    afterTool();
}

void CardEditWindow::almocoFixo()
{
    if (!commitCell())
        return;
    FixedLunchWindow w(m_s, this);
    // exec returns when the tool is closed. How it was closed is not asked: the rows are taken
    // again even after a cancel.
    w.exec();
    afterTool();
}

void CardEditWindow::colunaFixa()
{
    if (!commitCell())
        return;
    FixedColumnWindow w(m_s, this);
    w.exec();
    afterTool();
}

void CardEditWindow::diaDaSemana()
{
    if (!commitCell())
        return;
    WeekdayFilterWindow w(dados(), m_state.cdias, QStringLiteral("diasemana"), this);
    w.exec();
    // Under the new filter the current row may no longer be allowed, and the table then goes to
    // the first row that is. No engine runs here, as it would lift the filter just chosen.
    if (dados().eof() || !dados().passesFilter())
        dados().top();
    m_grid->reload();
    m_grid->setFocus();
    m_grid->repaintCells();
}

void CardEditWindow::jornadaSemanalFixa()
{
    if (!commitCell())
        return;
    FixedScheduleWindow w(m_s, m_state, FixedScheduleWindow::Kind::Weekly, this);
    w.exec();
    // The restriction of the table the window left current goes: the day file's after a copy,
    // the template's after "Fechar".
    if (w.confirmed())
        dados().clearFilter();
    else
        m_s.ws.get(QStringLiteral("jornafix")).clearFilter();
    // The window set the column flags back to the card's pairs: the boxes show them, while
    // the columns stay as the user left them.
    afterEngine();
}

void CardEditWindow::jornadaDiariaFixa()
{
    if (!commitCell())
        return;
    // The templates are freed of any filter before the window opens, so it starts from all of
    // them; the weekly variant clears a filter afterwards instead.
    m_s.ws.get(QStringLiteral("jornafix")).clearFilter();
    FixedScheduleWindow w(m_s, m_state, FixedScheduleWindow::Kind::Monthly, this);
    w.exec();
    afterEngine();
}

void CardEditWindow::trocaExcedente()
{
    if (!commitCell())
        return;
    OvertimeLimitsWindow w(m_s, this);
    w.exec();
    afterTool();
}

// Works like trocaColunas, with its own signal and the same commit before each change, but opening
// it leaves the table where it stands and does not reload the rows.
void CardEditWindow::marcaFolgas()
{
    if (!commitCell())
        return;
    if (!m_daysOff) {
        m_daysOff = new DaysOffWindow(m_s, this);
        m_daysOff->setAttribute(Qt::WA_DeleteOnClose);
        m_daysOff->setBeforeChange([this] { return commitCell(); });
        connect(m_daysOff, &DaysOffWindow::changed, this, &CardEditWindow::afterEngine);
    }
    m_daysOff->show();
    m_daysOff->raise();
    m_daysOff->activateWindow();
    // The tool is modeless: the grid is repainted at once.
    m_grid->repaintCells();
}

void CardEditWindow::openAddMonths()
{
    if (!m_addMonths) {
        // The parent is this window, not the modification window that asks for it. That one lives
        // on the stack of modifica and would take a child with it when it goes, while this tool is
        // meant to stay open.
        m_addMonths = new AddMonthsWindow(m_s, this);
        m_addMonths->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_addMonths, &AddMonthsWindow::added, this, &CardEditWindow::afterEngine);
    }
    m_addMonths->show();
    m_addMonths->raise();
    m_addMonths->activateWindow();
}

void CardEditWindow::modifica()
{
    if (!commitCell())
        return;
    // The modification window gets a callback instead of opening the tool itself, so the pointer
    // that done needs for closing it is kept here.
    CardModifyWindow w(m_s, [this] { openAddMonths(); }, this);
    w.exec();
    // Rows may have been re-dated: the grid takes them again.
    afterEngine();
}

void CardEditWindow::atrasosEFaltas()
{
    if (!commitCell())
        return;
    // Filter off first, then the engine: the lateness window thus starts from the whole card with
    // its hours just calculated.
    dados().clearFilter();
    CALCULO(m_s);
    LatenessWindow w(m_s, m_state.dirpara, this);
    w.exec();
    afterEngine();
}

void CardEditWindow::jornadaDiaria()
{
    if (!commitCell())
        return;
    WorkingDayWindow w(m_s, this);
    w.exec();
    afterTool();
}

void CardEditWindow::prorrogacao()
{
    if (!commitCell())
        return;
    // The same test as in the prorogation box, but without a message: on a card not prepared for
    // it the command merely repaints.
    if (!m_s.ws.get(QStringLiteral("cartao")).text(QStringLiteral("prorroga")).startsWith(QLatin1Char('P'))) {
        m_grid->repaintCells();
        return;
    }
    ProrrogationWindow w(m_s, this);
    w.exec();
    afterTool();
}

void CardEditWindow::run(Session& s, QWidget* parent)
{
    CardEditWindow w(s, parent);
    // Added to the present state with an or, so other state flags survive, and set before exec so
    // that the window already opens maximized.
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}
