/*
 * Gathers the matching names in a folder first, then deletes those whose name carries this host
 * and a process id that no longer exists.
 */
#include "table/StaleTemporaries.h"

#include "table/FolderNames.h"
#include "table/TemporaryName.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace {
bool processGone(qint64 pid)
{
    if (pid <= 0 || pid == ::getpid())
        return false;
    // Signal 0 delivers nothing and only tests for the process; a failure such as EPERM means it
    // exists, so only ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
} // namespace

int StaleTemporaries::removeIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList names;
    FolderNames::forEach(folder, [&](const char* n) {
        if (std::strstr(n, ".zptmp-"))
            names << QFile::decodeName(n);
    });
    const QString host = TemporaryName::thisHost();
    int removed = 0;
    for (const QString& n : names) {
        QString owner;
        qint64 pid = 0;
        if (!TemporaryName::ownerOf(n, &owner, &pid) || owner != host || !processGone(pid))
            continue;
        if (QFile::remove(dir.filePath(n)))
            ++removed;
    }
    return removed;
}
