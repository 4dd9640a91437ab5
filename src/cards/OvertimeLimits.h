#pragma once
// "Troca Excedente": the daily and weekly overtime limits of the day rows shown over a period
// rewritten from seven weekday limits and one weekly limit; and the limits typed day by day in
// "Marcar um a um". Changed rows are marked for recalculation; nothing is recomputed here.

#include "cards/DayPeriod.h"
#include "cards/ToolOutcome.h"

#include <QString>

#include <array>

class ITable;
class Session;

namespace overtimelimits {

// Elements 0 .. 6: the daily limits of Sunday .. Saturday; element 7: the weekly limit.
using Limits = std::array<QString, 8>;

// The card's limits (domingo .. sabado, excsemanal).
Limits cardLimits(const ITable& cartao);

// Every row shown whose dia lies in the period and whose excdia differs from the limit of its
// calendar weekday (a holiday takes its weekday's), or whose excsem differs from the weekly
// limit, gets both and calcular "S". Rows already equal are not touched.
ToolOutcome changeLimits(Session& s, ITable& dados, const DayPeriod& p, const Limits& limits);

// "Exc. Diário" or "Exc.Semanal" (`field`) of row `recno` left with `text`: more than 24 hours,
// or more than 59 minutes on a row in hours and minutes, is refused with the messages of a
// typed time; otherwise the row is marked for recalculation whenever the text changes the
// limit or begins with a digit. False when refused.
bool acceptLimitCell(Session& s, ITable& dados, int recno, const QString& field, QString& text);

} // namespace overtimelimits
