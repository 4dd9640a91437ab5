// The table engine at office scale, each figure beside a reference measured in the same run:
//  - a move after another handle rewrote 2 rows / appended 5 000 rows of a 1M-row indexed
//    table (reference: a raw pread of the header and of those rows);
//  - opening a day file, and making a new one, in a folder of 100 000 day files (reference: a
//    raw open, header pread and close);
//  - the first use of a C 70 tag on 1M rows (reference: a raw read() of the file);
//  - a field write and a new id at 1M rows (reference: a raw pwrite of the same bytes);
//  - a full scan of 1M rows reading every field (references: a small plain C decoder of the
//    same file, and a raw read() of it).
// Files are kept under $ZP_BENCH_DIR (default /tmp/zepran-bench) between runs.
#include "app/Session.h"
#include "data/DayFile.h"
#include "data/OpenTables.h"
#include "data/Tables.h"
#include "platform/Clock.h"
#include "BenchDir.h"
#include "SilentUi.h"
#include "table/DbfTable.h"
#include "table/FolderNames.h"
#include "table/TableCursor.h"
#include "table/Workspace.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kMillion = 1000000;

FieldList bigFields()
{
    return {FieldDef::N(QStringLiteral("id"), 9), FieldDef::C(QStringLiteral("nome"), 70),
            FieldDef::D(QStringLiteral("dia")), FieldDef::N(QStringLiteral("valor"), 10, 2)};
}

QString nameOf(int i)
{
    // spread so that the key order is far from the file order
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    return QStringLiteral("EMPRESA %1 LTDA %2").arg(h % 1000000u, 6, 10, QLatin1Char('0')).arg(i);
}

// BIG1M.DBF: 1M rows with tags ID and NOME (C 70), made once, and made again when a run left it
// with other than 1M rows (the figures are for exactly that many).
QString bigTable()
{
    const QString path = benchDir() + QStringLiteral("/BIG1M.DBF");
    if (QFile::exists(path)) {
        try {
            auto t = DbfTable::open(path, QStringLiteral("b"), OpenMode::ReadOnly);
            if (t->reccount() == kMillion && t->tags().size() == 2)
                return path;
        } catch (...) {
        }
    }
    Workspace ws;
    ITable& t = ws.create(path, bigFields(), QStringLiteral("b"), false);
    Workspace mem;
    ITable& c = mem.createCursor(QStringLiteral("m"), bigFields());
    for (int i = 1; i <= kMillion; ++i)
        c.append({{QStringLiteral("id"), i}, {QStringLiteral("nome"), nameOf(i)},
                  {QStringLiteral("dia"), QDate(2000, 1, 1).addDays(i % 9000)}, {QStringLiteral("valor"), (i % 10000) / 100.0}});
    t.appendFrom(c);
    t.createTag(TagDef::on(QStringLiteral("ID"), QStringLiteral("id")));
    t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
    return path;
}

// A fresh copy of BIG1M (rows and index file, no change journal) for a benchmark that grows its
// table, so that BIG1M itself keeps its 1M rows for the others.
QString bigTableCopy()
{
    const QString from = bigTable();
    const QString to = benchDir() + QStringLiteral("/BIG1MA.DBF");
    for (const QString& ext : {QStringLiteral(".DBF"), QStringLiteral(".CDX"), QStringLiteral(".ZPJ")})
        QFile::remove(benchDir() + QStringLiteral("/BIG1MA") + ext);
    if (!QFile::copy(from, to) || !QFile::copy(benchDir() + QStringLiteral("/BIG1M.CDX"), benchDir() + QStringLiteral("/BIG1MA.CDX")))
        std::abort();
    return to;
}

int rawOpen(const QString& path, int flags)
{
    return ::open(QFile::encodeName(path).constData(), flags);
}

void rawPread(int fd, char* buf, size_t n, off_t at)
{
    if (::pread(fd, buf, n, at) != static_cast<ssize_t>(n))
        std::abort();
}

int headerLength(int fd)
{
    unsigned char h[32];
    rawPread(fd, reinterpret_cast<char*>(h), 32, 0);
    return h[8] | (h[9] << 8);
}

