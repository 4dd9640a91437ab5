#pragma once
// The rows of one open table, shared by the table and the independent cursors made from it:
// raw row access, writes, appends, locks and the in-memory keys of its index tags. DbfStore
// keeps them in a shared file, MemStore in private memory.

#include "table/CodePage.h"
#include "table/RecordLayout.h"
#include "table/RowSource.h"
#include "table/TagDef.h"
#include "table/TagIndex.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class RowStore : public RowSource {
public:
    RowStore(const RecordLayout& layout, const CodePage& cp);
    ~RowStore() override;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    const RecordLayout& layout() const { return m_layout; }
    const CodePage& codePage() const { return *m_cp; }
    virtual QString path() const = 0;          // empty in memory
    virtual QString displayName() const = 0;   // for messages
    virtual bool readOnly() const { return false; }
    virtual bool exclusive() const { return true; }

    // Takes in what other workstations changed since the last look; cheap when nothing did.
    virtual void sync() {}
    // Before a step to row `next` in file order: what sync() does, except that a row already
    // in the block read after the last look needs no new look (the header is read once per
    // block of a walk). True when it looked.
    virtual bool syncForStep(int next) { sync(); (void)next; return true; }
    // Before standing on row `recno` by its number: what sync() does, except under the
    // whole-file lock for a row already known (no one else can have rewritten it).
    virtual void syncForRow(int recno) { sync(); (void)recno; }
    // The rows a step in file order may stand on without a look (what syncForStep lets by):
    // rows `first` .. `first`+`rows`-1, whole, one after the other from `data`; valid until
    // the next call on the store.
    struct WalkBlock {
        int first = 1;
        int rows = 0;
        const char* data = nullptr;
    };
    virtual WalkBlock walkBlock() const { return {}; }
    int count() const { return m_count; }

    // RowSource: the row as last seen (valid until the next call).
    int rowCount() const override { return m_count; }
    const char* rawRow(int recno) override { return row(recno); }
    // The rest of the block that row `first` comes in (walkBlock), when the store has one.
    int rawRows(int first, const char** rows) override;
    virtual const char* row(int recno) = 0;
    // The row as it is in the file right now, for a write under its lock (valid until the next
    // call). Read afresh unless no one else can have rewritten it since this handle read it.
    virtual const char* rowForWrite(int recno) = 0;
    // One rewrite of row `recno` in a single step: beginRowWrite gives the row as it is in the
    // file now (what rowForWrite gives), writeSpan follows, and endRowWrite closes the step,
    // giving back the row's lock too when `releaseRow` (the caller took it for this write).
    // A shared file takes in the others' changes once at the beginning, so the write needs no
    // second look at the header.
    virtual const char* beginRowWrite(int recno) { return rowForWrite(recno); }
    virtual void endRowWrite(int recno, bool releaseRow)
    {
        if (releaseRow)
            unlockRecord(recno);
    }
    // Writes `len` bytes of row `recno` from `offset` (0 = the deleted flag) and tells the
    // other workstations; the caller holds what locks it needs.
    virtual void writeSpan(int recno, int offset, const char* bytes, int len) = 0;
    // Rows `first` .. `first`+n-1 (n whole rows in `rows`) written from byte `lo` of the first
    // to byte `hi` (exclusive) of the last, in one write where the store can; the caller holds
    // the whole-file lock or is alone with the file.
    virtual void writeRun(int first, int n, int lo, int hi, const char* rows);
    // Appends rows (a multiple of the record length) in one step; returns the first new recno.
    // A process killed during the call leaves none of them visible.
    virtual int appendRows(const char* rows, int n) = 0;
    virtual void flush() {}

    // --- locks; in memory they always succeed ---
    virtual bool lockRecord(int recno, int waitMs);
    virtual bool lockFile(int waitMs);
    virtual void unlockRecord(int recno);
    virtual void unlockAll();
    virtual bool holdsFileLock() const { return m_fileLock; }
    virtual bool holdsRecordLock(int recno) const;
    // The short lock that serialises appends and header changes (re-entrant).
    virtual void lockAppend() {}
    virtual void unlockAppend() {}

    // --- tags ---
    const TagList& tags() const { return m_tags; }
    virtual bool hasIndexFile() const { return !m_tags.empty(); }
    virtual bool indexDamaged() const { return false; }
    virtual void createTag(const TagDef& tag);
    virtual void deleteAllTags();
    // Every tag replaced by `tags` and their keys built (ITable::rebuildTagsInPlace). In
    // memory there is no one else to wait for.
    virtual void rebuildTagsInPlace(const TagList& tags);
    // Increases whenever the tag definitions change, so cursors find their order again by name.
    quint64 tagGeneration() const { return m_tagGeneration; }
    int tagNumber(const QString& name) const;   // 1-based, 0 when absent
    TagIndex& index(int tagNumber);             // builds its keys on first use
    TagIndex& definition(int tagNumber) const { return *m_indexes.at(static_cast<size_t>(tagNumber - 1)); }   // keys maybe not built
    // How many times a tag's keys were built from every row (for tests: changes taken in
    // one by one build nothing).
    quint64 keyBuilds() const { return m_keyBuilds; }
    // Increases whenever rows or tags change, so cursors know their position may have moved.
    quint64 epoch() const { return m_epoch; }

protected:
    void setTags(const TagList& tags);
    // Checks the names of `tags` (each one valid, no two alike) without changing anything.
    void requireTagNames(const TagList& tags) const;
    void buildAllKeys();
    // Rows changed: bring the built keys up to date.
    void rowChanged(int recno);
    void dropAllKeys();
    void bumpEpoch() { ++m_epoch; }
    QString where() const { return displayName(); }

    RecordLayout m_layout;
    const CodePage* m_cp;
    int m_count = 0;
    std::vector<int> m_recordLocks;
    bool m_fileLock = false;

private:
    TagList m_tags;
    std::vector<std::unique_ptr<TagIndex>> m_indexes;
    quint64 m_epoch = 0;
    quint64 m_tagGeneration = 0;
    quint64 m_keyBuilds = 0;
};
