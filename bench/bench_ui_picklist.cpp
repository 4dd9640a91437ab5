// The company pick list over 100 000 companies: made, shown and painted offscreen, beside the
// same grid over a model that walks every row (what the list did before it read its rows
// from the tag).
#include "app/Session.h"
#include "data/Tables.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/PickList.h"
#include "platform/Clock.h"
#include "SilentUi.h"
#include "registries/ui/CompanyWindows.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {
struct Office {
    Office() : s(folder(), ui, clock)
    {
        const TableDef& def = empresasTable();
        const QString path = folder() + QLatin1Char('/') + def.fileName;
        bool ready = false;
        if (QFile::exists(path)) {
            ITable& t = s.ws.open(def.fileName, def.alias);
            ready = t.reccount() == 100000;
        }
        if (!ready) {
            ITable& t = s.ws.create(def.fileName, def.fields, def.alias, false);
            Workspace mem;
            ITable& c = mem.createCursor(QStringLiteral("m"), def.fields);
            for (int i = 1; i <= 100000; ++i)
                c.append({{QStringLiteral("id_empresa"), i}, {QStringLiteral("empresa"), QStringLiteral("EMPRESA %1 LTDA").arg(i)}});
            t.appendFrom(c);
            for (const TagDef& tag : def.tags)
                t.createTag(tag);
        }
    }
    static QString folder()
    {
        const QString d = (qEnvironmentVariableIsSet("ZP_BENCH_DIR") ? qEnvironmentVariable("ZP_BENCH_DIR")
                                                                    : QDir::tempPath() + QStringLiteral("/zepran-bench"))
            + QStringLiteral("/PICK100K");
        QDir().mkpath(d);
        return d;
    }
    SilentUi ui;
    FixedClock clock{QDate(2024, 1, 1)};
    Session s;
};

Office& office()
{
    static Office o;
    return o;
}

void paint(QWidget& w)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    QPainter p(&img);
    w.render(&p);
}
} // namespace

static void BM_CompanyPickListShown100k(benchmark::State& state)
{
    Office& o = office();
    for (auto _ : state) {
        PickList list(o.s, listaempresasSpec());
        list.show();
        QCoreApplication::processEvents();
        paint(list);
        benchmark::DoNotOptimize(list.grid()->model()->rowCount());
        list.hide();
    }
}
BENCHMARK(BM_CompanyPickListShown100k)->Unit(benchmark::kMillisecond);

// The companies' grid over a model of its own, shown and painted; with `walkFirst` every row
// is asked for before it is shown.
static void showGrid(ITable& t, bool walkFirst)
{
    QWidget w;
    DbTableModel m(t, listaempresasSpec().columns);
    if (walkFirst)
        benchmark::DoNotOptimize(m.recnos().size());
    auto* grid = new DbGrid(&w);
    grid->setTableModel(&m);
    w.resize(600, 420);
    grid->resize(600, 420);
    w.show();
    QCoreApplication::processEvents();
    paint(w);
    benchmark::DoNotOptimize(m.rowCount());
}

// The same grid, writable, fetching its rows as it is shown: in the tag's order (arg 0), or
// under a filter that lets every row through (arg 1).
static void BM_WritableGridShown100k(benchmark::State& state)
{
    Office& o = office();
    ITable& t = o.s.ws.get(QStringLiteral("empresas"));
    t.setOrder(QStringLiteral("icodigo"));
    if (state.range(0) == 1)
        t.setFilter([](const ITable&) { return true; });
    for (auto _ : state)
        showGrid(t, false);
    t.clearFilter();
}
BENCHMARK(BM_WritableGridShown100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reference: the same grid over a model that walks every row (under a filter that lets every
// row through, all of them asked for before the grid is shown).
static void BM_RefWalkedGridShown100k(benchmark::State& state)
{
    Office& o = office();
    ITable& t = o.s.ws.get(QStringLiteral("empresas"));
    t.setOrder(QStringLiteral("icodigo"));
    t.setFilter([](const ITable&) { return true; });
    for (auto _ : state)
        showGrid(t, true);
    t.clearFilter();
}
BENCHMARK(BM_RefWalkedGridShown100k)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