int recordLength(int fd)
{
    unsigned char h[32];
    rawPread(fd, reinterpret_cast<char*>(h), 32, 0);
    return h[10] | (h[11] << 8);
}

quint64 keyBuilds(ITable& t) { return dynamic_cast<TableCursor&>(t).store().keyBuilds(); }
} // namespace

// Arg 0: another handle rewrote 2 rows; arg 1: it appended 5 000 rows. The reader walks in
// name order with the keys built.
static void BM_MoveAfterOtherHandleChanged(benchmark::State& state)
{
    const bool appends = state.range(0) == 1;
    const QString path = appends ? bigTableCopy() : bigTable();
    Workspace reader;
    ITable& r = reader.open(path, QStringLiteral("r"));
    r.setOrder(QStringLiteral("NOME"));
    r.top();
    r.skip();
    Workspace writer;
    ITable& w = writer.open(path, QStringLiteral("w"));
    const int nome = w.fieldIndex(QStringLiteral("nome"));
    int round = 0;
    const quint64 builds = keyBuilds(r);
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        if (appends) {
            for (int i = 0; i < 5000; ++i)
                w.append({{QStringLiteral("id"), 2000000 + round * 5000 + i}, {QStringLiteral("nome"), nameOf(round * 5000 + i)}});
        } else {
            for (const int rec : {1 + (round * 7919) % kMillion, 1 + (round * 104729) % kMillion}) {
                w.go(rec);
                w.setFields({{nome, nameOf(rec + round)}});
            }
        }
        state.ResumeTiming();
        r.skip();
        if (r.eof())
            r.top();
    }
    if (keyBuilds(r) != builds)
        state.SkipWithError("the reader rebuilt its keys");
    state.counters["rebuilds"] = static_cast<double>(keyBuilds(r) - builds);
}
BENCHMARK(BM_MoveAfterOtherHandleChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20);

// Reference: the bytes such a move needs, read raw: the header and two rows.
static void BM_RefPreadHeaderAndTwoRows(benchmark::State& state)
{
    const QString path = bigTable();
    const int fd = rawOpen(path, O_RDONLY);
    const int hl = headerLength(fd);
    const int rl = recordLength(fd);
    std::vector<char> buf(4096);
    int round = 0;
    for (auto _ : state) {
        ++round;
        rawPread(fd, buf.data(), 32, 0);
        rawPread(fd, buf.data(), static_cast<size_t>(rl), hl + off_t((round * 7919) % kMillion) * rl);
        rawPread(fd, buf.data(), static_cast<size_t>(rl), hl + off_t((round * 104729) % kMillion) * rl);
        benchmark::DoNotOptimize(buf.data());
    }
    ::close(fd);
}
BENCHMARK(BM_RefPreadHeaderAndTwoRows)->Unit(benchmark::kMicrosecond);

namespace {
// Copies of the day file `src` in `dir` as the day files of cards `first` to 100 000.
void copyDayFile(const QString& src, const QString& dir, int first)
{
    QFile f(src);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (int i = first; i <= 100000; ++i) {
        QFile d(dir + QLatin1Char('/') + dayFileName(i));
        d.open(QIODevice::WriteOnly);
        d.write(bytes);
    }
}

// A folder of 100 000 day files (each a copy of one small day file), made once.
QString dayFolder()
{
    const QString dir = benchDir() + QStringLiteral("/DAYS100K");
    QDir().mkpath(dir);
    const QString last = dir + QLatin1Char('/') + dayFileName(100000);
    if (QFile::exists(last))
        return dir;
    {
        Workspace ws(dir);
        ITable& t = ws.create(dayFileName(1), dayFileFields(), QStringLiteral("d"), false);
        for (int i = 0; i < 31; ++i)
            t.append({{QStringLiteral("dia"), QDate(2024, 1, 1).addDays(i)}});
        ws.closeAll();
    }
    copyDayFile(dir + QLatin1Char('/') + dayFileName(1), dir, 2);
    return dir;
}
} // namespace

