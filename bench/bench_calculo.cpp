// The day engine over a ten-year card: 3 653 day rows, all marked, five pairs a day with night
// work on some days, recomputed and written back to the shared day file.
#include "TenYearCard.h"

#include "engine/Calculo.h"
#include "engine/DayComputation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// Reference: a raw loop of one pwrite per row over the same rows of the same day file (the
// bytes that CALCULO changes: from trabalho on, to the end of the row).
void BM_RefRawPwriteEveryDayRow(benchmark::State& state)
{
    TenYearCard card;
    ITable& dados = card.s.ws.get(QStringLiteral("dados"));
    const QString path = dados.filePath();
    card.s.ws.closeAll();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    unsigned char h[32];
    if (::pread(fd, h, 32, 0) != 32)
        std::abort();
    const int hl = h[8] | (h[9] << 8);
    const int rl = h[10] | (h[11] << 8);
    std::vector<char> row(static_cast<size_t>(rl), ' ');
    const int from = rl / 2;
    for (auto _ : state) {
        for (int r = 0; r < kDays; ++r)
            if (::pwrite(fd, row.data() + from, static_cast<size_t>(rl - from), hl + off_t(r) * rl + from) != rl - from)
                std::abort();
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_RefRawPwriteEveryDayRow)->Unit(benchmark::kMillisecond);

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
