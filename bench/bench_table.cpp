// Table engine speed: a scan of 1 000 000 rows reading every field, 100 000 appends,
// 100 000 seeks by tag, and the rewrite of a ten-year card's rows (3 653) as the day engine
// does it, under row locks and under the whole-file lock. The scan file is left at $ZP_BENCH_DIR/SCAN1M.DBF (default
// /tmp/zepran-bench) so that bench/dbfread_scan.py can read the same file.
#include "BenchDir.h"
#include "table/DbfTable.h"
#include "table/Workspace.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <random>

namespace {
FieldList dayFields()
{
    return {FieldDef::D(QStringLiteral("dia")), FieldDef::C(QStringLiteral("ent1"), 5), FieldDef::C(QStringLiteral("saida1"), 5),
            FieldDef::C(QStringLiteral("ent2"), 5), FieldDef::C(QStringLiteral("saida2"), 5),
            FieldDef::N(QStringLiteral("trabalho"), 5, 2), FieldDef::N(QStringLiteral("hextra"), 5, 2),
            FieldDef::C(QStringLiteral("folga"), 1), FieldDef::L(QStringLiteral("atestado"))};
}

// Row i depends on nothing but i, so a file built in an earlier run holds the same data as one
// built now. Dates repeat every 20 000 rows and the last digit of saida2 every 10; as 20 000 is a
// multiple of 10, rows with the same date also share saida2. Row 20 007, like row 7, gets
// 2000-01-08 and 17:37.
NamedValues dayRow(int i)
{
    return {{QStringLiteral("dia"), QDate(2000, 1, 1).addDays(i % 20000)},
            {QStringLiteral("ent1"), QStringLiteral("08:00")}, {QStringLiteral("saida1"), QStringLiteral("12:00")},
            {QStringLiteral("ent2"), QStringLiteral("13:00")}, {QStringLiteral("saida2"), QStringLiteral("17:3%1").arg(i % 10)},
            {QStringLiteral("trabalho"), 8.5}, {QStringLiteral("hextra"), (i % 100) / 100.0},
            {QStringLiteral("folga"), QStringLiteral("N")}, {QStringLiteral("atestado"), i % 7 == 0}};
}

// Builds a file of n rows in one append (fast), unless it is already there with n rows.
QString ensureFile(const QString& name, int n)
{
    const QString path = benchDir() + QLatin1Char('/') + name;
    if (QFile::exists(path)) {
        // A file that cannot be opened counts as absent: the exception is swallowed and the file
        // is built again below. Only the row count is compared, so after a change to dayFields or
        // dayRow an existing file must be deleted for the change to reach it.
        try {
            auto t = DbfTable::open(path, QStringLiteral("b"), OpenMode::ReadOnly);
            if (t->reccount() == n)
                return path;
        } catch (...) {
        }
    }
    Workspace ws;
    ITable& t = ws.create(path, dayFields(), QStringLiteral("b"), false);
    // The rows gather in a memory cursor and reach the disk file in the single appendFrom. Both
    // workspaces end with this function, before the caller opens the returned path.
    auto mem = std::make_unique<Workspace>();
    ITable& c = mem->createCursor(QStringLiteral("m"), dayFields());
    for (int i = 0; i < n; ++i)
        c.append(dayRow(i));
    t.appendFrom(c);
    return path;
}
} // namespace

