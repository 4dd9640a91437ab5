#pragma once
// One column of a DbGrid over a table: what it shows, how its cell is typed into, and the
// hooks that run when the current cell enters or leaves it or a key is pressed in it.

#include <QColor>
#include <QString>

#include <functional>

class ITable;
class QKeyEvent;

// How a cell's write is guarded between workstations. Every write of the table engine takes
// the row's lock for the moment of the write; RecordLock also takes it around the whole
// change, as the day rows are changed, without testing whether it was granted.
enum class LockPolicy { None, RecordLock };

struct ColumnSpec {
    QString title;
    QString field;          // the bound field; empty for a column with no data of its own
    // Shown text computed from the row instead of the field's value (a day label).
    std::function<QString(const ITable& row)> text;

    QString picture;        // the editor's picture ("99:99"); empty: free text
    bool storeLiterals = true;
    bool upper = false;
    int maxLength = 0;      // 0: the field's width
    bool readOnly = false;  // shown, never typed into (a logical field is then not ticked either)
    bool focusable = true;  // can be the current cell
    bool hidden = false;    // takes no room and cannot be the current cell
    int width = 0;          // pixels; 0: fitted to the title and the field's width
    LockPolicy lock = LockPolicy::None;
    // A check column with no field of its own: ticked on a row marked deleted; ticking it
    // marks the row deleted, unticking recalls it (the row leaves the grid at the next reload).
    bool deletionMark = false;

    // Runs each time the current cell leaves a cell of this column, changed or not, with the
    // table standing on the cell's row. `text` is what the cell holds; the hook may complete
    // it. False refuses it: nothing is written and the cell keeps the focus (the hook shows
    // its own message).
    std::function<bool(QString& text)> onLeave;
    // Runs before a cell of this column becomes current; false skips the column.
    std::function<bool()> beforeEnter;
    // A key pressed in a cell of this column, before the cell sees it; true when consumed.
    std::function<bool(QKeyEvent* key)> keyHook;

    // --- builders ---
    static ColumnSpec of(const QString& title, const QString& field)
    {
        ColumnSpec c;
        c.title = title;
        c.field = field;
        return c;
    }
    ColumnSpec& withPicture(const QString& p) { picture = p; return *this; }
    ColumnSpec& upperCase() { upper = true; return *this; }
    ColumnSpec& readOnlyCell() { readOnly = true; return *this; }
    ColumnSpec& notFocusable() { focusable = false; return *this; }
    ColumnSpec& hiddenColumn() { hidden = true; return *this; }
    ColumnSpec& withWidth(int w) { width = w; return *this; }
    ColumnSpec& withMaxLength(int n) { maxLength = n; return *this; }
    ColumnSpec& withText(std::function<QString(const ITable&)> f) { text = std::move(f); return *this; }
    ColumnSpec& withLeave(std::function<bool(QString&)> f) { onLeave = std::move(f); return *this; }
    ColumnSpec& withBeforeEnter(std::function<bool()> f) { beforeEnter = std::move(f); return *this; }
    ColumnSpec& withKeyHook(std::function<bool(QKeyEvent*)> f) { keyHook = std::move(f); return *this; }
    ColumnSpec& withLock(LockPolicy p) { lock = p; return *this; }
};
