// The day engine over a ten-year card: 3 653 day rows, all marked, five pairs a day with night
// work on some days, recomputed and written back to the shared day file.
#include "app/Session.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "engine/Calculo.h"
#include "engine/DayComputation.h"
#include "platform/Clock.h"
#include "platform/UiPort.h"
#include "table/ITable.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

class SilentUi : public UiPort {
public:
    MsgResult message(const QString&, const QString&, MsgIcon, MsgButtons, MsgResult d) override { return d; }
    void bell(int) override {}
    void waitOpen(const QString&) override {}
    void waitText(const QString&) override {}
    void waitClose() override {}
};

const char* const kDayPairs[10] = {"07:00", "09:00", "09:15", "12:00", "13:00",
                                   "15:00", "15:15", "17:00", "17:30", "19:00"};
const char* const kNightPairs[10] = {"18:00", "20:00", "20:15", "22:30", "23:00",
                                     "01:00", "01:30", "03:30", "04:00", "06:00"};
constexpr int kDays = 3653;

struct TenYearCard {
    TenYearCard() : clock(QDate(2019, 1, 1)), s(dir.path(), ui, clock)
    {
        ITable& cartao = s.ws.create(cartaoTable().fileName, cartaoTable().fields, cartaoTable().alias);
        cartao.append({{QStringLiteral("protocolo"), 1.0},
                       {QStringLiteral("dtinicio"), first},
                       {QStringLiteral("dtfinal"), first.addDays(kDays - 1)},
                       {QStringLiteral("ininoturno"), QStringLiteral("22:00")},
                       {QStringLiteral("fimnoturno"), QStringLiteral("05:00")},
                       {QStringLiteral("reducao"), QStringLiteral("S")},
                       {QStringLiteral("prorroga"), QStringLiteral("P")}});
        ITable& dados = s.ws.create(dayFileName(1), dayFileFields(), QStringLiteral("dados"));
        for (int d = 0; d < kDays; ++d) {
            const bool night = d % 5 == 3;
            const char* const* pairs = night ? kNightPairs : kDayPairs;
            NamedValues v{{QStringLiteral("dia"), first.addDays(d)}};
            for (int k = 1; k <= 10; ++k) {
                v.emplace_back(QStringLiteral("ent%1").arg(k), k <= 5 ? QString::fromLatin1(pairs[2 * (k - 1)]) : QStringLiteral("00:00"));
                if (k < 10)
                    v.emplace_back(QStringLiteral("saida%1").arg(k), k <= 5 ? QString::fromLatin1(pairs[2 * k - 1]) : QStringLiteral("00:00"));
            }
            v.emplace_back(QStringLiteral("saida10"), d % 10 == 3 ? QStringLiteral("P") : QStringLiteral("N"));
            v.emplace_back(QStringLiteral("excdia"), first.addDays(d).dayOfWeek() == 6 ? QStringLiteral("04:00") : QStringLiteral("08:00"));
            v.emplace_back(QStringLiteral("excsem"), QStringLiteral("44:00"));
            v.emplace_back(QStringLiteral("decimal"), QStringLiteral("H"));
            v.emplace_back(QStringLiteral("folga"), first.addDays(d).dayOfWeek() == 7 ? QStringLiteral("S") : QStringLiteral("N"));
            v.emplace_back(QStringLiteral("diasem"), double(first.addDays(d).dayOfWeek() % 7 + 1));
            v.emplace_back(QStringLiteral("calcular"), QStringLiteral("S"));
            dados.append(v);
        }
        calcular = dados.fieldIndex(QStringLiteral("calcular"));
    }

    void markAll()
    {
        ITable& dados = s.ws.get(QStringLiteral("dados"));
        for (int r = 1; r <= kDays; ++r) {
            dados.go(r);
            dados.set(calcular, QStringLiteral("S"));
        }
    }

    QTemporaryDir dir;
    SilentUi ui;
    FixedClock clock;
    Session s;
    QDate first = QDate(2009, 1, 1);
    int calcular = -1;
};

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
