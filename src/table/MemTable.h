#pragma once
// A temporary cursor: rows in private memory under an alias, discarded when closed. No other
// workstation sees it, so it needs no locks; its text fields may be wider than 254.

#include "table/MemStore.h"
#include "table/TableCursor.h"

class MemTable : public TableCursor {
public:
    MemTable(const QString& alias, const FieldList& fields, std::shared_ptr<EngineSettings> settings = {});
};
