/*
 * Changes time columns of the day rows over a period through one shared walk. Each tool looks up
 * its field positions, then gives walkPeriod a function that turns a row into the fields to write,
 * or into nothing to leave it alone. walkPeriod handles locking, marking, flushing and the message
 * about skipped days. The tools should therefore decide from the row they are handed, which has
 * been read again under its lock.
 */
#include "cards/PeriodTools.h"

#include "app/Session.h"
#include "lib/DayListMessage.h"
#include "lib/TimeHelpers.h"
#include "lib/TypedTimeCheck.h"
#include "table/ITable.h"
#include "table/RowLockGuard.h"
#include "table/TableError.h"

#include <functional>

namespace periodtools {

namespace {

int fieldOf(const ITable& t, const QString& name) { return t.requireField(name); }

} // namespace

ToolOutcome walkPeriod(Session& s, ITable& dados, const DayPeriod& p, const RowChange& change, WaitBar* bar,
                       bool mark)
{
    ToolOutcome out;
    const int fDia = dados.requireField(QStringLiteral("dia"));
    const int fCalcular = dados.requireField(QStringLiteral("calcular"));
    for (dados.top(); !dados.eof(); dados.skip()) {
        const int recno = dados.recno();
        const QDate day = dados.value(fDia).toDate();
        if (p.contains(day)) {
            // The try block covers a single row, so a TableError from the lock, the reading or the
            // writing costs only that day and the walk goes on. The guard's scope ends here too,
            // which means that no more than one record lock is held by this loop at a time.
            try {
                const RowLockGuard lock(dados, recno);
                dados.go(recno);   // the row as it is now, under the lock
                FieldValues v = change(dados);
                // The test comes before the mark is added; otherwise a row with nothing to change
                // would be written just for calcular.
                if (!v.empty()) {
                    if (mark)
                        v.emplace_back(fCalcular, QStringLiteral("S"));
                    dados.setFields(v);
                    out.changed.push_back(recno);
                }
            } catch (const TableError&) {
                out.leftDays << day.toString(QStringLiteral("dd/MM/yyyy"));
            }
        }
        if (bar)
            bar->step(recno);
    }
    // The wait box is closed before the message about the days left can appear.
    if (bar)
        bar->close();
    dados.flush();
    dados.top();
    if (!out.leftDays.isEmpty())
        s.ui.message(QStringLiteral("Os dias abaixo estão sendo alterados por outro usuário e não foram alterados:")
                         + listedDays(out.leftDays),
                     QStringLiteral("Atenção"), MsgIcon::Exclamation);
    return out;
}

QStringList fixedColumnChoices()
{
    QStringList out;
    for (int n = 1; n <= 10; ++n)
        out << QStringLiteral("Ent %1").arg(n);
    // The first exit is spelled without the accent, unlike the others; choiceField accepts both
    // spellings.
    out << QStringLiteral("Saida 1");
    for (int n = 2; n <= 10; ++n)
        out << QStringLiteral("Saída %1").arg(n);
    return out;
}

QStringList swapChoices()
{
    QStringList out;
    for (int n = 1; n <= 10; ++n)
        out << QStringLiteral("Ent %1").arg(n) << QStringLiteral("Saída %1").arg(n);
    return out;
}

QString choiceField(const QString& choice)
{
    // Exactly two parts are needed, a word and a number from 1 to 10: "Ent 3" gives "ent3", while
    // "Ent 11" and "Ent" give an empty string.
    const QStringList parts = choice.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return QString();
    bool ok = false;
    const int n = parts.at(1).toInt(&ok);
    if (!ok || n < 1 || n > 10)
        return QString();
    if (parts.at(0) == QLatin1String("Ent"))
        return QStringLiteral("ent%1").arg(n);
    if (parts.at(0) == QLatin1String("Saida") || parts.at(0) == QStringLiteral("Saída"))
        return QStringLiteral("saida%1").arg(n);
    return QString();
}

bool checkTimeBox(Session& s, const QString& text, bool clockNotation)
{
    return warnTypedTime(s.ui, s.g, checkTypedTime(text, clockNotation));
}

ToolOutcome fixColumn(Session& s, ITable& dados, const DayPeriod& p, const QString& field,
                      const std::array<QString, 8>& times)
{
    const int fField = fieldOf(dados, field);
    const int fDiasem = fieldOf(dados, QStringLiteral("diasem"));
    return walkPeriod(
        s, dados, p,
        [&](const ITable& row) -> FieldValues {
            const int w = row.value(fDiasem).toInt();
            // Codes outside 1 to 8 have no box in `times`, so their rows are left alone and not
            // marked.
            if (w < 1 || w > 8)
                return {};
            return {{fField, times.at(static_cast<size_t>(w - 1))}};
        },
        nullptr);
}

std::optional<std::pair<QString, QString>> midShiftLunch(const QString& ent1, const QString& saida2,
                                                          bool decimalRow, double interval, double hours)
{
    // Both times become decimal hours, whichever notation the row uses, so the arithmetic below is
    // the same for both. `interval` and `hours` must already be decimal hours.
    const double e = decimalRow ? HORAVAL(ent1) : HORAXDEC(ent1);
    double x = decimalRow ? HORAVAL(saida2) : HORAXDEC(saida2);
    // An exit earlier than the entry belongs to the next day: 22:00 to 06:00 becomes 22 to 30, a
    // span of 8.
    if (e > x)
        x += 24.0;
    const double span = x - e;
    // A break longer than the span would begin before the day's first entry: left alone.
    if (span < hours || interval > span)
        return std::nullopt;
    // Half the span less half the break centres it. From 8 to 18 with a break of 1, start is 8 +
    // (5 - 0.5) = 12.5 and back is 13.5. From 22 to 30, start is 25.5, brought back to 1.5, and
    // back is 2.5. A value of exactly 24 isn't reduced.
    double start = e + (span / 2.0 - interval / 2.0);
    if (start > 24.0)
        start -= 24.0;
    double back = start + interval;
    if (back > 24.0)
        back -= 24.0;
    if (decimalRow)
        return std::make_pair(DECXHORADEC(start), DECXHORADEC(back));
    return std::make_pair(DECXHORA(start), DECXHORA(back));
}

ToolOutcome fixLunch(Session& s, ITable& dados, const DayPeriod& p, const LunchChoice& lunch)
{
    const int fEnt1 = fieldOf(dados, QStringLiteral("ent1"));
    const int fSaida1 = fieldOf(dados, QStringLiteral("saida1"));
    const int fEnt2 = fieldOf(dados, QStringLiteral("ent2"));
    const int fSaida2 = fieldOf(dados, QStringLiteral("saida2"));
    const int fDecimal = fieldOf(dados, QStringLiteral("decimal"));
    // The chosen break and least span are read as clock times once, whatever the notation of the
    // rows.
    const double interval = HORAXDEC(lunch.intervalo);
    const double hours = HORAXDEC(lunch.horas);
    WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados.reccount(), QLatin1Char('>'), 38);
    return walkPeriod(
        s, dados, p,
        [&](const ITable& row) -> FieldValues {
            const QString ent1 = row.value(fEnt1).toString();
            const QString saida2 = row.value(fSaida2).toString();
            // A time that reads zero counts as missing, for the fixed lunch as well as the
            // mid-shift one.
            if (HORAXDEC(ent1) <= 0 || HORAXDEC(saida2) <= 0)
                return {};
            // The fixed texts are written as they were given, without conversion to the row's
            // notation.
            if (!lunch.midShift)
                return {{fSaida1, lunch.saida}, {fEnt2, lunch.retorno}};
            const bool decimalRow = row.value(fDecimal).toString().startsWith(QLatin1Char('D'));
            const auto times = midShiftLunch(ent1, saida2, decimalRow, interval, hours);
            if (!times)
                return {};
            return {{fSaida1, times->first}, {fEnt2, times->second}};
        },
        &bar);
}

ToolOutcome swapColumns(Session& s, ITable& dados, const DayPeriod& p, const QString& origin,
                        const QString& destination)
{
    const int fA = fieldOf(dados, origin);
    const int fB = fieldOf(dados, destination);
    return walkPeriod(
        s, dados, p,
        [&](const ITable& row) -> FieldValues {
            // Both values are copied before either is written, so neither column can overwrite the
            // other's source.
            const QVariant a = row.value(fA);
            const QVariant b = row.value(fB);
            return {{fA, b}, {fB, a}};
        },
        nullptr);
}

} // namespace periodtools
