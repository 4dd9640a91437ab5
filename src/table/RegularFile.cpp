/*
 * Opens files without blocking, accepts only regular ones, and reads a whole file up to a size
 * limit. The type is checked on the open descriptor rather than on the path, so the file checked
 * is the one later read.
 */
#include "table/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int RegularFile::open(const QString& path, int flags, QString* why)
{
    const QByteArray np = QFile::encodeName(path);
    const int fd = ::open(np.constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // close can change errno, so it is saved first.
        const int err = errno;
        ::close(fd);
        if (why)
            *why = S_ISREG(st.st_mode) ? QString::fromLocal8Bit(std::strerror(err)) : QStringLiteral("não é um arquivo comum");
        errno = S_ISREG(st.st_mode) ? err : EINVAL;
        return -1;
    }
    // Non-blocking mode was wanted only for the open itself; the caller gets an ordinary
    // descriptor.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

QByteArray RegularFile::readAll(const QString& path, qint64 maxBytes, bool* ok, QString* why)
{
    *ok = false;
    const int fd = open(path, O_RDONLY, why);
    if (fd < 0)
        return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size > maxBytes) {
        ::close(fd);
        if (why)
            *why = QStringLiteral("grande demais");
        return {};
    }
    // The size is fixed here: bytes added to the file later are not read, and a file that shrinks
    // ends the loop early and the result is truncated to what arrived.
    QByteArray out(static_cast<qsizetype>(st.st_size), '\0');
    qint64 got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, static_cast<size_t>(out.size() - got));
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (why)
                *why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return {};
        }
        if (n == 0)
            break;
        // A read may return less than asked, so the next one continues from here.
        got += n;
    }
    ::close(fd);
    out.truncate(static_cast<qsizetype>(got));
    *ok = true;
    return out;
}
