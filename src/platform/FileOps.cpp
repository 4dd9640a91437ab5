/*
 * Finds files whatever the case of their names, and copies, erases and dates them. A lookup walks
 * the name one part at a time, each part searched in the folder found by the part before it, and
 * stops at the first part that has no match. The copy, erase and date functions use the path
 * exactly as given, so a caller with a name of uncertain case passes it through the lookup first.
 * No state is kept between calls.
 */
#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace {

// One part of a name inside a folder, matched without case.
std::optional<QString> findEntry(const QString& folder, const QString& entry)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(entry)))
        return dir.filePath(entry);
    // Hidden and system entries are listed too, so they can be matched; sorting by name makes the
    // choice between several spellings repeatable.
    QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    for (const QString& n : names) {
        if (n.compare(entry, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> FileOps::find(const QString& folder, const QString& name)
{
    const QString clean = QDir::fromNativeSeparators(name);
    if (clean.isEmpty())
        return std::nullopt;
    QString base;
    QString rest;
    if (QDir::isAbsolutePath(clean)) {
        // A spelling that exists needs no walk. Otherwise the walk starts at the root:
        // "/Dados/x.dbf" gives the base "/" and the rest "Dados/x.dbf".
        if (QFileInfo::exists(clean))
            return QDir::cleanPath(clean);
        base = QDir::rootPath();
#ifdef Q_OS_WIN
        base = clean.left(3);
        rest = clean.mid(3);
#else
        rest = clean.mid(1);
#endif
    } else {
        base = folder;
        rest = clean;
    }
    QString at = base;
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        // The parent is taken from the path reached so far, as ".." is not a name to match in a
        // listing.
        if (part == QLatin1String("..")) {
            at = QFileInfo(at).absolutePath();
            continue;
        }
        const auto next = findEntry(at, part);
        if (!next)
            return std::nullopt;
        at = *next;
    }
    return QDir::cleanPath(at);
}

bool FileOps::exists(const QString& folder, const QString& name)
{
    return find(folder, name).has_value();
}

bool FileOps::copyReplacing(const QString& source, const QString& target, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo src(source);
    if (!src.exists() || !src.isFile())
        return fail(QStringLiteral("Arquivo de origem não encontrado: ") + QDir::toNativeSeparators(source));
    const QFileInfo dst(target);
    // Canonical paths see through links and relative spellings. A missing target has an empty
    // canonical path, which cannot equal that of the existing source.
    if (src.canonicalFilePath() == dst.canonicalFilePath())
        return true;   // copying a file onto itself changes nothing
    // The temporary file sits in the target's own folder so that the rename stays within one file
    // system. Its random name matters because QFile::copy refuses to write over an existing file.
    const QString temp = QDir(dst.absolutePath()).filePath(
        QStringLiteral(".zpcopia-%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128)));
    if (!QFile::copy(source, temp)) {
        QFile::remove(temp);
        return fail(QStringLiteral("Não foi possível copiar ") + QDir::toNativeSeparators(source)
                    + QStringLiteral(" para ") + QDir::toNativeSeparators(target));
    }
    std::error_code ec;
    // This rename replaces an existing target, which QFile::rename would refuse to do.
    std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                            std::filesystem::path(dst.absoluteFilePath().toStdU16String()), ec);
    // The target has not been replaced here, so only the temporary copy has to go.
    if (ec) {
        QFile::remove(temp);
        return fail(QStringLiteral("Não foi possível substituir ") + QDir::toNativeSeparators(target)
                    + QStringLiteral(": ") + QString::fromLocal8Bit(ec.message().c_str()));
    }
    return true;
}

bool FileOps::erase(const QString& path)
{
    return QFile::remove(path);
}

QDateTime FileOps::lastChange(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.lastModified();
}

QDate FileOps::lastChangeDate(const QString& path)
{
    // A missing file gives an invalid date-time, and so a null date.
    return lastChange(path).date();
}
