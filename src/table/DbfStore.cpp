#include "table/DbfStore.h"

#include "table/AppendLockGuard.h"
#include "table/AtomicFile.h"
#include "table/FolderNames.h"
#include "table/LockLayout.h"
#include "table/OfdLock.h"
#include "table/RegularFile.h"
#include "table/TableError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kAppendWaitMs = 10000;
constexpr int kCacheBytes = 256 * 1024;
constexpr int kJumpBytes = 4 * 1024;
constexpr size_t kRunRows = 512;

QString sysError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QByteArray nativePath(const QString& p) { return QFile::encodeName(p); }

} // namespace

QString DbfStore::indexPathFor(const QString& tablePath, bool* exists)
{
    ++s_indexLookups;
    const QFileInfo fi(tablePath);
    const QString folder = fi.absolutePath();
    const QString wanted = fi.completeBaseName() + QStringLiteral(".CDX");
    const std::optional<QString> found = FolderNames::find(folder, wanted);
    if (exists)
        *exists = found.has_value();
    return found ? *found : QDir(folder).filePath(wanted);
}

void DbfStore::createFile(const QString& path, const FieldList& fields, bool failIfExists, bool removeStaleIndex)
{
    QByteArray content = DbfHeader::build(fields, CodePage::windows1252().languageDriver(),
                                          QDate::currentDate(), path);
    content.append('\x1a');
    // Looked for before the folder changes, while its listing is still current.
    bool hasIndex = false;
    const QString cdx = removeStaleIndex ? indexPathFor(path, &hasIndex) : QString();
    AtomicFile::place(content, path, failIfExists ? AtomicFile::Replace::Never : AtomicFile::Replace::WhenUnused);
    if (hasIndex)
        QFile::remove(cdx);
}

void DbfStore::removeFile(const QString& path)
{
    const QByteArray np = nativePath(path);
    QString why;
    const int fd = RegularFile::open(path, O_RDWR, &why);
    if (fd < 0)
        throw TableError(QStringLiteral("Não consegui apagar o arquivo %1: %2").arg(path, why));
    // Holding the open byte exclusively proves that nobody has the table open.
    if (!OfdLock::tryLock(fd, LockLayout::kOpenByte, 1, true)) {
        ::close(fd);
        throw TableError(QStringLiteral("Não consegui apagar o arquivo %1: está em uso por outro usuário").arg(path));
    }
    const int rc = ::unlink(np.constData());
    const QString unlinkWhy = sysError();
    ::close(fd);
    if (rc != 0)
        throw TableError(QStringLiteral("Não consegui apagar o arquivo %1: %2").arg(path, unlinkWhy));
    QFile::remove(ChangeJournal::pathFor(path));
    bool hasIndex = false;
    const QString cdx = indexPathFor(path, &hasIndex);
    if (hasIndex)
        QFile::remove(cdx);
}

void DbfStore::writeWholeFile(const QString& path, const FieldList& fields, const QByteArray& rows,
                              int count, bool overwrite)
{
    QByteArray content = DbfHeader::build(fields, CodePage::windows1252().languageDriver(),
                                          QDate::currentDate(), path);
    DbfHeaderWord w = DbfHeaderWord::read(reinterpret_cast<const unsigned char*>(content.constData()));
    w.count = static_cast<std::uint32_t>(count);
    w.writeInto(reinterpret_cast<unsigned char*>(content.data()), QDate::currentDate());
    content += rows;
    content.append('\x1a');
    AtomicFile::place(content, path, overwrite ? AtomicFile::Replace::WhenUnused : AtomicFile::Replace::Never);
}

