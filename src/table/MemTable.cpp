#include "table/MemTable.h"

MemTable::MemTable(const QString& alias, const FieldList& fields, std::shared_ptr<EngineSettings> settings)
    : TableCursor(std::make_shared<MemStore>(fields, alias.toUpper()), std::move(settings), alias)
{
}
