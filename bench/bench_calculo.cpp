// The day engine over a ten-year card: 3 653 day rows, all marked, five pairs a day with night
// work on some days, recomputed and written back to the shared day file.
#include "TenYearCard.h"

#include "engine/Calculo.h"
#include "engine/DayComputation.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tenyear;

void BM_CalculoTenYearCard(benchmark::State& state)
{
    TenYearCard card;
    for (auto _ : state) {
        state.PauseTiming();
        card.markAll();
        state.ResumeTiming();
        const CalculoOutcome out = CALCULO(card.s);
        if (out.computed != kDays)
            state.SkipWithError("not every day was computed");
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_CalculoTenYearCard)->Unit(benchmark::kMillisecond);

void BM_ComputeDayOnly(benchmark::State& state)
{
    const CardNight card = CardNight::fromCard(QStringLiteral("22:00"), QStringLiteral("05:00"), QStringLiteral("S"),
                                               QStringLiteral("P"));
    std::vector<DayInput> days(kDays);
    for (int d = 0; d < kDays; ++d) {
        const char* const* pairs = d % 5 == 3 ? kNightPairs : kDayPairs;
        for (int k = 0; k < 5; ++k) {
            days[d].ent[k] = QString::fromLatin1(pairs[2 * k]);
            days[d].saida[k] = QString::fromLatin1(pairs[2 * k + 1]);
        }
        days[d].saida10 = d % 10 == 3 ? QStringLiteral("P") : QStringLiteral("N");
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (const DayInput& d : days)
            sum += computeDay(card, d).trabalho;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_ComputeDayOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
