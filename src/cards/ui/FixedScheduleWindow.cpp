/*
 * Edits a schedule template held in the `jornafix` table and copies it over a period of the
 * `dados` day rows. One class serves both kinds: the weekly one works on the rows with `dia` below
 * 9, the monthly one on the unfiltered table, with an extra "FIXAR" column. The constructor
 * filters the table and sets the column flags before it builds the grid, and then the check boxes
 * that show or hide the grid's columns. Edits go straight into the template; the day rows are
 * written only by confirme(). The tables, the flags in m_s.g and m_state are shared with code
 * outside the window.
 */
#include "cards/ui/FixedScheduleWindow.h"

#include "app/Session.h"
#include "cards/DayGridColumns.h"
#include "cards/DayGridCommands.h"
#include "cards/DayGridState.h"
#include "cards/FixedSchedule.h"
#include "cards/ui/DayToolGrid.h"
#include "cards/ui/DayCopyClearKey.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "cards/ui/WeekdayFilterWindow.h"
#include "lib/GridKeys.h"
#include "lib/TypedTimeCheck.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <algorithm>

#include <QCheckBox>
#include <QPointer>
#include <QHeaderView>
#include <QScrollBar>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Row 8 is the last one kept and row 9 the first left out; the filter text in restrictToWeek()
// states the same condition and must change along with this.
bool weekRow(const ITable& t) { return t.num(QStringLiteral("dia")) < 9; }

} // namespace

FixedScheduleWindow::FixedScheduleWindow(Session& s, DayGridState& state, Kind kind, QWidget* parent)
    : QDialog(parent), m_s(s), m_state(state), m_kind(kind)
{
    const bool weekly = m_kind == Kind::Weekly;
    setObjectName(weekly ? QStringLiteral("jornadafixada") : QStringLiteral("jornadadiafixada"));
    setWindowTitle(weekly ? QStringLiteral("Entrada de Jornada Fixada") : QStringLiteral("Entrada de Jornada Fixada - DIA"));
    setModal(true);

    // Opening: the alternate-day turn starts again, the day file stays on its last row shown,
    // the column flags follow the card's pairs and the weekday digits are emptied.
    m_state.vdiasim = false;
    const DayPeriod shown = PeriodBoxes::shownDays(dados());
    m_colunas = daygrid::clampPairs(m_s.ws.get(QStringLiteral("cartao")).num(QStringLiteral("colunas")));
    // The filter is settled before top() and before the model is built, so both start from the
    // right set of rows. The monthly kind clears it because one may still be set on the shared
    // table.
    if (weekly)
        restrictToWeek();
    else
        jornafix().clearFilter();
    jornafix().top();
    // Must come before buildBoxes(), which binds the check boxes to flag arrays in m_s.g.
    daygrid::setColumnFlags(m_s.g, m_colunas);
    m_state.cdias.clear();

    // The grid comes first: each check box keeps a guarded pointer to m_grid, and a pointer taken
    // before the grid existed would stay null, leaving the box without effect.
    buildGrid(m_colunas);
    buildBoxes();

    m_cardStart->setDate(shown.from);
    m_cardEnd->setDate(shown.to);
    // Both ends start on the first day shown, so an untouched period covers a single day: for a
    // card from the 1st to the 31st it is the 1st to the 1st.
    m_from->setDate(shown.from);
    m_to->setDate(shown.from);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_grid, 1);

    auto* flags = new QGridLayout;
    flags->addWidget(new QLabel(QStringLiteral("E"), this), 0, 0);
    flags->addWidget(new QLabel(QStringLiteral("S"), this), 1, 0);
    // The arrays count from 0, while layout column 0 holds the "E" and "S" labels, hence i + 1.
    for (int i = 0; i < 7; ++i) {
        flags->addWidget(m_entryBoxes[static_cast<size_t>(i)], 0, i + 1);
        flags->addWidget(m_exitBoxes[static_cast<size_t>(i)], 1, i + 1);
    }

    auto* card = new QGroupBox(QStringLiteral("Dados do Cartão"), this);
    auto* cardLay = new QGridLayout(card);
    cardLay->addWidget(new QLabel(QStringLiteral("Início: "), card), 0, 0);
    cardLay->addWidget(m_cardStart, 0, 1);
    cardLay->addWidget(new QLabel(QStringLiteral("Término: "), card), 1, 0);
    cardLay->addWidget(m_cardEnd, 1, 1);

    auto* period = new QGroupBox(QStringLiteral("Período a alterar"), this);
    auto* periodLay = new QGridLayout(period);
    auto* ini = new QLabel(QStringLiteral("Início:"), period);
    ini->setBuddy(m_from);
    auto* fim = new QLabel(QStringLiteral("Final:"), period);
    fim->setBuddy(m_to);
    periodLay->addWidget(ini, 0, 0);
    periodLay->addWidget(m_from, 0, 1);
    periodLay->addWidget(fim, 1, 0);
    periodLay->addWidget(m_to, 1, 1);

    auto* every = new QVBoxLayout;
    auto* everyLabel = new QLabel(weekly ? QStringLiteral("Semana Sim/Não") : QStringLiteral("Mês Sim/Não:"), this);
    everyLabel->setBuddy(m_everyOther);
    every->addWidget(everyLabel);
    every->addWidget(m_everyOther);
    every->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(flags);
    middle->addSpacing(16);
    middle->addWidget(card);
    middle->addWidget(period);
    middle->addLayout(every);
    middle->addStretch(1);
    lay->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    // The caption is also the key button() searches by, so changing one here changes what its
    // callers must ask for.
    auto addButton = [this, buttons](const QString& caption, void (FixedScheduleWindow::*slot)()) {
        auto* b = toolButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        m_buttons << b;
        return b;
    };
    addButton(QStringLiteral("Limpar Tudo"), &FixedScheduleWindow::limparTudo);
    if (weekly)
        addButton(QStringLiteral("Dia da semana"), &FixedScheduleWindow::diaDaSemana)
            ->setToolTip(QStringLiteral("Seleciona um dia da semana"));
    addButton(QStringLiteral("Confirme"), &FixedScheduleWindow::confirme);
    addButton(QStringLiteral("Fechar"), &FixedScheduleWindow::fechar);
    buttons->addStretch(1);
    auto* note = new QLabel(QStringLiteral("Obs.: Para meia-noite digite 24:00"), this);
    note->setObjectName(QStringLiteral("lbl_obs"));
    buttons->addWidget(note);
    lay->addLayout(buttons);

    // As wide as the columns shown; the weekly grid shows its eight rows, the monthly one
    // scrolls through its 31.
    daytoolgrid::fitToGrid(this, m_grid, weekly ? 440 : 700);
    m_grid->setFocus();
    m_grid->syncToTable();
}

