#pragma once
// One open table under an alias: a DBF file shared between workstations (DbfTable) or a
// private temporary cursor (MemTable). Every window and routine works through this interface.
//
// Conventions:
// - Record numbers are 1-based and stable (nothing is ever packed).
// - Rows marked deleted are hidden from every navigation, seek, locate and scan.
// - Navigation follows the current order (a tag, or file order) and the filter.
// - Past the last row (eof) recno() is reccount() + 1 and every read gives the blank value
//   of the field's type: C -> blanks at full width, N -> 0, D -> null QDate, L -> false.
// - Values: C -> QString at full width (trailing blanks kept), N -> double, D -> QDate
//   (null when empty), L -> bool.
// - Writes go through to the file at once; a shared table looks at what changed in the file
//   at every move (a walk in file order once per block of rows read), so rows that other
//   workstations append or change are seen without reopening.
// - Text keys and text equality compare "only as far as the right-hand text reaches":
//   a stored key matches when it begins with the sought text.

#include "table/FieldDef.h"
#include "table/TagDef.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ITable;

using RowPredicate = std::function<bool(const ITable&)>;   // evaluated on the row being tested
using RelationKey = std::function<QVariant(const ITable&)>; // the child key from the parent's row
using NamedValues = std::vector<std::pair<QString, QVariant>>;
using FieldValues = std::vector<std::pair<int, QVariant>>;   // field position and value

class ITable {
public:
    virtual ~ITable() = default;

    // --- identity and structure ---
    virtual QString alias() const = 0;
    virtual QString filePath() const = 0;            // empty for a temporary cursor
    virtual const FieldList& fields() const = 0;
    virtual int fieldIndex(const QString& name) const = 0;   // without case; -1 when absent
    int requireField(const QString& name) const;             // the same; TableError when absent
    virtual bool isReadOnly() const = 0;
    virtual bool isExclusive() const = 0;

    // --- navigation ---
    virtual void top() = 0;
    virtual void bottom() = 0;
    virtual void skip(int n = 1) = 0;
    virtual bool go(int recno) = 0;       // physical row, whatever order or filter; false (and eof) when out of range
    virtual void goEof() = 0;             // past the last row
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;         // before the first row (a skip back from the first row)
    virtual int recno() const = 0;
    virtual int reccount() const = 0;     // physical rows, deleted ones included
    virtual bool isDeleted() const = 0;   // the current row carries the deleted mark

    // --- reading the current row ---
    virtual QVariant value(int field) const = 0;
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;       // C at full width
    // A field by position as text: C at full width, other types as value(field).toString().
    virtual QString text(int field) const;
    // text(field) written into `out` when it fits in `room` characters, without making a
    // QString (for readers of many rows); returns its length, or -1 when it does not fit.
    virtual int textInto(int field, char16_t* out, int room) const;
    QString trimmed(const QString& name) const;    // C without trailing blanks
    double num(const QString& name) const;
    QDate date(const QString& name) const;
    bool logical(const QString& name) const;
    std::vector<QVariant> rowValues() const;       // every field by position

    // --- writing ---
    // A single-field write takes the row's record lock (waiting briefly for it), re-reads the
    // row, writes that field, and releases the lock unless the caller already held it.
    // Failure to get the lock, an unknown field or a value that the field cannot hold throws
    // TableError; the row is then left as it was.
    virtual void set(int field, const QVariant& v) = 0;
    void set(const QString& name, const QVariant& v);
    virtual void setRowValues(const std::vector<QVariant>& values) = 0;   // all fields by position, one write
    // Several fields of the current row in one write, as set() does for one: under the row's
    // record lock, with the row read again, writing only the bytes of those fields (the
    // others keep what the file holds). All or nothing: an unknown field or a value that its
    // field cannot hold throws TableError before anything is locked or written. A field named
    // twice takes the later value. An empty list writes nothing.
    virtual void setFields(const FieldValues& values);
    // setFields for several rows at once: record numbers in ascending order, each with its
    // fields. Under the whole-file lock (or alone with the file) rows that follow one another
    // go out in one write; otherwise each row is written as setFields writes it. A value that
    // its field cannot hold throws TableError before anything is written; when the call
    // returns every row is in the file. The table stands on the last row.
    virtual void setFieldsOfRows(const std::vector<std::pair<int, FieldValues>>& rows);
    // The same for rows that all take the same fields: `fields` once, and the i-th record of
    // `recnos` takes values[i * fields.size()] onwards, one value per field in that order.
    virtual void setFieldsOfRows(const std::vector<int>& fields, const std::vector<int>& recnos,
                                 const std::vector<QVariant>& values);
    virtual int appendBlank() = 0;                       // returns the new recno and stands on it
    virtual int append(const NamedValues& values) = 0;   // appends a row with values in one write
    virtual void remove() = 0;                           // marks the current row deleted
    virtual void recall() = 0;                           // removes the deleted mark
    virtual void flush() = 0;