std::shared_ptr<DbfStore> DbfStore::open(const QString& path, OpenMode mode, bool lookForIndex,
                                         CodePage::Id unstated)
{
    QString why;
    const int fd = RegularFile::open(path, mode == OpenMode::ReadOnly ? O_RDONLY : O_RDWR, &why);
    if (fd < 0)
        throw TableError(QStringLiteral("Não consegui abrir o arquivo %1: %2").arg(path, why));
    struct FdGuard {
        int fd;
        bool keep = false;
        ~FdGuard() { if (!keep) ::close(fd); }
    } guard{fd};

    struct stat st {};

    const bool excl = mode == OpenMode::Exclusive;
    if (!OfdLock::tryLock(fd, LockLayout::kOpenByte, 1, excl)) {
        if (excl)
            throw TableError(QStringLiteral("O arquivo %1 está em uso por outro usuário").arg(path));
        throw TableError(QStringLiteral("O arquivo %1 está aberto com exclusividade por outro usuário").arg(path));
    }

    QByteArray head(65536 + 32, '\0');
    qint64 got = 0;
    while (got < head.size()) {
        const ssize_t n = ::pread(fd, head.data() + got, static_cast<size_t>(head.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    head.truncate(static_cast<int>(got));
    // The size is taken after the header: rows are written before the count that shows them,
    // so every row the count names is in the file by now.
    if (::fstat(fd, &st) != 0)
        throw TableError(QStringLiteral("Não consegui abrir o arquivo %1: %2").arg(path, sysError()));
    const qint64 size = st.st_size;
    const DbfHeader header = DbfHeader::parse(head, size, path);
    auto store = std::shared_ptr<DbfStore>(new DbfStore(fd, path, mode, header, head.left(32), unstated));
    guard.keep = true;
    if (lookForIndex)
        store->loadIndexFile();
    else
        store->m_indexPath = QDir(QFileInfo(path).absolutePath()).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".CDX"));
    return store;
}

DbfStore::DbfStore(int fd, const QString& path, OpenMode mode, const DbfHeader& header, const QByteArray& headWord,
                   CodePage::Id unstated)
    : RowStore(header.layout, CodePage::forLanguageDriver(header.word.languageDriver, unstated)),
      m_fd(fd), m_path(path), m_mode(mode), m_headerLength(header.word.headerLength), m_headWord(headWord),
      m_counter(header.word.changeCounter), m_journal(path), m_journalId(header.word.journalId)
{
    m_count = static_cast<int>(header.word.count);
}

DbfStore::~DbfStore()
{
    try {
        commitPending();
    } catch (const TableError&) {
    }
    OfdLock::unlock(m_fd, LockLayout::kBase, LockLayout::kRecordBase + LockLayout::kRecordSpan - LockLayout::kBase);
    ::close(m_fd);
}

void DbfStore::loadIndexFile()
{
    bool exists = false;
    m_indexPath = indexPathFor(m_path, &exists);
    if (!exists)
        return;
    const CdxFile::Contents c = CdxFile::read(m_indexPath, m_layout);
    if (c.status == CdxFile::Status::Damaged) {
        m_indexDamaged = true;
        m_indexProblem = c.problem;
        return;
    }
    try {
        setTags(c.tags);
    } catch (const TableError& e) {
        m_indexDamaged = true;
        m_indexProblem = e.message();
        setTags({});
        return;
    }
    m_hasIndexFile = true;
    // Written for another layout of the table: the tags still fit its fields (checked above),
    // so the file is rewritten for this one.
    if (c.status == CdxFile::Status::Stale && m_mode != OpenMode::ReadOnly) {
        try {
            writeIndexFile();
        } catch (const TableError&) {
        }
    }
}

void DbfStore::writeIndexFile()
{
    CdxFile::write(m_indexPath, tags(), m_layout);
    m_hasIndexFile = true;
    m_indexDamaged = false;
    m_indexProblem.clear();
}

void DbfStore::createTag(const TagDef& tag)
{
    requireWritable();
    RowStore::createTag(tag);
    writeIndexFile();
}

void DbfStore::deleteAllTags()
{
    requireWritable();
    RowStore::deleteAllTags();
    bool exists = false;
    const QString p = indexPathFor(m_path, &exists);
    if (exists && !QFile::remove(p))
        throw TableError(QStringLiteral("Não consegui apagar o índice %1").arg(p));
    m_hasIndexFile = false;
    m_indexDamaged = false;
}

// In place: under the whole-file lock, with the open lock taken exclusively (the proof that no
// one else has the file open, so no other handle holds keys or definitions of the old tags), the
// new definitions are written beside the index file and moved in, then every key is built again.
void DbfStore::rebuildTagsInPlace(const TagList& tags)
{
    requireWritable();
    requireTagNames(tags);
    const bool tookFileLock = !m_fileLock;
    if (tookFileLock && !lockFile(0))
        throw TableError(QStringLiteral("O arquivo %1 está bloqueado por outro usuário; os índices não foram refeitos").arg(m_path));
    const bool shared = m_mode != OpenMode::Exclusive;
    struct GiveBack {
        DbfStore& store;
        bool fileLock;
        bool openByte = false;
        ~GiveBack()
        {
            if (openByte)   // a write lock turned back into a read lock: never refused
                OfdLock::tryLock(store.m_fd, LockLayout::kOpenByte, 1, false);
            if (fileLock) {
                try {
                    store.unlockAll();
                } catch (const TableError&) {
                }
            }
        }
    } giveBack{*this, tookFileLock};
    if (shared) {
        if (!OfdLock::tryLock(m_fd, LockLayout::kOpenByte, 1, true))
            throw TableError(QStringLiteral("O arquivo %1 está em uso por outro usuário; os índices não foram refeitos").arg(m_path));
        giveBack.openByte = true;
    }
    const TagList before = this->tags();
    const bool hadIndexFile = m_hasIndexFile;
    setTags(tags);
    try {
        writeIndexFile();
    } catch (...) {
        setTags(before);   // the old file is still in place, and so are its definitions here
        m_hasIndexFile = hadIndexFile;
        throw;
    }
    buildAllKeys();
}

[[noreturn]] void DbfStore::ioError(const QString& what) const
{
    throw TableError(QStringLiteral("Erro de %1 no arquivo %2: %3").arg(what, m_path, sysError()));
}

void DbfStore::requireRow(int recno) const
{
    if (recno < 1 || recno > m_count)
        throw TableError(QStringLiteral("Registro %1 fora do arquivo %2").arg(recno).arg(m_path));
}

void DbfStore::requireWritable() const
{
    if (m_mode == OpenMode::ReadOnly)
        throw TableError(QStringLiteral("O arquivo %1 está aberto somente para leitura").arg(m_path));
}

void DbfStore::pread(char* buf, qint64 len, qint64 at)
{
    qint64 got = 0;
    while (got < len) {
        const ssize_t n = ::pread(m_fd, buf + got, static_cast<size_t>(len - got), at + got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ioError(QStringLiteral("leitura"));
        }
        if (n == 0)
            throw TableError(QStringLiteral("O arquivo %1 está danificado ou foi truncado: faltam dados na posição %2")
                                 .arg(m_path).arg(at + got));
        got += n;
    }
}

void DbfStore::pwrite(const char* buf, qint64 len, qint64 at)
{
    qint64 done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(m_fd, buf + done, static_cast<size_t>(len - done), at + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ioError(QStringLiteral("gravação"));
        }
        done += n;
    }
}

