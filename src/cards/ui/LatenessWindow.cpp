/*
 * Runs a modal grid over the workspace table `dados`, where the late and absent marks are edited
 * cell by cell or set over a period. The constructor clears the table's filter, places it on the
 * caller's day and builds the columns, view buttons and period box. The view buttons lead to
 * showView and the four marking buttons to mark; both commit the open cell first, then let the
 * `lateness` functions work on the table and reload the grid. Closing goes through done, which
 * commits once more and removes the filter.
 */
#include "cards/ui/LatenessWindow.h"

#include "app/Session.h"
#include "cards/ui/DayToolGrid.h"
#include "cards/ui/ToolButton.h"
#include "lib/TimeHelpers.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "table/ITable.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace daytoolgrid;
using lateness::Marking;
using lateness::View;

// `m_dirpara` is a reference to the caller's date, which must therefore outlive the window.
LatenessWindow::LatenessWindow(Session& s, QDate& dirpara, QWidget* parent)
    : QDialog(parent), m_s(s), m_dirpara(dirpara)
{
    setObjectName(QStringLiteral("atrasos"));
    setModal(true);
    m_s.ws.setNearPositioning(true);
    ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    // The filter goes first, because a restriction left on the table could hide the day looked
    // for. An invalid date skips the search and, like a day without a row, leaves the table at end
    // of file.
    dados.clearFilter();
    dados.top();
    if (!m_dirpara.isValid()
        || !dados.locate([this](const ITable& t) { return t.date(QStringLiteral("dia")) == m_dirpara; }))
        dados.goEof();
    setWindowTitle(QStringLiteral("Controle de Atrasos e Faltas. Empregado: ")
                   + m_s.ws.get(QStringLiteral("cartao")).trimmed(QStringLiteral("empregado")));

    std::vector<ColumnSpec> cols;
    cols.push_back(dayColumn(this, false));
    const char* titles[] = {"Ent1", "Sai-1", "Ent2", "Sai-2"};
    const char* fields[] = {"ent1", "saida1", "ent2", "saida2"};
    for (int i = 0; i < 4; ++i)
        cols.push_back(shownColumn(QString::fromLatin1(titles[i]), QString::fromLatin1(fields[i]), QStringLiteral("99:99")));
    cols.push_back(shownColumn(QStringLiteral("Trabalho"), QStringLiteral("trabalho"))
                       .withText([](const ITable& r) { return DECXHORA2(r.num(QStringLiteral("trabalho"))); }));
    cols.push_back(shownColumn(QStringLiteral("Exc. dia"), QStringLiteral("excdia"), QStringLiteral("99:99")));
    cols.push_back(dayOffColumn(m_s, dados));
    // Computed from the row each time the text is asked for; there is nothing to type into, so the
    // cell is read-only and is passed over by the focus.
    cols.push_back(ColumnSpec::of(QStringLiteral("Dif."), QString())
                       .withText([](const ITable& r) { return lateness::differenceText(r); })
                       .readOnlyCell()
                       .notFocusable());
    // The two mark columns edit the fields `atestado` and `atestadsr`, whose names differ from the
    // captions; an edit locks just its record.
    cols.push_back(ColumnSpec::of(QStringLiteral("Atraso"), QStringLiteral("atestado")).withLock(LockPolicy::RecordLock));
    cols.push_back(ColumnSpec::of(QStringLiteral("Falta"), QStringLiteral("atestadsr")).withLock(LockPolicy::RecordLock));
    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("grdAtrasos"));
    m_model = new DbTableModel(dados, std::move(cols), this);
    paintSundaysGrey(m_s, m_model);
    m_grid->setTableModel(m_model);

    auto* views = new QGroupBox(QStringLiteral("Mostra as Diferenças"), this);
    auto* vl = new QVBoxLayout(views);
    const char* viewCaptions[] = {"Todas", "Atrasos/Saídas Antec.", "Faltas"};
    // The button's index is cast straight to View here and in viewChoice, so the captions must
    // stay in the order of that enum.
    for (int i = 0; i < 3; ++i) {
        m_views[i] = new QRadioButton(QString::fromUtf8(viewCaptions[i]), views);
        m_views[i]->setObjectName(QStringLiteral("opt_view%1").arg(i + 1));
        vl->addWidget(m_views[i]);
        connect(m_views[i], &QRadioButton::clicked, this, [this, i] { showView(static_cast<View>(i)); });
    }
    // setChecked does not emit clicked, so showView is not run; the table, its filter cleared
    // above, already matches the first choice.
    m_views[0]->setChecked(true);

    auto* period = new QGroupBox(QStringLiteral("Lançar todas Faltas e Atrasos"), this);
    auto* pl = new QGridLayout(period);
    m_from = new DateEdit(period);
    m_from->setObjectName(QStringLiteral("txt_dataini"));
    m_to = new DateEdit(period);
    m_to->setObjectName(QStringLiteral("txt_datafim"));
    for (DateEdit* d : {m_from, m_to}) {
        d->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
        // Both ends start on the same day, so the period covers one day until a date is changed.
        d->setDate(m_dirpara);
    }
    pl->addWidget(m_from, 0, 0);
    pl->addWidget(m_to, 0, 1);
    const std::pair<const char*, Marking> marks[] = {{"Marcar Atrasos", Marking::MarkLate},
                                                    {"Marcar Faltas", Marking::MarkAbsent},
                                                    {"Limpar Atrasos", Marking::ClearLate},
                                                    {"Limpar Faltas", Marking::ClearAbsent}};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = toolButton(QString::fromLatin1(marks[i].first), period);
        // Copied by value into the handler, since `marks` is gone once the constructor returns.
        const Marking m = marks[i].second;
        connect(b, &QPushButton::clicked, this, [this, m] { mark(m); });
        // Two buttons to a row under the dates: the fourth (i = 3) lands in row 2, column 1.
        pl->addWidget(b, 1 + i / 2, i % 2);
    }

    auto* irpara = toolButton(QStringLiteral("Ir para o dia..."), this);
    connect(irpara, &QPushButton::clicked, this, [this, &dados] {
        goToDay(m_s, dados, m_grid, m_dirpara, lateness::dayNotFoundMessage(), this);
    });
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_grid, 1);
    auto* below = new QHBoxLayout;
    below->addWidget(views);
    below->addWidget(period);
    auto* side = new QVBoxLayout;
    side->addWidget(irpara);
    side->addWidget(fechar);
    side->addStretch(1);
    below->addLayout(side);
    below->addStretch(1);
    lay->addLayout(below);
    fitToGrid(this, m_grid, 640);
    m_grid->syncToTable();
    m_grid->setFocus();
}

