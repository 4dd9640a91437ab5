#pragma once
// The sixty columns of the card report: for each its four title pieces (one per title line,
// all four as long as the column is wide), what it shows on a working day and on a day off,
// the name of the procedure that computes it, and its three totals cells (plain total, weekly
// paid rest share, total with the share). Entries 2 to 20 are the entry and exit times of
// pairs 1 to 9 and the entry of pair 10; entry 60 is never defined.
//
// The table is built afresh for every report, so a title that a report rewrote never reaches
// the next one.

#include "report/ReportCell.h"

#include <QString>

#include <array>
#include <vector>

class ITable;
class Session;
struct ReportDay;

struct ReportColumn {
    std::array<QString, 4> title;
    CellRule work;        // on a row whose `folga` is not "S"; blank unless set
    CellRule off;         // on a row whose `folga` is "S"
    QString procedure;    // empty: none
    CellRule share;
    CellRule plain;
    CellRule withShare;

    int width() const { return static_cast<int>(title[3].size()); }
};

inline constexpr int kReportColumns = 60;
inline constexpr int kLeftBlockLast = 19;    // columns 1 to 19; column 20 never prints
inline constexpr int kRightBlockFirst = 21;

// The labels of the three totals lines (column 21's totals cells).
QString totalsLabelPlain();
QString totalsLabelShare();

// The day label of a row, "07-SEG ", "13-DOM*", "21-FER ": the day of the month, the weekday
// (Sunday by the date, the others by `diasem`, 8 a holiday) and "*" on a day off that is no
// holiday. Counts the day in `diastraba`, and in `diasfolgas` when `diasem` is 1 or 8.
QString QUALDIA(Session& s, const ReportDay& day);
// The same label written into `out`.
inline constexpr int kDayLabelLength = 7;
void dayLabelInto(Session& s, const ReportDay& day, char16_t* out);

// Entries 1 to 60 (index 0 unused), the time columns reading their fields of `dados`.
std::vector<ReportColumn> reportColumnTable(const ITable& dados);
