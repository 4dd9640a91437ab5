#include "lib/ui/DbGrid.h"

#include "lib/ui/DbGridDelegate.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace {
class FlagSetter {
public:
    explicit FlagSetter(bool& f) : m_f(f), m_old(f) { m_f = true; }
    ~FlagSetter() { m_f = m_old; }
    FlagSetter(const FlagSetter&) = delete;
    FlagSetter& operator=(const FlagSetter&) = delete;

private:
    bool& m_f;
    bool m_old;
};

bool isIgnoredFocusReason(Qt::FocusReason r)
{
    // Another window (a message box among them), a popup or the menu bar took the focus:
    // the cell is not being left.
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
}
} // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new DbGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this, &DbGrid::cellClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, &DbGrid::cellDoubleClicked);
}

DbGrid::~DbGrid() = default;

ITable* DbGrid::table() const
{
    return m_model ? &m_model->table() : nullptr;
}

void DbGrid::setTableModel(DbTableModel* model)
{
    m_cell = QPersistentModelIndex();
    m_editor.clear();
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    if (!model)
        return;
    const QFontMetrics fm = fontMetrics();
    for (int c = 0; c < model->columnCount(); ++c) {
        const ColumnSpec& spec = model->column(c);
        setColumnHidden(c, spec.hidden);
        int w = spec.width;
        if (w <= 0) {
            int chars = static_cast<int>(spec.title.size());
            const int f = spec.field.isEmpty() ? -1 : model->table().fieldIndex(spec.field);
            if (f >= 0) {
                const FieldDef& def = model->table().fields()[static_cast<size_t>(f)];
                const int fieldChars = def.type == FieldType::Date ? 10 : def.type == FieldType::Logical ? 2 : def.width;
                chars = std::max(chars, std::min(fieldChars, 40));
            }
            w = fm.horizontalAdvance(QLatin1Char('W')) * std::max(chars, 2) * 3 / 4 + 16;
        }
        setColumnWidth(c, w);
    }
    // A reset closes the editors; the one with the focus hands it to the next box of the
    // window. The grid keeps the focus it had before.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_focusBeforeReset = editorHasFocus(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_cell = QPersistentModelIndex();
        m_editor.clear();
        syncCurrentCell(false, std::exchange(m_focusBeforeReset, false));
    });
    syncToTable();
}

bool DbGrid::cellCanBeCurrent(int column) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return false;
    const ColumnSpec& c = m_model->column(column);
    return c.focusable && !c.hidden && !isColumnHidden(column);
}

int DbGrid::nextFocusableColumn(int from, Step step) const
{
    if (!m_model)
        return -1;
    const int n = m_model->columnCount();
    const int d = step == Step::Next ? 1 : -1;
    for (int c = from + d; c >= 0 && c < n; c += d)
        if (cellCanBeCurrent(c))
            return c;
    return -1;
}

int DbGrid::firstFocusableColumn() const
{
    return nextFocusableColumn(-1, Step::Next);
}

MaskedEdit* DbGrid::currentEditor() const
{
    return m_editor.data();
}

int DbGrid::currentRecno() const
{
    return m_model && m_cell.isValid() ? m_model->recnoAt(m_cell.row()) : 0;
}

void DbGrid::setCurrentQuietly(const QModelIndex& index)
{
    FlagSetter f(m_internal);
    if (!selectionModel())
        return;
    // Through the view, so that it knows the current cell was set on purpose: a grid whose
    // table stands past its end must not take its first row as current when it gets the focus.
    setCurrentIndex(index);
    if (!index.isValid())
        selectionModel()->clearSelection();
}

void DbGrid::standTableOn(int row)
{
    ITable* t = table();
    const int recno = m_model ? m_model->recnoAt(row) : 0;
    if (t && recno > 0 && (t->eof() || t->recno() != recno))
        t->go(recno);
}

bool DbGrid::editorHasFocus() const
{
    QWidget* fw = QApplication::focusWidget();
    return fw && (fw == this || isAncestorOf(fw));
}

