/*
 * Lets the user carry punches by hand from a read-only punch grid into the time cells of the
 * employee's day grid. A left click on a time cell goes through clickDay, which takes the current
 * punch, fills the cell's editor and brings the punch grid to the table's new position; a right
 * click opens the cell for typing. Clicks landing inside the open editor never reach the grid, so
 * an application-wide event filter turns them into clickDay calls. The tables cartao, dados and
 * the punch table must be open and positioned before the window is built.
 */
#include "clock/ui/ManualTransferWindow.h"

#include "app/Session.h"
#include "cards/DayGridColumns.h"
#include "cards/DayGridCommands.h"
#include "cards/DayRowPaint.h"
#include "cards/ui/DayCopyClearKey.h"
#include "clock/ClockReader.h"
#include "clock/ClockTransfer.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/WindowPlacement.h"
#include "table/ITable.h"

#include <climits>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order is tied to the day grid: column 0 is the day, and time column c belongs to entry c -
// 1. Column 3, for example, is entry 2, "ent2".
const QStringList kTimeFields{QStringLiteral("ent1"), QStringLiteral("saida1"), QStringLiteral("ent2"),
                              QStringLiteral("saida2"), QStringLiteral("ent3"), QStringLiteral("saida3")};
// Parallel to kTimeFields; the constructor indexes both lists with the same number, so they must
// keep equal length and order.
const QStringList kTimeTitles{QStringLiteral("Ent1"), QStringLiteral("Saida1"), QStringLiteral("Ent2"),
                              QStringLiteral("Saida2"), QStringLiteral("Ent3"), QStringLiteral("Saida3")};

// The punch time under "ENT" (marks E and N) or "SAIDA" (mark S).
QString punchCell(const ITable& codin, bool exitColumn)
{
    // Whatever does not start with a capital S counts as an entry, a blank mark included. A punch
    // marked "S" shows its time under SAIDA and leaves ENT empty.
    const bool exit = codin.text(QStringLiteral("movimento")).startsWith(QLatin1Char('S'));
    return exit == exitColumn ? currentPunchTime(codin) : QString();
}

} // namespace