DbfHeaderWord DbfStore::readWord()
{
    m_headWord.resize(32);
    pread(m_headWord.data(), 32, 0);
    return DbfHeaderWord::read(headBytes());
}

// Today's date for the header, asked of the system at most once a second (it is written on
// every change, and the local date is dear to compute).
QDate DbfStore::today()
{
    const std::time_t now = std::time(nullptr);
    if (!m_today.isValid() || now != m_todayTakenAt) {
        m_today = QDate::currentDate();
        m_todayTakenAt = now;
        unsigned char word[DbfHeaderWord::kSize] = {};
        DbfHeaderWord::putDate(word, m_today);
        std::memcpy(m_todayBytes, word + DbfHeaderWord::kDateAt, 3);
    }
    return m_today;
}

void DbfStore::writeDateIfStale()
{
    today();
    unsigned char* p = headBytes() + DbfHeaderWord::kDateAt;
    if (std::memcmp(p, m_todayBytes, 3) == 0)
        return;
    std::memcpy(p, m_todayBytes, 3);
    pwrite(m_headWord.constData() + DbfHeaderWord::kDateAt, 3, DbfHeaderWord::kDateAt);
}

void DbfStore::applyWord(const DbfHeaderWord& w)
{
    m_journalId = w.journalId;
    const int newCount = static_cast<int>(std::min<std::uint32_t>(w.count, 0x7FFFFFF0u));
    if (newCount == m_count && w.changeCounter == m_counter)
        return;
    if (newCount > m_count)
        requireCountFits(w.count);
    const std::uint32_t moved = w.changeCounter - m_counter;
    const int oldCount = m_count;
    // Which rows were rewritten: the header names the last one; the journal names them all.
    std::vector<int> rewritten;
    bool known = newCount >= oldCount;
    if (known && moved == 1)
        rewritten.push_back(static_cast<int>(std::min<std::uint32_t>(w.lastChanged, 0x7FFFFFF0u)));
    else if (known && moved > 1)
        known = m_journal.changes(w.journalId, m_counter, w.changeCounter, &rewritten);
    for (const int r : rewritten)
        known = known && r >= 1 && r <= newCount;
    m_counter = w.changeCounter;
    m_count = newCount;
    if (!known) {
        // Rows taken away, or more rewrites than the journal still holds: everything afresh.
        m_cacheRows = 0;
        dropAllKeys();
        return;
    }
    for (const int r : rewritten)
        if (inCache(r))
            m_cacheRows = 0;
    for (int r = oldCount + 1; r <= newCount; ++r)
        rowChanged(r);
    std::sort(rewritten.begin(), rewritten.end());
    rewritten.erase(std::unique(rewritten.begin(), rewritten.end()), rewritten.end());
    for (const int r : rewritten)
        if (r <= oldCount)
            rowChanged(r);
}

