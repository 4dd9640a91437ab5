#include "platform/InstanceGuard.h"

#include "platform/UiPort.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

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

} // namespace

InstanceGuard::InstanceGuard(const QString& title, const QString& lockFolder)
{
    const QString folder = lockFolder.isEmpty() ? defaultLockFolder() : lockFolder;
    const QByteArray who = (title + QLatin1Char('\n') + userName() + QLatin1Char('\n')
                            + QSysInfo::machineHostName()).toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(who, QCryptographicHash::Sha1).toHex().left(16));
    m_path = QDir(folder).filePath(QStringLiteral("zepran-%1.lock").arg(hash));
}

InstanceGuard::~InstanceGuard() = default;

bool InstanceGuard::anotherCopyRunning()
{
    if (!m_tried) {
        m_tried = true;
        m_lock = std::make_unique<QLockFile>(m_path);
        // Never stale by age: only a lock whose process is gone is broken (QLockFile checks
        // the recorded process id on this host).
        m_lock->setStaleLockTime(0);
        m_held = m_lock->tryLock(0);
        if (!m_held && m_lock->error() != QLockFile::LockFailedError) {
            // The lock folder cannot be used at all: say nothing about other copies.
            m_lock.reset();
            return false;
        }
    }
    return m_lock && !m_held;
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
