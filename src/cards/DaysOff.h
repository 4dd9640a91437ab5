#pragma once
// "Marcar Folgas": days off marked on the whole day file by a rule, cleared, or typed day by
// day. Every change marks its row for recalculation; the rules lift the day file's
// restriction first and leave it on its first row, and each tells the user when it is done.

#include "cards/ToolOutcome.h"

#include <QString>

class ITable;
class Session;

namespace daysoff {

// The rules that need the whole file: they test its lock, and when another workstation has
// the file they say so ("Atenção tem outra pessoa usando este arquivo") and change nothing.
enum class WholeFileRule {
    SundaysAndHolidays,            // "Domingos e Feriados"
    SaturdaysSundaysAndHolidays,   // "Sábados , Domingos e Feriados"
    ClearAll,                      // "Limpa Todas Folgas"
};

// The first two: every row folga "N", then the rows of the rule's diasem (1 and 8; 1, 7 and
// 8) folga "S" with rsrdia = trabalho; rows that become working days keep their rsrdia until
// recomputed. ClearAll: every day off becomes a working day with rsrdia 0.
ToolOutcome markWholeFile(Session& s, ITable& dados, WholeFileRule rule);

// "Só Feriados Limpa Domingos", row by row: Sundays (diasem 1) become working days with
// rsrdia 0, holidays (diasem 8) days off with rsrdia = trabalho, other rows stay.
ToolOutcome holidaysOnly(Session& s, ITable& dados);

// "Folga Dia Fixo", row by row: the rows whose date falls on `weekday` (1 Sunday .. 7
// Saturday, holidays included) become days off, every other row a working day with rsrdia 0.
ToolOutcome fixedWeekday(Session& s, ITable& dados, int weekday);
QString fixedWeekdayQuestion();

// "Remarca os Feriados": PEGAFERIADO, then the message.
void remarkHolidays(Session& s, ITable& dados);

// "Folgas Compensatórias": the engine, then FOLGACOMPENSA. False (nothing changed) when the
// engine was declined or the file's lock refused.
bool compensatory(Session& s, ITable& dados);

// A "Folga" cell of the marking grids left with `text`: "S" or "N" (in capitals, given back in
// `text`) marks row `recno` for recalculation; anything else shows "Atençao digite S ou N" and
// gives false. The grid writes the letter itself.
// Row `recno` marked for recalculation under its record lock; when another workstation holds
// the row the user is told and the result is false.
bool markRow(Session& s, ITable& dados, int recno);

bool acceptMarkCell(Session& s, ITable& dados, int recno, QString& text);
QString markCellMessage();

} // namespace daysoff
