/*
 * Copies the flagged time fields of the row above into the current row, clears them, or queues the
 * two keys that carry typing on to the next row. Both editing routines take their field names from
 * the same flag scan, write under a single record lock and then flag the row for recalculation.
 */
#include "lib/GridKeys.h"

#include "app/Globals.h"
#include "lib/KeyBuffer.h"
#include "table/ITable.h"
#include "table/RowLockGuard.h"

#include <Qt>
#include <QVariant>

#include <vector>

namespace {

// Pairs 1 to 7 take part in the grid keys; pairs 8 to 10 never do.
constexpr int kKeyPairs = 7;

// The field names that the flags select, in the order ent1, saida1, ..., ent7, saida7.
std::vector<QString> flaggedFields(const Globals& g)
{
    std::vector<QString> names;
    for (int i = 1; i <= kKeyPairs; ++i) {
        if (g.entrada(i) == 1)
            names.push_back(QStringLiteral("ent%1").arg(i));
        if (g.asaida(i) == 1)
            names.push_back(QStringLiteral("saida%1").arg(i));
    }
    return names;
}

// A table without a calcular field is accepted and left unflagged.
void markForRecalculation(ITable& t)
{
    if (t.fieldIndex(QStringLiteral("calcular")) >= 0)
        t.set(QStringLiteral("calcular"), QStringLiteral("S"));
}

} // namespace

void REPETEDIA(ITable& t, const Globals& g)
{
    const std::vector<QString> names = flaggedFields(g);
    if (t.eof())
        return;
    const int current = t.recno();

    t.skip(-1);
    // Either sign means there is no row above, so the position is restored and nothing is written.
    if (t.bof() || t.recno() == current) {
        t.go(current);
        return;
    }
    // The values must be read before going back, while the table still stands on the row above;
    // previous[i] belongs to names[i].
    std::vector<QVariant> previous;
    previous.reserve(names.size());
    for (const QString& n : names)
        previous.push_back(t.value(n));
    t.go(current);

    if (names.empty())
        return;
    const RowLockGuard lock(t);
    for (std::size_t i = 0; i < names.size(); ++i)
        t.set(names[i], previous[i]);
    markForRecalculation(t);
}

void APAGADIA(ITable& t, const Globals& g)
{
    const std::vector<QString> names = flaggedFields(g);
    if (names.empty() || t.eof())
        return;
    const RowLockGuard lock(t);
    const QVariant empty = QStringLiteral("00:00");
    for (const QString& n : names)
        t.set(n, empty);
    markForRecalculation(t);
}

bool SALTA(KeyBuffer& keys)
{
    keys.put({Qt::Key_Right, Qt::Key_Down});
    return true;
}
