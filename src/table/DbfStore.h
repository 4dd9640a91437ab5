#pragma once
// The rows of a .DBF file shared between workstations. A look at the header word (before a
// jump, a step in a tag's order, or a step in file order that leaves the block last read)
// takes in what changed since the last look: the new rows when the count grew, the row the
// header names when the change counter moved by one, the rows the change journal names when
// it moved by more, everything only when the journal can no longer tell. Rows are read
// through a small block cache that the same look keeps honest.
//
// Writes follow the crash-safe order: a row is in the file before the header count that makes
// it visible. Appends change the count (under the append lock); a rewritten row leaves its
// intent in the journal, is written, then raises the change counter and names itself as the
// last change. The counter is raised under the append lock, except while this handle holds
// the whole-file lock: then no one else can rewrite a row and the counter is this handle's
// alone; a run of rows written one after the other is then told once (see ChangeJournal).

#include "table/CdxFile.h"
#include "table/ChangeJournal.h"
#include "table/DbfHeader.h"
#include "table/OpenMode.h"
#include "table/RowStore.h"

#include <QDate>

#include <atomic>
#include <ctime>
#include <memory>

class DbfStore : public RowStore {
public:
    // `lookForIndex` false: the file was just made by this process (its stale index file
    // removed then), so there is no index file to look for.
    // `unstated`: the page of a file whose language-driver byte is 0.
    static std::shared_ptr<DbfStore> open(const QString& path, OpenMode mode, bool lookForIndex = true,
                                          CodePage::Id unstated = CodePage::Id::Cp1252);
    // Writes a new empty file beside and moves it into place; with failIfExists the call fails
    // when the file is already there. A stale index file of the same name is removed, unless
    // `removeStaleIndex` is false (a table that is never opened with one: none is looked for).
    static void createFile(const QString& path, const FieldList& fields, bool failIfExists,
                           bool removeStaleIndex = true);
    // Erases a table file and its index file; refused (TableError) while anyone, this process
    // included, has the table open.
    static void removeFile(const QString& path);
    // Writes a complete file (header, rows, end marker) beside and moves it into place.
    static void writeWholeFile(const QString& path, const FieldList& fields, const QByteArray& rows,
                               int count, bool overwrite);
    // The index file that goes with a table file (same folder and base name, any case).
    static QString indexPathFor(const QString& tablePath, bool* exists = nullptr);
    // How many times an index file was looked for (indexPathFor), in this process (for tests).
    static quint64 indexLookups() { return s_indexLookups.load(); }

    ~DbfStore() override;

    // Called right after a row's bytes are written and before the change is told (for the
    // tests of a writer killed at that point; null in the program).
    static void setAfterRowWriteForTests(void (*hook)()) { s_afterRowWrite = hook; }

    QString path() const override { return m_path; }
    QString displayName() const override { return m_path; }
    bool readOnly() const override { return m_mode == OpenMode::ReadOnly; }
    bool exclusive() const override { return m_mode == OpenMode::Exclusive; }

    void sync() override;
    bool syncForStep(int next) override;
    WalkBlock walkBlock() const override { return {m_cacheFirst, m_cacheRows, m_cache.constData()}; }
    void syncForRow(int recno) override;
    const char* row(int recno) override;
    const char* rowForWrite(int recno) override;
    const char* beginRowWrite(int recno) override;
    void endRowWrite(int recno, bool releaseRow) override;
    void writeSpan(int recno, int offset, const char* bytes, int len) override;
    void writeRun(int first, int n, int lo, int hi, const char* rows) override;
    int appendRows(const char* rows, int n) override;
    void flush() override;

    bool lockRecord(int recno, int waitMs) override;
    bool lockFile(int waitMs) override;
    void unlockRecord(int recno) override;
    void unlockAll() override;
    void lockAppend() override;
    void unlockAppend() override;

    bool hasIndexFile() const override { return m_hasIndexFile; }
    bool indexDamaged() const override { return m_indexDamaged; }
    QString indexProblem() const { return m_indexProblem; }
    void createTag(const TagDef& tag) override;
    void deleteAllTags() override;
    void rebuildTagsInPlace(const TagList& tags) override;

private:
    static inline void (*s_afterRowWrite)() = nullptr;
    static inline std::atomic<quint64> s_indexLookups{0};

    DbfStore(int fd, const QString& path, OpenMode mode, const DbfHeader& header, const QByteArray& headWord,
             CodePage::Id unstated);
    void loadIndexFile();
    void writeIndexFile();
    DbfHeaderWord readWord();
    void applyWord(const DbfHeaderWord& w);
    void requireCountFits(std::uint32_t count);
    std::uint32_t journalForWrite();
    void raiseCounter(int recno);
    void announceDeadIntent(std::uint32_t id);
    void writeRowAndTell(int recno, qint64 at, const char* bytes, int len);
    void patchCache(int recno, qint64 at, const char* bytes, int len);
    void writeUnderFileLock(int recno, qint64 at, const char* bytes, int len);
    void commitPending();
    void writeDateIfStale();
    QDate today();
    void readBlock(int first, int rows);
    bool inCache(int recno) const { return recno >= m_cacheFirst && recno < m_cacheFirst + m_cacheRows; }
    void requireRow(int recno) const;
    void keepAppended(const char* rows, int first, int n);
    unsigned char* headBytes() { return reinterpret_cast<unsigned char*>(m_headWord.data()); }
    void pread(char* buf, qint64 len, qint64 at);
    void pwrite(const char* buf, qint64 len, qint64 at);
    [[noreturn]] void ioError(const QString& what) const;
    void requireWritable() const;
    qint64 rowOffset(int recno) const { return m_headerLength + qint64(recno - 1) * m_layout.recordLength(); }

    int m_fd;
    QString m_path;
    OpenMode m_mode;
    qint64 m_headerLength;
    QByteArray m_headWord;          // the first 32 bytes as last read or written
    std::uint32_t m_counter = 0;    // change counter as last taken in
    int m_appendDepth = 0;
    // While the whole-file lock is held and the header was read after it was granted, the
    // change counter in m_counter is the file's and only this handle raises it.
    bool m_ownsCounter = false;
    // Between beginRowWrite and endRowWrite of a shared write: the append lock is held and the
    // header (and any dead writer's intent) was taken in under it.
    bool m_rowWriteOpen = false;
    QByteArray m_fresh;             // a row read afresh for a write under its record lock

    QDate m_today;
    unsigned char m_todayBytes[3] = {};   // as the header holds it
    std::time_t m_todayTakenAt = 0;   // the second it was asked for

    int m_cacheFirst = 1;
    int m_cacheRows = 0;
    QByteArray m_cache;

    // Rows rewritten under the whole-file lock, each following the one before, whose change
    // is told in one step (journal run and counter) when the run ends, at kRunRows rows, at a
    // flush and before the lock is given back.
    std::vector<int> m_pending;
    int m_lastWritten = 0;

    ChangeJournal m_journal;
    std::uint32_t m_journalId = 0;   // as the header last said
    bool m_journalUnwritable = false;

    QString m_indexPath;
    bool m_hasIndexFile = false;
    bool m_indexDamaged = false;
    QString m_indexProblem;
};
