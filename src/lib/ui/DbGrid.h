#pragma once
// A grid over a DbTableModel in which the current cell and the table's current row move
// together: moving in the grid moves the table, and a table standing past its last row shows
// no current cell. Each column follows its ColumnSpec: hidden columns take no room, columns
// that are not focusable are stepped over, and a writable cell always has an open editor
// while it is current, so that the column's check runs each time the cell is left, changed
// or not (a refused value keeps the focus in its cell; nothing is written).
//
// Keys: Up/Down and PageUp/PageDown move between rows; Tab and Enter go to the next cell
// (the next row's first cell after the last); Right at the end of a cell's text goes to the
// next cell of the row and from the last one to the row's first cell, Left the other way.
// A column's key hook sees every key first. A read-only grid (a pick list) announces Enter.
// Escape in a cell undoes what was typed in it (nothing is written); with nothing typed it goes
// on to the window. A key the editor does not take goes on to the window once. A current cell
// that takes no typing (read-only, or without a field) drops typed characters.

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class DbTableModel;
class ITable;
class MaskedEdit;

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    // The grid works on the model from now on (it does not own it).
    void setTableModel(DbTableModel* model);
    DbTableModel* tableModel() const { return m_model; }
    ITable* table() const;

    // The current cell follows the table's current row (no current cell past its end).
    void syncToTable();
    // The model takes its rows again from the table, then the current cell follows the table.
    void reload();
    // Repaints every cell (colours and bold are worked out again).
    void repaintCells();

    // Runs the current cell's check and writes its value now, as leaving it would, and keeps
    // the cell current with its editor. False when the value was refused.
    bool commitCurrent();

    // Moves to a cell as the keyboard would: the cell being left is checked first.
    bool moveToCell(int row, int column);

    // Shows or hides a column (a hidden one takes no room and cannot be current).
    void setColumnShown(int column, bool shown);

    // The editor of the current cell, when it has one.
    MaskedEdit* currentEditor() const;
    QModelIndex currentCell() const { return m_cell; }
    int currentRecno() const;

    // Puts keys into the grid's queue, to be handled in order as if typed (Qt key codes with
    // modifier bits); they act on whatever cell is current when each one is handled.
    void postKeys(const QList<int>& keys);

    int firstFocusableColumn() const;

signals:
    void cellClicked(const QModelIndex& index);
    void cellDoubleClicked(const QModelIndex& index);
    void cellRightClicked(const QModelIndex& index);
    void enterPressed(const QModelIndex& index);
    void currentRecnoChanged(int recno);   // 0 when no row is current

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Step { Next, Previous };

    void syncCurrentCell(bool mayReload, bool hadFocusBefore = false);
    bool cellCanBeCurrent(int column) const;
    int nextFocusableColumn(int from, Step step) const;   // -1 when none
    bool handleKey(QKeyEvent* event, bool fromEditor);
    bool leaveCell();
    void enterCell(QModelIndex target, Step step = Step::Next, bool focusEditor = true);
    void setCurrentQuietly(const QModelIndex& index);
    void refocusLater();
    void standTableOn(int row);
    void clearCell();
    bool editorHasFocus() const;

    DbTableModel* m_model = nullptr;
    QPersistentModelIndex m_cell;     // the current cell, whose leave is pending
    QPointer<MaskedEdit> m_editor;
    QString m_openedText;
    bool m_internal = false;          // the grid itself is moving the current index
    bool m_leaving = false;           // a cell's check is running
    bool m_refocusPending = false;
    bool m_forwarding = false;        // a key is being handed to the editor
    bool m_focusBeforeReset = false;  // the grid had the focus when its model began a reset
};
