#pragma once
// A .DBF file open under an alias, shared with other workstations (or exclusively, or for
// reading only). Its index file, when present, gives the tags; tag 1 becomes the order.

#include "table/DbfStore.h"
#include "table/TableCursor.h"

#include <memory>

class DbfTable : public TableCursor {
public:
    // Throws TableError with a clear message naming the file. `lookForIndex` false for a file
    // this process has just made (see DbfStore::open).
    static std::unique_ptr<DbfTable> open(const QString& path, const QString& alias, OpenMode mode,
                                          std::shared_ptr<EngineSettings> settings = {}, bool lookForIndex = true);
    // Creates a new empty file (see DbfStore::createFile).
    static void create(const QString& path, const FieldList& fields, bool failIfExists = true,
                       bool removeStaleIndex = true);

    DbfStore& dbf() const { return *m_dbf; }

private:
    DbfTable(std::shared_ptr<DbfStore> store, std::shared_ptr<EngineSettings> settings, const QString& alias);
    std::shared_ptr<DbfStore> m_dbf;
};
