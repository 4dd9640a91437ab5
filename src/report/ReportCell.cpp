/*
 * Produces the cells that are text, as views rather than new strings. A view points into the room,
 * a static label or the day row's data, so the room must outlive its use and the next evaluation
 * may overwrite it.
 */
#include "report/ReportCell.h"

#include "app/Session.h"
#include "report/ReportColumnTable.h"
#include "report/ReportRows.h"
#include "report/WeeklyRestRate.h"
#include "table/ITable.h"

namespace {

CellValue text(QStringView t)
{
    return {false, 0.0, t};
}

} // namespace

CellValue textCellValue(const CellRule& rule, const CellContext& c, CellRoom& room)
{
    using Kind = CellRule::Kind;
    switch (rule.kind) {
    case Kind::DayLabel:
        // This also counts the day in the report state, so a row's label is to be evaluated once.
        dayLabelInto(c.s, c.day, room.chars);
        return text(QStringView(room.chars, kDayLabelLength));
    case Kind::FieldText: {
        if (rule.index < 0)
            break;
        const int n = c.dados.textInto(rule.index, room.chars, static_cast<int>(std::size(room.chars)));
        if (n >= 0)
            return text(QStringView(room.chars, n));
        // A negative length means the buffer holds no usable text; the string is kept in the room
        // so that the view does not dangle.
        room.text = c.dados.text(rule.index);
        return text(room.text);
    }
    case Kind::Prorogation:
        return text(c.day.saida10.startsWith(QLatin1Char('P')) ? u"P " : u" ");
    case Kind::TotalsLabel: {
        static const QString plain = totalsLabelPlain();
        return text(plain);
    }
    case Kind::ShareLabel: {
        static const QString share = totalsLabelShare();
        return text(share);
    }
    case Kind::RestDaysLabel:
        // The label is made again only when one of its two day counts has changed.
        if (!room.restDaysMade || room.restDaysOf[0] != c.rpt.diautil || room.restDaysOf[1] != c.rpt.diars) {
            room.restDaysLabel = IMPDIAUTIL(c.s);
            room.restDaysOf[0] = c.rpt.diautil;
            room.restDaysOf[1] = c.rpt.diars;
            room.restDaysMade = true;
        }
        return text(room.restDaysLabel);
    default:   // the others are numbers and times (cellValue)
        break;
    }
    return text(QStringView());
}