// A count the file cannot hold is a damaged header (another workstation's fault or the
// disk's): refused before anything is sized by it. Rows are written before the count that
// shows them, so a sound count always fits.
void DbfStore::requireCountFits(std::uint32_t count)
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ioError(QStringLiteral("leitura"));
    if (count > 0x7FFFFFF0u || m_headerLength + qint64(count) * m_layout.recordLength() > st.st_size)
        throw TableError(QStringLiteral("O arquivo %1 está danificado: a contagem de registros (%2) vai além do tamanho do arquivo")
                             .arg(m_path).arg(count));
}

bool DbfStore::syncForStep(int next)
{
    if (m_mode == OpenMode::Exclusive)
        return true;
    if (next >= 1 && next <= m_count && inCache(next))
        return false;
    applyWord(readWord());
    return true;
}

void DbfStore::syncForRow(int recno)
{
    if (m_fileLock && m_ownsCounter && recno >= 1 && recno <= m_count)
        return;
    sync();
}

void DbfStore::sync()
{
    if (m_mode == OpenMode::Exclusive)
        return;
    applyWord(readWord());
}

void DbfStore::readBlock(int first, int rows)
{
    const int rl = m_layout.recordLength();
    m_cache.resize(static_cast<qsizetype>(rows) * rl);
    pread(m_cache.data(), qint64(rows) * rl, rowOffset(first));
    m_cacheFirst = first;
    m_cacheRows = rows;
}

