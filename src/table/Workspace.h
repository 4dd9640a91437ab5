#pragma once
// The open tables of a run by alias (compared without case), the data folder that relative
// file names resolve against (names matched without case), and the one near-positioning
// switch of the run.

#include "table/CodePage.h"
#include "table/FieldDef.h"
#include "table/IndexFile.h"
#include "table/ITable.h"
#include "table/OpenMode.h"
#include "table/TagDef.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class Workspace {
public:
    explicit Workspace(const QString& dataFolder = {});
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    QString dataFolder() const;
    void setDataFolder(const QString& folder);

    bool nearPositioning() const;
    void setNearPositioning(bool on);
    // The page of files opened from now on whose language-driver byte is 0 (1252 by default).
    CodePage::Id unstatedDriverPage() const;
    void setUnstatedDriverPage(CodePage::Id page);

    // The existing file's real path for a name relative to the data folder (or absolute),
    // matching the name without case. A name without extension gets ".DBF".
    std::optional<QString> findFile(const QString& name) const;
    bool fileExists(const QString& name) const;
    // Absolute path for a new file of that name (the given spelling, in the data folder).
    QString pathFor(const QString& name) const;

    // Opens a DBF file under an alias, replacing whatever that alias had open. Its index
    // file (same base name, ".CDX"), when present, gives the tags; tag 1 becomes the order.
    // With IndexFile::None no index file is looked for (see IndexFile).
    // Throws TableError with a clear message naming the file.
    ITable& open(const QString& fileName, const QString& alias, OpenMode mode = OpenMode::Shared,
                 IndexFile index = IndexFile::LookFor);
    // Creates a new DBF file and opens it under the alias. With failIfExists the call fails
    // (TableError) when the file is already there, so two callers never share one file. A
    // stale index file of the same name is removed, unless the table never has one
    // (IndexFile::None: nothing is looked for, and it is never opened with one).
    ITable& create(const QString& fileName, const FieldList& fields, const QString& alias,
                   bool failIfExists = true, OpenMode mode = OpenMode::Shared,
                   IndexFile index = IndexFile::LookFor);
    // A private temporary cursor with the given fields (wide C fields allowed).
    ITable& createCursor(const QString& alias, const FieldList& fields);

    // Erases a table file (and its index file), matching the name without case. Refused with
    // TableError while the table is open anywhere, under an alias of this workspace too.
    void removeTableFile(const QString& fileName);

    ITable* find(const QString& alias) const;
    ITable& get(const QString& alias) const;   // throws TableError when not open
    bool isOpen(const QString& alias) const;
    QStringList aliases() const;

    void close(const QString& alias);
    void flushAll();
    void closeAll();   // flush, then close

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
