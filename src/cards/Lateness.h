#pragma once
// "Controle de Atrasos e Faltas": the lateness (`atestado`) and absence (`atestadsr`) marks of
// the day rows, which the report counts. A day's limit is its excdia read as a clock time,
// whatever the row's notation; its shortfall is trabalho less the limit when below it.

#include "cards/DayPeriod.h"
#include "cards/ToolOutcome.h"

#include <QString>

class ITable;
class Session;

namespace lateness {

double dayLimit(const ITable& row);
// trabalho - limit when trabalho is below the limit, else 0.
double shortfall(double trabalho, double limit);
// Some work, below the limit.
bool isLate(double trabalho, double limit);
// A working day below the limit.
bool isShort(double trabalho, double limit, const QString& folga);
// "Dif.": "-" and the shortfall in hours and minutes ("-0:00" when there is none).
QString differenceText(const ITable& row);

// "Mostra as Diferenças".
enum class View { All, Late, Absent };
// The day file restricted to the view (All: no restriction).
void showView(ITable& dados, View v);

enum class Marking { MarkLate, MarkAbsent, ClearLate, ClearAbsent };
QString question(Marking m);

// One of the "Lançar todas Faltas e Atrasos" buttons: the restriction lifted, then from the row
// of the period's first day, in date order to its last day, each row gets its mark (under its
// record lock): MarkLate = isLate; MarkAbsent = isShort and not marked late; the Clear ones
// false. Nothing changes when no row has the first day. The day file is left on the row of the
// first day (or its first row).
ToolOutcome markPeriod(Session& s, ITable& dados, const DayPeriod& p, Marking m);

QString dayNotFoundMessage();   // "NÃO ACHEI O DIA, TENTE DE NOVO"

} // namespace lateness