// Rows just appended are known without reading them back: they join the block cache when
// they follow it, or start a new one.
void DbfStore::keepAppended(const char* rows, int first, int n)
{
    const qsizetype rl = m_layout.recordLength();
    const qsizetype bytes = rl * n;
    if (m_cacheRows > 0 && m_cacheFirst + m_cacheRows == first && m_cache.size() + bytes <= 2 * kCacheBytes) {
        m_cache.append(rows, bytes);
        m_cacheRows += n;
    } else if (bytes <= kCacheBytes) {
        m_cache = QByteArray(rows, bytes);
        m_cacheFirst = first;
        m_cacheRows = n;
    }
}

const char* DbfStore::row(int recno)
{
    requireRow(recno);
    if (!inCache(recno)) {
        const int rl = m_layout.recordLength();
        // Walking through the rows reads ahead in large blocks; a jump (a seek) reads a page.
        const bool walking = m_cacheRows > 0 && (recno == m_cacheFirst + m_cacheRows || recno == m_cacheFirst - 1);
        const int block = std::max(1, (walking ? kCacheBytes : kJumpBytes) / rl);
        int first = recno;
        if (m_cacheRows > 0 && recno == m_cacheFirst - 1)   // walking backwards
            first = std::max(1, recno - block + 1);
        const int rows = std::min(block, m_count - first + 1);
        readBlock(first, rows);
    }
    return m_cache.constData() + qsizetype(recno - m_cacheFirst) * m_layout.recordLength();
}

const char* DbfStore::rowForWrite(int recno)
{
    // Alone with the file, or holding all of it: the block cache was filled after the lock was
    // granted (lockFile empties it), and no one else can have rewritten a row since.
    if (m_mode == OpenMode::Exclusive || m_fileLock)
        return row(recno);
    requireRow(recno);
    // Under the row's own lock: as it is in the file now (another workstation may have
    // rewritten it before the lock was ours).
    const int rl = m_layout.recordLength();
    m_fresh.resize(rl);
    pread(m_fresh.data(), rl, rowOffset(recno));
    if (inCache(recno))
        std::memcpy(m_cache.data() + qsizetype(recno - m_cacheFirst) * rl, m_fresh.constData(), static_cast<size_t>(rl));
    return m_fresh.constData();
}

// A shared rewrite without the whole-file lock: under the append lock, what the others did is
// taken in first (a dead writer's intent announced), so that the write itself needs no second
// look; the row is read afresh all the same, as bytes may have changed untold.
const char* DbfStore::beginRowWrite(int recno)
{
    if (m_mode != OpenMode::Shared || (m_fileLock && m_ownsCounter) || m_rowWriteOpen)
        return rowForWrite(recno);
    lockAppend();
    try {
        applyWord(readWord());
        const std::uint32_t id = journalForWrite();
        if (id != 0)
            announceDeadIntent(id);
        const char* r = rowForWrite(recno);
        m_rowWriteOpen = true;
        return r;
    } catch (...) {
        unlockAppend();
        throw;
    }
}

void DbfStore::endRowWrite(int recno, bool releaseRow)
{
    if (!m_rowWriteOpen) {
        RowStore::endRowWrite(recno, releaseRow);
        return;
    }
    m_rowWriteOpen = false;
    // The append byte and the row's byte go back in one call when nothing this handle holds
    // lies between them (no lower row locked).
    const bool together = releaseRow && m_appendDepth == 1 && !m_fileLock
                          && std::none_of(m_recordLocks.begin(), m_recordLocks.end(), [&](int r) { return r < recno; });
    if (!together) {
        unlockAppend();
        RowStore::endRowWrite(recno, releaseRow);
        return;
    }
    m_appendDepth = 0;
    RowStore::unlockRecord(recno);
    OfdLock::unlock(m_fd, LockLayout::kAppendByte, LockLayout::kRecordBase + recno - LockLayout::kAppendByte + 1);
}