    // Under the append lock, which every append and every header change takes (here and on
    // other workstations), so two callers never get one number: the highest live value of
    // `field` (filter and order ignored; read from the last entry of a tag on that field alone
    // when there is one) plus one, passed through `adjust` (which may move it further up),
    // appended as a new row holding that number. Returns the number; the table stands on the
    // new row.
    virtual qint64 appendNextNumber(const QString& field,
                                    const std::function<qint64(qint64)>& adjust = {}) = 0;
    // Highest live value of a numeric field ignoring order and filter (deleted rows too when asked).
    virtual double maxValue(const QString& field, bool includeDeleted = false) const = 0;

    // --- bulk transfer ---
    // Appends the live rows of `source` by field names: same-named fields carry over with
    // sound type and width conversion, others stay blank. Returns the new record numbers.
    virtual std::vector<int> appendFrom(const ITable& source, const RowPredicate& only = {}) = 0;
    // Appends the lines of a fixed-column text file, each cut into the fields in order.
    virtual std::vector<int> appendFromSdf(const QString& path) = 0;
    // Writes the live rows (that `only` accepts) to a new DBF file without an index;
    // `fieldNames` empty means every field. Fails if the file exists and overwrite is false.
    virtual void copyTo(const QString& path, const RowPredicate& only = {},
                        const QStringList& fieldNames = {}, bool overwrite = false) const = 0;
    // An independent cursor over the same rows: its own position, no filter, file order.
    virtual std::unique_ptr<ITable> cursor() const = 0;

    // --- order, seek, locate ---
    virtual TagList tags() const = 0;
    virtual bool hasIndexFile() const = 0;
    // The index file is there but unreadable or written for fields the table lacks; the table
    // is then open without tags, so that they are rebuilt.
    virtual bool indexDamaged() const { return false; }
    virtual void createTag(const TagDef& tag) = 0;       // replaces a tag of the same name
    virtual void deleteAllTags() = 0;
    // Rebuilds every index tag in place: the tags become `tags`, in that order, with their keys
    // built afresh from the rows, while this table object, every cursor over its rows (each on
    // its order, found again by tag name, and on its row) and its relations stay as they are.
    // It runs under the whole-file lock (taken for the call and given back afterwards when the
    // caller does not hold it; refused: TableError) and, for its length, holds the open lock
    // exclusively, which is refused while any other handle (another workstation's, or another
    // open of the file here) has the table open: TableError, tags and index file unchanged. The
    // open lock is shared again afterwards. The new index file is written beside the old one
    // and moved in, so the table never lacks one.
    virtual void rebuildTagsInPlace(const TagList& tags) = 0;
    virtual void setOrder(const QString& tag) = 0;       // throws TableError when unknown
    virtual void setOrder(int tagNumber) = 0;            // 1-based; 0 = file order
    virtual QString order() const = 0;                   // current tag name, empty for file order
    virtual int orderNumber() const = 0;                 // 0 for file order
    // Seeks on the current tag. Found: stands on the first matching row. Not found: past the
    // last row, or (near positioning on) on the row with the next higher key, past the end
    // when there is none. Text keys match by prefix. The switch is the workspace's.
    virtual bool seek(const QVariant& key) = 0;
    // The first row from the top, in the current order and under the filter, that `pred`
    // accepts; a miss leaves the table past its last row.
    virtual bool locate(const RowPredicate& pred) = 0;
    // Goes on to the next row after the current one that `pred` accepts.
    virtual bool continueLocate(const RowPredicate& pred) = 0;

    // The rows of the current tag's order without a filter, read from the tag itself (a grid
    // shows them without walking them): how many live rows, the record at a position (0 when
    // out of range) and a live record's position (-1 when not among them). The count is -1
    // in file order or under a filter, where only a walk can tell.
    virtual int orderedRowCount() const { return -1; }
    virtual int recnoInOrder(int pos) const { (void)pos; return 0; }
    virtual int positionInOrder(int recno) const { (void)recno; return -1; }

    // --- filter ---
    virtual void setFilter(const RowPredicate& pred, const QString& label = {}) = 0;
    virtual void clearFilter() = 0;
    virtual bool hasFilter() const = 0;
    virtual RowPredicate filter() const { return {}; }   // empty when there is none
    virtual QString filterLabel() const = 0;
    virtual bool passesFilter() const = 0;               // the current row meets the filter

    // --- relations: when this table moves, each child seeks key(this) exactly on its tag ---
    virtual void setRelation(ITable& child, const RelationKey& key) = 0;   // adds to the relations
    virtual void clearRelations() = 0;
    virtual void refreshRelations() = 0;                 // re-position the children now

    // --- locks (between processes and workstations) ---
    // Locks belong to this open table: its own holder never blocks itself. A record lock is
    // refused while another holds that record or the file lock; the file lock is refused
    // while another holds any lock on the table. Readers are never blocked.
    virtual bool lockRecord(int recno = 0, int waitMs = 0) = 0;   // 0 = the current row
    virtual bool lockFile(int waitMs = 0) = 0;
    virtual void unlockRecord(int recno = 0) = 0;
    virtual void unlockAll() = 0;                       // every lock of this table
    virtual bool holdsFileLock() const = 0;
    virtual bool holdsRecordLock(int recno = 0) const = 0;

protected:
    // TableError unless `values` holds one value per field for every record.
    void requireRowValues(const std::vector<int>& fields, const std::vector<int>& recnos,
                          const std::vector<QVariant>& values) const;
};