ManualTransferWindow::ManualTransferWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("lepontoemp"));
    setModal(true);
    setWindowTitle(QStringLiteral("EMPREGADO : ") + s.ws.get(QStringLiteral("cartao")).text(QStringLiteral("empregado")).trimmed());

    ITable& codin = s.ws.get(QString::fromLatin1(kCodinAlias));
    const int narrow = fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 20;
    m_punchModel = std::make_unique<DbTableModel>(
        codin,
        std::vector<ColumnSpec>{
            ColumnSpec::of(QStringLiteral("Dia"), QString())
                .withText([](const ITable& r) {
                    return r.text(QStringLiteral("dia")).trimmed() + QLatin1Char('/') + r.text(QStringLiteral("mes")).trimmed();
                })
                .readOnlyCell()
                .withWidth(narrow),
            ColumnSpec::of(QStringLiteral("ENT"), QString()).withText([](const ITable& r) { return punchCell(r, false); }).readOnlyCell().withWidth(narrow),
            ColumnSpec::of(QStringLiteral("SAIDA"), QString()).withText([](const ITable& r) { return punchCell(r, true); }).readOnlyCell().withWidth(narrow)});
    // Punches are taken over through the day grid and are never edited here.
    m_punchModel->setReadOnly(true);
    m_punches = new DbGrid(this);
    m_punches->setObjectName(QStringLiteral("grid_pontos"));
    m_punches->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_punches->setTableModel(m_punchModel.get());

    std::vector<ColumnSpec> dayCols;
    ColumnSpec dia = ColumnSpec::of(QStringLiteral("Dia"), QString())
                         .withText([](const ITable& r) {
                             return daygrid::dayLabel(r.date(QStringLiteral("dia")), static_cast<int>(r.num(QStringLiteral("diasem"))));
                         })
                         .notFocusable()
                         .readOnlyCell();
    // Measured from a sample as long as a day label, since the column has no field length to go
    // by.
    dia.width = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000- Www")) + 16;
    dayCols.push_back(dia);
    for (int i = 0; i < kTimeFields.size(); ++i) {
        // A copy for this column: the leave handler captures it by value and outlives the loop.
        const QString field = kTimeFields[i];
        dayCols.push_back(ColumnSpec::of(kTimeTitles[i], field)
                              .withPicture(QStringLiteral("99:99"))
                              .withMaxLength(5)
                              .withLock(LockPolicy::RecordLock)
                              .withWidth(narrow)
                              .withLeave([this, field](QString& text) {
                                  // The text travels by reference, so the check can hand a
                                  // completed time back to the cell. The record number is read
                                  // when the cell is left, not when the column is built.
                                  return daygrid::acceptTimeCell(m_s, dados(), dados().recno(), field, text);
                              })
                              .withKeyHook([this](QKeyEvent* e) { return dayKey(e); }));
    }
    // dayCols is moved into the model and must not be used after this line.
    m_dayModel = std::make_unique<DbTableModel>(dados(), std::move(dayCols));
    m_dayModel->setRowBackground([](const ITable& r) {
        // The Sunday rule of the day grid: grey on a Sunday by the calendar, else white.
        return dayRowShade(0.0, r.date(QStringLiteral("dia")), 0) == DayRowShade::Grey ? QColor(192, 192, 192)
                                                                                        : QColor(255, 255, 255);
    });
    m_dayModel->setErrorSink([this](const QString& text) {
        m_s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    });
    m_days = new DbGrid(this);
    m_days->setObjectName(QStringLiteral("grid_dias"));
    m_days->setTableModel(m_dayModel.get());
    connect(m_days, &DbGrid::cellClicked, this, [this](const QModelIndex& i) { clickDay(i); });
    connect(m_days, &DbGrid::cellRightClicked, this, [this](const QModelIndex& i) { rightClickDay(i); });

    auto* title = new QLabel(QStringLiteral("PONTO ELETRÔNICO"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto* help = new QLabel(
        QStringLiteral("Instruções.:\n"
                       "1) Para importar os dados do ponto eletrônico, clique sobre a coluna de entrada ou saída do cartão ponto.\n"
                       "2) Para selecionar um dia clique sobre a coluna [DIA].\n"
                       "3) Para digitar algum valor no Cartão Ponto clique com o botão direito do mouse na coluna desejada."),
        this);
    help->setWordWrap(true);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setAutoDefault(false);
    // A cell that refuses its value keeps the window open.
    connect(fechar, &QPushButton::clicked, this, [this] {
        if (m_days->commitCurrent())
            accept();
    });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    auto* grids = new QHBoxLayout;
    int punchWidth = 30;
    for (int c = 0; c < m_punchModel->columnCount(); ++c)
        punchWidth += m_punches->columnWidth(c);
    // The punch grid is fixed to the sum of its columns plus 30 pixels, so extra window width goes
    // to the day grid.
    m_punches->setFixedWidth(punchWidth);
    grids->addWidget(m_punches);
    grids->addWidget(m_days, 1);
    lay->addLayout(grids, 1);
    lay->addWidget(help);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fechar);
    lay->addLayout(buttons);

    int dayWidth = 40;
    for (int c = 0; c < m_dayModel->columnCount(); ++c)
        dayWidth += m_days->columnWidth(c);
    // The width is capped at 980: 250 for the punches and 750 for the days would give 1040 with
    // the margin, and the window opens at 980.
    resize(WindowPlacement::withCaptionRoom(this, QSize(std::min(punchWidth + dayWidth + 40, 980), 600)));
    // Both grids start on the records their tables already stand on, so the first click copies the
    // punch shown as current.
    m_punches->syncToTable();
    m_days->syncToTable();
    m_days->setFocus();
    // A click on the cell that is current lands in its open editor, not in the grid.
    qApp->installEventFilter(this);
}

// The filter hangs on the application, not on this window. It is taken off before the models are
// destroyed, so no event can reach eventFilter while members are going away.
ManualTransferWindow::~ManualTransferWindow() { qApp->removeEventFilter(this); }

