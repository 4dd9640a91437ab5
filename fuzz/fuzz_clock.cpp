// Fuzz target for the clock movement reader: the first 20 bytes give a layout (first column and
// width of each of the ten items), the next 30 its entry codes, the rest is the movement file.
// A layout the import refuses is refused here too; any other input must be read into the punch
// cursor (punches and a list of bad lines) or give a TableError, never a crash or a read out of
// bounds.
#include "clock/ClockLayout.h"
#include "clock/ClockReader.h"
#include "table/ITable.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

#include <unistd.h>

namespace {
constexpr std::size_t kLayoutBytes = 2 * kClockItems;
constexpr std::size_t kCodeBytes = 30;

QString scratchPath()
{
    static const QString p = QDir::tempPath() + QStringLiteral("/zp_fuzz_clock_%1.TXT").arg(::getpid());
    return p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kLayoutBytes + kCodeBytes)
        return 0;
    ClockLayout layout;
    layout.relogio = QStringLiteral("FUZZ");
    for (int k = 0; k < kClockItems; ++k) {
        // Values as the layout table's two-digit fields can hold them, negatives included.
        layout.items[static_cast<std::size_t>(k)].start = static_cast<int>(static_cast<std::int8_t>(data[2 * k])) % 100;
        layout.items[static_cast<std::size_t>(k)].width = static_cast<int>(static_cast<std::int8_t>(data[2 * k + 1])) % 100;
    }
    layout.codigoent = QString::fromLatin1(reinterpret_cast<const char*>(data + kLayoutBytes), kCodeBytes);
    // Every code list is taken apart, whatever the layout.
    (void)clockEntryCodes(layout.codigoent);
    if (!clockLayoutProblem(layout).isEmpty())
        return 0;
    const std::size_t head = kLayoutBytes + kCodeBytes;
    const QString path = scratchPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data + head), static_cast<qint64>(size - head));
    }
    static Workspace ws(QDir::tempPath());
    try {
        const ClockRead r = readClockFile(ws, layout, path);
        for (const ClockPunch& p : r.punches)
            if (p.line < 1 || p.line > r.lines || p.time.size() != 5 || !p.date.isValid())
                __builtin_trap();
        (void)clockBadLinesMessage(path, r.badLines);
        ws.close(QString::fromLatin1(kCodinAlias));
    } catch (const TableError&) {
    }
    return 0;
}
