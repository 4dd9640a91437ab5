/*
 * Splits the overtime of the current report row into columns and adds them to running totals, all
 * kept in the session's ReportState. Weekly figures link the routines: the excess in hacum_semdia
 * and hacum_semnot has to be in place before CALCUEXCDUPLA and CALCEXC10 handle the day, and
 * ZERASEMANA wipes it afterwards. DESCFALTAS reads totals that other procedures build, so it comes
 * after them.
 */
#include "report/OvertimeColumns.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "report/ReportHours.h"
#include "report/ReportRows.h"

#include <algorithm>

void CALCUTOTAL(Session& s, int n)
{
    ReportState& r = s.rpt;
    if (n == 0) {
        r.tot_traba = r.tot_hexdia = r.tot_hexnot = r.tot_hextra = r.tot_adnotu = r.tot_rsrdia = 0.0;
        r.tot_hornotnor = 0.0;
        forgetReportRows(s);
        return;
    }
    // Worked, rest and night hours count on every day; the overtime below counts on working days
    // only, and not on a Saturday while lsabado is set.
    const ReportDay& d = reportDay(s);
    r.tot_traba += AJUSTA(d.trabalho);
    r.tot_rsrdia += AJUSTA(d.rsrdia);
    r.tot_adnotu += AJUSTA(d.adnoturno);
    if (!d.workingDay()) {
        r.hornotnor = 0.0;
        return;
    }
    if (!(d.saturday() && r.lsabado)) {
        r.tot_hexdia += AJUSTA(d.hextradia);
        r.tot_hexnot += AJUSTA(d.hextranot);
        r.tot_hextra += AJUSTA(d.hextra);
    }
    // Night hours that are not overtime: 3 night hours, 1 of them overtime, leave 2.
    r.hornotnor = AJUSTA(d.adnoturno - d.hextranot);
    r.tot_hornotnor += r.hornotnor;
}

double TESTASABADO(Session& s, double v)
{
    // The flag is tested first, so the row is read only when it is set.
    return s.rpt.lsabado && reportDay(s).saturday() ? 0.0 : v;
}

void DESCFALTAS(Session& s, int n)
{
    ReportState& r = s.rpt;
    if (n == 0) {
        r.tot_liquida = 0.0;
        return;
    }
    const double overtime = r.descFaltasSemanal ? r.tot_hacum_semtot : r.tot_hextra;
    // Lateness and absence totals are negative, so adding them deducts: 10 + (-2) + (-1) = 7. The
    // result is assigned, not accumulated, so a repeated call changes nothing.
    r.tot_liquida = overtime + r.tot_hatrasos + r.tot_hfaltas;
}

void ZERASEMANA(Session& s)
{
    // With the excess at 0 the split procedures skip their weekly step. DESCFALTAS may use
    // tot_hacum_semtot, so it has to run before this when it works by the week.
    ReportState& r = s.rpt;
    r.acum_sem = 0.0;
    r.acumulaex = 0.0;
    r.hacum_semdia = r.hacum_semnot = r.hacum_semtdia = r.hacum_semtnot = 0.0;
    r.tot_hacum_semdia = r.tot_hacum_semnot = r.tot_hacum_semtdia = r.tot_hacum_semtnot = r.tot_hacum_semtot = 0.0;
    // A report, or a month after skipped ones, that starts in mid-week does not inherit the
    // last week's crossing of the limit.
    r.temfolga = false;
}

