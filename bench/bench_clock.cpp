// Reading a clock movement file of one million lines for 500 employees (the starting layout)
// into the punch cursor, marking it, and grouping every employee's punches, beside a plain line
// reader that reads the same file's bytes line by line in the same run. Writing the day files
// and the engine are not part of these figures.
#include "../tests/support/ClockLine.h"

#include "clock/ClockReader.h"
#include "clock/PunchGrouping.h"
#include "lib/TimeHelpers.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000000;
constexpr int kEmployees = 500;

// The file, written once: 500 employees interleaved, four punches a day each, entries "0" and
// exits "1", CRLF line ends.
struct MovementFile {
    QTemporaryDir dir;
    QString path;
    MovementFile()
    {
        path = dir.filePath(QStringLiteral("MOV.TXT"));
        const ClockLayout l = seedClockLayout();
        static const char* const times[] = {"08:00", "12:00", "13:00", "17:00"};
        QByteArray out;
        out.reserve(qsizetype(kLines) * 28);
        int n = 0;
        for (int day = 0; n < kLines; ++day) {
            const QDate d = QDate(2009, 1, 1).addDays(day);
            for (int k = 0; k < 4 && n < kLines; ++k)
                for (int e = 1; e <= kEmployees && n < kLines; ++e, ++n)
                    out += ClockLine(l).punch(e, d, times[k], k % 2 ? "1" : "0").bytes() + "\r\n";
        }
        if (!writeClockFile(path, out))
            qFatal("cannot write the movement file");
    }
};

const MovementFile& movementFile()
{
    static const MovementFile f;
    return f;
}

void BM_PlainLineReader(benchmark::State& state)
{
    const QString path = movementFile().path;
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        qint64 lines = 0, bytes = 0;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine();
            bytes += line.size();
            ++lines;
        }
        benchmark::DoNotOptimize(bytes);
        if (lines != kLines)
            state.SkipWithError("line count");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PlainLineReader)->Unit(benchmark::kMillisecond);

void BM_ReadMarkAndPair(benchmark::State& state)
{
    const QString path = movementFile().path;
    QTemporaryDir dir;
    Workspace ws(dir.path());
    for (auto _ : state) {
        const ClockRead r = readClockFile(ws, seedClockLayout(), path);
        ITable& codin = ws.get(QString::fromLatin1(kCodinAlias));
        std::size_t groups = 0;
        for (const auto& [registration, at] : r.byRegistration) {
            (void)at;
            const double reg = registration;
            // Restricted to the employee as a transfer leaves it; the filter is not walked here.
            codin.setFilter([reg](const ITable& t) { return leadingNumber(t.text(QStringLiteral("matricula"))) == reg; });
            groups += groupPunches(r.punchesOf(registration)).groups.size();
        }
        benchmark::DoNotOptimize(groups);
        if (r.punches.size() != std::size_t(kLines) || r.byRegistration.size() != std::size_t(kEmployees))
            state.SkipWithError("not every punch was read");
        ws.close(QString::fromLatin1(kCodinAlias));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadMarkAndPair)->Unit(benchmark::kMillisecond);

// The engine's part of the figure above: the file read into the punch cursor, nothing marked.
void BM_ReadIntoCursor(benchmark::State& state)
{
    const QString path = movementFile().path;
    QTemporaryDir dir;
    Workspace ws(dir.path());
    for (auto _ : state) {
        ITable& codin = ws.createCursor(QString::fromLatin1(kCodinAlias), clockCursorFields(seedClockLayout()));
        codin.appendFromSdf(path);
        if (codin.reccount() != kLines)
            state.SkipWithError("not every line was read");
        ws.close(QString::fromLatin1(kCodinAlias));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadIntoCursor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
