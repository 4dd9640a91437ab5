/*
 * Translates drive-letter paths into local paths and measures the free room behind a path. A path
 * is split into its letter and the rest; the letter becomes a folder through the environment, the
 * home folder or the list of mounted media, and the rest is joined to it. The media are listed
 * anew at each lookup, so a letter can change its folder when a medium is mounted or removed. An
 * empty text means that a letter has no folder, and callers must check for it.
 */
#include "platform/DriveMap.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStorageInfo>

#include <algorithm>
#include <limits>

#include <sys/statvfs.h>

DriveMap::DriveMap(const QProcessEnvironment& env) : m_env(env) {}

QStringList DriveMap::removableMounts() const
{
    QString user = m_env.value(QStringLiteral("USER"));
    if (user.isEmpty())
        user = m_env.value(QStringLiteral("LOGNAME"));
    QStringList roots;
    if (user.isEmpty())
        return roots;
    // The closing slash keeps one user's folder from matching a longer name: "/media/op/" does not
    // match "/media/op2/KEY".
    const QStringList bases{QStringLiteral("/media/") + user + QLatin1Char('/'),
                            QStringLiteral("/run/media/") + user + QLatin1Char('/')};
    const auto volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& v : volumes) {
        const QString root = v.rootPath();
        for (const QString& b : bases) {
            if (root.startsWith(b) && v.isValid())
                roots << root;
        }
    }
    std::sort(roots.begin(), roots.end());
    // Sorting comes first because the letters are given by position; a volume listed twice would
    // otherwise take two letters.
    roots.removeDuplicates();
    return roots;
}

QString DriveMap::driveFolder(QChar letter) const
{
    const QChar l = letter.toUpper();
    if (l < QLatin1Char('A') || l > QLatin1Char('Z'))
        return {};
#ifdef Q_OS_WIN
    const QString env = m_env.value(QStringLiteral("ZEPRAN_DRIVE_") + l);
    if (!env.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(env));
    return QString(l) + QStringLiteral(":/");
#else
    const QString env = m_env.value(QStringLiteral("ZEPRAN_DRIVE_") + l);
    if (!env.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(env));
    if (l == QLatin1Char('C')) {
        const QString home = m_env.value(QStringLiteral("HOME"));
        return home.isEmpty() ? QDir::homePath() : QDir::cleanPath(home);
    }
    // A, B, D, E, ... take the removable media in order.
    int n = l.unicode() - 'A';
    // C is the home folder and takes no place among the media, so later letters move down by one:
    // A is 0, B is 1, and D is 3 - 1 = 2, the third medium.
    if (l > QLatin1Char('C'))
        --n;
    const QStringList mounts = removableMounts();
    if (n < mounts.size())
        return QDir::cleanPath(mounts.at(n));
    return {};
#endif
}

QString DriveMap::resolve(const QString& drivePath) const
{
    // Drive paths are written with backslashes whatever the system.
    QString p = drivePath.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Text without a letter and colon at its start goes back trimmed and with its slashes turned,
    // not joined to a folder.
    if (p.size() < 2 || p.at(1) != QLatin1Char(':') || !p.at(0).isLetter())
        return p;
    const QString folder = driveFolder(p.at(0));
    if (folder.isEmpty())
        return {};
    QString rest = p.mid(2);
    // With the leading slashes gone, "A:", "A:\" and "A:\\" all leave an empty rest and give the
    // folder itself.
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
#ifndef Q_OS_WIN
    // "C:\ZEPRAN", an older installation's folder, is $HOME/ZEPRAN when there is one, else $HOME.
    if (p.at(0).toUpper() == QLatin1Char('C') && m_env.value(QStringLiteral("ZEPRAN_DRIVE_C")).isEmpty()
        && rest.compare(QLatin1String("ZEPRAN"), Qt::CaseInsensitive) == 0) {
        const QString old = QDir(folder).filePath(QStringLiteral("ZEPRAN"));
        return QFileInfo(old).isDir() ? old : folder;
    }
#endif
    return rest.isEmpty() ? folder : QDir::cleanPath(folder + QLatin1Char('/') + rest);
}

qint64 DriveMap::freeBytes(const QString& path)
{
    if (path.isEmpty())
        return 0;
    return freeBytes(path, QStorageInfo(path));
}

qint64 DriveMap::freeBytes(const QString& path, const QStorageInfo& info)
{
    if (path.isEmpty())
        return 0;
    if (info.isValid() && info.isReady()) {
        const qint64 n = info.bytesAvailable();
        // A zero or negative answer is not taken as final; the folder is then asked directly
        // below.
        if (n > 0)
            return n;
    }
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    // Counts the blocks open to ordinary users, in fragment units: 1000 blocks of 4096 bytes give
    // 4096000. The product is unsigned and is capped below, since a larger value would turn
    // negative as a qint64.
    const unsigned long long n = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
    return n > static_cast<unsigned long long>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                                    : static_cast<qint64>(n);
}
