/*
 * Puts a group of files in place through temporary names, so that they arrive together or the
 * targets go back to what they were. `stage` and `stageCopy` add entries to m_entries; `commit`
 * walks that list, moving each temporary file to its target and undoing the moves already made
 * when one fails. `discard` unlinks whatever the list still holds, and the destructor calls it
 * too. A caller stages first, finishes writing its files, then commits once.
 */
#include "transfer/StagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString sysError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QByteArray native(const QString& p) { return QFile::encodeName(p); }

// A single write may take only part of the data: if 400000 bytes of 1048576 go in, the next call
// starts at offset 400000. A call interrupted by a signal is repeated; on other errors errno is
// left for the caller's message.
bool writeAll(int fd, const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// The folder's entries themselves reach the medium.
void syncFolder(const QString& file)
{
    const int fd = ::open(native(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

StagedFiles::~StagedFiles() { discard(); }

QString StagedFiles::stage(const QString& target)
{
    const QFileInfo fi(target);
    // The name carries the process id and eight random hex digits: "CA000123.DBF" in process 4321
    // may become ".CA000123.DBF.4321.0000001f.tmp". Being in the target's own folder, it is on the
    // same file system, which link and rename require.
    const QString temp = fi.absoluteDir().filePath(
        QStringLiteral(".%1.%2.%3.tmp")
            .arg(fi.fileName())
            .arg(::getpid())
            .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
    m_entries.push_back({temp, fi.absoluteFilePath()});
    return temp;
}

bool StagedFiles::stageCopy(const QString& source, const QString& target, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The source is opened before anything is staged, so an unreadable one adds no entry.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Não foi possível ler %1: %2").arg(shown(source), in.errorString()));
    const QString temp = stage(target);
    const int fd = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(QStringLiteral("Não foi possível gravar %1: %2").arg(shown(target), sysError(errno)));
    QString why;
    QByteArray chunk;
    while (why.isEmpty()) {
        chunk = in.read(1 << 20);
        // An empty chunk means either the end or a read error; only atEnd tells them apart.
        if (chunk.isEmpty()) {
            if (!in.atEnd())
                why = QStringLiteral("Não foi possível ler %1: %2").arg(shown(source), in.errorString());
            break;
        }
        if (!writeAll(fd, chunk.constData(), chunk.size()))
            why = QStringLiteral("Não foi possível gravar %1: %2").arg(shown(target), sysError(errno));
    }
    if (why.isEmpty() && ::fsync(fd) != 0)
        why = QStringLiteral("Não foi possível gravar %1: %2").arg(shown(target), sysError(errno));
    // The descriptor is closed even after a failure, but a close error is reported only when no
    // earlier one explains the trouble.
    if (::close(fd) != 0 && why.isEmpty())
        why = QStringLiteral("Não foi possível gravar %1: %2").arg(shown(target), sysError(errno));
    if (!why.isEmpty()) {
        ::unlink(native(temp).constData());
        // The entry `stage` added above is still the last one, so this removes just that file and
        // keeps those staged before it.
        m_entries.pop_back();
        return fail(why);
    }
    return true;
}

bool StagedFiles::commit(bool replace, QString* error)
{
    struct Done {
        QString target;
        QString aside;   // the earlier target, kept until every file is in
    };
    std::vector<Done> done;
    QString why;
    for (const Entry& e : m_entries) {
        const QByteArray temp = native(e.temp);
        const QByteArray target = native(e.target);
        if (!QFileInfo::exists(e.temp)) {
            why = QStringLiteral("Não foi possível gravar %1: o arquivo temporário sumiu").arg(shown(e.target));
            break;
        }
        QString aside;
        if (replace && QFileInfo(e.target).isFile()) {
            aside = e.temp + QStringLiteral(".old");
            if (::rename(target.constData(), native(aside).constData()) != 0) {
                why = QStringLiteral("Não foi possível substituir %1: %2").arg(shown(e.target), sysError(errno));
                break;
            }
        }
        // link() fails when the name exists, so no file is ever replaced by mistake; a
        // folder of the target's name or a read-only medium fails here too.
        if (::link(temp.constData(), target.constData()) != 0) {
            // Saved before the rename below, which may overwrite errno.
            const int err = errno;
            if (!aside.isEmpty())
                ::rename(native(aside).constData(), target.constData());
            why = err == EEXIST
                      ? QStringLiteral("Não foi possível gravar %1: já existe um arquivo ou pasta com esse nome").arg(shown(e.target))
                      : QStringLiteral("Não foi possível gravar %1: %2").arg(shown(e.target), sysError(err));
            break;
        }
        ::unlink(temp.constData());
        done.push_back({e.target, aside});
    }
    if (!why.isEmpty()) {
        // Back to what was there: the new files out, the earlier ones in again.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            ::unlink(native(it->target).constData());
            if (!it->aside.isEmpty())
                ::rename(native(it->aside).constData(), native(it->target).constData());
        }
        discard();
        if (error)
            *error = why;
        return false;
    }
    // Up to here a rollback could still need the earlier files; now that every new one is in, they
    // can go.
    for (const Done& d : done)
        if (!d.aside.isEmpty())
            ::unlink(native(d.aside).constData());
    if (!done.empty())
        syncFolder(done.front().target);
    // The temporary names are already gone, so the destructor is left with nothing to remove.
    m_entries.clear();
    return true;
}

void StagedFiles::discard()
{
    for (const Entry& e : m_entries)
        ::unlink(native(e.temp).constData());
    m_entries.clear();
}
