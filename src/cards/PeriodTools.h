#pragma once
// The period tools of the card editing window that change one or two time columns of the day
// rows: the fixed column ("Coluna Fixa"), the fixed lunch ("Almoço Fixo") and the column swap
// ("Troca Colunas"). Each walks the day rows that the day file's restriction lets through (the
// rows the day grid shows), in order, and changes those whose date lies in the period, each
// under its own record lock and marked for recalculation. A row another workstation holds is
// left as it is and the walk goes on; at the end the user is told which days were left. The
// day file is then written through and left on its first row shown.

#include "cards/DayPeriod.h"
#include "cards/ToolOutcome.h"

#include <QString>
#include <QStringList>

#include "table/ITable.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>

class ITable;
class Session;
class WaitBar;

namespace periodtools {

// What a tool writes into one row (nothing: the row is left alone).
using RowChange = std::function<FieldValues(const ITable& row)>;

// The walk every period tool makes: the rows shown, in order; each row of the period is read
// again under its record lock and written, with calcular "S" when `mark`, when `change` gives
// fields. A row another workstation holds is left and listed to the user at the end. `bar`,
// when given, steps with the record number of each row and is closed at the end. The day
// file is then written through and left on its first row shown.
ToolOutcome walkPeriod(Session& s, ITable& dados, const DayPeriod& p, const RowChange& change, WaitBar* bar,
                       bool mark = true);

// The fixed column's choices, "Ent 1" ... "Ent 10", "Saida 1", "Saída 2" ... "Saída 10"; the
// swap's, "Ent 1", "Saída 1", "Ent 2", ... "Saída 10". Each names ent1 ... saida10.
QStringList fixedColumnChoices();
QStringList swapChoices();
// The day-row field of a choice ("Ent 3" -> "ent3", "Saída 6" or "Saida 6" -> "saida6");
// empty for anything else.
QString choiceField(const QString& choice);

// The check of a time box whose only other check is its mask: hours above 24 refused, minutes
// above 59 too on a card in hours and minutes (`clockNotation`), with the bells and the
// messages of a typed time. True when accepted.
bool checkTimeBox(Session& s, const QString& text, bool clockNotation);

// "Coluna Fixa": every row gets in `field` the time of its weekday's box (`times[diasem-1]`;
// box 8 for holidays), whatever the row's notation.
ToolOutcome fixColumn(Session& s, ITable& dados, const DayPeriod& p, const QString& field,
                      const std::array<QString, 8>& times);

struct LunchChoice {
    bool midShift = false;   // "Horário Móvel" instead of "Horário Fixo"
    QString saida = QStringLiteral("12:00");     // fixed: written into saida1
    QString retorno = QStringLiteral("14:00");   // fixed: written into ent2
    QString intervalo = QStringLiteral("01:00"); // mid-shift: the break
    QString horas = QStringLiteral("06:00");     // mid-shift: the least span that gets one
};

// The mid-shift lunch of a day from `ent1` to `saida2` (a span past midnight when the exit
// is earlier): the break of `interval` hours centred in the span, as the texts of saida1 and
// ent2 in the row's notation; nothing when the span is shorter than `hours` or than the break.
std::optional<std::pair<QString, QString>> midShiftLunch(const QString& ent1, const QString& saida2,
                                                          bool decimalRow, double interval, double hours);

// "Almoço Fixo": the rows whose ent1 and saida2 both read above zero get the lunch; the wait
// box shows the walk.
ToolOutcome fixLunch(Session& s, ITable& dados, const DayPeriod& p, const LunchChoice& lunch);

// "Troca Colunas": the two fields' contents exchanged (the same field twice only marks).
ToolOutcome swapColumns(Session& s, ITable& dados, const DayPeriod& p, const QString& origin,
                        const QString& destination);

} // namespace periodtools
