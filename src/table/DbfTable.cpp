/*
 * Builds the store first, hands it to both the cursor base and this class, then sets the order and
 * starting row.
 */
#include "table/DbfTable.h"

DbfTable::DbfTable(std::shared_ptr<DbfStore> store, std::shared_ptr<EngineSettings> settings, const QString& alias)
    : TableCursor(store, std::move(settings), alias), m_dbf(store)
{
}

std::unique_ptr<DbfTable> DbfTable::open(const QString& path, const QString& alias, OpenMode mode,
                                         std::shared_ptr<EngineSettings> settings, bool lookForIndex)
{
    // Read here because settings is moved into the table below; a null pointer falls back to
    // Cp1252.
    const CodePage::Id unstated = settings ? settings->unstatedDriverPage : CodePage::Id::Cp1252;
    std::shared_ptr<DbfStore> store = DbfStore::open(path, mode, lookForIndex, unstated);
    std::unique_ptr<DbfTable> t(new DbfTable(store, std::move(settings), alias));
    // Done before topWhenLooked, so that the order is already set when the top is asked for.
    if (!store->tags().empty())
        t->setOrder(1);
    t->topWhenLooked();
    return t;
}

void DbfTable::create(const QString& path, const FieldList& fields, bool failIfExists, bool removeStaleIndex)
{
    DbfStore::createFile(path, fields, failIfExists, removeStaleIndex);
}
