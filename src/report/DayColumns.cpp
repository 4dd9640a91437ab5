#include "report/DayColumns.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "report/ReportHours.h"
#include "report/ReportRows.h"

namespace {

// The hours missing against the daily limit on a marked day, or 0.
double shortfall(const ReportDay& d, bool marked)
{
    const double limit = d.excdiaHours;
    return marked && d.trabalho < limit ? snapHours(d.trabalho - limit) : 0.0;
}

} // namespace

void DOMINGOS(Session& s, int nzera)
{
    ReportState& r = s.rpt;
    // Cleared on every call, so that a day off without work never shows the last one's hours.
    r.hor_ferdia = 0.0;
    r.hor_fernot = 0.0;
    if (nzera == 0) {
        r.tot_hor_ferdia = 0.0;
        r.tot_hor_fernot = 0.0;
        forgetReportRows(s);
        return;
    }
    const ReportDay& d = reportDay(s);
    if (d.trabalho == 0.0 || !d.dayOff())
        return;
    r.hor_ferdia = d.trabalho - d.adnoturno;
    r.hor_fernot = d.adnoturno;
    r.tot_hor_ferdia += AJUSTA(r.hor_ferdia);
    r.tot_hor_fernot += AJUSTA(r.hor_fernot);
}

void SABADOS(Session& s, int nzera)
{
    ReportState& r = s.rpt;
    r.hor_sabdia = r.hor_sabnot = r.hor_sabtot = 0.0;
    if (nzera == 0) {
        r.tot_hor_sabdia = r.tot_hor_sabnot = r.tot_hor_sabtot = 0.0;
        forgetReportRows(s);
        return;
    }
    const ReportDay& d = reportDay(s);
    if (!d.saturday() || !d.workingDay() || d.trabalho == 0.0)
        return;
    r.hor_sabdia = d.hextradia;
    r.hor_sabnot = d.hextranot;
    r.hor_sabtot = d.hextra;
    r.tot_hor_sabdia += AJUSTA(r.hor_sabdia);
    r.tot_hor_sabnot += AJUSTA(r.hor_sabnot);
    r.tot_hor_sabtot += AJUSTA(r.hor_sabtot);
}

namespace {

// The shortfall column of the days carrying `mark`: its day value and plain total.
void shortfallColumn(Session& s, int nzera, bool ReportDay::*mark, double ReportState::*day,
                     double ReportState::*total)
{
    ReportState& r = s.rpt;
    r.*day = 0.0;
    if (nzera == 0) {
        r.*total = 0.0;
        forgetReportRows(s);
        return;
    }
    const ReportDay& d = reportDay(s);
    r.*day = shortfall(d, d.*mark);
    r.*total = snapHours(r.*total + r.*day);
}

} // namespace

void ATRASOS(Session& s, int nzera)
{
    shortfallColumn(s, nzera, &ReportDay::atestado, &ReportState::hatrasos, &ReportState::tot_hatrasos);
}

void FALTAS(Session& s, int nzera)
{
    shortfallColumn(s, nzera, &ReportDay::atestadsr, &ReportState::hfaltas, &ReportState::tot_hfaltas);
}
