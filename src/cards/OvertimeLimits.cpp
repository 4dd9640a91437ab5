/*
 * Rewrites the daily and weekly limits of the day rows over a period, or checks one limit typed by
 * hand. changeLimits works through periodtools::walkPeriod, which adds the recalculation mark to
 * the rows it writes; acceptLimitCell marks its single row through daysoff::markRow.
 */
#include "cards/OvertimeLimits.h"

#include "app/Session.h"
#include "cards/DaysOff.h"
#include "cards/PeriodTools.h"
#include "lib/Holidays.h"
#include "table/ITable.h"

namespace overtimelimits {

Limits cardLimits(const ITable& cartao)
{
    Limits l;
    // The order is the contract: changeLimits takes the daily limit at weekday number less 1 and
    // the weekly one at index 7.
    const char* names[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado", "excsemanal"};
    for (size_t i = 0; i < l.size(); ++i)
        l[i] = cartao.text(QString::fromLatin1(names[i]));
    return l;
}

ToolOutcome changeLimits(Session& s, ITable& dados, const DayPeriod& p, const Limits& limits)
{
    const int fDia = dados.requireField(QStringLiteral("dia"));
    const int fExcdia = dados.requireField(QStringLiteral("excdia"));
    const int fExcsem = dados.requireField(QStringLiteral("excsem"));
    return periodtools::walkPeriod(
        s, dados, p,
        [&](const ITable& row) -> FieldValues {
            const int w = weekdayNumber(row.value(fDia).toDate());
            if (w < 1)
                return {};
            const QString& daily = limits.at(static_cast<size_t>(w - 1));
            // An empty result keeps walkPeriod from writing and marking the row; if either limit
            // differs, both are written.
            if (row.value(fExcdia).toString() == daily && row.value(fExcsem).toString() == limits[7])
                return {};
            return {{fExcdia, daily}, {fExcsem, limits[7]}};
        },
        nullptr);
}

bool acceptLimitCell(Session& s, ITable& dados, int recno, const QString& field, QString& text)
{
    // The notation and the old limit are read from the current record, so the table must stand on
    // `recno` first.
    if (dados.recno() != recno)
        dados.go(recno);
    const bool clockRow = !dados.text(QStringLiteral("decimal")).startsWith(QLatin1Char('D'));
    if (!periodtools::checkTimeBox(s, text, clockRow))
        return false;
    const bool changed = dados.text(field).trimmed() != text.trimmed();
    const bool digit = !text.isEmpty() && text.at(0).isDigit();
    // Typing the same time again still marks the row, because it begins with a digit. The text
    // itself isn't stored here.
    if (changed || digit)
        return daysoff::markRow(s, dados, recno);
    return true;
}

} // namespace overtimelimits