// The journal of this table, made (with a new id in the header) when there is none that
// fits; 0 when it cannot be written, and the table goes on without one.
std::uint32_t DbfStore::journalForWrite()
{
    if (m_journalId != 0 && m_journal.canWrite(m_journalId))
        return m_journalId;
    if (m_journalUnwritable)
        return 0;
    const AppendLockGuard lock(*this);
    const DbfHeaderWord w = readWord();
    m_journalId = w.journalId;
    if (m_journalId != 0 && m_journal.canWrite(m_journalId))
        return m_journalId;
    const std::uint32_t id = m_journal.create();
    if (id == 0) {
        m_journalUnwritable = true;
        return 0;
    }
    DbfHeaderWord::putJournalId(headBytes(), id);
    pwrite(m_headWord.constData() + DbfHeaderWord::kJournalAt, 4, DbfHeaderWord::kJournalAt);
    m_journalId = id;
    return id;
}

// Raises the change counter for row `recno` in the header (the caller holds the append lock
// or owns the counter under the whole-file lock).
void DbfStore::raiseCounter(int recno)
{
    ++m_counter;
    DbfHeaderWord::putChange(headBytes(), m_counter, static_cast<std::uint32_t>(recno));
    pwrite(m_headWord.constData() + DbfHeaderWord::kChangeAt, 8, DbfHeaderWord::kChangeAt);
}

// A writer killed after its intent and before raising the counter left a row that no one was
// told of: it is announced now, before this handle's own change.
void DbfStore::announceDeadIntent(std::uint32_t id)
{
    const int r = m_journal.intentAt(id, m_counter + 1);
    if (r < 0 || r > m_count)
        return;
    raiseCounter(r);   // 0: names no row, so every reader takes in everything afresh
    if (r == 0) {
        m_cacheRows = 0;
        dropAllKeys();
        return;
    }
    if (inCache(r))
        m_cacheRows = 0;
    rowChanged(r);
}

// Writes the bytes of a row and tells the other workstations: the journal's slot for the next
// counter names the row, then the row is written, then the counter is raised.
void DbfStore::writeRowAndTell(int recno, qint64 at, const char* bytes, int len)
{
    // A dead writer's intent was announced before (when the write began, or when the
    // whole-file lock was granted).
    const std::uint32_t id = journalForWrite();
    if (id != 0)
        m_journal.put(id, m_counter + 1, recno);
    pwrite(bytes, len, at);
    if (s_afterRowWrite)
        s_afterRowWrite();
    patchCache(recno, at, bytes, len);
    raiseCounter(recno);
    writeDateIfStale();
}

// Under the whole-file lock no one else rewrites a row and the counter is this handle's: a
// run of rows written one after the other is told once. Its first deferred row leaves an
// intent that names no row, so that if this process is killed before telling, the next
// writer tells the others that any row may have changed (they then read everything afresh).
void DbfStore::writeUnderFileLock(int recno, qint64 at, const char* bytes, int len)
{
    const bool follows = m_lastWritten > 0 && recno == m_lastWritten + 1;
    m_lastWritten = recno;
    if (!follows) {
        commitPending();
        writeRowAndTell(recno, at, bytes, len);
        return;
    }
    const std::uint32_t id = journalForWrite();
    if (m_pending.empty() && id != 0)
        m_journal.put(id, m_counter + 1, 0);
    pwrite(bytes, len, at);
    if (s_afterRowWrite)
        s_afterRowWrite();
    patchCache(recno, at, bytes, len);
    m_pending.push_back(recno);
    if (m_pending.size() >= kRunRows)
        commitPending();
}

void DbfStore::commitPending()
{
    if (m_pending.empty())
        return;
    std::vector<int> run;
    run.swap(m_pending);
    const std::uint32_t id = journalForWrite();
    if (id != 0)
        m_journal.putRun(id, m_counter + 1, run);
    m_counter += static_cast<std::uint32_t>(run.size());
    DbfHeaderWord::putChange(headBytes(), m_counter, static_cast<std::uint32_t>(run.back()));
    pwrite(m_headWord.constData() + DbfHeaderWord::kChangeAt, 8, DbfHeaderWord::kChangeAt);
    writeDateIfStale();
}

