/*
 * Keeps the open tables in one map, keyed by the trimmed, lower-case alias, and hands out
 * references that stay valid until that alias is closed or reused. File names go through pathFor,
 * which resolves them against the data folder, and findFile, which then looks for the real
 * spelling on disk. Opening, creating and making a cursor close the alias first and then store the
 * new table under it. Every table is given the same settings object.
 */
#include "table/Workspace.h"

#include "table/DbfStore.h"
#include "table/DbfTable.h"
#include "table/FolderNames.h"
#include "table/MemTable.h"
#include "table/TableError.h"

#include <QDir>
#include <QFileInfo>

struct Workspace::Impl {
    QString folder;
    std::shared_ptr<EngineSettings> settings = std::make_shared<EngineSettings>();
    std::map<QString, std::unique_ptr<ITable>> tables;   // by alias in lower case
};

namespace {
QString aliasKey(const QString& alias) { return alias.trimmed().toLower(); }

QString withExtension(const QString& name)
{
    const QFileInfo fi(name);
    // Only a missing suffix is filled in: "CLIENTE" becomes "CLIENTE.DBF", while "dia.001" stays.
    if (fi.suffix().isEmpty())
        return name + QStringLiteral(".DBF");
    return name;
}
} // namespace

Workspace::Workspace(const QString& dataFolder) : d(std::make_unique<Impl>())
{
    d->folder = dataFolder;
}

Workspace::~Workspace()
{
    // A destructor must not throw, so a failed flush is swallowed here; call closeAll beforehand
    // to learn of it.
    try {
        closeAll();
    } catch (...) {
    }
}

QString Workspace::dataFolder() const { return d->folder; }
void Workspace::setDataFolder(const QString& folder) { d->folder = folder; }
bool Workspace::nearPositioning() const { return d->settings->nearPositioning; }
void Workspace::setNearPositioning(bool on) { d->settings->nearPositioning = on; }
CodePage::Id Workspace::unstatedDriverPage() const { return d->settings->unstatedDriverPage; }
void Workspace::setUnstatedDriverPage(CodePage::Id page) { d->settings->unstatedDriverPage = page; }

QString Workspace::pathFor(const QString& name) const
{
    const QString n = withExtension(name);
    // With no data folder set, a relative name stays relative to the current folder of the
    // process.
    if (QFileInfo(n).isAbsolute() || d->folder.isEmpty())
        return QDir::cleanPath(n);
    return QDir::cleanPath(QDir(d->folder).filePath(n));
}

std::optional<QString> Workspace::findFile(const QString& name) const
{
    // An empty name would otherwise be looked up as a file called ".DBF".
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const QFileInfo fi(pathFor(name));
    const std::optional<QString> found = FolderNames::find(fi.absolutePath(), fi.fileName());
    if (!found)
        return std::nullopt;
    return QDir::cleanPath(*found);
}

bool Workspace::fileExists(const QString& name) const
{
    return findFile(name).has_value();
}

ITable& Workspace::open(const QString& fileName, const QString& alias, OpenMode mode, IndexFile index)
{
    if (aliasKey(alias).isEmpty())
        throw TableError(QStringLiteral("Apelido vazio ao abrir o arquivo %1").arg(fileName));
    // The old table goes first, so an alias can reopen its own file; if the lookup below fails,
    // the alias stays closed.
    close(alias);
    const std::optional<QString> path = findFile(fileName);
    if (!path)
        throw TableError(QStringLiteral("Arquivo %1 não encontrado").arg(pathFor(fileName)));
    std::unique_ptr<ITable> t = DbfTable::open(*path, alias, mode, d->settings, index == IndexFile::LookFor);
    ITable& ref = *t;
    d->tables[aliasKey(alias)] = std::move(t);
    return ref;
}

ITable& Workspace::create(const QString& fileName, const FieldList& fields, const QString& alias,
                          bool failIfExists, OpenMode mode, IndexFile index)
{
    if (aliasKey(alias).isEmpty())
        throw TableError(QStringLiteral("Apelido vazio ao criar o arquivo %1").arg(fileName));
    const std::optional<QString> existing = findFile(fileName);
    // Refused before the alias is closed, so its old table stays open. DbfTable::create gets the
    // flag again, for a file that appears in between.
    if (existing && failIfExists)
        throw TableError(QStringLiteral("Não consegui criar o arquivo %1: o arquivo já existe").arg(*existing));
    // An existing file keeps its spelling: "cards.dbf" writes over "CARDS.DBF" instead of making a
    // second file.
    const QString path = existing ? *existing : pathFor(fileName);
    // The alias may hold this very file open; it is replaced.
    close(alias);
    DbfTable::create(path, fields, failIfExists, index == IndexFile::LookFor);
    // Just made, with any stale index file removed: there is no index file to look for.
    std::unique_ptr<ITable> t = DbfTable::open(path, alias, mode, d->settings, false);
    ITable& ref = *t;
    d->tables[aliasKey(alias)] = std::move(t);
    return ref;
}

ITable& Workspace::createCursor(const QString& alias, const FieldList& fields)
{
    if (aliasKey(alias).isEmpty())
        throw TableError(QStringLiteral("Apelido vazio ao criar um cursor"));
    close(alias);
    auto t = std::make_unique<MemTable>(alias, fields, d->settings);
    ITable& ref = *t;
    d->tables[aliasKey(alias)] = std::move(t);
    return ref;
}

void Workspace::removeTableFile(const QString& fileName)
{
    const std::optional<QString> path = findFile(fileName);
    if (!path)
        throw TableError(QStringLiteral("Arquivo %1 não encontrado").arg(pathFor(fileName)));
    DbfStore::removeFile(*path);
}

ITable* Workspace::find(const QString& alias) const
{
    // The usual spelling is the key itself: no folding then.
    auto it = d->tables.find(alias);
    // Covers an alias in another case or with blanks around it, such as " Cartao ".
    if (it == d->tables.end())
        it = d->tables.find(aliasKey(alias));
    return it == d->tables.end() ? nullptr : it->second.get();
}

ITable& Workspace::get(const QString& alias) const
{
    ITable* t = find(alias);
    if (!t)
        throw TableError(QStringLiteral("A tabela %1 não está aberta").arg(alias.toUpper()));
    return *t;
}

bool Workspace::isOpen(const QString& alias) const { return find(alias) != nullptr; }

QStringList Workspace::aliases() const
{
    QStringList out;
    for (const auto& [key, t] : d->tables)
        out << t->alias();
    return out;
}

void Workspace::close(const QString& alias)
{
    const auto it = d->tables.find(aliasKey(alias));
    if (it == d->tables.end())
        return;
    ITable* closing = it->second.get();
    // Relations to this table are dropped while it still exists, so that no cursor is left
    // pointing to a destroyed one.
    for (auto& [key, t] : d->tables)
        if (auto* tc = dynamic_cast<TableCursor*>(t.get()))
            tc->dropRelationsTo(closing);
    // Taken out of the map before the clean-up calls: even if one of them throws, the alias is
    // free and the table is destroyed.
    std::unique_ptr<ITable> t = std::move(it->second);
    d->tables.erase(it);
    t->clearRelations();
    t->unlockAll();
}

void Workspace::flushAll()
{
    for (auto& [key, t] : d->tables)
        t->flush();
}

void Workspace::closeAll()
{
    // If the flush throws, nothing is closed. Relations and locks are then released on every table
    // before the first is destroyed, because one table may point to another.
    flushAll();
    for (auto& [key, t] : d->tables)
        t->clearRelations();
    for (auto& [key, t] : d->tables)
        t->unlockAll();
    d->tables.clear();
}
