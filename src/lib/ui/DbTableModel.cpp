/*
 * Turns a table's records into rows that views can page through, in one of two ways chosen at each
 * load. In tag mode a row number is looked up as a position in the tag's order; in walk mode
 * m_recnos and m_rowOf grow together as m_walker advances. Reads go from row to record number to
 * m_reader, and from there to text, check state, colour or font. Writes pass through writeValue or
 * writeDeletionMark, which move the table itself to the record and then announce the whole row as
 * changed. Row lookups load on demand, so const methods may fill or extend the rows.
 */
#include "lib/ui/DbTableModel.h"

#include "lib/ui/FieldText.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QBrush>
#include <QFont>

#include <algorithm>
#include <limits>

DbTableModel::DbTableModel(ITable& table, std::vector<ColumnSpec> columns, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns)), m_reader(table.cursor())
{
    for (const ColumnSpec& c : m_columns) {
        // m_fieldIndex runs parallel to m_columns and is filled only here, so a field name changed
        // later through column() is not followed.
        const int f = c.field.isEmpty() ? -1 : m_table.requireField(c.field);
        m_fieldIndex.push_back(f);
    }
}

DbTableModel::~DbTableModel() = default;

int DbTableModel::columnIndexOf(const QString& field) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void DbTableModel::setReadOnly(bool on)
{
    // The flag helps choose between tag and walk mode, so rows already loaded have to be taken
    // again.
    m_readOnly = on;
    if (m_loaded)
        reload();
}

void DbTableModel::ensureLoaded() const
{
    // No reset is announced here: the first row count is given only after this load, so no view
    // holds an older one.
    if (!m_loaded)
        const_cast<DbTableModel*>(this)->load();
}

void DbTableModel::reload()
{
    // The reset makes every persistent index on this model invalid, the grid's current cell among
    // them.
    beginResetModel();
    load();
    endResetModel();
}

void DbTableModel::load()
{
    m_loaded = true;
    m_recnos.clear();
    m_rowOf.clear();
    m_walker.reset();
    // An empty, finished walk is the state tag mode needs: canFetchMore then says no, and nothing
    // touches the null m_walker.
    m_walkDone = true;
    const int ordered = m_table.orderedRowCount();   // -1 in file order or under a filter
    m_fromTag = m_readOnly && ordered >= 0;
    m_tagRows = m_fromTag ? ordered : 0;
    if (m_fromTag)
        return;
    // A writable grid, file order or a filter: a cursor of the model's own walks the table's
    // order under its filter, a batch of rows at a time, as the views ask for them; the rows
    // walked to stay where they are until it reloads.
    m_walker = m_table.cursor();
    m_walker->setOrder(m_table.orderNumber());
    if (m_table.hasFilter())
        m_walker->setFilter(m_table.filter(), m_table.filterLabel());
    m_walker->top();
    m_walkDone = false;
    // walk rather than fetch, because the rows must not be announced as inserted during a reset or
    // a first load.
    walk(kFetchRows);
}

// Up to `rows` more records from the walk; a record already among the rows (a write moved it
// further on) is not taken twice.
void DbTableModel::walk(int rows) const
{
    // Only new records count towards the batch, while the skip runs for repeated ones too. It also
    // runs after the last record taken, so a table of exactly 256 rows is known to be finished
    // after the first batch.
    for (int taken = 0; taken < rows && !m_walker->eof(); m_walker->skip(1)) {
        const int r = m_walker->recno();
        if (m_rowOf.emplace(r, static_cast<int>(m_recnos.size())).second) {
            m_recnos.push_back(r);
            ++taken;
        }
    }
    m_walkDone = m_walker->eof();
}

bool DbTableModel::canFetchMore(const QModelIndex& parent) const
{
    ensureLoaded();
    return !parent.isValid() && !m_walkDone;
}

void DbTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    fetch(kFetchRows);
}

// The walk taken further with the views told of the new rows.
void DbTableModel::fetch(int rows) const
{
    auto* self = const_cast<DbTableModel*>(this);
    const int before = static_cast<int>(m_recnos.size());
    walk(rows);
    const int after = static_cast<int>(m_recnos.size());
    // A walk that met only known records or the end adds nothing, and an empty range must not be
    // announced.
    if (after == before)
        return;
    // The rows are told as inserted once they are there (the views read them afterwards).
    std::vector<int> added(m_recnos.begin() + before, m_recnos.end());
    // Views may ask for the row count while the insertion is being announced and must still get
    // the old one. With 256 rows before and 300 after, the list is cut back to 256, rows 256 to
    // 299 are announced, and then they are put back.
    m_recnos.resize(static_cast<size_t>(before));
    self->beginInsertRows(QModelIndex(), before, after - 1);
    m_recnos.insert(m_recnos.end(), added.begin(), added.end());
    self->endInsertRows();
}

