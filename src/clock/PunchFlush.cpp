/*
 * Writes grouped punches into day rows by first mapping each date to a record, then locking,
 * testing and filling one row per group. Groups are independent: one that finds no row or fails is
 * counted and the loop moves on. Two groups of the same date reach the same row, where the later
 * one gets only the slots still reading zero.
 */
#include "clock/PunchFlush.h"

#include "lib/TimeHelpers.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QHash>

namespace {

constexpr int kLockWaitMs = 2000;

bool readsZero(const QString& t) { return HORAXDEC(t) == 0.0; }

// Counts times, not punches: a fixed lunch turns two punches into four times, and a replaced entry
// is not counted. Zero slots are gaps, which is why a midnight punch has to arrive as hour 24.
int timesIn(const PunchGroup& g)
{
    int n = g.dropped;
    for (const PunchPair& p : g.pairs)
        n += int(!readsZero(p.entry)) + int(!readsZero(p.exit));
    return n;
}

} // namespace

FlushOutcome flushGroups(ITable& dados, const std::vector<PunchGroup>& groups)
{
    FlushOutcome out;
    const int fDia = dados.requireField(QStringLiteral("dia"));
    const int fCalc = dados.requireField(QStringLiteral("calcular"));
    std::array<int, kDayPairs> fEnt{}, fSai{};
    for (int i = 0; i < kDayPairs; ++i) {
        fEnt[static_cast<size_t>(i)] = dados.requireField(QStringLiteral("ent%1").arg(i + 1));
        fSai[static_cast<size_t>(i)] = dados.requireField(QStringLiteral("saida%1").arg(i + 1));
    }
    // The first row of each date, over the whole file.
    QHash<QDate, int> rowOf;
    {
        std::unique_ptr<ITable> c = dados.cursor();
        for (c->top(); !c->eof(); c->skip(1)) {
            const QDate d = c->value(fDia).toDate();
            if (!d.isNull() && !rowOf.contains(d))
                rowOf.insert(d, c->recno());
        }
    }
    for (const PunchGroup& g : groups) {
        // Record 0 stands for no row, whether the date is empty or absent from the file.
        const int recno = g.date.isNull() ? 0 : rowOf.value(g.date, 0);
        if (recno == 0) {
            out.outOfPeriod += g.punches;
            continue;
        }
        const int times = timesIn(g);
        if (!dados.lockRecord(recno, kLockWaitMs)) {
            out.notWritten += times;
            out.lockedDays << g.date.toString(QStringLiteral("dd/MM/yyyy"));
            continue;
        }
        // Kept apart from the total until the write succeeds, so a failure counts the whole group
        // as not written.
        int written = 0;
        try {
            dados.go(recno);
            FieldValues writes;
            const int n = std::min(g.pairCount, kDayPairs);
            for (int i = 0; i < n; ++i) {
                const PunchPair& p = g.pairs[static_cast<size_t>(i)];
                // Tested under the lock, so no other workstation can fill the slot between the
                // test and the write.
                if (readsZero(dados.text(fEnt[static_cast<size_t>(i)]))) {
                    writes.push_back({fEnt[static_cast<size_t>(i)], p.entry});
                    written += int(!readsZero(p.entry));
                }
                // Leaves out the tenth exit; its time is still in `times`, so it ends up in
                // notWritten.
                if (i < kDayPairs - 1 && readsZero(dados.text(fSai[static_cast<size_t>(i)]))) {
                    writes.push_back({fSai[static_cast<size_t>(i)], p.exit});
                    written += int(!readsZero(p.exit));
                }
            }
            if (!writes.empty()) {
                writes.push_back({fCalc, QStringLiteral("S")});
                dados.setFields(writes);
            }
            out.written += written;
            out.notWritten += times - written;
        } catch (const TableError&) {
            out.notWritten += times;
            out.lockedDays << g.date.toString(QStringLiteral("dd/MM/yyyy"));
        }
        dados.unlockRecord(recno);
    }
    dados.flush();
    return out;
}
