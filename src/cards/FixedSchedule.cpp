/*
 * Copies the times of a template table onto the rows of a card's day file. Both copies first read
 * the template into a map in memory, then hand copyOnto a function that picks the times for a day
 * row or gives none. copyOnto does the locking, the walk and the writing, so the weekly and
 * monthly rules differ only in their map, picker and lock message. Template values and target
 * fields are matched by index, so both sides must use the same list from copiedFields.
 */
#include "cards/FixedSchedule.h"

#include "app/Session.h"
#include "data/Tables.h"
#include "table/ITable.h"

#include <functional>
#include <map>

namespace fixedschedule {

namespace {

using TemplateTimes = std::vector<QVariant>;   // by position in copiedFields()

TemplateTimes timesOf(const ITable& t, const QStringList& fields)
{
    TemplateTimes out;
    out.reserve(static_cast<size_t>(fields.size()));
    for (const QString& f : fields)
        out.push_back(t.value(f));
    return out;
}

// Under the tested whole-file lock: every day row shown whose date lies in the period and
// for which `pick` gives template times gets them, and calcular "S".
ToolOutcome copyOnto(Session& s, ITable& dados, const QStringList& fields, const DayPeriod& period,
                     const QString& lockMessage, const std::function<const TemplateTimes*(const ITable&)>& pick)
{
    ToolOutcome out;
    // The lock is tried before the walk starts; `refused` lets the caller tell this case from a
    // copy that simply matched no row, where `changed` is empty too.
    if (!dados.lockFile()) {
        s.ui.message(lockMessage, QStringLiteral("Ação Cancelada"), MsgIcon::Exclamation);
        out.refused = true;
        return out;
    }
    // Positions are looked up once, in the order of `fields`; times->at(i) below relies on that
    // order, because timesOf read the template by the same list.
    std::vector<int> fieldPos;
    for (const QString& f : fields)
        fieldPos.push_back(dados.requireField(f));
    const int fDia = dados.requireField(QStringLiteral("dia"));
    const int fCalcular = dados.requireField(QStringLiteral("calcular"));
    try {
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados.reccount());
        for (dados.top(); !dados.eof(); dados.skip()) {
            if (period.contains(dados.value(fDia).toDate())) {
                // A null pointer leaves the row alone, calcular included. Otherwise it points into
                // the caller's map, which must outlive the walk.
                if (const TemplateTimes* times = pick(dados)) {
                    FieldValues v;
                    for (size_t i = 0; i < fieldPos.size(); ++i)
                        v.emplace_back(fieldPos[i], times->at(i));
                    v.emplace_back(fCalcular, QStringLiteral("S"));
                    dados.setFields(v);
                    out.changed.push_back(dados.recno());
                }
            }
            bar.step(dados.recno());
        }
    } catch (...) {
        // Any failure during the walk gives the lock back before the exception goes on to the
        // caller.
        dados.unlockAll();
        throw;
    }
    dados.unlockAll();
    dados.flush();
    dados.top();
    return out;
}

} // namespace

int weekOfYear(const QDate& day)
{
    // Qt numbers Sunday 7, so % 7 turns it into 0, the count of days that week 1 lacks before 1
    // January. For 31/12/2000: 1 January was a Saturday (6) and the day is number 366, so (365 +
    // 6) / 7 + 1 = 54.
    const QDate jan1(day.year(), 1, 1);
    const int sundayFirst = jan1.dayOfWeek() % 7;   // Sunday 0 ... Saturday 6
    return (day.dayOfYear() - 1 + sundayFirst) / 7 + 1;
}

QStringList copiedFields(int colunas)
{
    QStringList out;
    // There is no step between 3 and 10: a card with 4 pairs already gets all ten. The two
    // branches order the names differently, which does no harm as long as reader and writer share
    // one list.
    const int pairs = colunas > 3 ? 10 : 3;
    if (colunas > 3) {
        for (int n = 1; n <= pairs; ++n)
            out << QStringLiteral("ent%1").arg(n);
        for (int n = 1; n <= pairs; ++n)
            out << QStringLiteral("saida%1").arg(n);
    } else {
        for (int n = 1; n <= pairs; ++n)
            out << QStringLiteral("ent%1").arg(n) << QStringLiteral("saida%1").arg(n);
    }
    return out;
}

