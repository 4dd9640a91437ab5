#pragma once
// Reading a clock movement file by a layout into the punch cursor `CODIN`: one row per line,
// cut into the layout's items and the one-column fillers c11, c12, ... in column order; lines
// that are empty or only blanks are left out (their rows marked deleted); `movimento` rewritten
// to its mark ("E", "S", "N") and a 00:00 punch to hour "24". A line whose date is not a date or
// whose hour or minute is not a number in range stays in the cursor but gives no punch, and is
// listed with its number and fault; text after an end-of-file mark (^Z) is listed the same way.
// Nothing here needs a session or a window (the fuzz target links it alone).

#include "clock/ClockLayout.h"
#include "clock/ClockPunch.h"
#include "table/FieldDef.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <unordered_map>
#include <vector>

class Workspace;

inline constexpr const char* kCodinAlias = "CODIN";

struct ClockRead {
    std::vector<ClockPunch> punches;   // the good lines, in file order
    QStringList badLines;              // "Linha 7: data inválida (31/02/09)"
    int lines = 0;                     // lines of the file read into the cursor, blank ones included
    int blankLines = 0;
    // Positions in `punches` of each registration's punches, in file order.
    std::unordered_map<double, std::vector<int>> byRegistration;

    // The punches of one registration (read as its leading number), in file order.
    std::vector<ClockPunch> punchesOf(double registration) const;
};

// The fields of the punch cursor for a layout (see above). The layout must have passed
// clockLayoutProblem.
FieldList clockCursorFields(const ClockLayout& layout);

// Creates `CODIN` in `ws` (replacing one left open) and reads `path` into it. Throws TableError
// naming the file when it cannot be read (missing, unreadable, over 512 MB); the cursor is then
// closed. `progress(done, total)` is called now and then while the rows are marked.
ClockRead readClockFile(Workspace& ws, const ClockLayout& layout, const QString& path,
                        const std::function<void(int, int)>& progress = {});

// The message about the listed lines of `file`, empty when there are none.
QString clockBadLinesMessage(const QString& file, const QStringList& badLines);