static void BM_Scan1M(benchmark::State& state)
{
    const int n = 1000000;
    const QString path = ensureFile(QStringLiteral("SCAN1M.DBF"), n);
    Workspace ws;
    ITable& t = ws.open(path, QStringLiteral("dados"));
    const int nf = static_cast<int>(t.fields().size());
    for (auto _ : state) {
        qint64 rows = 0;
        for (t.top(); !t.eof(); t.skip()) {
            // Reading by position keeps name lookups out of the scan, and DoNotOptimize stops the
            // compiler from dropping reads whose result is unused.
            for (int i = 0; i < nf; ++i)
                benchmark::DoNotOptimize(t.value(i));
            ++rows;
        }
        if (rows != n)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Scan1M)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_Append100k(benchmark::State& state)
{
    const QString path = benchDir() + QStringLiteral("/APPEND.DBF");
    for (auto _ : state) {
        // Creating the table and building its rows happen with the clock stopped, so the appends
        // alone are measured. Each pass needs a table that starts empty, or the count check below
        // fails.
        state.PauseTiming();
        Workspace ws;
        ITable& t = ws.create(path, dayFields(), QStringLiteral("a"), false);
        std::vector<NamedValues> rows;
        rows.reserve(100000);
        for (int i = 0; i < 100000; ++i)
            rows.push_back(dayRow(i));
        state.ResumeTiming();
        for (const NamedValues& r : rows)
            t.append(r);
        state.PauseTiming();
        if (t.reccount() != 100000)
            state.SkipWithError("wrong row count");
        // Closed by hand while the clock is stopped: ws is destroyed at the end of the loop body,
        // after ResumeTiming, and closing there would count as append time.
        ws.closeAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Append100k)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_Seek100k(benchmark::State& state)
{
    const int n = 100000;
    const QString path = ensureFile(QStringLiteral("SEEK100K.DBF"), n);
    Workspace ws;
    ITable& t = ws.open(path, QStringLiteral("s"));
    // The file stays between runs, so it may come with its tag; one is created only when there is
    // none, before the timed loop either way.
    if (t.tags().empty())
        t.createTag({QStringLiteral("diaent"), {KeyPart::dateKey(QStringLiteral("dia")), KeyPart::of(QStringLiteral("saida2"))}});
    t.setOrder(1);
    // The fixed seed gives the same sequence of keys in every run, which keeps results comparable.
    std::mt19937 rng(42);
    std::vector<QString> keys;
    for (int i = 0; i < 100000; ++i) {
        const int k = static_cast<int>(rng() % (n + 1000));
        // The key text follows the tag's parts: the date as yyyyMMdd, then the five characters of
        // saida2. Both come from the same k by the formulas of dayRow, so k = 20 007 gives
        // 2000010817:37. A change to either formula there must be repeated here.
        keys.push_back(QDate(2000, 1, 1).addDays(k % 20000).toString(QStringLiteral("yyyyMMdd"))
                       + QStringLiteral("17:3%1").arg(k % 10));
    }
    for (auto _ : state) {
        int found = 0;
        for (const QString& k : keys)
            found += t.seek(k) ? 1 : 0;
        benchmark::DoNotOptimize(found);
        if (found == 0)
            state.SkipWithError("nothing found");
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Seek100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Three fields of every row written in one write: arg 0 under each row's own lock, arg 1
// under the whole-file lock.
static void BM_RewriteTenYearRows(benchmark::State& state)
{
    // Counted from 2000-01-01, 3 653 days run to 2009-12-31, with three leap days.
    const int n = 3653;
    const QString path = benchDir() + QStringLiteral("/REWRITE.DBF");
    Workspace ws;
    ITable& t = ws.create(path, dayFields(), QStringLiteral("r"), false);
    for (int i = 0; i < n; ++i)
        t.append(dayRow(i));
    const int trabalho = t.fieldIndex(QStringLiteral("trabalho"));
    const int hextra = t.fieldIndex(QStringLiteral("hextra"));
    const int folga = t.fieldIndex(QStringLiteral("folga"));
    const bool wholeFile = state.range(0) == 1;
    // The loop overwrites entries 0 and 1 by position, so trabalho and hextra must stay first;
    // folga keeps the same "S" throughout.
    FieldValues values{{trabalho, 0.0}, {hextra, 0.0}, {folga, QStringLiteral("S")}};
    int k = 0;
    for (auto _ : state) {
        // Locking is part of the measured time: one file lock for the whole pass here, against a
        // lock and unlock around each of the 3 653 rows in the other mode.
        if (wholeFile && !t.lockFile())
            state.SkipWithError("file lock refused");
        for (int r = 1; r <= n; ++r) {
            t.go(r);
            if (!wholeFile)
                t.lockRecord(r);
            // Adding k shifts the numbers on each pass, so a row is not rewritten with the values
            // it already has: row 1 gets 0.01, then 0.02. The remainder keeps trabalho within 0.00
            // to 8.99 and hextra within 0.00 to 2.99, which fits their two decimals.
            values[0].second = (r + k) % 900 / 100.0;
            values[1].second = (r + k) % 300 / 100.0;
            t.setFields(values);
            if (!wholeFile)
                t.unlockRecord(r);
        }
        // Ends the file lock inside the pass, so that the next pass pays for taking it again.
        t.unlockAll();
        ++k;
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RewriteTenYearRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The texts of every row read by position (what the day engine reads before computing).
static void BM_ReadTenYearRowTexts(benchmark::State& state)
{
    const int n = 3653;
    const QString path = ensureFile(QStringLiteral("READ3653.DBF"), n);
    Workspace ws;
    ITable& t = ws.open(path, QStringLiteral("r"));
    // Names are resolved to positions once, outside the timed loop, which leaves only row moves
    // and text reads in it.
    std::vector<int> texts;
    for (const char* name : {"ent1", "saida1", "ent2", "saida2", "folga"})
        texts.push_back(t.fieldIndex(QString::fromLatin1(name)));
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int r = 1; r <= n; ++r) {
            t.go(r);
            for (const int f : texts)
                chars += t.text(f).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadTenYearRowTexts)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
