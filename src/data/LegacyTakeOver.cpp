/*
 * Copies rows from an older table file into a newly created one. The file is located in the data
 * folder and duplicated into a temporary folder. That duplicate is opened read-only under its own
 * alias, and the target pulls the rows from it. Failures leave as TableError with the original
 * path in the text.
 */
#include "data/LegacyTakeOver.h"

#include "app/Session.h"
#include "table/TableError.h"

#include <QFile>
#include <QTemporaryDir>

namespace legacy {

namespace {

// Closes the alias of the older file however the take-over ends.
class AliasCloser {
public:
    AliasCloser(Workspace& ws, QString alias) : m_ws(ws), m_alias(std::move(alias)) {}
    ~AliasCloser()
    {
        try {
            if (m_ws.isOpen(m_alias))
                m_ws.close(m_alias);
        } catch (...) {
        }
    }
    AliasCloser(const AliasCloser&) = delete;
    AliasCloser& operator=(const AliasCloser&) = delete;

private:
    Workspace& m_ws;
    QString m_alias;
};

} // namespace

std::vector<int> appendRows(Session& s, ITable& target, const QString& fileName)
{
    const auto path = s.ws.findFile(fileName);
    if (!path)
        throw TableError(QStringLiteral("Arquivo %1 não encontrado na pasta %2").arg(fileName, s.ws.dataFolder()));

    QTemporaryDir dir;
    if (!dir.isValid())
        throw TableError(QStringLiteral("Não foi possível criar uma pasta temporária para ler o arquivo %1").arg(*path));
    const QString copy = dir.filePath(QStringLiteral("ANTERIOR.DBF"));
    if (!QFile::copy(*path, copy))
        throw TableError(QStringLiteral("Não foi possível ler o arquivo %1").arg(*path));
    // QFile::copy carries the original's permissions over, so a read-only original would otherwise
    // give a read-only copy.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    const QString alias = QStringLiteral("anterior_") + target.alias();
    // Declared after dir and so destroyed before it: the copy is closed before its folder is
    // removed, even when appendFrom throws.
    AliasCloser closer(s.ws, alias);
    try {
        ITable& source = s.ws.open(copy, alias, OpenMode::ReadOnly);
        return target.appendFrom(source);
    } catch (const TableError& e) {
        // The reason names the file the user knows, not the private copy.
        QString why = e.message();
        why.replace(copy, *path);
        // A reason that already names the file goes out as it is; otherwise the path is put in
        // front.
        if (why.contains(*path))
            throw TableError(why);
        throw TableError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(*path, why));
    }
}

} // namespace legacy
