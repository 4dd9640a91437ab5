#include "lib/GridKeys.h"

#include "app/Globals.h"
#include "lib/KeyBuffer.h"
#include "table/ITable.h"

#include <Qt>
#include <QVariant>

#include <vector>

namespace {

// Pairs 1 to 7 take part in the grid keys; pairs 8 to 10 never do.
constexpr int kKeyPairs = 7;

// The record lock of the current row for the life of a scope, taken without testing it:
// when it was not granted, the first write tries again itself and raises TableError.
// Released at the end only when this scope took it.
class UntestedRowLock {
public:
    explicit UntestedRowLock(ITable& t) : m_t(t), m_recno(t.recno())
    {
        m_took = !t.holdsRecordLock() && t.lockRecord(0, 1000);
    }
    ~UntestedRowLock()
    {
        if (m_took)
            m_t.unlockRecord(m_recno);
    }
    UntestedRowLock(const UntestedRowLock&) = delete;
    UntestedRowLock& operator=(const UntestedRowLock&) = delete;

private:
    ITable& m_t;
    int m_recno;
    bool m_took = false;
};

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
    if (t.bof() || t.recno() == current) {
        t.go(current);
        return;
    }
    std::vector<QVariant> previous;
    previous.reserve(names.size());
    for (const QString& n : names)
        previous.push_back(t.value(n));
    t.go(current);

    if (names.empty())
        return;
    const UntestedRowLock lock(t);
    for (std::size_t i = 0; i < names.size(); ++i)
        t.set(names[i], previous[i]);
    markForRecalculation(t);
}

void APAGADIA(ITable& t, const Globals& g)
{
    const std::vector<QString> names = flaggedFields(g);
    if (names.empty() || t.eof())
        return;
    const UntestedRowLock lock(t);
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