namespace {

// The weekly excess fills the first `q` hours, day part before night part; the rest goes to
// the following hours.
void fillWithWeeklyExcess(ReportState& r, double q)
{
    double& pd = r.hor_duaspridia;
    double& pn = r.hor_duasprinot;
    double& sd = r.hor_duassegdia;
    double& sn = r.hor_duassegnot;
    const double wd = r.hacum_semdia;
    const double wn = r.hacum_semnot;
    // The night part placed in the room left by the first day hours.
    auto nightIntoRoom = [&] {
        // With q = 2, pd = 0.5, pn = 0.5 and wn = 2 the room is 1.5: pn becomes 1.5 and the
        // remaining 1 goes to sn.
        const double room = q - pd;
        if (pn + wn > room) {
            sn += pn + wn - room;
            pn = room;
        } else {
            pn += wn;
        }
    };
    // The day's own overtime already fills q, so all of the excess goes to the following hours.
    if (pd + pn >= q) {
        sd += wd;
        sn += wn;
    } else if (wn == 0.0) {
        if (pd + wd > q) {
            sd += pd + wd - q;
            pd = q;
        } else {
            pd += wd;
        }
    } else if (wd == 0.0) {
        nightIntoRoom();
    } else {
        // The day part is placed first, because the night test further down works with the new pd.
        if (pd + wd >= q) {
            sd += pd + wd - q;
            pd = q;
        } else {
            pd += wd;
        }
        if (pd + pn >= q)
            sn += wn;
        else
            nightIntoRoom();
    }
}

// Places `v` against the weekly limit `l` with `a` counted so far: the part that still fits
// goes to `upTo`, the rest to `after`; `a` grows by `v`.
void placeAgainstLimit(double v, double l, double& a, double& upTo, double& after)
{
    // With l = 10, a = 9 and v = 3, one hour fits, two go after the limit and a becomes 12. When a
    // equals l nothing fits and all of v goes after.
    if (a <= l) {
        const double fits = a + v <= l ? v : l - a;
        upTo += fits;
        after += v - fits;
    } else {
        after += v;
    }
    a = snapHours(a + v);
}

} // namespace

void CALCUEXCDUPLA(Session& s, int n)
{
    ReportState& r = s.rpt;
    r.hor_duaspridia = r.hor_duasprinot = r.hor_duassegdia = r.hor_duassegnot = 0.0;
    if (n == 0) {
        r.tot_duaspridia = r.tot_duasprinot = r.tot_duassegdia = r.tot_duassegnot = 0.0;
        forgetReportRows(s);
        return;
    }
    const ReportDay& d = reportDay(s);
    if (d.dayOff() || d.trabalho == 0.0)
        return;
    const double q = r.qualinterv;
    if (d.hextra > q) {
        // With one kind of overtime the clock order does not matter: 3 day hours and q = 2 give 2
        // and 1.
        if (d.hextranot == 0.0) {
            r.hor_duaspridia = q;
            r.hor_duassegdia = d.hextradia - q;
        } else if (d.hextradia == 0.0) {
            r.hor_duasprinot = q;
            r.hor_duassegnot = d.hextranot - q;
        } else {
            // With both kinds, the split over the clock tells which hours lie beyond q, and the
            // first hours are what remains. If 2.5 day and 1.5 night hours have 0.5 and 1.5 beyond
            // q = 2, the first hours are 2 and 0. splitDayBySlots leaves its result in s.eng, so
            // it has to run before those fields are read.
            r.hor_duaspridia = AJUSTA(d.hextradia);
            r.hor_duasprinot = AJUSTA(d.hextranot);
            // The overtime beyond the first q hours, in the order of the clock.
            splitDayBySlots(s, d, d.excdiaHours + q, d.trabalho);
            r.hor_duassegdia = AJUSTA(s.eng.vthextradia);
            r.hor_duassegnot = AJUSTA(s.eng.vthextranot);
            r.hor_duaspridia = std::max(0.0, r.hor_duaspridia - s.eng.vthextradia);
            r.hor_duasprinot = std::max(0.0, r.hor_duasprinot - s.eng.vthextranot);
        }
    } else {
        r.hor_duaspridia = d.hextradia;
        r.hor_duasprinot = d.hextranot;
    }
    // Has to come before the merge and the totals below, so that both include the weekly excess.
    if (r.cdupladiarasemanal && r.hacum_semdia + r.hacum_semnot > 0.0)
        fillWithWeeklyExcess(r, q);
    // The night values stay as they are, so under this option the day columns hold day and night
    // together.
    if (r.excDuplaSemDivisao) {
        r.hor_duaspridia += r.hor_duasprinot;
        r.hor_duassegdia += r.hor_duassegnot;
    }
    r.tot_duaspridia += AJUSTA(r.hor_duaspridia);
    r.tot_duasprinot += AJUSTA(r.hor_duasprinot);
    r.tot_duassegdia += AJUSTA(r.hor_duassegdia);
    r.tot_duassegnot += AJUSTA(r.hor_duassegnot);
}

