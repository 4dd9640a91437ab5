#pragma once
// A table model over an open table: one row per record that the table's current order and
// filter let through (deleted rows hidden), in that order. A read-only model (a pick list) in
// a tag's order without a filter takes its rows from the tag itself (its count when loaded,
// the record at each position as it is painted), so 100 000 rows load in no time. Otherwise a
// cursor of the model's own walks the table's order under its filter as the views fetch rows
// (canFetchMore / fetchMore), so the filter is tried only on the rows walked to; a writable
// grid keeps each row walked to where it was until it reloads, even when a write moves its
// key. Rows are loaded at the first look; a record's row is found through the tag or a map of
// the rows walked, walking on as far as it when needed.
// Only the record numbers are kept; every cell is read from the file when it is painted, so
// changes made by other windows and workstations show at the next repaint, and each accepted
// cell is written into the table at once. Row colours and bold text are worked out again on every repaint by the hooks.
//
// The model reads through a cursor of its own, so painting never moves the table; writes go
// through the table itself, standing on the cell's row.

#include "lib/ui/ColumnSpec.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ITable;

class DbTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DbTableModel(ITable& table, std::vector<ColumnSpec> columns, QObject* parent = nullptr);
    ~DbTableModel() override;

    ITable& table() const { return m_table; }
    const ColumnSpec& column(int c) const { return m_columns.at(static_cast<size_t>(c)); }
    ColumnSpec& column(int c) { return m_columns.at(static_cast<size_t>(c)); }
    int columnIndexOf(const QString& field) const;   // -1 when no column shows that field

    // A read-only model accepts no write at all (pick lists).
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    // Row painting: a valid colour paints every cell of the row; bold applies to its text.
    void setRowBackground(std::function<QColor(const ITable& row)> f) { m_background = std::move(f); }
    void setRowBold(std::function<bool(const ITable& row)> f) { m_bold = std::move(f); }
    // Where a refused write is told (a record held by another workstation).
    void setErrorSink(std::function<void(const QString&)> f) { m_errorSink = std::move(f); }

    // Takes the rows again from the table (its order, filter and deleted rows), leaving the
    // table where it stood.
    void reload();
    // Asks every view to repaint every cell.
    void repaint();

    int rowOfRecno(int recno) const;   // -1 when the record is not among the rows
    // Rows walked to (file order or a filter) come as the views ask for them; this walks on
    // until `row` is among them or the rows end, and gives the row count then.
    int rowsThrough(int row) const;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int recnoAt(int row) const;        // 0 when out of range
    const std::vector<int>& recnos() const;

    QString cellText(int row, int col) const;   // as shown
    QString editText(int row, int col) const;   // as an editor starts with it
    // Writes the typed text of a cell into its field (read by the field's type). True when
    // written or unchanged; false when the write was refused (the sink was told why).
    bool writeCell(int row, int col, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A column is typed into through an editor (a bound, writable, non-logical field).
    bool isEditableColumn(int col) const;
    bool isCheckColumn(int col) const;   // a logical field or the deletion mark

private:
    bool readRow(int row) const;           // the reader stands on the row; false when gone
    void load();                           // the rows, without telling the views
    void ensureLoaded() const;
    void takeTagOrder(int rows) const;
    void walk(int rows) const;
    void fetch(int rows) const;
    static constexpr int kFetchRows = 256;
    bool writeValue(int row, int col, const QVariant& v);
    bool writeDeletionMark(int row, bool deleted);
    bool standOn(int recno);

    ITable& m_table;
    std::vector<ColumnSpec> m_columns;
    std::vector<int> m_fieldIndex;         // per column, -1 when no field
    std::unique_ptr<ITable> m_reader;
    std::unique_ptr<ITable> m_walker;      // the walk in file order or under a filter
    mutable bool m_walkDone = true;
    mutable std::vector<int> m_recnos;     // walked, or (from the tag) filled when asked for
    mutable std::unordered_map<int, int> m_rowOf;   // record number to row, of the rows walked
    bool m_loaded = false;
    bool m_fromTag = false;
    int m_tagRows = 0;                     // the tag's live rows when loaded
    bool m_readOnly = false;
    std::function<QColor(const ITable&)> m_background;
    std::function<bool(const ITable&)> m_bold;
    std::function<void(const QString&)> m_errorSink;
};
