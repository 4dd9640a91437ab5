#pragma once
// The day loop of the card report: from a little before the period to its end, the column
// procedures on every day, one line per printed day with week separators, and per report month
// the totals in hours and minutes and in decimal hours, then the footers; in totals-only mode
// only the totals, twelve months to a page group. And the blank card, the same frame with the
// day labels and no values.

#include <QDate>
#include <QString>

class ITable;
class ReportLines;
class Session;
class WaitBar;
struct ReportLayout;

// The key "MM/YYYY" of the report month that begins on `d`: its own month when months begin
// on the 1st, else the month 30 days later. Empty for an empty date.
QString reportMonthKey(const QDate& d, int ndiames);

struct MonthSearch {
    bool found = false;        // a worked day remains up to `dfinal`
    bool otherMonth = false;   // the report goes on in a later month than the row it started from
};

// From the current row of `dados`, the first row whose `trabalho` is not 0, up to `dfinal`.
// Found: `dados` stands on the first row of that day's report month, or on the starting row
// when the day lies in the starting month; months without work are skipped whole, and when
// the skipped rows hold a Monday the week's sums start again (ZERASEMANA).
MonthSearch MESTOTAL(Session& s, ITable& dados);

// Writes the card into `out`; false when the period holds no worked day (nothing written).
bool CARTAOIMP(Session& s, ReportLayout& layout, ReportLines& out, WaitBar& bar);

// Writes the blank card into `out`; false when no row lies in the period.
bool CARTAOEMBRANCO(Session& s, ReportLayout& layout, ReportLines& out, WaitBar& bar);
