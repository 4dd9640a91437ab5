/*
 * Works out per day, in decimal hours, how far rests and breaks fall short of or exceed their
 * limits, from rows the report's reader has already parsed. Each procedure zeroes its day values
 * first, so that an early return for an unworked day leaves zeros and an unchanged total.
 * CALCART66 also looks one and two rows back by record number, which needs one row per day in date
 * order, and lastExitOf reduces each of those days to a single exit.
 */
#include "report/RestColumns.h"

#include "app/Session.h"
#include "lib/DecimalRound.h"
#include "lib/TimeHelpers.h"
#include "report/ReportHours.h"
#include "report/ReportRows.h"

#include <algorithm>
#include <cmath>

// Two blank forms count alike: a text of no characters passes the loop untouched and is empty too.
bool emptyTime(const QString& t)
{
    const auto* p = reinterpret_cast<const char16_t*>(t.utf16());
    if (t.size() == 5 && p[0] == u'0' && p[1] == u'0' && p[2] == u':' && p[3] == u'0' && p[4] == u'0')
        return true;
    for (const QChar c : t)
        if (!c.isSpace())
            return false;
    return true;   // blank, as trimming would leave it empty
}

// Pair 1 counts even when empty; later empty pairs are skipped. A time that runs backwards, within
// a pair or between two, sets the flag, and no later pair clears it: 18:00 to 23:00 and then 01:00
// to 03:00 gives exit 3.0 with `pastMidnight`, because 23 > 1.
LastExit lastExitOf(const ReportDay& day)
{
    LastExit r;
    r.l = day.saidaHours[0];
    r.pastMidnight = r.l < day.entHours[0];
    for (std::size_t k = 1; k < day.entHours.size(); ++k) {
        if (day.pairEmpty[k])
            continue;
        const double entry = day.entHours[k];
        if (r.l > entry)
            r.pastMidnight = true;
        r.l = day.saidaHours[k];
        if (r.l < entry)
            r.pastMidnight = true;
    }
    return r;
}

void CALCART66(Session& s, int nzera)
{
    ReportState& r = s.rpt;
    r.hor_art66 = 0.0;
    r.hor_art67 = 0.0;
    if (nzera == 0) {
        r.tot_art66 = 0.0;
        r.tot_art67 = 0.0;
        forgetReportRows(s);
        return;
    }
    ReportRows& rows = reportRows(s);
    const ReportDay& today = reportDay(s);
    if (today.recno <= 1 || today.trabalho == 0.0 || today.dayOff())
        return;
    const double t = today.entHours[0];

    // Article 66: the rest since the previous day's last exit.
    const ReportDay& before = rows.at(today.recno - 1);
    const bool weeklyDayOff = before.dayOff() && before.diasem != 8;
    if (before.trabalho > 0.0) {
        const LastExit e = lastExitOf(before);
        double rest = 0.0;
        // An exit at 24.0 is tested first, since the past-midnight formula would take it for a
        // time of today. Otherwise exit 22 and entry 7 give 2 + 7 = 9 hours, 2 owed; exit 2 past
        // midnight and entry 8 give 6, 5 owed.
        if (e.l == 24.0)
            rest = t;
        else if (e.pastMidnight)
            rest = std::fabs(t - e.l);
        else
            rest = (24.0 - e.l) + t;
        rest = snapHours(rest);
        if (rest < 11.0)
            r.hor_art66 = snapHours(11.0 - rest);
    }

    // Article 67: the rest across a weekly day off, from the day before it.
    if (weeklyDayOff && today.recno >= 3) {
        const ReportDay& last = rows.at(today.recno - 2);
        if (last.trabalho > 0.0) {
            const LastExit e = lastExitOf(last);
            // An exit past midnight already lies in the day off, so its full 24 hours are not
            // added: exit 22 and entry 7 give 2 + 24 + 7 = 33, 2 owed; exit 2 gives 22 + 7 = 29, 6
            // owed.
            const double rest = snapHours(e.pastMidnight ? (24.0 - e.l) + t : (24.0 - e.l) + 24.0 + t);
            r.hor_art67 = std::min(rest < 35.0 ? snapHours(35.0 - rest) : 0.0, 11.0);
        }
    }
    r.tot_art66 += AJUSTA(r.hor_art66);
    r.tot_art67 += AJUSTA(r.hor_art67);
}

void CALCINTERV(Session& s, int nzera)
{
    ReportState& r = s.rpt;
    r.hor_intemi = 0.0;
    r.hor_intema = 0.0;
    if (nzera == 0) {
        r.tot_intemi = 0.0;
        r.tot_intema = 0.0;
        forgetReportRows(s);
        return;
    }
    const ReportDay& d = reportDay(s);
    if (d.trabalho == 0.0)
        return;
    auto filled = [&](std::size_t k) { return !d.pairEmpty[k]; };

    // The breaks between consecutive filled pairs, from pair 2 on, up to pair 5.
    const bool hasBreak = filled(1);
    double b = 0.0;
    if (hasBreak) {
        for (std::size_t k = 1; k < 5 && filled(k); ++k) {
            // A break over midnight comes out negative and gains a day: exit 23.5 and entry 0.5
            // give -23 + 24 = 1 hour.
            const double exit = d.saidaBreak[k - 1];
            const double entry = d.entBreak[k];
            b += entry < exit ? entry - exit + 24.0 : entry - exit;
        }
        b = snapHours(b);
    } else {
        b = d.trabalho > 4.0 ? 0.0 : r.intermin;
    }

    if (hasBreak && b > r.intermax)
        r.hor_intema = snapHours(b - r.intermax);

    const double t = d.trabalho;
    const bool fixed = r.fixedInterval();
    if (t > 4.0 && t <= 6.0) {
        double owed = b < 0.25 ? snapHours(0.25 - b) : 0.0;
        // With a fixed interval a partly taken break owes the whole minimum: a break of 0.15 owes
        // 0.25, not 0.10.
        if (fixed && owed > 0.0 && owed < 0.25)
            owed = 0.25;
        r.hor_intemi = owed;
    } else if (t > 6.0) {
        double owed = b < r.intermin ? snapHours(r.intermin - b) : 0.0;
        if (fixed && owed > 0.0 && owed < r.intermin)
            owed = r.intermin;
        r.hor_intemi = owed;
    }
    r.tot_intemi += r.hor_intemi;
    r.tot_intema += r.hor_intema;
}

void CALCINTE72(Session& s, int nzera)
{
    ReportState& r = s.rpt;
    r.hor_int72 = 0.0;
    if (nzera == 0) {
        r.tot_int72 = 0.0;
        forgetReportRows(s);
        return;
    }
    const ReportDay& d = reportDay(s);
    if (d.dayOff() || d.trabalho == 0.0)
        return;
    // Without a block length (the dialog closed without a choice) nothing is owed.
    if (r.intermin72 <= 0.0)
        return;
    // Only whole blocks count, and the quotient is snapped before `floor` because a rounding error
    // just under a whole number would lose a block. 8 hours in blocks of 1.5 make 5; at 0.17 each,
    // 0.85 is owed.
    const double blocks = std::floor(snapHours(d.trabalho / r.intermin72));
    r.hor_int72 = roundHalfAway(blocks * r.intermax72, 2);
    r.tot_int72 += AJUSTA(r.hor_int72);
}
