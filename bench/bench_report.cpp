// The report's day step over the ten-year card of bench_calculo: every column procedure and
// CALCUTOTAL on each of the 3 653 rows, with the month resets and the month's weekly paid rest
// rate as the day loop runs them; the engine has computed the card once, every month has a
// weekly-rest row, the card's city has holidays, and some days are marked late or absent.
// Beside it, as the reference of the same run, a plain read of every row of the day file.
// And RELATORIO of the same card with every column that prints (all but 20, 50 and 53),
// Saturday overtime in its own columns and the monthly weekly-rest mode, with an output step
// that does nothing, beside CALCULO of the same card.
#include "TenYearCard.h"

#include "engine/Calculo.h"
#include "report/ColumnProcedures.h"
#include "report/OvertimeColumns.h"
#include "report/Relatorio.h"
#include "report/WeeklyRestRate.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tenyear;

struct ReportCard : TenYearCard {
    ReportCard()
    {
        ITable& cartao = s.ws.get(QStringLiteral("cartao"));
        cartao.top();
        cartao.set(QStringLiteral("cidade"), 7.0);
        ITable& resere = s.ws.create(resereTable().fileName, resereTable().fields, resereTable().alias);
        ITable& feriado = s.ws.create(feriadoTable().fileName, feriadoTable().fields, feriadoTable().alias);
        for (const TagDef& t : resereTable().tags)
            resere.createTag(t);
        for (const TagDef& t : feriadoTable().tags)
            feriado.createTag(t);
        for (QDate m(first.year(), first.month(), 1); m <= first.addDays(kDays); m = m.addMonths(1)) {
            resere.append({{QStringLiteral("mes"), m.toString(QStringLiteral("MM/yyyy"))},
                           {QStringLiteral("domfermen"), QStringLiteral("25/05")},
                           {QStringLiteral("sabdom"), QStringLiteral("21/09")},
                           {QStringLiteral("domfersem"), QStringLiteral("21/09")},
                           {QStringLiteral("rsr_banca"), QStringLiteral("22/08")}});
            feriado.append({{QStringLiteral("data"), m.addDays(14)},
                            {QStringLiteral("descricao"), QStringLiteral("FERIADO MUNICIPAL")},
                            {QStringLiteral("id_cidade"), 7.0}});
        }
        CALCULO(s);
        ITable& dados = s.ws.get(QStringLiteral("dados"));
        const int late = dados.fieldIndex(QStringLiteral("atestado"));
        const int absent = dados.fieldIndex(QStringLiteral("atestadsr"));
        for (int r = 17; r <= kDays; r += 17) {
            dados.go(r);
            dados.set(r % 2 ? late : absent, true);
        }
        ReportState& rpt = s.rpt;
        rpt.mrsr = QStringLiteral("M");
        rpt.intermin = 1.0;
        rpt.intermax = 2.0;
        rpt.intermin72 = 1.667;
        rpt.intermax72 = 0.167;
        rpt.cdupladiarasemanal = true;
        rpt.cduplasemanal = true;
    }
};

void resetAll(Session& s)
{
    CALCUTOTAL(s, 0);
    for (const NamedColumnProcedure& p : columnProcedures())
        p.run(s, 0);
}

void BM_ReportDayStepTenYearCard(benchmark::State& state)
{
    ReportCard card;
    Session& s = card.s;
    ITable& dados = s.ws.get(QStringLiteral("dados"));
    const int fDia = dados.fieldIndex(QStringLiteral("dia"));
    for (auto _ : state) {
        ZERASEMANA(s);
        resetAll(s);
        bool takeRate = true;
        double sum = 0.0;
        for (dados.top(); !dados.eof(); dados.skip()) {
            const QDate d = dados.value(fDia).toDate();
            if (d.day() == 1) {
                resetAll(s);
                takeRate = true;
            }
            for (const NamedColumnProcedure& p : columnProcedures())
                p.run(s, 1);
            CALCUTOTAL(s, 1);
            if (takeRate) {
                ACHATAXA(s, d.toString(QStringLiteral("MM/yyyy")));
                takeRate = false;
            }
            sum += s.rpt.tot_traba + s.rpt.tot_liquida;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_ReportDayStepTenYearCard)->Unit(benchmark::kMillisecond);

// Reference: every row of the same day file read once, field by field.
void BM_ReadEveryRowTenYearCard(benchmark::State& state)
{
    ReportCard card;
    ITable& dados = card.s.ws.get(QStringLiteral("dados"));
    for (auto _ : state) {
        std::size_t n = 0;
        for (dados.top(); !dados.eof(); dados.skip())
            n += dados.rowValues().size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_ReadEveryRowTenYearCard)->Unit(benchmark::kMillisecond);

void BM_RelatorioTenYearCard(benchmark::State& state)
{
    ReportCard card;
    Session& s = card.s;
    ReportState& rpt = s.rpt;
    rpt.dinicio = card.first;
    rpt.dfinal = card.first.addDays(kDays - 1);
    rpt.ndiames = 1;
    rpt.cartotal = QStringLiteral("N");
    rpt.lsabado = true;
    rpt.saida.fill(1);
    rpt.saida(50) = 0;
    rpt.saida(53) = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        const ReportResult r = RELATORIO(s, rpt.saida, [&](ITable& rel, ITable&, bool) { lines = rel.reccount(); });
        benchmark::DoNotOptimize(r);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_RelatorioTenYearCard)->Unit(benchmark::kMillisecond);

// Reference: the day engine over every row of the same card.
void BM_CalculoTenYearCard(benchmark::State& state)
{
    ReportCard card;
    for (auto _ : state) {
        state.PauseTiming();
        card.markAll();
        state.ResumeTiming();
        const CalculoOutcome out = CALCULO(card.s);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_CalculoTenYearCard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
