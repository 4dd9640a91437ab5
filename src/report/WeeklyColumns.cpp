/*
 * Turns the running sum of a week into each day's hours beyond the weekly limit, and has the
 * hour-slot splitter divide them into day and night. The splitter leaves its results in the engine
 * state, so they are copied right after the call. ACUMSEMADI adds at most the daily limit per day
 * to `acum_sem`, while ACUMSEMANAL adds all hours worked; as they share that sum, running both for
 * one day would mix the two counts. Rows must come in date order.
 */
#include "report/WeeklyColumns.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "report/ReportHours.h"
#include "report/ReportRows.h"

#include <algorithm>

namespace {

// Leaves `acum_sem` and `temfolga` alone, since a week may continue after the reset.
void clearWeekly(Session& s)
{
    ReportState& r = s.rpt;
    r.hacum_semdia = r.hacum_semnot = r.hacum_semtdia = r.hacum_semtnot = r.hacum_semtot = 0.0;
    r.hacum_sem = 0.0;
    r.tot_hacum_semdia = r.tot_hacum_semnot = r.tot_hacum_semtdia = r.tot_hacum_semtnot = r.tot_hacum_semtot = 0.0;
    forgetReportRows(s);
}

} // namespace

void ACUMSEMADI(Session& s, int nzera)
{
    ReportState& r = s.rpt;
    if (nzera == 0) {
        clearWeekly(s);
        return;
    }
    r.hacum_semdia = r.hacum_semnot = r.hacum_semtot = r.hacum_semtdia = r.hacum_semtnot = 0.0;
    const ReportDay& d = reportDay(s);
    // Comes before the day-off return, or a Monday without work would carry last week's sum on.
    if (d.monday()) {
        r.acum_sem = 0.0;
        r.hacum_sem = 0.0;
    }
    if (d.dayOff() || d.trabalho == 0.0)
        return;
    const double w = d.excsemHours;
    const double dl = d.excdiaHours;
    const double n = std::min(d.trabalho, dl);
    r.acum_sem = snapHours(r.acum_sem + n);
    if (r.acum_sem > w) {
        // The normal hours of the week before this day leave `a` of the limit; past it, up to
        // the day's limit, the normal hours are weekly excess.
        const double a = std::max(0.0, snapHours(w - (r.acum_sem - n)));
        // With a weekly limit of 44, a daily limit of 8 and 40 hours so far, a 10-hour day counts
        // 8: `a` is 4 and the cap 4.
        splitDayBySlots(s, d, a, dl - a);
        r.hacum_semdia = s.eng.vthextradia;
        r.hacum_semnot = s.eng.vthextranot;
        // Held at the limit, so that the next worked day gets `a` = 0 and its normal hours are all
        // excess.
        r.acum_sem = w;
    }
    r.hacum_semtdia = d.hextradia + r.hacum_semdia;
    r.hacum_semtnot = d.hextranot + r.hacum_semnot;
    r.hacum_semtot = d.hextradia + d.hextranot + r.hacum_semdia + r.hacum_semnot;
    r.hacum_sem = r.acum_sem;
    r.tot_hacum_semdia += AJUSTA(r.hacum_semdia);
    r.tot_hacum_semnot += AJUSTA(r.hacum_semnot);
    r.tot_hacum_semtdia += AJUSTA(r.hacum_semtdia);
    r.tot_hacum_semtnot += AJUSTA(r.hacum_semtnot);
    r.tot_hacum_semtot += AJUSTA(r.hacum_semtot);
}

// ACUMSEMADI has already added the day part to the total, so only the night part is added here.
void ACUMTOTSEMANAL(Session& s, int nzera)
{
    ACUMSEMADI(s, nzera);
    ReportState& r = s.rpt;
    r.hacum_semdia += r.hacum_semnot;
    r.tot_hacum_semdia += AJUSTA(r.hacum_semnot);
}

void ACUMSEMANAL(Session& s, int nzera)
{
    ReportState& r = s.rpt;
    if (nzera == 0) {
        clearWeekly(s);
        return;
    }
    r.hacum_semdia = r.hacum_semnot = r.hacum_semtot = 0.0;
    const ReportDay& d = reportDay(s);
    if (d.monday()) {
        r.acum_sem = 0.0;
        r.hacum_sem = 0.0;
        r.temfolga = false;
    }
    if (d.dayOff() || d.trabalho == 0.0)
        return;
    const double w = d.excsemHours;
    r.acum_sem = snapHours(r.acum_sem + d.trabalho);
    if (r.acum_sem >= w) {
        // Once the limit was reached on an earlier day, the whole day is excess and needs no
        // splitter; `adnoturno` serves as its night part.
        if (r.temfolga) {
            r.hacum_semdia = d.trabalho - d.adnoturno;
            r.hacum_semnot = d.adnoturno;
        } else {
            r.temfolga = true;
            // Hours still free under the limit on the day that reaches it: limit 44, 40 before and
            // 8 worked leave 4. Reaching exactly 44 also sets the flag.
            const double a = std::max(0.0, snapHours(w - (r.acum_sem - d.trabalho)));
            splitDayBySlots(s, d, a, d.trabalho);
            r.hacum_semdia = s.eng.vthextradia;
            r.hacum_semnot = s.eng.vthextranot;
        }
    }
    r.hacum_semtot = r.hacum_semdia + r.hacum_semnot;
    r.hacum_sem = r.acum_sem;
    r.tot_hacum_semtot += AJUSTA(r.hacum_semtot);
    r.tot_hacum_semnot += AJUSTA(r.hacum_semnot);
    r.tot_hacum_semdia += AJUSTA(r.hacum_semdia);
}
