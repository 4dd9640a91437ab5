/*
 * Answers calendar questions about a date and rewrites the weekday, day-off and recalculation
 * fields of the day file open as dados. PEGAFERIADO gathers the card's holidays once into a set of
 * Julian days and then marks row by row. FOLGACOMPENSA does not look holidays up again: it trusts
 * the diasem 8 already in the rows, so the marking has to come first. The first holds one record
 * lock at a time; the second holds the whole file for its reset and then single records.
 */
#include "lib/Holidays.h"

#include "app/Session.h"
#include "lib/DayListMessage.h"
#include "table/ITable.h"
#include "table/RowLockGuard.h"
#include "table/TableError.h"

#include <QStringList>
#include <QVariant>

namespace {

struct DayMonth {
    int day;
    int month;
};

// The national holidays that fall on the same day every year.
constexpr DayMonth kFixedHolidays[] = {
    {1, 1}, {21, 4}, {7, 9}, {12, 10}, {2, 11}, {15, 11}, {25, 12}, {1, 5},
};


} // namespace

int weekdayNumber(const QDate& d)
{
    if (!d.isValid())
        return 0;
    // The remainder moves Sunday to the front: Sunday 7 gives 0 + 1 = 1, Monday 1 gives 2 and
    // Saturday 6 gives 7.
    return d.dayOfWeek() % 7 + 1;   // Qt: Monday 1 .. Sunday 7
}

bool isFixedHoliday(const QDate& d)
{
    if (!d.isValid())
        return false;
    for (const DayMonth& f : kFixedHolidays)
        if (d.day() == f.day && d.month() == f.month)
            return true;
    return false;
}

QSet<qint64> cardHolidayDates(const ITable& feriado, int cidade)
{
    QSet<qint64> dates;
    const std::unique_ptr<ITable> c = feriado.cursor();
    const int fData = c->requireField(QStringLiteral("data"));
    const int fCidade = c->requireField(QStringLiteral("id_cidade"));
    for (c->top(); !c->eof(); c->skip()) {
        const int city = static_cast<int>(c->value(fCidade).toDouble());
        if (city != cidade && city != 0)
            continue;
        // A row with an empty date is dropped, so the set holds real days and a lookup needs no
        // further check.
        const QDate d = c->value(fData).toDate();
        if (d.isValid())
            dates.insert(d.toJulianDay());
    }
    return dates;
}

bool isCardHoliday(const QSet<qint64>& cardDates, const QDate& d)
{
    return d.isValid() && (cardDates.contains(d.toJulianDay()) || isFixedHoliday(d));
}

