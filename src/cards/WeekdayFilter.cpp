/*
 * Keeps a string of weekday digits and turns it into a row filter on a table.
 */
#include "cards/WeekdayFilter.h"

#include "table/ITable.h"

namespace weekdayfilter {

QString ticked(const QString& cdias, int digit, bool on)
{
    // `digit` must be a single figure, as it becomes one character.
    const QChar d = QLatin1Char(static_cast<char>('0' + digit));
    QString out = cdias;
    if (on) {
        if (!out.contains(d))
            out += d;
    } else {
        out.remove(d);
    }
    return out;
}

void apply(ITable& t, const QString& cdias)
{
    if (cdias.isEmpty()) {
        t.clearFilter();
        return;
    }
    const int fDiasem = t.requireField(QStringLiteral("diasem"));
    // The filter outlives this call, so the position and digits are captured by value.
    t.setFilter(
        [fDiasem, cdias](const ITable& row) {
            const int w = row.value(fDiasem).toInt();
            return w >= 1 && w <= 9 && cdias.contains(QLatin1Char(static_cast<char>('0' + w)));
        },
        QStringLiteral("Dias da Semana ") + cdias);
}

} // namespace weekdayfilter
