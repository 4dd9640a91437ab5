/*
 * One day's arithmetic is kept apart from the walk over the table. changeDay gets fourteen texts
 * and returns new ones without touching a record; changeWorkingDay collects those texts from each
 * row handed over by periodtools::walkPeriod and answers with the fields to write, an empty answer
 * meaning that the row is left. Field numbers are looked up once, before the walk, and the row
 * callback uses them. The prorogation flag goes through the same walk with one constant value and
 * no wait bar.
 */
#include "cards/WorkingDay.h"

#include "app/Session.h"
#include "cards/PeriodTools.h"
#include "engine/Calculo.h"
#include "lib/DayListMessage.h"
#include "lib/TimeHelpers.h"
#include "table/ITable.h"

namespace workingday {

namespace {

// Shifts by whole days into 0 to 24: -0.5 becomes 23.5 and 25 becomes 1. The second test is
// strict, so an exit at exactly 24 is not turned into 0.
double wrapped(double h)
{
    while (h < 0.0)
        h += 24.0;
    while (h > 24.0)
        h -= 24.0;
    return h;
}

} // namespace

DayChange changeDay(const std::array<QString, 14>& times, bool decimalRow, const Amounts& a)
{
    DayChange out;
    // The row's notation picks this reader and the writer further down, and the two must stay a
    // pair. The amounts are clock texts in either case, so they go through HORAXDEC directly.
    const auto read = [decimalRow](const QString& t) { return decimalRow ? HORAVAL(t) : HORAXDEC(t); };
    std::array<double, 7> entry{};
    std::array<double, 7> exit{};
    for (int i = 0; i < 7; ++i) {
        entry[static_cast<size_t>(i)] = read(times[static_cast<size_t>(2 * i)]);
        exit[static_cast<size_t>(i)] = read(times[static_cast<size_t>(2 * i + 1)]);
        // A pair 22:00 to 05:00 reads as 22 and 5; the exit becomes 29 and the length 7. Equal
        // times stay at length 0 and so do not count as a pair.
        if (entry[static_cast<size_t>(i)] > exit[static_cast<size_t>(i)])
            exit[static_cast<size_t>(i)] += 24.0;
    }
    int last = 0;
    for (int n = 7; n >= 1 && last == 0; --n)
        if (exit[static_cast<size_t>(n - 1)] - entry[static_cast<size_t>(n - 1)] > 0)
            last = n;
    if (last == 0)
        return out;

    // Adding to the entry means starting earlier, hence the minus: 8 with 00:30 added gives 7.5.
    // The result may fall below 0, and the exit above 24; both stay unwrapped until the lengths
    // are checked, because wrapping first would falsify the differences.
    const double newEntry = entry[0] - HORAXDEC(a.addEntry) + HORAXDEC(a.reduceEntry);
    const double newExit = exit[static_cast<size_t>(last - 1)] + HORAXDEC(a.addExit) - HORAXDEC(a.reduceExit);
    // An amount larger than a pair would turn it round past midnight: such a day is left.
    const double firstLength = (last == 1 ? newExit : exit[0]) - newEntry;
    // With a single pair both of its ends move, so the two lengths are equal. With more, the first
    // pair keeps its exit and the last one its entry.
    const double lastLength = newExit - (last == 1 ? newEntry : entry[static_cast<size_t>(last - 1)]);
    out.pair = last;
    if (firstLength <= 0 || firstLength > 24.0 || lastLength <= 0 || lastLength > 24.0) {
        out.status = DayChange::Status::OutOfRange;
        return out;
    }
    const auto write = [decimalRow](double h) { return decimalRow ? DECXHORADEC(h) : DECXHORA(h); };
    out.status = DayChange::Status::Changed;
    out.ent1 = write(wrapped(newEntry));
    out.exit = write(wrapped(newExit));
    return out;
}

Outcome changeWorkingDay(Session& s, ITable& dados, const DayPeriod& p, const Amounts& a)
{
    Outcome out;
    if (CALCULO(s).cancelled) {
        out.cancelled = true;   // another workstation has the card: nothing is written from stale hours
        return out;
    }
    std::array<int, 14> fTimes{};
    for (int n = 1; n <= 7; ++n) {
        // Pair n takes places 2n-2 and 2n-1, the order changeDay reads its texts in.
        fTimes[static_cast<size_t>(2 * n - 2)] = dados.requireField(QStringLiteral("ent%1").arg(n));
        fTimes[static_cast<size_t>(2 * n - 1)] = dados.requireField(QStringLiteral("saida%1").arg(n));
    }
    const int fTrabalho = dados.requireField(QStringLiteral("trabalho"));
    const int fDecimal = dados.requireField(QStringLiteral("decimal"));
    const int fDia = dados.requireField(QStringLiteral("dia"));
    {
        // The enclosing braces end the bar's life before the message about the days left is shown.
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados.reccount(), QLatin1Char('>'), 38);
        out.tool = periodtools::walkPeriod(
            s, dados, p,
            [&](const ITable& row) -> FieldValues {
                if (row.value(fTrabalho).toDouble() == 0.0)
                    return {};
                std::array<QString, 14> times;
                for (size_t i = 0; i < times.size(); ++i)
                    times[i] = row.value(fTimes[i]).toString();
                const bool decimalRow = row.value(fDecimal).toString().startsWith(QLatin1Char('D'));
                const DayChange c = changeDay(times, decimalRow, a);
                if (c.status == DayChange::Status::OutOfRange)
                    out.outOfRange << row.value(fDia).toDate().toString(QStringLiteral("dd/MM/yyyy"));
                if (c.status != DayChange::Status::Changed)
                    return {};
                // Pair 3, for example, has its exit at index 5, which is saida3. When the last
                // pair is 1, the two fields are ent1 and saida1.
                return {{fTimes[0], c.ent1}, {fTimes[static_cast<size_t>(2 * c.pair - 1)], c.exit}};
            },
            &bar);
    }
    if (!out.outOfRange.isEmpty())
        s.ui.message(QStringLiteral("Os dias abaixo não foram alterados: com estes valores a jornada ficaria com "
                                    "zero hora ou menos, ou com mais de 24 horas:")
                         + listedDays(out.outOfRange),
                     QStringLiteral("Atenção"), MsgIcon::Exclamation);
    CALCULO(s);
    return out;
}

QString prorrogationFlag(bool prorogued) { return prorogued ? QStringLiteral("P    ") : QStringLiteral("N    "); }

ToolOutcome setProrrogation(Session& s, ITable& dados, const DayPeriod& p, bool prorogued)
{
    const int fSaida10 = dados.requireField(QStringLiteral("saida10"));
    const QString flag = prorrogationFlag(prorogued);
    return periodtools::walkPeriod(
        s, dados, p, [&](const ITable&) -> FieldValues { return {{fSaida10, flag}}; }, nullptr);
}

} // namespace workingday
