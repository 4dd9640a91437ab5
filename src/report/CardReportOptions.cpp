/*
 * Converts between a card's saved options and the live report state, and supplies the values a
 * card starts with. The functions keep nothing between calls: apply() and collect() mirror each
 * other over the report state and the boxes, and checkPeriod() returns a code that periodMessage()
 * turns into text.
 */
#include "report/CardReportOptions.h"

namespace cardreportoptions {

ReportOptions defaults(int colunas, bool onFirstRow, const QDate& firstDay, const QDate& lastDay, const QDate& current)
{
    ReportOptions o;
    if (onFirstRow) {
        o.dinicio = firstDay;
        o.dfinal = lastDay;
    } else {
        o.dinicio = current;
        o.dfinal = current.isValid() ? current.addDays(30) : QDate();
    }
    // Each column takes two `saida` positions and one box: 4 columns set `saida` 1 to 8 and boxes
    // 1 to 4, and the counter becomes 9. Counts above 10 are treated as 10, negative ones as 0.
    const int pairs = std::clamp(colunas, 0, 10);
    for (int k = 1; k <= 2 * pairs; ++k)
        o.saida(k) = 1;
    for (int k = 1; k <= pairs; ++k)
        o.acheck(k) = 1;
    o.nrcolunasaida = 2 * pairs + 1;
    o.ndiames = 1;
    o.restOption = 1;
    o.layout = 1;
    return o;
}

ReportOptions companyDefaults(int colunas, bool onFirstRow, const QDate& firstDay, const QDate& lastDay)
{
    if (onFirstRow)
        return defaults(colunas, true, firstDay, firstDay.isValid() ? firstDay.addDays(30) : QDate(), QDate());
    // Passing true makes defaults() take the two dates as given. A last day of 31 March gives a
    // start of 1 March, 31 days with both ends included.
    return defaults(colunas, true, lastDay.isValid() ? lastDay.addDays(-30) : QDate(), lastDay, QDate());
}

void apply(ReportState& r, Arr1<int, kAcheck>& acheck, const ReportOptions& o)
{
    r.dinicio = o.dinicio;
    r.dfinal = o.dfinal;
    r.nrcolunasaida = o.nrcolunasaida;
    r.ndiames = o.ndiames;
    r.saida = o.saida;
    acheck = o.acheck;
    r.intermax = o.intermax;
    r.intermin = o.intermin;
    r.qualinterv = o.qualinterv;
    r.vqtde10 = o.vqtde10;
    r.hacomodacao = o.hacomodacao;
    // Options without this value leave the one in the report state untouched; collect() likewise
    // saves an empty value as absent.
    if (o.interfixa)
        r.interfixa = *o.interfixa;
    // These flags are derived, so they must be read after `saida` and the boxes have been replaced
    // above.
    r.lsabado = r.saida(57) == 1;
    r.cdupladiarasemanal = acheck(25) == 1;
    r.cduplasemanal = acheck(27) == 1;
}

ReportOptions collect(const ReportState& r, const Arr1<int, kAcheck>& acheck, int restOption, int layout)
{
    ReportOptions o;
    o.dinicio = r.dinicio;
    o.dfinal = r.dfinal;
    o.nrcolunasaida = r.nrcolunasaida;
    o.ndiames = r.ndiames;
    // apply() does not put these two into the report state, so the caller has to supply them.
    o.restOption = restOption;
    o.layout = layout;
    o.saida = r.saida;
    o.acheck = acheck;
    o.intermax = r.intermax;
    o.intermin = r.intermin;
    o.qualinterv = r.qualinterv;
    o.vqtde10 = r.vqtde10;
    o.hacomodacao = r.hacomodacao;
    if (!r.interfixa.isEmpty())
        o.interfixa = r.interfixa;
    return o;
}

PeriodProblem checkPeriod(const QDate& dinicio, const QDate& dfinal, const QDate& firstDay, const QDate& lastDay)
{
    if (!dinicio.isValid() || (firstDay.isValid() && dinicio < firstDay))
        return PeriodProblem::BeforeFirstDay;
    // Without a known last day, an empty end is accepted too. The start is checked first, so it is
    // the problem reported when both dates fail.
    if (lastDay.isValid() && (!dfinal.isValid() || dfinal > lastDay))
        return PeriodProblem::AfterLastDay;
    return PeriodProblem::None;
}

QString periodMessage(PeriodProblem p)
{
    switch (p) {
    case PeriodProblem::BeforeFirstDay: return QStringLiteral("Atenção dia inferior ao dia de início do cartão");
    case PeriodProblem::AfterLastDay: return QStringLiteral("Atenção dia superior ao ultimo dia do cartão");
    case PeriodProblem::None: break;
    }
    return {};
}

}