void CALCEXC10(Session& s, int n)
{
    ReportState& r = s.rpt;
    if (n == 0) {
        r.hexdia10 = r.hexnot10 = r.hex10dia = r.hex10not = 0.0;
        r.tot_exd10 = r.tot_exn10 = r.tot_ex10d = r.tot_ex10n = 0.0;
        forgetReportRows(s);
        return;
    }
    const ReportDay& d = reportDay(s);
    // Stands before the day-off return, so that a Monday off still opens a new week.
    if (d.monday()) {
        r.hexdia10 = r.hexnot10 = r.hex10dia = r.hex10not = 0.0;
        r.acumulaex = 0.0;
    }
    if (d.dayOff())
        return;
    const double l = r.vqtde10;
    r.hexdia10 = r.hex10dia = r.hexnot10 = r.hex10not = 0.0;
    // Day hours take the room under the limit before night hours. With l = 10 and 8 counted, 1.5
    // day hours fit; of 1 night hour, 0.5 fits and 0.5 goes after, leaving acumulaex at 10.5.
    placeAgainstLimit(d.hextradia, l, r.acumulaex, r.hexdia10, r.hex10dia);
    placeAgainstLimit(d.hextranot, l, r.acumulaex, r.hexnot10, r.hex10not);
    // The weekly excess takes only the room the day's own overtime left, and counts towards the
    // limit too.
    if (r.cduplasemanal && r.hacum_semdia + r.hacum_semnot > 0.0) {
        placeAgainstLimit(r.hacum_semdia, l, r.acumulaex, r.hexdia10, r.hex10dia);
        placeAgainstLimit(r.hacum_semnot, l, r.acumulaex, r.hexnot10, r.hex10not);
    }
    r.tot_exd10 += AJUSTA(r.hexdia10);
    r.tot_exn10 += AJUSTA(r.hexnot10);
    r.tot_ex10d += AJUSTA(r.hex10dia);
    r.tot_ex10n += AJUSTA(r.hex10not);
}

void CALCUACOMODA(Session& s, int n)
{
    ReportState& r = s.rpt;
    r.hvlracomodacao = 0.0;
    r.hextraacomodacao = 0.0;
    if (n == 0) {
        r.tot_acomodacao = 0.0;
        r.tot_hextraacomodacao = 0.0;
        forgetReportRows(s);
        return;
    }
    const ReportDay& d = reportDay(s);
    // Other days keep the zeros set on entry and add nothing to the totals.
    if (!d.workingDay())
        return;
    if (d.hextra > 0.0) {
        const double a = r.hacomodacao;
        if (r.tipoacomodacao == 1) {
            // Conditional: all of it when it fits, nothing otherwise.
            r.hvlracomodacao = d.hextra <= a ? d.hextra : 0.0;
        } else {
            r.hvlracomodacao = std::min(d.hextra, a);
        }
        // Both parts add up to the day's overtime. With an allowance of 2 and 3 hours of overtime,
        // type 1 gives 0 absorbed and 3 left, any other type 2 and 1.
        r.hextraacomodacao = d.hextra - r.hvlracomodacao;
    }
    r.tot_acomodacao += AJUSTA(r.hvlracomodacao);
    r.tot_hextraacomodacao += AJUSTA(r.hextraacomodacao);
}