void resetTemplate(ITable& jornafix, int lastRow)
{
    // The walk uses a cursor of its own; the table itself is only moved by the top() at the end.
    auto rows = jornafix.cursor();
    const int fDia = rows->requireField(QStringLiteral("dia"));
    for (rows->top(); !rows->eof(); rows->skip()) {
        const int dia = rows->value(fDia).toInt();
        // With `lastRow` 8, rows 9 to 31 keep their day-of-month times.
        if (dia < 1 || dia > lastRow)
            continue;
        FieldValues v;
        for (const auto& [name, value] : jornafixStartingRow(dia))
            v.emplace_back(rows->requireField(name), value);
        rows->setFields(v);
    }
    jornafix.top();
}

ToolOutcome copyWeekly(Session& s, ITable& dados, ITable& jornafix, const ScheduleCopy& c)
{
    const QStringList fields = copiedFields(c.colunas);
    // The template rows shown, at most eight, by weekday code; the table stays where it was.
    std::map<int, TemplateTimes> byWeekday;
    {
        // The walk below moves the table itself, so its record number is kept to return to
        // afterwards.
        const int at = jornafix.recno();
        int taken = 0;
        // emplace keeps the first row of a weekday code and ignores later ones, but a repeated
        // code still counts towards the eight rows.
        for (jornafix.top(); !jornafix.eof() && taken < 8; jornafix.skip(), ++taken)
            byWeekday.emplace(static_cast<int>(jornafix.num(QStringLiteral("diasem"))), timesOf(jornafix, fields));
        // Falls back to the first row shown when the old record can't be reached or the
        // restriction hides it.
        if (!jornafix.go(at) || !jornafix.passesFilter())
            jornafix.top();
    }
    // The first date's week sets which weeks are copied: a period starting in week 10 takes 10,
    // 12, 14 and skips 11 and 13. Used only when `alternate` is set.
    const int parity = weekOfYear(c.period.from) % 2;
    const int fDiasem = dados.requireField(QStringLiteral("diasem"));
    const int fDia = dados.requireField(QStringLiteral("dia"));
    return copyOnto(s, dados, fields, c.period, weeklyLockMessage(), [&](const ITable& row) -> const TemplateTimes* {
        if (c.alternate && weekOfYear(row.value(fDia).toDate()) % 2 != parity)
            return nullptr;
        const auto it = byWeekday.find(row.value(fDiasem).toInt());
        return it == byWeekday.end() ? nullptr : &it->second;
    });
}

ToolOutcome copyMonthly(Session& s, ITable& dados, const ITable& jornafix, const ScheduleCopy& c)
{
    const QStringList fields = copiedFields(c.colunas);
    // The ticked template rows by day of the month; a later row of the same day wins.
    std::map<int, TemplateTimes> byDay;
    // A separate cursor reads the template, so the position of `jornafix` stays put.
    auto rows = jornafix.cursor();
    for (rows->top(); !rows->eof(); rows->skip())
        if (rows->logical(QStringLiteral("fixar")))
            byDay[static_cast<int>(rows->num(QStringLiteral("dia")))] = timesOf(*rows, fields);
    const int parity = c.period.from.month() % 2;
    const int fDia = dados.requireField(QStringLiteral("dia"));
    return copyOnto(s, dados, fields, c.period, monthlyLockMessage(), [&](const ITable& row) -> const TemplateTimes* {
        const QDate day = row.value(fDia).toDate();
        if (c.alternate && day.month() % 2 != parity)
            return nullptr;
        // Matching is by exact day number, so a ticked row 31 reaches only months that have 31
        // days.
        const auto it = byDay.find(day.day());
        return it == byDay.end() ? nullptr : &it->second;
    });
}

QString weeklyLockMessage() { return QStringLiteral("Cartão sendo utilizado por outro usuaário"); }

QString monthlyLockMessage() { return QStringLiteral("Cartão sendo utilizado por outro usuario"); }

} // namespace fixedschedule
