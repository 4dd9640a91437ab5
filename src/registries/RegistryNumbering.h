#pragma once
// How the registries number a new row, each under a short lock on the whole file, so that two
// workstations pressing "Novo" at the same moment never get the same id. Nothing else of the
// registries is locked: the row itself is edited without a lock.

#include <QString>

class ITable;

// Whether an id of a deleted row may be given to a new row.
enum class DeletedIds {
    GivenAgain,        // the id of the last live row plus 1
    NeverGivenAgain,   // the highest id of any row, deleted rows included, plus 1
};

// The table is put in id order (`idTag`); the next id by `deleted` (1 when there is no row to
// count) is appended as a new row, which becomes current. Returns the new id. Companies and
// cities never give a deleted row's id again: cards that named the deleted one would take the
// new row's name, footers or holidays.
qint64 appendNextId(ITable& t, const QString& idTag, const QString& idField,
                    DeletedIds deleted = DeletedIds::GivenAgain);

// The id of the last live row in file order plus 1 (whatever the ids of the rows before it;
// 1 when no live row exists) is appended as a new row, which becomes current. The table's
// order is left alone. Throws TableError when the file stays in use by another workstation.
qint64 appendNextIdInFileOrder(ITable& t, const QString& idField, int waitMs = 3000);

// The highest id over all rows, deleted ones included, plus 1 (1 on an empty table) is appended
// as a new row, which becomes current; a number once given is never given
// again. Taken under a short lock on the whole file. The table's order is left alone. Throws
// TableError when the file stays in use by another workstation.
qint64 appendNextIdOverAllRows(ITable& t, const QString& idField, int waitMs = 3000);