ITable& FixedScheduleWindow::dados() const { return m_s.ws.get(QStringLiteral("dados")); }

ITable& FixedScheduleWindow::jornafix() const { return m_s.ws.get(QStringLiteral("jornafix")); }

void FixedScheduleWindow::restrictToWeek() { jornafix().setFilter(weekRow, QStringLiteral("dia < 9")); }

// Gives the model column of a time, with `pair` counted from 1. The weekly grid has one column
// before the times and the monthly grid two. The exit of pair 3 is therefore 1 + 4 + 1 = 6 in the
// weekly grid and 2 + 4 + 1 = 7 in the monthly one. The order in which buildGrid() adds its
// columns must agree with this.
int FixedScheduleWindow::timeColumn(int pair, bool exit) const
{
    const int first = m_kind == Kind::Weekly ? 1 : 2;
    return first + 2 * (pair - 1) + (exit ? 1 : 0);
}

bool FixedScheduleWindow::columnShown(int pair, bool exit) const
{
    return !m_grid->isColumnHidden(timeColumn(pair, exit));
}

// Gives null when no button has that caption, as for "Dia da semana" in the monthly kind.
QPushButton* FixedScheduleWindow::button(const QString& caption) const
{
    for (QPushButton* b : m_buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Makes all ten entry and exit pairs for either kind and merely hides those beyond `colunas`.
// Column numbers thus do not depend on the card, and a check box can bring a hidden column back
// without rebuilding the model.
void FixedScheduleWindow::buildGrid(int colunas)
{
    const bool weekly = m_kind == Kind::Weekly;
    std::vector<ColumnSpec> cols;
    if (weekly) {
        ColumnSpec c = ColumnSpec::of(QStringLiteral("DIA"), QString())
                           .withText([](const ITable& r) {
                               return daygrid::weekdayAbbreviation(static_cast<int>(r.num(QStringLiteral("diasem"))));
                           })
                           .readOnlyCell()
                           .notFocusable();
        c.width = fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 16;
        cols.push_back(std::move(c));
    } else {
        cols.push_back(ColumnSpec::of(QStringLiteral("FIXAR"), QStringLiteral("fixar")));
        cols.push_back(ColumnSpec::of(QStringLiteral("DIA"), QStringLiteral("dia")).readOnlyCell().notFocusable());
    }
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 20;
    for (int n = 1; n <= 10; ++n) {
        for (const bool exit : {false, true}) {
            const QString field = (exit ? QStringLiteral("saida%1") : QStringLiteral("ent%1")).arg(n);
            const QString title = (exit ? QStringLiteral("S") : QStringLiteral("E")) + (weekly ? QStringLiteral("-") : QString())
                                  + QString::number(n);
            ColumnSpec c = ColumnSpec::of(title, field).withPicture(QStringLiteral("99:99")).withWidth(timeWidth);
            // The typed time is checked against the notation of the day row the day file
            // stands on; the weekly template row is marked, the day-of-month one is not.
            c.withLeave([this, weekly](QString& text) {
                ITable& d = dados();
                if (weekly ? !VER25(m_s, text, jornafix(), d) : !VER25FIX(m_s, text, d))
                    return false;
                // Completed only after the check has accepted the typed text; `text` is a
                // reference, so the completed form goes back to the cell.
                text = completeTypedTime(text);
                return true;
            });
            // In the monthly grid the last exit, `saida10`, gets no hook, so "+" and "-" are not
            // handled as copy and clear there.
            if (weekly || n < 10 || !exit)
                c.withKeyHook([this](QKeyEvent* e) { return timeKey(e); });
            // The first two pairs are shown whatever the card has. With `colunas` at 4, pairs 1 to
            // 4 are shown; at 9, pairs 1 to 9; the tenth needs exactly 10.
            const bool shown = n <= 2 || (n <= 9 && colunas >= n) || colunas == 10;
            c.hidden = !shown;
            cols.push_back(std::move(c));
        }
    }
    if (weekly) {
        // Before it takes the focus, the typing is sent on to the next row's first cell.
        cols.push_back(ColumnSpec::of(QString(), QString()).withWidth(18).withBeforeEnter([this] {
            // SALTA works on the session's key buffer, and the grid receives what is drained from
            // it, so the jump happens as if the keys had been typed.
            SALTA(m_s.keys);
            m_grid->postKeys(m_s.keys.drain());
            return true;
        }));
    }

    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("grdJornada"));
    m_model = new DbTableModel(jornafix(), std::move(cols), this);
    m_model->setErrorSink([this](const QString& text) {
        m_s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    });
    m_grid->setTableModel(m_model);
}

void FixedScheduleWindow::buildBoxes()
{
    // Binds one box to element `n` of a flag array, counted from 1. On leaving the box, the
    // matching column is shown if the flag is 1 and hidden otherwise. The array is captured by
    // reference, so the value seen is the one at that moment, not the one from when the box was
    // made.
    auto flagBox = [this](Arr1<int, 20>& flags, int n, bool exit) {
        auto* box = new QCheckBox(QStringLiteral("-%1").arg(n), this);
        box->setObjectName(QStringLiteral("chk_%1%2").arg(exit ? QStringLiteral("S") : QStringLiteral("E")).arg(n));
        const int column = timeColumn(n, exit);
        BoundField* b = BoundField::onElement(box, flags, n);
        // The box may lose the focus while the window is being destroyed, after its grid.
        b->setAfterLeave([grid = QPointer<DbGrid>(m_grid), &flags, n, column] {
            if (grid)
                grid->setColumnShown(column, flags(n) == 1);
        });
        m_bound << b;
        return box;
    };
    // Only pairs 1 to 7 have boxes; the columns of pairs 8 to 10 keep the visibility buildGrid()
    // gave them.
    for (int i = 1; i <= 7; ++i) {
        m_entryBoxes[static_cast<size_t>(i - 1)] = flagBox(m_s.g.entrada, i, false);
        m_exitBoxes[static_cast<size_t>(i - 1)] = flagBox(m_s.g.asaida, i, true);
    }

    auto dateBox = [this](const char* name, bool readOnly) {
        auto* d = new DateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
        d->setReadOnly(readOnly);
        // The card's dates are for reading only, so the Tab key and clicks pass them by.
        if (readOnly)
            d->setFocusPolicy(Qt::NoFocus);
        return d;
    };
    m_cardStart = dateBox("txt_inicio_cartao", true);
    m_cardEnd = dateBox("txt_termino_cartao", true);
    m_from = dateBox("txt_inicio", false);
    m_to = dateBox("txt_final", false);

    m_everyOther = new MaskedEdit(this);
    m_everyOther->setObjectName(QStringLiteral("txt_simnao"));
    m_everyOther->setUpperCase(true);
    m_everyOther->setMaxLength(1);
    m_everyOther->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    m_everyOther->setValue(QStringLiteral("N"));
}

bool FixedScheduleWindow::timeKey(QKeyEvent* e)
{
    // The action below may throw TableError when the row cannot be changed;
    // handleDayCopyClearKey() catches it and shows this message.
    return handleDayCopyClearKey(e, *m_grid, *m_model, m_s.ui,
                                 QStringLiteral("Esta linha da jornada está sendo alterada por outro usuário.\n"
                                                "Aguarde um instante e tente novamente."),
                                 [this](int recno, bool copy) {
                                     ITable& jf = jornafix();
                                     // The table can stand on another row than the grid's cursor,
                                     // and the copy and clear functions get no row number, so the
                                     // table is moved first. A table at its end is repositioned
                                     // even if the number matches.
                                     if (jf.recno() != recno || jf.eof())
                                         jf.go(recno);
                                     if (copy)
                                         REPETEDIA(jf, m_s.g);
                                     else
                                         APAGADIA(jf, m_s.g);
                                 });
}

void FixedScheduleWindow::limparTudo()
{
    // Taking the open cell first keeps its old text from being written over the emptied template
    // later.
    if (!m_grid->commitCurrent())
        return;
    // The count matches the kind's rows: 8 for the weekly template, 31 for the monthly one.
    fixedschedule::resetTemplate(jornafix(), m_kind == Kind::Weekly ? 8 : 31);
    m_grid->reload();
    m_grid->repaintCells();
    m_grid->setFocus();
}

void FixedScheduleWindow::diaDaSemana()
{
    if (!m_grid->commitCurrent())
        return;
    // The picker receives the digits in m_state.cdias, which the constructor emptied, so a choice
    // can carry over between openings while this window lives.
    WeekdayFilterWindow picker(jornafix(), m_state.cdias, QStringLiteral("diasemanafix"), this);
    picker.exec();
    // If the picker leaves no filter at all, the weekly one is put back; otherwise the rows from 9
    // up would appear in the weekly grid.
    if (!jornafix().hasFilter())
        restrictToWeek();
    jornafix().top();
    // The filter may have changed which rows exist, so the grid is reloaded and not just
    // repainted.
    m_grid->reload();
    m_grid->setFocus();
    m_grid->repaintCells();
}

// Commits the open cell, gathers the period and options, and lets the copy function for this kind
// write the day rows. A refused cell or a refused copy leaves the window open with m_confirmed
// unchanged.
void FixedScheduleWindow::confirme()
{
    if (!m_grid->commitCurrent())
        return;
    fixedschedule::ScheduleCopy c;
    c.period = {m_from->date(), m_to->date()};
    // Any value other than "N" turns the alternation on; the box starts with "N", so by default no
    // week or month is skipped.
    c.alternate = m_everyOther->value() != QLatin1String("N");
    // The number of pairs is the card's, as read on opening; showing or hiding columns with the
    // check boxes does not alter it.
    c.colunas = m_colunas;
    const ToolOutcome out = m_kind == Kind::Weekly ? fixedschedule::copyWeekly(m_s, dados(), jornafix(), c)
                                                   : fixedschedule::copyMonthly(m_s, dados(), jornafix(), c);
    if (out.refused)
        return;   // another workstation has the card: the window stays open
    m_confirmed = true;
    // The base class is called directly, so closing after a copy does not pass through fechar().
    QDialog::accept();
}

void FixedScheduleWindow::fechar()
{
    if (!m_grid->commitCurrent())
        return;
    // The template table stays open in the workspace after this window, so the weekly or picked
    // filter is removed before leaving.
    jornafix().clearFilter();
    // The qualified call is needed: a plain reject() would reach the override below, which calls
    // fechar() again without end.
    QDialog::reject();
}

// Escape and the title bar's close button arrive here through QDialog, so they commit the open
// cell and clear the filter just as "Fechar" does, and a refused cell keeps the window open.
void FixedScheduleWindow::reject() { fechar(); }
