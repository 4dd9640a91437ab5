#pragma once
// The "+" and "-" keys of a grid of day rows: "+" copies the previous day's flagged pairs into
// the current row, "-" clears them, then the cursor goes down a row. Shared by the day grid and
// the schedule template grid.

#include <QString>

#include <functional>

class DbGrid;
class DbTableModel;
class QKeyEvent;
class UiPort;

// Handles `e` when it is "+" or "-" and returns true; any other key returns false. `act` changes
// row `recno` (copy when `copy` is true, else clear). A row another workstation holds is left,
// with `heldMessage` shown; either way the open cell shows what the row now holds, so that
// leaving it accepts that.
bool handleDayCopyClearKey(QKeyEvent* e, DbGrid& grid, DbTableModel& model, UiPort& ui,
                           const QString& heldMessage, const std::function<void(int recno, bool copy)>& act);