void DbGrid::clearCell()
{
    if (m_cell.isValid() && isPersistentEditorOpen(m_cell))
        closePersistentEditor(m_cell);
    m_editor.clear();
    m_cell = QPersistentModelIndex();
}

void DbGrid::syncToTable()
{
    syncCurrentCell(true);
}

void DbGrid::syncCurrentCell(bool mayReload, bool hadFocusBefore)
{
    if (!m_model)
        return;
    ITable& t = m_model->table();
    const int oldRecno = currentRecno();
    const bool onRow = !t.eof() && !t.isDeleted();
    int row = onRow ? m_model->rowOfRecno(t.recno()) : -1;
    if (mayReload && onRow && row < 0 && t.passesFilter()) {
        m_model->reload();   // a row appended since: comes back here through modelReset
        return;
    }
    const int column = m_cell.isValid() && cellCanBeCurrent(m_cell.column()) ? m_cell.column() : firstFocusableColumn();
    const bool hadFocus = hadFocusBefore || editorHasFocus();
    clearCell();
    if (row < 0 || column < 0) {
        setCurrentQuietly(QModelIndex());
    } else {
        enterCell(m_model->index(row, column), Step::Next, hadFocus);
    }
    if (currentRecno() != oldRecno)
        emit currentRecnoChanged(currentRecno());
}

void DbGrid::reload()
{
    if (m_model)
        m_model->reload();
}

void DbGrid::repaintCells()
{
    if (m_model)
        m_model->repaint();
    viewport()->update();
}

bool DbGrid::leaveCell()
{
    if (!m_cell.isValid() || !m_model)
        return true;
    if (m_leaving)
        return false;
    FlagSetter busy(m_leaving);
    const int row = m_cell.row();
    const int col = m_cell.column();
    const ColumnSpec& spec = m_model->column(col);
    QString text = m_editor ? m_editor->value() : m_model->editText(row, col);
    const QString typed = text;
    standTableOn(row);
    if (spec.onLeave && !spec.onLeave(text)) {
        refocusLater();
        return false;
    }
    if (m_editor && (text != m_openedText || text != typed)) {
        if (!m_model->writeCell(row, col, text)) {
            refocusLater();
            return false;
        }
    }
    const QPersistentModelIndex left = m_cell;
    if (isPersistentEditorOpen(left))
        closePersistentEditor(left);
    m_editor.clear();
    m_cell = QPersistentModelIndex();
    return true;
}

void DbGrid::enterCell(QModelIndex target, Step step, bool focusEditor)
{
    if (!m_model || !target.isValid()) {
        setCurrentQuietly(QModelIndex());
        return;
    }
    const int oldRecno = currentRecno();
    int column = target.column();
    if (!cellCanBeCurrent(column))
        column = nextFocusableColumn(column, step);
    if (column < 0)
        column = nextFocusableColumn(target.column(), step == Step::Next ? Step::Previous : Step::Next);
    if (column < 0) {
        setCurrentQuietly(QModelIndex());
        return;
    }
    const int row = target.row();
    standTableOn(row);
    // A column whose gate says no is stepped over, in the direction of the move.
    for (int guard = 0; guard < m_model->columnCount(); ++guard) {
        const ColumnSpec& spec = m_model->column(column);
        if (!spec.beforeEnter || spec.beforeEnter())
            break;
        const int next = nextFocusableColumn(column, step);
        if (next < 0)
            break;
        column = next;
    }
    const QModelIndex cell = m_model->index(row, column);
    setCurrentQuietly(cell);
    m_cell = cell;
    scrollTo(cell);
    if (m_model->isEditableColumn(column)) {
        openPersistentEditor(cell);
        m_editor = qobject_cast<MaskedEdit*>(indexWidget(cell));
        if (m_editor) {
            m_editor->installEventFilter(this);
            m_openedText = m_editor->value();
            if (focusEditor) {
                m_editor->setFocus(Qt::OtherFocusReason);
                m_editor->selectAll();
            }
        }
    } else if (focusEditor && !hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    if (currentRecno() != oldRecno)
        emit currentRecnoChanged(currentRecno());
}

void DbGrid::refocusLater()
{
    if (m_refocusPending)
        return;
    m_refocusPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refocusPending = false;
        if (m_cell.isValid())
            setCurrentQuietly(m_cell);
        if (m_editor) {
            m_editor->setFocus(Qt::PopupFocusReason);   // not a new entry: the text stays as typed
            m_editor->toFirstPlace();                   // and the next typing lands on it
        } else
            setFocus(Qt::PopupFocusReason);
    });
}

