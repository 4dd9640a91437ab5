#include "registries/RegistryNumbering.h"

#include "table/ITable.h"
#include "table/TableError.h"

#include <algorithm>
#include <cmath>

qint64 appendNextId(ITable& t, const QString& idTag, const QString& idField, DeletedIds deleted)
{
    t.setOrder(idTag);
    // Under the table's short append lock: the highest live id is the last in id order; the
    // deleted rows are counted there too when their ids are never given again.
    if (deleted == DeletedIds::GivenAgain)
        return t.appendNextNumber(idField);
    return t.appendNextNumber(idField, [&t, &idField](qint64 next) {
        return std::max(next, std::llround(t.maxValue(idField, true)) + 1);
    });
}

namespace {

// Appends the row with the id `nextId` works out, under the whole-file lock (taken here unless
// the caller holds it, and then released here only).
template <typename NextId>
qint64 appendUnderFileLock(ITable& t, const QString& idField, int waitMs, NextId nextId)
{
    const bool took = !t.holdsFileLock();
    if (took && !t.lockFile(waitMs))
        throw TableError(QStringLiteral("O arquivo %1 está sendo usado por outro usuário; tente novamente.")
                             .arg(t.alias().toUpper()));
    qint64 id = 0;
    try {
        id = nextId();
        t.append({{idField, double(id)}});
    } catch (...) {
        if (took)
            t.unlockAll();
        throw;
    }
    if (took)
        t.unlockAll();
    return id;
}

} // namespace

qint64 appendNextIdInFileOrder(ITable& t, const QString& idField, int waitMs)
{
    return appendUnderFileLock(t, idField, waitMs, [&] {
        auto last = t.cursor();   // file order, no filter, deleted rows hidden
        last->bottom();
        return last->eof() ? qint64(1) : qint64(std::llround(last->num(idField)) + 1);
    });
}

qint64 appendNextIdOverAllRows(ITable& t, const QString& idField, int waitMs)
{
    return appendUnderFileLock(t, idField, waitMs,
                               [&] { return qint64(std::llround(t.maxValue(idField, true)) + 1); });
}
