// Building the day file of a ten-year card (3 653 days, holidays marked) and marking the
// holidays of an existing one.

#include "app/Session.h"
#include "cards/CardDefaults.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "lib/Holidays.h"
#include "platform/Clock.h"
#include "platform/UiPort.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class QuietUi : public UiPort {
public:
    MsgResult message(const QString& text, const QString&, MsgIcon, MsgButtons, MsgResult def) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return def;
    }
    void bell(int) override {}
    void waitOpen(const QString&) override {}
    void waitText(const QString&) override {}
    void waitClose() override {}
};

const QDate kFirst(2000, 1, 1);
const QDate kLast(2009, 12, 31);   // 3 653 days

struct TenYearCard {
    TenYearCard() : s(dir.path(), ui, clock)
    {
        ITable& cartao = s.ws.create(cartaoTable().fileName, cartaoTable().fields, cartaoTable().alias);
        cartao.append(withOverrides(newCardValues(kFirst),
                                    {{QStringLiteral("protocolo"), 42.0}, {QStringLiteral("cidade"), 5.0},
                                     {QStringLiteral("dtinicio"), kFirst}, {QStringLiteral("dtfinal"), kLast}}));
        ITable& feriado = s.ws.create(feriadoTable().fileName, feriadoTable().fields, feriadoTable().alias);
        // Three dated holidays a year for the card's city, three national, three elsewhere.
        for (int y = 2000; y <= 2009; ++y)
            for (int city : {5, 0, 9})
                for (int m : {2, 6, 8})
                    feriado.append({{QStringLiteral("data"), QDate(y, m, 10 + city)},
                                    {QStringLiteral("descricao"), QStringLiteral("FERIADO")},
                                    {QStringLiteral("id_cidade"), double(city)}});
    }

    QTemporaryDir dir;
    QuietUi ui;
    FixedClock clock{QDate(2010, 1, 4)};
    Session s;
};

void BM_BuildTenYearCard(benchmark::State& state)
{
    TenYearCard f;
    const QString path = f.dir.filePath(dayFileName(42));
    for (auto _ : state) {
        if (!CRIAPONTO(f.s))
            state.SkipWithError("CRIAPONTO failed");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 3653);
}
BENCHMARK(BM_BuildTenYearCard)->Unit(benchmark::kMillisecond);

void BM_MarkHolidaysTenYearCard(benchmark::State& state)
{
    TenYearCard f;
    if (!CRIAPONTO(f.s)) {
        state.SkipWithError("CRIAPONTO failed");
        return;
    }
    f.s.ws.open(dayFileName(42), QStringLiteral("dados"));
    for (auto _ : state)
        PEGAFERIADO(f.s);
    state.SetItemsProcessed(state.iterations() * 3653);
}
BENCHMARK(BM_MarkHolidaysTenYearCard)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
