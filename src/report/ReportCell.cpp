#include "report/ReportCell.h"

#include "app/Session.h"
#include "report/OvertimeColumns.h"
#include "report/ReportColumnTable.h"
#include "report/ReportRows.h"
#include "report/WeeklyRestRate.h"
#include "table/ITable.h"

namespace {

CellValue hours(double v)
{
    return {true, v, {}};
}

CellValue text(QStringView t)
{
    return {false, 0.0, t};
}

} // namespace

CellValue cellValue(const CellRule& rule, const CellContext& c, CellRoom& room)
{
    using Kind = CellRule::Kind;
    if (rule.discounted)
        DESCFALTAS(c.s, 1);
    const ReportState& r = c.s.rpt;
    const auto pair = static_cast<std::size_t>(rule.index);
    switch (rule.kind) {
    case Kind::Blank:
        break;
    case Kind::DayLabel:
        dayLabelInto(c.s, c.day, room.chars);
        return text(QStringView(room.chars, kDayLabelLength));
    case Kind::EntryTime:
        return text(c.day.ent[pair]);
    case Kind::ExitTime:
        return text(c.day.saida[pair]);
    case Kind::FieldText: {
        if (rule.index < 0)
            break;
        const int n = c.dados.textInto(rule.index, room.chars, static_cast<int>(std::size(room.chars)));
        if (n >= 0)
            return text(QStringView(room.chars, n));
        room.text = c.dados.text(rule.index);
        return text(room.text);
    }
    case Kind::Prorogation:
        return text(c.day.saida10.startsWith(QLatin1Char('P')) ? u"P " : u" ");
    case Kind::Hours:
        return hours(r.*rule.state);
    case Kind::DayHours:
        return hours(c.day.*rule.day);
    case Kind::SaturdayHours:
        return hours(r.lsabado && c.day.saturday() ? 0.0 : c.day.*rule.day);
    case Kind::Share:
        return hours(r.*rule.state * r.taxarsr);
    case Kind::WithShare:
        return hours(r.*rule.state + r.*rule.state * r.taxarsr);
    case Kind::TotalsLabel:
        room.text = totalsLabelPlain();
        return text(room.text);
    case Kind::ShareLabel:
        room.text = totalsLabelShare();
        return text(room.text);
    case Kind::RestDaysLabel:
        room.text = IMPDIAUTIL(c.s);
        return text(room.text);
    }
    return text(QStringView());
}
