/*
 * Builds and recognises the names of files written beside their target. Building and parsing share
 * one layout, so the marker and the pattern must change together.
 */
#include "table/TemporaryName.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <unistd.h>

namespace {
const QString kMarker = QStringLiteral(".zptmp-");

const QRegularExpression& namePattern()
{
    static const QRegularExpression re(QStringLiteral("\\.zptmp-([A-Za-z0-9]+)-([0-9]+)-[0-9a-f]+\\.tmp$"));
    return re;
}
} // namespace

QString TemporaryName::thisHost()
{
    QString h;
    // Only ASCII letters and digits stay, as a hyphen in the host would break the pattern: "pc-07"
    // becomes "pc07".
    for (const QChar c : QSysInfo::machineHostName())
        if (c.unicode() < 128 && c.isLetterOrNumber())
            h += c;
    h.truncate(24);
    return h.isEmpty() ? QStringLiteral("local") : h;
}

QString TemporaryName::beside(const QString& targetPath)
{
    // Only the last piece is a format string, so a "%1" in the target path stays as it is; 31
    // gives "0000001f".
    return targetPath + kMarker + thisHost() + QLatin1Char('-') + QString::number(::getpid()) + QLatin1Char('-')
        + QStringLiteral("%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

bool TemporaryName::isTemporary(const QString& fileName)
{
    return ownerOf(fileName, nullptr, nullptr);
}

bool TemporaryName::ownerOf(const QString& fileName, QString* host, qint64* pid)
{
    const QRegularExpressionMatch m = namePattern().match(fileName);
    if (!m.hasMatch())
        return false;
    if (host)
        *host = m.captured(1);
    if (pid)
        *pid = m.captured(2).toLongLong();
    return true;
}
