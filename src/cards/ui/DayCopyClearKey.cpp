/*
 * Runs the caller's copy or clear action on the grid's current row when "+" or "-" is typed, then
 * refreshes the open editor from the model and steps down one row.
 */
#include "cards/ui/DayCopyClearKey.h"

#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "platform/UiPort.h"
#include "table/TableError.h"

#include <QKeyEvent>

bool handleDayCopyClearKey(QKeyEvent* e, DbGrid& grid, DbTableModel& model, UiPort& ui,
                           const QString& heldMessage, const std::function<void(int recno, bool copy)>& act)
{
    const QString t = e->text();
    const bool plus = t == QLatin1String("+");
    const bool minus = t == QLatin1String("-");
    if (!plus && !minus)
        return false;
    const QModelIndex cell = grid.currentCell();
    const int recno = grid.currentRecno();
    // Without a usable row the key is still swallowed, so the sign is not typed into a cell.
    if (!cell.isValid() || recno <= 0)
        return true;
    try {
        act(recno, plus);
    } catch (const TableError&) {
        ui.message(heldMessage, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    }
    // The open editor still holds its text from before `act`; committed like that, it would
    // overwrite the new value.
    if (MaskedEdit* ed = grid.currentEditor())
        ed->setValue(model.editText(cell.row(), cell.column()));
    grid.repaintCells();
    if (cell.row() + 1 < model.rowsThrough(cell.row() + 1))
        grid.moveToCell(cell.row() + 1, cell.column());
    return true;
}
