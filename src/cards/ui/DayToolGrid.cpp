/*
 * Builds the columns, row painting, sizing and go-to-day navigation used by grids over the `dados`
 * table. The column functions return specs for the caller to hand to its DbTableModel, and
 * frameMarkWindow then lays out the finished grid with its buttons. Callbacks hold references to
 * the session, table and remembered date, so those must outlive the window. Navigation moves the
 * table first and then brings the grid to the table's row.
 */
#include "cards/ui/DayToolGrid.h"

#include "app/Session.h"
#include "cards/DayGridColumns.h"
#include "cards/DayGridCommands.h"
#include "cards/DaysOff.h"
#include "cards/ui/ToolButton.h"
#include "lib/Holidays.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/IrPara.h"
#include "table/ITable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace daytoolgrid {

ColumnSpec dayColumn(const QWidget* w, bool byCalendar)
{
    // A holiday can show differently in the two modes: diasem comes from the row, while
    // weekdayNumber looks at the date alone.
    ColumnSpec c = ColumnSpec::of(QStringLiteral("Dia"), QStringLiteral("dia"))
                       .withText([byCalendar](const ITable& r) {
                           const QDate d = r.date(QStringLiteral("dia"));
                           return daygrid::dayLabel(d, byCalendar ? weekdayNumber(d)
                                                                  : static_cast<int>(r.num(QStringLiteral("diasem"))));
                       })
                       .readOnlyCell()
                       .notFocusable();
    c.width = w->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000- Www")) + 16;
    return c;
}

ColumnSpec dayOffColumn(Session& s, ITable& dados, const QString& title)
{
    // The record number is read when the cell is left, not when the column is built, so the table
    // must then stand on the edited row.
    return ColumnSpec::of(title, QStringLiteral("folga"))
        .upperCase()
        .withMaxLength(1)
        .withLock(LockPolicy::RecordLock)
        .withLeave([&s, &dados](QString& text) { return daysoff::acceptMarkCell(s, dados, dados.recno(), text); });
}

ColumnSpec shownColumn(const QString& title, const QString& field, const QString& picture)
{
    ColumnSpec c = ColumnSpec::of(title, field).readOnlyCell().notFocusable();
    c.picture = picture;
    return c;
}

void paintSundaysGrey(Session& s, DbTableModel* m)
{
    // The date decides, not diasem: a holiday falling on a Sunday is still grey, and one falling
    // on a Monday is white.
    m->setRowBackground([](const ITable& r) {
        return weekdayNumber(r.date(QStringLiteral("dia"))) == 1 ? QColor(192, 192, 192) : QColor(255, 255, 255);
    });
    m->setErrorSink([&s](const QString& text) {
        s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    });
}

void fitToGrid(QWidget* window, DbGrid* grid, int height)
{
    // The header length counts only once the model is set, and the window's size hint once its
    // layout is filled, so call this last. With columns of 700, a frame of 1 and a scroll bar of
    // 17, the grid needs 700 + 2 + 17 + 24 = 743; a need of 1500 is cut to 1000.
    const int gridWidth = grid->horizontalHeader()->length() + 2 * grid->frameWidth()
                          + grid->verticalScrollBar()->sizeHint().width() + 24;
    window->resize(std::min(1000, std::max(gridWidth, window->sizeHint().width())), height);
}

void goToDay(Session& s, ITable& dados, DbGrid* grid, QDate& dirpara, const QString& notFound, QWidget* parent)
{
    // The typed cell is taken before the table moves to another row; if it is refused, the dialog
    // does not open.
    if (!grid->commitCurrent())
        return;
    dirpara = IrPara::IRPARA(s, dirpara, parent);
    daygrid::irParaDia(s, dados, dirpara, notFound);
    grid->syncToTable();
    grid->setFocus();
    grid->repaintCells();
}

QPushButton* frameMarkWindow(Session& s, QWidget* window, ITable& dados, DbGrid* grid, QDate& dirpara,
                             const QString& caption)
{
    auto* irpara = toolButton(QStringLiteral("Ir para o dia..."), window);
    // Without focus on click, the cell being typed stays open, and the click handlers commit it
    // themselves.
    irpara->setFocusPolicy(Qt::NoFocus);
    QObject::connect(irpara, &QPushButton::clicked, window, [&s, &dados, grid, &dirpara, window] {
        goToDay(s, dados, grid, dirpara, daygrid::dayNotFoundMessage(), window);
    });
    auto* fechar = toolButton(QStringLiteral("FECHAR"), window);
    fechar->setFocusPolicy(Qt::NoFocus);

    auto* lay = new QVBoxLayout(window);
    lay->addWidget(new QLabel(caption, window));
    lay->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(irpara);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    fitToGrid(window, grid, 560);
    grid->setFocus();
    return fechar;
}

} // namespace daytoolgrid