int DbTableModel::rowsThrough(int row) const
{
    ensureLoaded();
    // Asking for row 1000 with 256 rows held fetches 745 more in one go; a nearer row still
    // fetches a full batch.
    while (!m_walkDone && row >= static_cast<int>(m_recnos.size()))
        fetch(std::max(kFetchRows, row + 1 - static_cast<int>(m_recnos.size())));
    return rowCount();
}

void DbTableModel::repaint()
{
    ensureLoaded();
    if (rowCount() == 0 || m_columns.empty())
        return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

const std::vector<int>& DbTableModel::recnos() const
{
    // One below the largest int, so that row + 1 in rowsThrough cannot overflow. In tag mode this
    // call only makes sure the model is loaded.
    rowsThrough(std::numeric_limits<int>::max() - 1);
    if (m_fromTag && static_cast<int>(m_recnos.size()) != m_tagRows)
        takeTagOrder(m_tagRows);
    return m_recnos;
}

// The first `rows` records of the tag's order, as it holds them now.
void DbTableModel::takeTagOrder(int rows) const
{
    m_recnos.clear();
    m_recnos.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        m_recnos.push_back(m_table.recnoInOrder(i));
}

int DbTableModel::rowOfRecno(int recno) const
{
    ensureLoaded();
    if (m_fromTag) {
        const int p = m_table.positionInOrder(recno);
        // The count is fixed at load: with 500 rows loaded, a record now at position 500 has no
        // row until a reload.
        return p < m_tagRows ? p : -1;
    }
    auto it = m_rowOf.find(recno);
    // Not walked to yet: the walk goes on until it comes (or ends).
    while (it == m_rowOf.end() && !m_walkDone) {
        // Each batch is announced to the views, so a lookup can make the grid longer; a record
        // that is not there costs a walk to the end. The map is searched afresh because insertions
        // may invalidate the iterator.
        fetch(kFetchRows);
        it = m_rowOf.find(recno);
    }
    return it == m_rowOf.end() ? -1 : it->second;
}

int DbTableModel::recnoAt(int row) const
{
    ensureLoaded();
    if (m_fromTag)
        return row >= 0 && row < m_tagRows ? m_table.recnoInOrder(row) : 0;
    // A row not walked to yet gives 0 as well; call rowsThrough first to reach it.
    if (row < 0 || row >= static_cast<int>(m_recnos.size()))
        return 0;
    return m_recnos[static_cast<size_t>(row)];
}

bool DbTableModel::readRow(int row) const
{
    // All cells share m_reader, so its values belong to this row only until the next readRow.
    const int r = recnoAt(row);
    return r > 0 && m_reader->go(r);
}

bool DbTableModel::isCheckColumn(int col) const
{
    if (column(col).deletionMark)
        return true;
    const int f = m_fieldIndex.at(static_cast<size_t>(col));
    return f >= 0 && m_table.fields()[static_cast<size_t>(f)].type == FieldType::Logical;
}

bool DbTableModel::isEditableColumn(int col) const
{
    const ColumnSpec& c = column(col);
    return !m_readOnly && !c.readOnly && !c.hidden && c.focusable && m_fieldIndex.at(static_cast<size_t>(col)) >= 0
           && !isCheckColumn(col);
}

QString DbTableModel::cellText(int row, int col) const
{
    if (!readRow(row))
        return {};
    const ColumnSpec& c = column(col);
    // The hook comes before the field test, so a column without a field can still show computed
    // text.
    if (c.text)
        return c.text(*m_reader);
    const int f = m_fieldIndex.at(static_cast<size_t>(col));
    if (f < 0 || isCheckColumn(col))
        return {};
    return fieldtext::show(m_table.fields()[static_cast<size_t>(f)], m_reader->value(f));
}

QString DbTableModel::editText(int row, int col) const
{
    if (!readRow(row))
        return {};
    const int f = m_fieldIndex.at(static_cast<size_t>(col));
    if (f < 0)
        return {};
    return fieldtext::show(m_table.fields()[static_cast<size_t>(f)], m_reader->value(f));
}

int DbTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    ensureLoaded();
    return m_fromTag ? m_tagRows : static_cast<int>(m_recnos.size());
}

int DbTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DbTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, col);
    case Qt::EditRole:
        return editText(row, col);
    case Qt::CheckStateRole: {
        if (!isCheckColumn(col) || !readRow(row))
            return {};
        // Tested before the field, since a deletion mark column may have no field index to read.
        if (column(col).deletionMark)
            return m_reader->isDeleted() ? Qt::Checked : Qt::Unchecked;
        const int f = m_fieldIndex.at(static_cast<size_t>(col));
        return m_reader->value(f).toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole: {
        if (!m_background || !readRow(row))
            return {};
        const QColor c = m_background(*m_reader);
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::FontRole: {
        if (!m_bold || !readRow(row))
            return {};
        if (!m_bold(*m_reader))
            return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::TextAlignmentRole: {
        const int f = m_fieldIndex.at(static_cast<size_t>(col));
        if (f >= 0 && m_table.fields()[static_cast<size_t>(f)].type == FieldType::Numeric)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool DbTableModel::standOn(int recno)
{
    if (m_table.eof() || m_table.recno() != recno)
        return m_table.go(recno);
    return true;
}

bool DbTableModel::writeValue(int row, int col, const QVariant& v)
{
    const int recno = recnoAt(row);
    const int f = m_fieldIndex.at(static_cast<size_t>(col));
    if (recno <= 0 || f < 0)
        return false;
    const ColumnSpec& c = column(col);
    try {
        if (!standOn(recno))
            return false;
        // A record lock that was already held is left in place afterwards; only one asked for here
        // is released, on success and on an exception alike.
        const bool lockHere = c.lock == LockPolicy::RecordLock && !m_table.holdsRecordLock(recno);
        if (lockHere)
            m_table.lockRecord(recno);   // its grant is not tested: the write takes it again
        try {
            m_table.set(f, v);
        } catch (...) {
            if (lockHere)
                m_table.unlockRecord(recno);
            throw;
        }
        if (lockHere)
            m_table.unlockRecord(recno);
    } catch (const TableError& e) {
        if (m_errorSink)
            m_errorSink(e.message());
        return false;
    }
    // The whole row is announced, because colour, bold and computed texts may depend on the field
    // just written.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

bool DbTableModel::writeDeletionMark(int row, bool deleted)
{
    const int recno = recnoAt(row);
    if (recno <= 0)
        return false;
    try {
        if (!standOn(recno))
            return false;
        // A mark already in the wanted state counts as success, with no write and no repaint.
        if (m_table.isDeleted() == deleted)
            return true;
        if (deleted)
            m_table.remove();
        else
            m_table.recall();
    } catch (const TableError& e) {
        if (m_errorSink)
            m_errorSink(e.message());
        return false;
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

bool DbTableModel::writeCell(int row, int col, const QString& text)
{
    const int f = m_fieldIndex.at(static_cast<size_t>(col));
    // Only the model's own read-only flag is tested here; the column's flag is tested in setData,
    // so a direct caller must look at it itself.
    if (f < 0 || m_readOnly)
        return false;
    return writeValue(row, col, fieldtext::read(m_table.fields()[static_cast<size_t>(f)], text));
}

bool DbTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || m_readOnly || column(index.column()).readOnly)
        return false;
    // This must come before the next test, because isCheckColumn is also true for the deletion
    // mark, which would then be written as a field.
    if (role == Qt::CheckStateRole && column(index.column()).deletionMark)
        return writeDeletionMark(index.row(), value.toInt() == Qt::Checked);
    if (role == Qt::CheckStateRole && isCheckColumn(index.column()))
        return writeValue(index.row(), index.column(), value.toInt() == Qt::Checked);
    if (role == Qt::EditRole)
        return writeCell(index.row(), index.column(), value.toString());
    return false;
}

Qt::ItemFlags DbTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is never added, even for writable cells, so the view's usual edit triggers
    // open no editor.
    Qt::ItemFlags fl = Qt::ItemIsEnabled;
    const ColumnSpec& c = column(index.column());
    if (c.focusable)
        fl |= Qt::ItemIsSelectable;
    if (isCheckColumn(index.column()) && !m_readOnly && !c.readOnly)
        fl |= Qt::ItemIsUserCheckable;
    return fl;
}

QVariant DbTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return column(section).title;
    return {};
}