void DbfStore::patchCache(int recno, qint64 at, const char* bytes, int len)
{
    if (inCache(recno))
        std::memcpy(m_cache.data() + (at - rowOffset(m_cacheFirst)), bytes, static_cast<size_t>(len));
}

void DbfStore::writeSpan(int recno, int offset, const char* bytes, int len)
{
    requireWritable();
    requireRow(recno);
    const qint64 at = rowOffset(recno) + offset;
    try {
        if (m_mode == OpenMode::Exclusive) {
            // No one else has the file open, and whoever opens it later reads the header afresh.
            pwrite(bytes, len, at);
            patchCache(recno, at, bytes, len);
            writeDateIfStale();
        } else if (m_fileLock && m_ownsCounter) {
            writeUnderFileLock(recno, at, bytes, len);
        } else if (m_rowWriteOpen) {
            writeRowAndTell(recno, at, bytes, len);
        } else {
            const AppendLockGuard lock(*this);
            applyWord(readWord());
            const std::uint32_t id = journalForWrite();
            if (id != 0)
                announceDeadIntent(id);
            writeRowAndTell(recno, at, bytes, len);
        }
    } catch (...) {
        rowChanged(recno);   // the row may be written all the same: its keys follow it
        throw;
    }
    rowChanged(recno);
}

// Under the whole-file lock (or alone with the file) a run of rows goes out in one write and
// is told as the rows written one by one would be (one journal run and counter at its end).
void DbfStore::writeRun(int first, int n, int lo, int hi, const char* rows)
{
    const bool alone = m_mode == OpenMode::Exclusive;
    if (n <= 0 || (!alone && !(m_fileLock && m_ownsCounter))) {
        RowStore::writeRun(first, n, lo, hi, rows);
        return;
    }
    requireWritable();
    requireRow(first);
    requireRow(first + n - 1);
    const int rl = m_layout.recordLength();
    const qint64 at = rowOffset(first) + lo;
    const qint64 len = qint64(n - 1) * rl + hi - lo;
    try {
        if (!alone) {
            if (!(m_lastWritten > 0 && first == m_lastWritten + 1))
                commitPending();
            const std::uint32_t id = journalForWrite();
            if (m_pending.empty() && id != 0)
                m_journal.put(id, m_counter + 1, 0);
        }
        pwrite(rows + lo, len, at);
        if (s_afterRowWrite)
            s_afterRowWrite();
        for (int i = 0; i < n; ++i)
            if (inCache(first + i))
                std::memcpy(m_cache.data() + qsizetype(first + i - m_cacheFirst) * rl, rows + qsizetype(i) * rl,
                            static_cast<size_t>(rl));
        if (alone) {
            writeDateIfStale();
        } else {
            for (int i = 0; i < n; ++i)
                m_pending.push_back(first + i);
            m_lastWritten = first + n - 1;
            if (m_pending.size() >= kRunRows)
                commitPending();
        }
    } catch (...) {
        for (int i = 0; i < n; ++i)
            rowChanged(first + i);
        throw;
    }
    for (int i = 0; i < n; ++i)
        rowChanged(first + i);
}