void PEGAFERIADO(Session& s)
{
    ITable& cartao = s.ws.get(QStringLiteral("cartao"));
    ITable& feriado = s.ws.get(QStringLiteral("feriado"));
    ITable& dados = s.ws.get(QStringLiteral("dados"));

    const int cidade = static_cast<int>(cartao.num(QStringLiteral("cidade")));
    const QSet<qint64> holidays = cardHolidayDates(feriado, cidade);

    const int fDia = dados.requireField(QStringLiteral("dia"));
    const int fDiasem = dados.requireField(QStringLiteral("diasem"));
    const int fFolga = dados.requireField(QStringLiteral("folga"));
    const int fCalcular = dados.requireField(QStringLiteral("calcular"));
    const QVariant yes = QStringLiteral("S");
    const QVariant no = QStringLiteral("N");

    // A row that another workstation holds is left as it is and the walk goes on; the days
    // that could not be marked are listed at the end, so that the user can run it again.
    QStringList notMarked;
    // A filter left on would hide rows from the walk and leave them with their old marks.
    dados.clearFilter();
    for (dados.top(); !dados.eof(); dados.skip()) {
        const QDate d = dados.value(fDia).toDate();
        const bool holiday = isCardHoliday(holidays, d);
        // The guard lives inside the try block, so the record is released at the end of each pass,
        // also when the write fails.
        try {
            const RowLockGuard lock(dados);
            dados.setFields({{fDiasem, holiday ? 8.0 : double(weekdayNumber(d))},
                             {fFolga, holiday ? yes : no},
                             {fCalcular, yes}});
        } catch (const TableError&) {
            notMarked << d.toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    dados.goEof();
    if (!notMarked.isEmpty()) {
        const QString text = QStringLiteral("Os dias abaixo estão sendo alterados por outro usuário e não foram "
                                            "marcados (feriados e folgas):")
                             + listedDays(notMarked);
        s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation);
    }
}

void tellFileInUse(Session& s)
{
    s.ui.message(QStringLiteral("Atenção tem outra pessoa usando este arquivo"), QStringLiteral("Função Bloqueada"),
                 MsgIcon::Exclamation);
}

bool FOLGACOMPENSA(Session& s)
{
    ITable& dados = s.ws.get(QStringLiteral("dados"));

    const int fDia = dados.requireField(QStringLiteral("dia"));
    const int fDiasem = dados.requireField(QStringLiteral("diasem"));
    const int fFolga = dados.requireField(QStringLiteral("folga"));
    const int fTrabalho = dados.requireField(QStringLiteral("trabalho"));
    const int fRsrdia = dados.requireField(QStringLiteral("rsrdia"));
    const int fCalcular = dados.requireField(QStringLiteral("calcular"));
    const QVariant yes = QStringLiteral("S");
    const QVariant no = QStringLiteral("N");

    dados.clearFilter();
    dados.top();
    if (!dados.lockFile()) {
        tellFileInUse(s);
        return false;
    }

    // Sunday is taken from the date and not from diasem, because a Sunday that is also a holiday
    // carries 8 there.
    const auto isSunday = [&](const ITable& t) { return weekdayNumber(t.value(fDia).toDate()) == 1; };
    const auto isHoliday = [&](const ITable& t) { return static_cast<int>(t.value(fDiasem).toDouble()) == 8; };
    const auto beginsWithS = [](const QVariant& v) { return v.toString().startsWith(QLatin1Char('S')); };

    // Two of the three walks move the bar, the reset and the weekly one, hence twice the row
    // count.
    WaitBar bar(s.ui, QStringLiteral("AGUARDE"), 2 * dados.reccount());
    int walked = 0;

    // Start again from the days off that the rules give before any compensation.
    try {
        for (dados.top(); !dados.eof(); dados.skip()) {
            if (beginsWithS(dados.value(fFolga)))
                dados.setFields({{fFolga, no}, {fRsrdia, 0.0}, {fCalcular, yes}});
            bar.step(++walked);
        }
        // This needs a walk of its own after the reset, which has just put folga back to "N" on
        // these same rows.
        for (dados.top(); !dados.eof(); dados.skip()) {
            if (dados.value(fTrabalho).toDouble() == 0.0 && (isSunday(dados) || isHoliday(dados)))
                dados.set(fFolga, yes);
        }
    } catch (...) {
        // The file lock has no guard object, so it is released by hand before the error goes on to
        // the caller.
        dados.unlockAll();
        throw;
    }
    // From here on the rows are locked one at a time, and just those that change.
    dados.unlockAll();

    // Week by week: on each Monday, the week that ended the day before is weighed.
    std::vector<int> week;   // record numbers of the rows counted since the last Monday
    int worked = 0;          // W: days with hours worked
    int weekdayHolidays = 0; // H: holidays that are not Sundays, worked or not
    for (dados.top(); !dados.eof(); dados.skip()) {
        const int monday = dados.recno();
        if (weekdayNumber(dados.value(fDia).toDate()) == 2) {
            // A worked weekday holiday counts in both sums. Monday to Saturday worked with a
            // holiday on Wednesday gives 6 + 1 - 6 = 1 day to mark; six ordinary days give 0 and
            // nothing happens.
            int toMark = worked + weekdayHolidays - 6;
            // Walking backwards marks the latest days first. The loop also ends when the week runs
            // out of worked Sundays and holidays, even with toMark still above zero.
            for (auto it = week.rbegin(); toMark > 0 && it != week.rend(); ++it) {
                dados.go(*it);
                const RowLockGuard lock(dados);
                const double hours = dados.value(fTrabalho).toDouble();
                if (hours > 0.0 && (isSunday(dados) || isHoliday(dados))) {
                    dados.setFields({{fFolga, yes}, {fRsrdia, hours}, {fCalcular, yes}});
                    --toMark;
                }
            }
            // Marking moved the table through the past week; without this return the outer walk
            // would go on from the wrong row.
            dados.go(monday);
            week.clear();
            worked = 0;
            weekdayHolidays = 0;
        }
        // The Monday itself is counted after the reset above, as the first day of the new week.
        if (dados.value(fTrabalho).toDouble() > 0.0)
            ++worked;
        if (isHoliday(dados) && !isSunday(dados))
            ++weekdayHolidays;
        week.push_back(monday);
        bar.step(++walked);
    }
    return true;
}
