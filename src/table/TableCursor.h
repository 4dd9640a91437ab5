#pragma once
// The ITable over a RowStore: current row, order, filter, relations and locks of one alias.
// DbfTable (a shared file) and MemTable (a private cursor) are this class over their store;
// cursor() gives another one over the same store with its own position.

#include "table/EngineSettings.h"
#include "table/ITable.h"
#include "table/RowStore.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class TableCursor : public ITable {
public:
    TableCursor(std::shared_ptr<RowStore> store, std::shared_ptr<EngineSettings> settings, const QString& alias);
    ~TableCursor() override;
    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;

    // How long a single-row write waits for the row's lock before it gives up.
    static constexpr int kAutoLockWaitMs = 2000;

    QString alias() const override { return m_alias; }
    QString filePath() const override { return m_store->path(); }
    const FieldList& fields() const override { return m_store->layout().fields(); }
    int fieldIndex(const QString& name) const override { return m_store->layout().indexOf(name); }
    bool isReadOnly() const override { return m_store->readOnly(); }
    bool isExclusive() const override { return m_store->exclusive(); }

    void top() override;
    void bottom() override;
    void skip(int n = 1) override;
    bool go(int recno) override;
    void goEof() override;
    bool eof() const override { settle(); return m_eof; }
    bool bof() const override { settle(); return m_bof; }
    int recno() const override
    {
        settle();
        return m_eof ? m_store->count() + 1 : m_recno;
    }
    int reccount() const override;
    bool isDeleted() const override { settle(); return !m_eof && m_row.at(0) == '*'; }

    using ITable::value;
    QVariant value(int field) const override;
    using ITable::text;
    QString text(int field) const override;
    int textInto(int field, char16_t* out, int room) const override;

    using ITable::set;
    void set(int field, const QVariant& v) override;
    void setRowValues(const std::vector<QVariant>& values) override;
    void setFields(const FieldValues& values) override;
    void setFieldsOfRows(const std::vector<std::pair<int, FieldValues>>& rows) override;
    void setFieldsOfRows(const std::vector<int>& fields, const std::vector<int>& recnos,
                         const std::vector<QVariant>& values) override;
    int appendBlank() override;
    int append(const NamedValues& values) override;
    void remove() override;
    void recall() override;
    void flush() override;
    qint64 appendNextNumber(const QString& field, const std::function<qint64(qint64)>& adjust = {}) override;
    double maxValue(const QString& field, bool includeDeleted = false) const override;

    std::vector<int> appendFrom(const ITable& source, const RowPredicate& only = {}) override;
    std::vector<int> appendFromSdf(const QString& path) override;
    void copyTo(const QString& path, const RowPredicate& only = {}, const QStringList& fieldNames = {},
                bool overwrite = false) const override;
    std::unique_ptr<ITable> cursor() const override;

    TagList tags() const override { return m_store->tags(); }
    bool hasIndexFile() const override { return m_store->hasIndexFile(); }
    bool indexDamaged() const override { return m_store->indexDamaged(); }
    void createTag(const TagDef& tag) override;
    void deleteAllTags() override;
    void rebuildTagsInPlace(const TagList& tags) override;
    void setOrder(const QString& tag) override;
    void setOrder(int tagNumber) override;
    QString order() const override;
    int orderNumber() const override;
    bool seek(const QVariant& key) override;
    int orderedRowCount() const override;
    int recnoInOrder(int pos) const override;
    int positionInOrder(int recno) const override;
    bool locate(const RowPredicate& pred) override;
    bool continueLocate(const RowPredicate& pred) override;

    void setFilter(const RowPredicate& pred, const QString& label = {}) override;
    void clearFilter() override;
    bool hasFilter() const override { return static_cast<bool>(m_filter); }
    RowPredicate filter() const override { return m_filter; }
    QString filterLabel() const override { return m_filterLabel; }
    bool passesFilter() const override;

    void setRelation(ITable& child, const RelationKey& key) override;
    void clearRelations() override;
    void refreshRelations() override;

    bool lockRecord(int recno = 0, int waitMs = 0) override;
    bool lockFile(int waitMs = 0) override;
    void unlockRecord(int recno = 0) override;
    void unlockAll() override;
    bool holdsFileLock() const override { return m_store->holdsFileLock(); }
    bool holdsRecordLock(int recno = 0) const override;

    // --- beyond ITable ---
    // Stands on the first row of the view, found at the first look at the position (so that
    // opening a table builds no tag that nothing moves on yet).
    void topWhenLooked() { m_pendingTop = true; }
    // A seek with the near switch given, not the workspace's (relations use an exact seek).
    bool seekWith(const QVariant& key, bool near);
    // Forgets the relations into `child` (it is being closed).
    void dropRelationsTo(const ITable* child);
    // What the last appendFrom / appendFromSdf had to change or leave blank, one line each.
    QStringList lastTransferNotes() const { return m_notes; }
    RowStore& store() const { return *m_store; }
    // The bytes of the current row (the deleted flag, then the fields at store().layout()'s
    // offsets in store().codePage()); blank past the last row. Valid until the cursor moves.
    const char* rowBytes() const { settle(); return m_row.constData(); }

private:
    struct Relation {
        ITable* child;
        RelationKey key;
    };

    const RecordLayout& layout() const { return m_store->layout(); }
    int effectiveOrder() const;
    void followTags();
    // Stands on the first acceptable row when a move to the top was left for the first look.
    void settle() const
    {
        if (m_pendingTop)
            settleAtTop();
    }
    void settleAtTop() const;
    double highestLive(int field) const;
    void loadRow(int recno);
    bool acceptable(int recno);
    void place(int recno);
    void standEof();
    void goEdge(int dir);
    void standOnAppended(int recno);
    int nextAcceptable(int dir, bool fromEdge);
    bool locateFrom(int r, const RowPredicate& pred);
    void fireRelations();
    void positionByRelation(const QVariant& key);
    int requireFieldIndex(int field) const;
    void requireWritable() const;
    void requireCurrentRow(const char* what) const;
    void writeDeletionMark(char mark, const char* what);
    const QString* memoText(int field) const;
    void encodeField(int field, const QVariant& v);
    void writeEncoded();
    std::vector<int> appendBuilt(const QByteArray& rows, int n);
    struct EncodedRows;
    void writeRowRuns(const EncodedRows& rows);

    std::shared_ptr<RowStore> m_store;
    std::shared_ptr<EngineSettings> m_settings;
    QString m_alias;
    QString m_where;   // the alias as messages name it
    int m_fieldCount = 0;

    // A write in the making: the new bytes of the fields in m_encoded, at their places in a
    // row of m_encodedRow; the row as written is put together in m_work.
    QByteArray m_encodedRow;
    std::vector<int> m_encoded;
    QByteArray m_work;

    bool m_pendingTop = false;
    int m_recno = 1;
    bool m_eof = true;
    bool m_bof = false;
    QByteArray m_row;
    QByteArray m_blank;

    int m_order = 0;
    std::string m_posKey;
    // The order by name, and the store's tag generation it was last found in: when the tags
    // are defined again the order is found again by its name.
    QString m_orderName;
    quint64 m_tagsSeen = 0;

    RowPredicate m_filter;
    QString m_filterLabel;

    std::vector<Relation> m_relations;
    bool m_firing = false;

    QStringList m_notes;

    // The last text read from each short C field, with the bytes it came from.
    static constexpr int kMemoWidth = 64;
    struct TextMemo {
        std::string bytes;
        QString text;
    };
    mutable std::vector<TextMemo> m_textMemo;
};