int DbfStore::appendRows(const char* rows, int n)
{
    requireWritable();
    if (n <= 0)
        return m_count + 1;
    const int rl = m_layout.recordLength();
    int first = 0;
    {
        const AppendLockGuard lock(*this);
        // Alone with the file the header is known; shared, others may have appended meanwhile.
        if (m_mode != OpenMode::Exclusive)
            applyWord(readWord());
        first = m_count + 1;
        if (qint64(m_count) + n > 0x7FFFFFF0LL)
            throw TableError(QStringLiteral("O arquivo %1 chegou ao limite de registros").arg(m_path));
        QByteArray buf(rows, qsizetype(n) * rl);
        buf.append('\x1a');
        // The rows first, then the count that makes them visible. Appends leave the change
        // counter alone: the count tells the others.
        pwrite(buf.constData(), buf.size(), rowOffset(first));
        DbfHeaderWord::putDate(headBytes(), today());
        DbfHeaderWord::putCount(headBytes(), static_cast<std::uint32_t>(m_count + n));
        pwrite(m_headWord.constData() + DbfHeaderWord::kDateAt, 7, DbfHeaderWord::kDateAt);
        m_count += n;
    }
    keepAppended(rows, first, n);
    for (int r = first; r < first + n; ++r)
        rowChanged(r);
    return first;
}

void DbfStore::flush()
{
    commitPending();
    if (m_mode != OpenMode::ReadOnly)
        ::fdatasync(m_fd);
}

bool DbfStore::lockRecord(int recno, int waitMs)
{
    if (m_mode == OpenMode::ReadOnly)
        return false;
    if (holdsRecordLock(recno))
        return true;
    if (m_mode != OpenMode::Exclusive && !m_fileLock
        && !OfdLock::lock(m_fd, LockLayout::kRecordBase + recno, 1, true, waitMs))
        return false;
    m_recordLocks.push_back(recno);
    return true;
}

bool DbfStore::lockFile(int waitMs)
{
    if (m_mode == OpenMode::ReadOnly)
        return false;
    if (m_fileLock)
        return true;
    if (m_mode == OpenMode::Exclusive) {
        m_fileLock = true;
        return true;
    }
    if (!OfdLock::lock(m_fd, LockLayout::kRecordBase, LockLayout::kRecordSpan, true, waitMs))
        return false;
    m_fileLock = true;
    // From now on no one else rewrites a row: rows read from here on stay as they are in the
    // file, and the change counter is this handle's to raise. What others did before the lock
    // was granted is taken in first.
    m_cacheRows = 0;
    m_ownsCounter = false;
    try {
        applyWord(readWord());
        if (m_journalId != 0)
            announceDeadIntent(m_journalId);
        m_ownsCounter = true;
        m_lastWritten = 0;
    } catch (const TableError&) {
        // The lock is held all the same; each write then reads the header under the append
        // lock, as without the file lock, and reports the fault itself.
    }
    return true;
}

void DbfStore::unlockRecord(int recno)
{
    if (!holdsRecordLock(recno))
        return;
    RowStore::unlockRecord(recno);
    // Under the whole-file lock the byte stays covered by it until everything is released.
    if (!m_fileLock && m_mode != OpenMode::Exclusive)
        OfdLock::unlock(m_fd, LockLayout::kRecordBase + recno, 1);
}

void DbfStore::unlockAll()
{
    commitPending();
    if (m_mode != OpenMode::Exclusive && m_mode != OpenMode::ReadOnly)
        OfdLock::unlock(m_fd, LockLayout::kRecordBase, LockLayout::kRecordSpan);
    RowStore::unlockAll();
    m_ownsCounter = false;
}

void DbfStore::lockAppend()
{
    if (m_appendDepth++ > 0 || m_mode == OpenMode::Exclusive)
        return;
    if (!OfdLock::lock(m_fd, LockLayout::kAppendByte, 1, true, kAppendWaitMs)) {
        m_appendDepth = 0;
        throw TableError(QStringLiteral("O arquivo %1 está bloqueado para inclusão por outro usuário").arg(m_path));
    }
}

void DbfStore::unlockAppend()
{
    if (m_appendDepth <= 0)
        return;
    if (--m_appendDepth == 0 && m_mode != OpenMode::Exclusive)
        OfdLock::unlock(m_fd, LockLayout::kAppendByte, 1);
}
