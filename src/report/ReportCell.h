#pragma once
// What one cell of a card report line shows, as plain data: the kind of value and where it is
// read (a pair of the day row, a field, a day value, a value or total of the report state),
// evaluated by cellValue without a call through a function object or a text made per cell.

#include "report/OvertimeColumns.h"
#include "report/ReportRows.h"
#include "report/ReportState.h"

#include <QString>
#include <QStringView>

class ITable;
class Session;

struct CellRule {
    enum class Kind {
        Blank,
        DayLabel,        // QUALDIA of the row
        EntryTime,       // the row's entry time of pair `index` + 1 (pairs 1 to 9)
        ExitTime,        // the same, exit
        FieldText,       // field `index` of `dados` as stored (-1: blank)
        Prorogation,     // "P " when the row's `saida10` begins with "P", else " "
        Hours,           // `state`
        DayHours,        // the row's `day`
        SaturdayHours,   // the row's `day`, 0 on a Saturday when `lsabado` is set (TESTASABADO)
        Share,           // `state` times the weekly paid rest rate
        WithShare,       // `state` plus that share
        TotalsLabel,     // the labels of the three totals lines
        ShareLabel,
        RestDaysLabel,   // IMPDIAUTIL
    };
    Kind kind = Kind::Blank;
    int index = -1;
    double ReportState::*state = nullptr;
    double ReportDay::*day = nullptr;
    bool discounted = false;   // DESCFALTAS first, so that `state` is the discounted total as it stands
};

// Where a cell rule reads: the session (options, day values, totals), the day file and its
// current row as the column procedures read it.
struct CellContext {
    Session& s;
    const ReportState& rpt;   // the session's
    const ITable& dados;
    const ReportDay& day;
};

// What a cell shows: a number of hours (written as H:MM or with two decimals) or a text taken
// as it is, valid until the next evaluation with the same room.
struct CellValue {
    bool number = false;
    double value = 0.0;
    QStringView text;
};

// Room for the text of one cell that is not kept elsewhere, kept from line to line: the
// weekly-rest label stays as it was made while its two day counts stay the same.
struct CellRoom {
    char16_t chars[32];
    QString text;
    QString restDaysLabel;
    int restDaysOf[2] = {-1, -1};   // `diautil` and `diars` it was made from; -1: none
    bool restDaysMade = false;
};

// The cells of a day label, a field's text, the prorogation mark or a totals label.
CellValue textCellValue(const CellRule& rule, const CellContext& c, CellRoom& room);

// Written here so that a line's loop over its cells makes no call for a number.
inline CellValue cellValue(const CellRule& rule, const CellContext& c, CellRoom& room)
{
    using Kind = CellRule::Kind;
    if (rule.discounted)
        DESCFALTAS(c.s, 1);
    const ReportState& r = c.rpt;
    // The most common cells first, each by a test of its own: a jump through one table for
    // every cell of a line would often be guessed wrong.
    if (rule.kind == Kind::Hours)
        return {true, r.*rule.state, {}};
    if (rule.kind == Kind::DayHours)
        return {true, c.day.*rule.day, {}};
    switch (rule.kind) {
    case Kind::Blank:
        return {};
    case Kind::EntryTime:
        return {false, 0.0, c.day.ent[static_cast<std::size_t>(rule.index)]};
    case Kind::ExitTime:
        return {false, 0.0, c.day.saida[static_cast<std::size_t>(rule.index)]};
    case Kind::Hours:
        return {true, r.*rule.state, {}};
    case Kind::DayHours:
        return {true, c.day.*rule.day, {}};
    case Kind::SaturdayHours:
        return {true, r.lsabado && c.day.saturday() ? 0.0 : c.day.*rule.day, {}};
    case Kind::Share:
        return {true, r.*rule.state * r.taxarsr, {}};
    case Kind::WithShare:
        return {true, r.*rule.state + r.*rule.state * r.taxarsr, {}};
    default:
        return textCellValue(rule, c, room);
    }
}
