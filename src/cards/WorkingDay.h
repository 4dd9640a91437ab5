#pragma once
// "Adiciona/Reduz Jornada Diária": on every worked day of a period the first entry moves
// earlier or later and the last exit later or earlier by fixed amounts; and "Prorrogação Hor.
// Noturno": the night-prorogation flag of the days of a period set or cleared.

#include "cards/DayPeriod.h"
#include "cards/ToolOutcome.h"

#include <QString>
#include <QStringList>

#include <array>

class ITable;
class Session;

namespace workingday {

// The four amounts, clock texts: entry earlier, exit later ("Adicionar (+)"), entry later,
// exit earlier ("Reduzir (-)").
struct Amounts {
    QString addEntry = QStringLiteral("00:00");
    QString addExit = QStringLiteral("00:00");
    QString reduceEntry = QStringLiteral("00:00");
    QString reduceExit = QStringLiteral("00:00");
};

struct DayChange {
    enum class Status { Changed, NoPair, OutOfRange };
    Status status = Status::NoPair;
    QString ent1;    // the new first entry
    int pair = 0;    // the last pair (1 .. 7), whose exit changes
    QString exit;    // its new exit
};

// The new first entry and last exit of a day whose pairs 1 to 7 are `times` (ent1, saida1,
// ent2, ... saida7), read and written in the row's notation. An exit earlier than its entry
// runs past midnight. The last pair is the highest with a positive length; none: NoPair. The
// new times wrap by 24 hours (exactly 24 stays); a day whose first or last pair would come
// out at zero hours or less, or above 24, is OutOfRange and is left alone.
DayChange changeDay(const std::array<QString, 14>& times, bool decimalRow, const Amounts& a);

struct Outcome {
    bool cancelled = false;   // the engine was declined at its lock question: nothing changed
    ToolOutcome tool;
    QStringList outOfRange;   // "dd/MM/yyyy" of the days left because of their length
};

// The engine runs, then every row (the engine lifts the restriction) whose dia lies in the
// period and whose trabalho is not zero gets its new entry and exit and calcular "S" under its
// record lock, with the wait box; then the engine runs again. The days left are told.
Outcome changeWorkingDay(Session& s, ITable& dados, const DayPeriod& p, const Amounts& a);

// The flag each day row carries in saida10: "P    " or "N    ".
QString prorrogationFlag(bool prorogued);

// Every row shown whose dia lies in the period gets the flag and calcular "S".
ToolOutcome setProrrogation(Session& s, ITable& dados, const DayPeriod& p, bool prorogued);

} // namespace workingday
