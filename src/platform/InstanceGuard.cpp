#include "platform/InstanceGuard.h"

#include "platform/UiPort.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString userName()
{
    for (const char* var : {"USER", "LOGNAME", "USERNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    return QStringLiteral("usuario");
}

QString defaultLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
}

// True when the copy whose presence `path` is still runs (it holds the file's lock). The
// presence of a copy that is gone is removed, unless another file has taken its name meanwhile.
bool presenceHeld(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;   // gone meanwhile
    // A shared lock is refused only while the copy holds its own: two copies looking at the
    // same leftover at once both see it as gone.
    bool held = false;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        struct stat mine {};
        struct stat named {};
        if (::fstat(fd, &mine) == 0 && ::stat(native.constData(), &named) == 0 && mine.st_dev == named.st_dev
            && mine.st_ino == named.st_ino)
            ::unlink(native.constData());
    } else {
        held = errno == EWOULDBLOCK;
    }
    ::close(fd);
    return held;
}

} // namespace

InstanceGuard::InstanceGuard(const QString& title, const QString& lockFolder)
    : m_folder(lockFolder.isEmpty() ? defaultLockFolder() : lockFolder)
{
    const QByteArray who = (title + QLatin1Char('\n') + userName() + QLatin1Char('\n')
                            + QSysInfo::machineHostName()).toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(who, QCryptographicHash::Sha1).toHex().left(16));
    m_prefix = QStringLiteral("zepran-%1-").arg(hash);
    m_path = QDir(m_folder).filePath(m_prefix + QStringLiteral("%1-%2.lock")
                                                    .arg(::getpid())
                                                    .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
}

InstanceGuard::~InstanceGuard()
{
    if (m_fd >= 0) {
        // Removed while still locked, so no other copy takes it for a dead one's meanwhile.
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
    }
}

void InstanceGuard::takePresence()
{
    // Locked under a name no other copy looks at, then moved to its own name: every presence
    // that can be seen is held from its first moment.
    const QByteArray fresh = QFile::encodeName(m_path + QStringLiteral(".new"));
    const int fd = ::open(fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::write(fd, pid.constData(), static_cast<size_t>(pid.size())) < 0
        || ::rename(fresh.constData(), QFile::encodeName(m_path).constData()) != 0) {
        ::close(fd);
        ::unlink(fresh.constData());
        return;
    }
    m_fd = fd;
}

bool InstanceGuard::othersPresent() const
{
    const QString own = QFileInfo(m_path).fileName();
    const QStringList names =
        QDir(m_folder).entryList({m_prefix + QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden | QDir::System);
    bool found = false;
    for (const QString& name : names) {
        if (name != own && presenceHeld(QDir(m_folder).filePath(name)))
            found = true;   // the walk goes on, removing what dead copies left
    }
    return found;
}

bool InstanceGuard::anotherCopyRunning()
{
    if (!m_tried) {
        m_tried = true;
        takePresence();
        // Without a presence of its own the lock folder cannot be used: nothing is said.
        m_other = m_fd >= 0 && othersPresent();
    }
    return m_other;
}

bool InstanceGuard::warnIfRunning(UiPort& ui)
{
    if (!anotherCopyRunning())
        return false;
    if (!m_warned) {
        m_warned = true;
        ui.message(warningText(), QStringLiteral("ZEPRAN"), MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok);
    }
    return true;
}

QString InstanceGuard::warningText()
{
    return QStringLiteral("O ZEPRAN já está sendo executado!");
}