static void BM_OpenDayFileAmong100k(benchmark::State& state)
{
    const QString dir = dayFolder();
    Workspace ws(dir);
    int k = 0;
    for (auto _ : state) {
        const QString name = dayFileName(1 + (k++ * 7919) % 100000);
        if (!ws.fileExists(name))
            state.SkipWithError("missing");
        ITable& t = ws.open(name, QStringLiteral("dados"));
        t.top();
        benchmark::DoNotOptimize(t.recno());
    }
}
BENCHMARK(BM_OpenDayFileAmong100k)->Unit(benchmark::kMicrosecond);

// A new card's day file made (as CR_PONTO does: looked for, created, opened shared), then
// removed again outside the timing (and the folder left to settle, as between two new cards).
static void BM_CreateDayFileAmong100k(benchmark::State& state)
{
    const QString dir = dayFolder();
    Workspace ws(dir);
    const QString name = dayFileName(999999);
    for (auto _ : state) {
        if (ws.fileExists(name))
            state.SkipWithError("exists");
        ws.create(name, dayFileFields(), QStringLiteral("dados"), true, OpenMode::Shared);
        state.PauseTiming();
        ws.close(QStringLiteral("dados"));
        ws.removeTableFile(name);
        // the folder as a running office has it: changed a while ago, its listing known
        usleep(30000);
        ws.fileExists(name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateDayFileAmong100k)->Unit(benchmark::kMicrosecond)->Iterations(50);

static void BM_RefRawOpenDayFile(benchmark::State& state)
{
    const QString dir = dayFolder();
    int k = 0;
    char h[32];
    for (auto _ : state) {
        const int fd = rawOpen(dir + QLatin1Char('/') + dayFileName(1 + (k++ * 7919) % 100000), O_RDWR);
        rawPread(fd, h, 32, 0);
        ::close(fd);
    }
}
BENCHMARK(BM_RefRawOpenDayFile)->Unit(benchmark::kMicrosecond);

static void BM_FirstUseOfC70Tag1M(benchmark::State& state)
{
    const QString path = bigTable();
    for (auto _ : state) {
        state.PauseTiming();
        Workspace ws;
        ITable& t = ws.open(path, QStringLiteral("b"), OpenMode::ReadOnly);
        t.setOrder(QStringLiteral("NOME"));
        state.ResumeTiming();
        t.top();
        benchmark::DoNotOptimize(t.recno());
    }
}
BENCHMARK(BM_FirstUseOfC70Tag1M)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RefRawReadWholeFile(benchmark::State& state)
{
    const QString path = bigTable();
    std::vector<char> buf(1 << 20);
    for (auto _ : state) {
        const int fd = rawOpen(path, O_RDONLY);
        qint64 total = 0;
        ssize_t n;
        while ((n = ::read(fd, buf.data(), buf.size())) > 0)
            total += n;
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RefRawReadWholeFile)->Unit(benchmark::kMillisecond);

// A field write of a row (in a tag's key: the name) and one outside every key (the value),
// with both tags built.
static void BM_FieldWrite1M(benchmark::State& state)
{
    const QString path = bigTable();
    Workspace ws;
    ITable& t = ws.open(path, QStringLiteral("b"));
    t.setOrder(QStringLiteral("NOME"));
    t.top();
    t.setOrder(QStringLiteral("ID"));
    t.top();
    const int field = t.fieldIndex(state.range(0) == 0 ? QStringLiteral("valor") : QStringLiteral("nome"));
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int rec = 1 + (k * 7919) % kMillion;
        state.PauseTiming();
        t.go(rec);
        state.ResumeTiming();
        if (state.range(0) == 0)
            t.set(field, (k % 1000) / 10.0);
        else
            t.set(field, nameOf(rec + k));
    }
}
BENCHMARK(BM_FieldWrite1M)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_RefRawPwriteField(benchmark::State& state)
{
    const QString path = bigTable();
    const int fd = rawOpen(path, O_RDWR);
    const int hl = headerLength(fd);
    const int rl = recordLength(fd);
    char row[256];
    int k = 0;
    for (auto _ : state) {
        ++k;
        const off_t at = hl + off_t((k * 7919) % kMillion) * rl;
        rawPread(fd, row, static_cast<size_t>(rl), at);
        if (::pwrite(fd, row + 80, 10, at + 80) != 10)
            std::abort();
    }
    ::close(fd);
}
BENCHMARK(BM_RefRawPwriteField)->Unit(benchmark::kMicrosecond);

static void BM_NewId1M(benchmark::State& state)
{
    const QString path = bigTableCopy();
    Workspace ws;
    ITable& t = ws.open(path, QStringLiteral("b"));
    t.setOrder(QStringLiteral("ID"));
    t.top();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.appendNextNumber(QStringLiteral("id")));
}
BENCHMARK(BM_NewId1M)->Unit(benchmark::kMicrosecond)->Iterations(200);

static void BM_RefRawAppendRow(benchmark::State& state)
{
    const QString path = benchDir() + QStringLiteral("/RAWAPPEND.BIN");
    const int fd = rawOpen(path, O_RDWR | O_CREAT | O_TRUNC);
    char row[91];
    std::memset(row, ' ', sizeof row);
    off_t at = 0;
    for (auto _ : state) {
        if (::pwrite(fd, row, sizeof row, at) != static_cast<ssize_t>(sizeof row))
            std::abort();
        at += sizeof row;
    }
    ::close(fd);
}
BENCHMARK(BM_RefRawAppendRow)->Unit(benchmark::kMicrosecond);

static void BM_Scan1MEveryField(benchmark::State& state)
{
    const QString path = bigTable();
    Workspace ws;
    ITable& t = ws.open(path, QStringLiteral("b"), OpenMode::ReadOnly);
    t.setOrder(0);
    const int nf = static_cast<int>(t.fields().size());
    for (auto _ : state) {
        qint64 rows = 0;
        for (t.top(); !t.eof(); t.skip()) {
            for (int i = 0; i < nf; ++i)
                benchmark::DoNotOptimize(t.value(i));
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_Scan1MEveryField)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_Scan1MMovesOnly(benchmark::State& state)
{
    const QString path = bigTable();
    Workspace ws;
    ITable& t = ws.open(path, QStringLiteral("b"), OpenMode::ReadOnly);
    t.setOrder(0);
    for (auto _ : state) {
        qint64 rows = 0;
        for (t.top(); !t.eof(); t.skip())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_Scan1MMovesOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reference: a small plain C decoder of the same file: blocks read with read(), each row's
// fields decoded (text copied, numbers parsed, dates split) straight from the block.
static void BM_RefPlainCDecoder(benchmark::State& state)
{
    const QString path = bigTable();
    for (auto _ : state) {
        const int fd = rawOpen(path, O_RDONLY);
        unsigned char h[32];
        rawPread(fd, reinterpret_cast<char*>(h), 32, 0);
        const int hl = h[8] | (h[9] << 8);
        const int rl = h[10] | (h[11] << 8);
        const long count = h[4] | (h[5] << 8) | (h[6] << 16) | (long(h[7]) << 24);
        std::vector<char> head(static_cast<size_t>(hl));
        rawPread(fd, head.data(), static_cast<size_t>(hl), 0);
        struct F { char type; int off; int width; };
        std::vector<F> fields;
        int off = 1;
        for (int p = 32; p + 32 <= hl && head[static_cast<size_t>(p)] != 0x0D; p += 32) {
            const int w = static_cast<unsigned char>(head[static_cast<size_t>(p + 16)]);
            fields.push_back({head[static_cast<size_t>(p + 11)], off, w});
            off += w;
        }
        ::lseek(fd, hl, SEEK_SET);
        const int perBlock = (64 * 1024) / rl;
        std::vector<char> block(static_cast<size_t>(perBlock) * rl);
        long done = 0;
        double sum = 0;
        char text[256];
        while (done < count) {
            const long want = std::min<long>(perBlock, count - done);
            if (::read(fd, block.data(), static_cast<size_t>(want * rl)) != want * rl)
                std::abort();
            for (long i = 0; i < want; ++i) {
                const char* row = block.data() + i * rl;
                for (const F& f : fields) {
                    const char* p = row + f.off;
                    switch (f.type) {
                    case 'C':
                        std::memcpy(text, p, static_cast<size_t>(f.width));
                        text[f.width] = 0;
                        benchmark::DoNotOptimize(text);
                        break;
                    case 'N': {
                        char num[32];
                        std::memcpy(num, p, static_cast<size_t>(f.width));
                        num[f.width] = 0;
                        sum += std::strtod(num, nullptr);
                        break;
                    }
                    case 'D':
                        sum += (p[0] - '0') * 1000 + (p[4] - '0') * 10 + (p[7] - '0');
                        break;
                    default:
                        break;
                    }
                }
            }
            done += want;
        }
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RefPlainCDecoder)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {
// A data folder with 100 000 cards, 100 000 companies and a day file per card, made once (the
// other tables are made by the first start-up).
QString officeFolder()
{
    const QString dir = benchDir() + QStringLiteral("/OFFICE100K");
    QDir().mkpath(dir);
    if (QFile::exists(dir + QLatin1Char('/') + dayFileName(100000)))
        return dir;
    SilentUi ui;
    FixedClock clock(QDate(2024, 1, 1));
    Session s(dir, ui, clock);
    ABREARQUIVOS(s);
    Workspace mem;
    for (const TableDef* def : {&cartaoTable(), &empresasTable()}) {
        ITable& t = s.ws.get(def->alias);
        ITable& c = mem.createCursor(QStringLiteral("m"), def->fields);
        const bool cards = def == &cartaoTable();
        for (int i = 1; i <= 100000; ++i) {
            if (cards)
                c.append({{QStringLiteral("protocolo"), i}, {QStringLiteral("id_empresa"), 1 + i % 100000},
                          {QStringLiteral("empregado"), QStringLiteral("EMPREGADO %1").arg(i)}});
            else
                c.append({{QStringLiteral("id_empresa"), i}, {QStringLiteral("empresa"), QStringLiteral("EMPRESA %1").arg(i)}});
        }
        t.appendFrom(c);
    }
    s.ws.closeAll();
    copyDayFile(dayFolder() + QLatin1Char('/') + dayFileName(1), dir, 1);
    return dir;
}
} // namespace

// From a new session to every table open (the folder's listing is known after the first
// round, as in a run that has looked at the folder before).
static void BM_StartUpToTablesOpen(benchmark::State& state)
{
    const QString dir = officeFolder();
    SilentUi ui;
    FixedClock clock(QDate(2024, 1, 1));
    for (auto _ : state) {
        Session s(dir, ui, clock);
        if (!ABREARQUIVOS(s))
            state.SkipWithError("tables not opened");
        benchmark::DoNotOptimize(s.ws.aliases().size());
    }
    state.counters["listings"] = static_cast<double>(FolderNames::listings());
}
BENCHMARK(BM_StartUpToTablesOpen)->Unit(benchmark::kMillisecond);
// The same once, first in its process (run it alone: the folder is listed for the first time).
BENCHMARK(BM_StartUpToTablesOpen)->Name("BM_StartUpFirstInProcess")->Unit(benchmark::kMillisecond)->Iterations(1);

// Reference: the same table files opened raw (open, header pread, close).
static void BM_RefRawOpenOfficeTables(benchmark::State& state)
{
    const QString dir = officeFolder();
    QStringList files;
    for (const QString& n : QDir(dir).entryList({QStringLiteral("*.DBF"), QStringLiteral("*.CDX")}, QDir::Files))
        if (!(n.size() == 12 && n.startsWith(QLatin1String("CA")) && n.at(2).isDigit()))
            files << dir + QLatin1Char('/') + n;
    char h[32];
    for (auto _ : state) {
        for (const QString& p : files) {
            const int fd = rawOpen(p, O_RDONLY);
            rawPread(fd, h, 32, 0);
            ::close(fd);
        }
    }
    state.counters["files"] = files.size();
}
BENCHMARK(BM_RefRawOpenOfficeTables)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
