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

qint64 appendNextIdInFileOrder(ITable& t, const QString& idField, int waitMs)
{
    if (!t.holdsFileLock() && !t.lockFile(waitMs))
        throw TableError(QStringLiteral("O arquivo %1 está sendo usado por outro usuário; tente novamente.")
                             .arg(t.alias().toUpper()));
    qint64 id = 0;
    try {
        auto last = t.cursor();   // file order, no filter, deleted rows hidden
        last->bottom();
        id = last->eof() ? 1 : std::llround(last->num(idField)) + 1;
        t.append({{idField, double(id)}});
    } catch (...) {
        t.unlockAll();
        throw;
    }
    t.unlockAll();
    return id;
}

qint64 appendNextIdOverAllRows(ITable& t, const QString& idField, int waitMs)
{
    if (!t.holdsFileLock() && !t.lockFile(waitMs))
        throw TableError(QStringLiteral("O arquivo %1 está sendo usado por outro usuário; tente novamente.")
                             .arg(t.alias().toUpper()));
    qint64 id = 0;
    try {
        id = std::llround(t.maxValue(idField, true)) + 1;
        t.append({{idField, double(id)}});
    } catch (...) {
        t.unlockAll();
        throw;
    }
    t.unlockAll();
    return id;
}