bool DbGrid::commitCurrent()
{
    if (!m_cell.isValid())
        return true;
    const QModelIndex cell = m_cell;
    const bool hadFocus = m_editor && m_editor->hasFocus();
    if (!leaveCell())
        return false;
    enterCell(cell, Step::Next, hadFocus);
    return true;
}

bool DbGrid::moveToCell(int row, int column)
{
    if (!m_model || row < 0 || row >= m_model->rowsThrough(row))
        return false;
    const Step step = m_cell.isValid() && column < m_cell.column() ? Step::Previous : Step::Next;
    if (!leaveCell())
        return false;
    enterCell(m_model->index(row, column), step, true);
    return true;
}

void DbGrid::setColumnShown(int column, bool shown)
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return;
    m_model->column(column).hidden = !shown;
    setColumnHidden(column, !shown);
    if (!shown && m_cell.isValid() && m_cell.column() == column) {
        const int row = m_cell.row();
        if (leaveCell())
            enterCell(m_model->index(row, column), Step::Next, editorHasFocus());
    }
}

void DbGrid::postKeys(const QList<int>& keys)
{
    for (int k : keys) {
        const auto key = static_cast<Qt::Key>(k & ~Qt::KeyboardModifierMask);
        const auto mods = static_cast<Qt::KeyboardModifiers>(k & Qt::KeyboardModifierMask);
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, mods));
    }
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_internal || !m_model)
        return;
    // A move the view made by itself (a click on a cell).
    if (current == QModelIndex(m_cell))
        return;
    const QPersistentModelIndex back = m_cell;
    const Step step = back.isValid() && current.row() == back.row() && current.column() < back.column() ? Step::Previous
                                                                                                       : Step::Next;
    if (!leaveCell()) {
        if (back.isValid())
            setCurrentQuietly(back);
        return;
    }
    enterCell(current, step, true);
}

