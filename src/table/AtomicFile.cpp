/*
 * Writes the whole content to a temporary file, syncs it and only then gives it the target's name.
 * With Never the name is added by a link, which fails if the target exists; otherwise a rename
 * replaces the old file, for WhenUnused under a lock on that file's open byte. A failed write,
 * sync or move throws a TableError after the temporary file is removed.
 */
#include "table/AtomicFile.h"

#include "table/LockLayout.h"
#include "table/OfdLock.h"
#include "table/RegularFile.h"
#include "table/TableError.h"
#include "table/TemporaryName.h"

#include <QFile>

#include <optional>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {
QString sysError() { return QString::fromLocal8Bit(std::strerror(errno)); }

[[noreturn]] void cannotCreate(const QString& path, const QString& why)
{
    throw TableError(QStringLiteral("Não consegui criar o arquivo %1: %2").arg(path, why));
}

// write may take only part of the data, so the loop goes on from done: of 10000 bytes with 4096
// taken, the next call offers the remaining 5904.
void writeAllTo(int fd, const QByteArray& data, const QString& path)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            cannotCreate(path, sysError());
        }
        done += n;
    }
}

// Holds the exclusive open of an existing table for a scope; nothing to hold when there is no
// such table.
class ExclusiveHold {
public:
    explicit ExclusiveHold(const QString& path)
    {
        m_fd = RegularFile::open(path, O_RDWR, nullptr);
        if (m_fd < 0)
            return;
        // The constructor closes the descriptor itself before throwing, since the destructor of an
        // object that was never fully built does not run.
        if (!OfdLock::tryLock(m_fd, LockLayout::kOpenByte, 1, true)) {
            ::close(m_fd);
            m_fd = -1;
            throw TableError(QStringLiteral("O arquivo %1 está em uso por outro usuário").arg(path));
        }
    }
    ~ExclusiveHold()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;

private:
    int m_fd = -1;
};
} // namespace

void AtomicFile::place(const QByteArray& content, const QString& path, Replace replace)
{
    const QString tmp = TemporaryName::beside(path);
    const QByteArray ntmp = QFile::encodeName(tmp);
    const int fd = ::open(ntmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        cannotCreate(path, sysError());
    try {
        writeAllTo(fd, content, path);
        // The data must be on disk before the name moves; otherwise a crash could leave the
        // target's name on an incomplete file.
        if (::fsync(fd) != 0)
            cannotCreate(path, sysError());
    } catch (...) {
        ::close(fd);
        ::unlink(ntmp.constData());
        throw;
    }
    ::close(fd);
    if (s_beforeMove)
        s_beforeMove();
    const QByteArray npath = QFile::encodeName(path);
    if (replace == Replace::Never) {
        const int rc = ::link(ntmp.constData(), npath.constData());
        // unlink may overwrite errno, so the link's error is kept aside for the message.
        const int err = errno;
        ::unlink(ntmp.constData());
        if (rc != 0) {
            errno = err;
            if (err == EEXIST)
                cannotCreate(path, QStringLiteral("o arquivo já existe"));
            cannotCreate(path, sysError());
        }
        return;
    }
    try {
        // Whoever has the old table open would go on writing into a file no longer there.
        std::optional<ExclusiveHold> hold;
        if (replace == Replace::WhenUnused)
            hold.emplace(path);
        if (::rename(ntmp.constData(), npath.constData()) != 0)
            cannotCreate(path, sysError());
    } catch (...) {
        ::unlink(ntmp.constData());
        throw;
    }
}
