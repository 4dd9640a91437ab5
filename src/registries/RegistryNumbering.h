#pragma once
// How the registries number a new row, each under a short lock on the whole file, so that two
// workstations pressing "Novo" at the same moment never get the same id. Nothing else of the
// registries is locked: the row itself is edited without a lock.

#include <QString>

class ITable;

// The table is put in id order (`idTag`); the id of the last live row in that order plus 1
// (1 when no live row exists; a deleted highest id is given again) is appended as a new row,
// which becomes current. Returns the new id.
qint64 appendNextId(ITable& t, const QString& idTag, const QString& idField);

// The id of the last live row in file order plus 1 (whatever the ids of the rows before it;
// 1 when no live row exists) is appended as a new row, which becomes current. The table's
// order is left alone. Throws TableError when the file stays in use by another workstation.
qint64 appendNextIdInFileOrder(ITable& t, const QString& idField, int waitMs = 3000);

// The highest id over all rows, deleted ones included, plus 1 (1 on an empty table) is appended
// as a new row, which becomes current; a number once given is never given
// again. Taken under a short lock on the whole file. The table's order is left alone. Throws
// TableError when the file stays in use by another workstation.
qint64 appendNextIdOverAllRows(ITable& t, const QString& idField, int waitMs = 3000);