bool ManualTransferWindow::eventFilter(QObject* watched, QEvent* event)
{
    // As an application filter this sees the events of all widgets, so it first narrows them to
    // the open editor. Testing watched separately keeps a missing editor from matching a null
    // pointer.
    if (event->type() == QEvent::MouseButtonRelease && watched && watched == m_days->currentEditor()) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // The release must be the left button and still inside the editor; pressing there and
        // dragging out copies nothing.
        if (me->button() == Qt::LeftButton && m_days->currentEditor()->rect().contains(me->position().toPoint())) {
            // The cell is noted now but handled once the editor has finished with the release,
            // because clickDay changes its value and moves the focus. If another cell has become
            // current by then, clickDay ignores the call.
            const QModelIndex cell = m_days->currentCell();
            QTimer::singleShot(0, this, [this, cell] { clickDay(cell); });
        }
    }
    // The event is passed on and not consumed, so the editor still handles its own click.
    return QDialog::eventFilter(watched, event);
}

ITable& ManualTransferWindow::dados() const { return m_s.ws.get(QStringLiteral("dados")); }

void ManualTransferWindow::clickDay(const QModelIndex& cell)
{
    // Column 0 just selects the day. A cell that is not the current one is refused, for instance
    // when the grid stayed on the previous cell.
    if (!cell.isValid() || cell.column() == 0 || m_days->currentCell() != cell)
        return;
    ITable& codin = m_s.ws.get(QString::fromLatin1(kCodinAlias));
    // Read before takePunch, because the punch table may stand on another record afterwards.
    const QString time = currentPunchTime(codin);
    const int recno = m_dayModel->recnoAt(cell.row());
    // Past the employee's last punch there is nothing to copy.
    if (time.isEmpty() || !takePunch(m_s, recno, kTimeFields[cell.column() - 1]))
        return;
    // The open editor still holds the old text and would bring it back when the cell is left, so
    // it gets the new time too.
    if (MaskedEdit* ed = m_days->currentEditor())
        ed->setValue(time);
    m_days->repaintCells();
    // The table has moved beneath the grid, so the grid is brought to it. When no row is current
    // any more, the view scrolls to the last row instead.
    m_punches->syncToTable();
    m_punches->scrollTo(m_punches->currentIndex().isValid() ? m_punches->currentIndex()
                                                              : m_punchModel->index(m_punchModel->rowsThrough(INT_MAX) - 1, 0));
    // The punch grid takes the focus: leaving the cell checks and completes what it holds.
    m_punches->setFocus();
}

void ManualTransferWindow::rightClickDay(const QModelIndex& cell)
{
    if (!cell.isValid() || cell.column() == 0)
        return;
    // The move can be refused, and then the focus stays where it is.
    if (!m_days->moveToCell(cell.row(), cell.column()))
        return;
    // After the grid has handled the press, which takes the focus for itself.
    QTimer::singleShot(0, this, [this] {
        // The editor is looked up when the timer fires, since the cell may have no editor by then.
        // Selecting its text lets the first key typed replace the old time.
        if (MaskedEdit* ed = m_days->currentEditor()) {
            ed->setFocus(Qt::MouseFocusReason);
            ed->selectAll();
        }
    });
}

// Attached to the six time columns as their key hook; the result tells the grid whether the key
// was dealt with.
bool ManualTransferWindow::dayKey(QKeyEvent* e)
{
    // The shared handler recognises the key and covers the locked-row message; the lambda supplies
    // just the change to the day.
    return handleDayCopyClearKey(e, *m_days, *m_dayModel, m_s.ui,
                                 QStringLiteral("Este dia está sendo alterado por outro usuário.\n"
                                                "Aguarde um instante e tente novamente."),
                                 [this](int recno, bool copy) {
                                     if (copy)
                                         daygrid::repeatPreviousDay(m_s, dados(), recno);
                                     else
                                         daygrid::clearDay(m_s, dados(), recno);
                                 });
}
