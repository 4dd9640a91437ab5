// Building the day file of a ten-year card (3 653 days, holidays marked) and marking the
// holidays of an existing one; opening a card's day file and making a new one (CR_PONTO) in a
// folder of 100 000 day files, beside a raw open of the same files.

#include "app/Session.h"
#include "cards/CardDefaults.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "lib/Holidays.h"
#include "platform/Clock.h"
#include "platform/UiPort.h"
#include "table/ITable.h"
#include "table/TagDef.h"
#include "table/Workspace.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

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

// A folder of 100 000 day files as an office keeps them, made once (under $ZP_BENCH_DIR, else
// the temporary folder): copies of one small day file, every tenth spelt in lower case and
// every hundredth with an index file beside it.
QString officeDayFolder()
{
    const QString base = qEnvironmentVariableIsSet("ZP_BENCH_DIR") ? qEnvironmentVariable("ZP_BENCH_DIR")
                                                                    : QDir::tempPath() + QStringLiteral("/zepran-bench");
    const QString dir = base + QStringLiteral("/OFFICEDAYS100K");
    const auto spelt = [](int protocolo) {
        const QString n = dayFileName(protocolo);
        return protocolo % 10 == 0 ? n.toLower() : n;
    };
    if (QFile::exists(dir + QLatin1Char('/') + spelt(100000)))
        return dir;
    QDir().mkpath(dir);
    QByteArray bytes;
    QByteArray index;
    {
        Workspace ws(dir);
        ITable& t = ws.create(dayFileName(1), dayFileFields(), QStringLiteral("d"), false);
        for (int i = 0; i < 31; ++i)
            t.append({{QStringLiteral("dia"), QDate(2024, 1, 1).addDays(i)}});
        t.createTag(TagDef::on(QStringLiteral("DIA"), QStringLiteral("dia")));
        ws.closeAll();
        QFile f(dir + QLatin1Char('/') + dayFileName(1));
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
        QFile x(dir + QStringLiteral("/CA000001.CDX"));
        x.open(QIODevice::ReadOnly);
        index = x.readAll();
    }
    QFile::remove(dir + QStringLiteral("/CA000001.CDX"));
    for (int i = 100000; i >= 1; --i) {
        QFile f(dir + QLatin1Char('/') + spelt(i));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        if (i % 100 == 0) {
            QFile x(dir + QLatin1Char('/') + spelt(i).chopped(3) + (i % 1000 == 0 ? QStringLiteral("cdx") : QStringLiteral("CDX")));
            x.open(QIODevice::WriteOnly);
            x.write(index);
        }
    }
    return dir;
}

struct OfficeFolder {
    OfficeFolder() : s(officeDayFolder(), ui, clock) {}
    QuietUi ui;
    FixedClock clock{QDate(2024, 3, 1)};
    Session s;
};

int protocolOfStep(int k) { return 1 + (k * 7919) % 100000; }

// The card window's open of a card's day file: looked for, opened shared as `dados`, standing
// on its first day.
void BM_OpenDayFileAmong100k(benchmark::State& state)
{
    OfficeFolder f;
    int k = 0;
    for (auto _ : state) {
        ITable* t = openDayFile(f.s, protocolOfStep(k++), OpenMode::Shared);
        if (!t) {
            state.SkipWithError("openDayFile failed");
            break;
        }
        t->top();
        benchmark::DoNotOptimize(t->recno());
    }
}
BENCHMARK(BM_OpenDayFileAmong100k)->Unit(benchmark::kMicrosecond);

// A new card's day file made by CR_PONTO (looked for, created, opened shared), then removed
// again outside the timing, the folder left to settle as between two new cards.
void BM_CrPontoAmong100k(benchmark::State& state)
{
    OfficeFolder f;
    const QString name = dayFileName(999999);
    for (auto _ : state) {
        if (!CR_PONTO(f.s, name)) {
            state.SkipWithError("CR_PONTO failed");
            break;
        }
        state.PauseTiming();
        f.s.ws.close(QStringLiteral("dados"));
        f.s.ws.removeTableFile(name);
        usleep(30000);
        f.s.ws.fileExists(name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrPontoAmong100k)->Unit(benchmark::kMicrosecond)->Iterations(50);

// Reference: a raw open, header read and close of the same files.
void BM_RefRawOpenDayFileAmong100k(benchmark::State& state)
{
    const QString dir = officeDayFolder();
    int k = 0;
    char h[32];
    for (auto _ : state) {
        const int p = protocolOfStep(k++);
        const QString n = p % 10 == 0 ? dayFileName(p).toLower() : dayFileName(p);
        const int fd = ::open(QFile::encodeName(dir + QLatin1Char('/') + n).constData(), O_RDWR);
        if (fd < 0 || ::pread(fd, h, 32, 0) != 32) {
            state.SkipWithError("raw open failed");
            break;
        }
        ::close(fd);
    }
}
BENCHMARK(BM_RefRawOpenDayFileAmong100k)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
