#pragma once
// "Modifica o cartão": changes to a card's day file as a whole. "Corrige Dias em Branco" gives
// the rows consecutive dates again from the card's first day; "Hora Decimal/Normal" sets the
// notation letter of the rows shown over a period (no time is converted: the same text is read
// the other way from then on); "Adicionar meses" appends whole months of new day rows after
// the last one and moves the card's end. Rows are written under their record locks; a row
// another workstation holds is left and the user is told which days at the end.

#include "cards/DayPeriod.h"
#include "cards/ToolOutcome.h"
#include "data/DayFile.h"

#include <QDate>
#include <QString>

class ITable;
class Session;

namespace cardmodify {

// "Corrige Dias em Branco": every physical row of the day file, whatever restriction it has,
// from `dtinicio` on: a row whose dia is not its expected day gets that day, the card's limit
// of its new weekday (`card`) and calcular "S". Then, when the file has rows, PEGAFERIADO
// gives every row its weekday and day off and marks it. The file is left on its first row.
ToolOutcome correctBlankDays(Session& s, ITable& dados, const QDate& dtinicio, const DayRowDefaults& card);

// The letter the notation box opens with: "H", or the card's `decimal` when the last day row
// shown is in decimal notation. The table is left where it stood.
QString notationAtOpening(ITable& dados, const ITable& cartao);
// True for "H" and "D", the only notation letters.
bool isNotationLetter(const QString& letter);
QString notationLetterMessage();   // "Digite D para decimal ou H para normal"

// "Hora Decimal/Normal": every row shown whose dia lies in the period gets `decimal` = the
// letter and calcular "S". An empty end changes nothing; an empty start sets no lower bound.
// The wait box shows the walk; the file is left on its first row shown.
ToolOutcome setNotation(Session& s, ITable& dados, const DayPeriod& p, const QString& letter);

struct AddedMonths {
    bool done = false;   // false: nothing was appended (the user was told why)
    QDate first;         // the first and last day appended
    QDate last;
    bool endKept = false;   // the card was held elsewhere: its dtfinal was not moved
};

// "Adicionar meses": after the last physical row, one row per day (CRIAPONTO's row, `rows`
// giving the limits, notation and prorogation) for the rest of that row's next day's month
// and `months` further whole months; then the card's dtfinal becomes the last day appended
// (under the card's record lock) and PEGAFERIADO marks every row. A day file without rows or
// whose last row has no date is refused with a message pointing to "Corrige Dias em Branco".
AddedMonths addMonths(Session& s, ITable& dados, ITable& cartao, const DayRowDefaults& rows, int months);

} // namespace cardmodify