bool DbGrid::handleKey(QKeyEvent* e, bool fromEditor)
{
    if (!m_model)
        return false;
    const QModelIndex cur = m_cell;
    if (cur.isValid()) {
        const ColumnSpec& spec = m_model->column(cur.column());
        if (spec.keyHook && spec.keyHook(e))
            return true;
    }
    // The row after the current one is walked to, if there is one.
    const int rows = m_model->rowsThrough(cur.isValid() ? cur.row() + 1 : 0);
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    auto moveRow = [&](int delta) {
        const int have = delta > 1 ? m_model->rowsThrough(cur.isValid() ? cur.row() + delta : delta - 1) : rows;
        if (!cur.isValid()) {
            if (have > 0)
                moveToCell(delta > 0 ? 0 : have - 1, firstFocusableColumn());
            return;
        }
        const int r = std::clamp(cur.row() + delta, 0, have - 1);
        if (r != cur.row())
            moveToCell(r, cur.column());
        else
            commitCurrent();   // no row further: the typed value is taken all the same
    };
    auto nextCell = [&](Step step, bool wrapRows) {
        if (!cur.isValid())
            return;
        int c = nextFocusableColumn(cur.column(), step);
        int r = cur.row();
        if (c < 0) {
            if (wrapRows) {
                const int r2 = r + (step == Step::Next ? 1 : -1);
                if (r2 < 0 || r2 >= rows) {
                    commitCurrent();   // no cell further: the typed value is taken all the same
                    return;
                }
                r = r2;
            }
            c = step == Step::Next ? firstFocusableColumn() : nextFocusableColumn(m_model->columnCount(), Step::Previous);
        }
        if (c < 0)
            return;
        if (!leaveCell())
            return;
        enterCell(m_model->index(r, c), step, true);
    };
    switch (e->key()) {
    case Qt::Key_Up:
        moveRow(-1);
        return true;
    case Qt::Key_Down:
        moveRow(1);
        return true;
    case Qt::Key_PageUp:
        moveRow(-std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1));
        return true;
    case Qt::Key_PageDown:
        moveRow(std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!ctrl && fromEditor)
            return false;
        if (ctrl)   // the last row: every row walked to
            moveRow(e->key() == Qt::Key_Home ? -rows : std::numeric_limits<int>::max() / 2);
        return true;
    case Qt::Key_Tab:
        nextCell(Step::Next, true);
        return true;
    case Qt::Key_Backtab:
        nextCell(Step::Previous, true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_model->isReadOnly()) {
            emit enterPressed(cur);
            return true;
        }
        nextCell(Step::Next, true);
        return true;
    case Qt::Key_Right:
        if (fromEditor && m_editor && m_editor->cursorPosition() < m_editor->displayText().size())
            return false;
        nextCell(Step::Next, false);
        return true;
    case Qt::Key_Left:
        if (fromEditor && m_editor && m_editor->cursorPosition() > 0)
            return false;
        nextCell(Step::Previous, false);
        return true;
    case Qt::Key_Escape:
        // Typing in the cell is undone: the stored value stays and nothing is written. A cell
        // with nothing typed lets the key go on to the window.
        if (m_editor && m_editor->value() != m_openedText) {
            m_editor->setValue(m_openedText);
            m_editor->selectAll();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool DbGrid::event(QEvent* event)
{
    // Tab on a current cell without an editor (read-only) goes to the next cell, as from an
    // editor, instead of taking the focus out of the grid.
    if (event->type() == QEvent::KeyPress && m_cell.isValid()) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && handleKey(k, false))
            return true;
    }
    return QTableView::event(event);
}

void DbGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_forwarding) {
        // The editor was handed this key and did not take it: it is the window's (Escape,
        // Ctrl+W, ...). Handing it back to the editor would never end.
        event->ignore();
        return;
    }
    if (handleKey(event, false))
        return;
    if (event->key() == Qt::Key_Escape) {
        event->ignore();   // to the window, once
        return;
    }
    // Keys meant for the current cell's editor that reached the grid (posted keys, or keys the
    // editor let through): handed to it once.
    if (m_editor && !event->text().isEmpty()) {
        FlagSetter forwarding(m_forwarding);
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(m_editor, &copy);
        return;
    }
    if (event->key() == Qt::Key_Space && m_cell.isValid() && m_model && m_model->isCheckColumn(m_cell.column())) {
        const QModelIndex cell = m_cell;
        const bool on = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (m_model->flags(cell) & Qt::ItemIsUserCheckable)
            m_model->setData(cell, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return;
    }
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint()
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing && m_cell.isValid() && m_model && !m_model->isReadOnly()) {
        // A current cell that takes no typing (read-only, or no field of its own): the key is
        // dropped, so that it neither lands elsewhere nor moves the current cell.
        return;
    }
    QTableView::keyPressEvent(event);
}

void DbGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (m_editor && !m_refocusPending)
        m_editor->setFocus(event->reason());
}

void DbGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex idx = indexAt(event->position().toPoint());
        emit cellRightClicked(idx);
    }
    QTableView::mousePressEvent(event);
}

bool DbGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor.data() || !m_editor)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent*>(event), true);
    case QEvent::FocusOut: {
        auto* fe = static_cast<QFocusEvent*>(event);
        if (m_leaving || m_internal || isIgnoredFocusReason(fe->reason()))
            break;
        if (editorHasFocus())
            break;   // a move inside the grid: the grid checks the cell itself
        // The focus went to another box or button of the window: the cell is left now.
        const QModelIndex cell = m_cell;
        if (!leaveCell())
            break;
        enterCell(cell, Step::Next, false);
        break;
    }
    case QEvent::MouseButtonDblClick:
        emit cellDoubleClicked(m_cell);
        return true;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}