QRadioButton* LatenessWindow::viewChoice(View v) const { return m_views[static_cast<int>(v)]; }

bool LatenessWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        m_grid->repaintCells();
    return QDialog::event(e);
}

void LatenessWindow::showView(View v)
{
    // A cell still being edited is written before the rows change under it; if it can't be
    // committed, the table's filter stays as it was.
    if (!m_grid->commitCurrent())
        return;
    ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    // The qualified name is needed: plain showView would find this method and not the function
    // that restricts the table.
    lateness::showView(dados, v);
    // The row that was current may not belong to the new view, so the table restarts at the first
    // row that does.
    dados.top();
    m_grid->reload();
    m_grid->repaintCells();
}

void LatenessWindow::mark(Marking m)
{
    // Commits before asking, so that the marking works on what was typed last.
    if (!m_grid->commitCurrent())
        return;
    // The default answer is No; anything but an explicit Yes leaves the rows untouched.
    if (m_s.ui.message(lateness::question(m), QStringLiteral("Confirme"), MsgIcon::Question, MsgButtons::YesNo,
                       MsgResult::No)
        != MsgResult::Yes)
        return;
    // The grid shows every day afterwards; the option chosen stays as it was.
    lateness::markPeriod(m_s, m_s.ws.get(QStringLiteral("dados")), {m_from->date(), m_to->date()}, m);
    m_grid->reload();
    m_grid->syncToTable();
    m_grid->repaintCells();
}

// QDialog sends accept, reject, Escape and the close control through here, so one override covers
// every way of closing.
void LatenessWindow::done(int r)
{
    // Returning without calling the base class keeps the window open, with the cell still to be
    // corrected.
    if (!m_grid->commitCurrent())
        return;
    // Cleared before the base call, which emits finished and ends exec, so that whoever continues
    // from there finds the table unrestricted.
    m_s.ws.get(QStringLiteral("dados")).clearFilter();
    QDialog::done(r);
}
