#pragma once
// The day engine: for the card current in `cartao`, recomputes every row of the day file open
// as `dados` whose `calcular` does not begin with "N" (a blank mark included) and stores its
// hours worked, night hours, daily overtime with its day and night parts and the hours worked
// on a day off, setting the row to "N".
//
// Before it starts it asks for the whole day file; when another workstation has it, the user
// is asked "Este cartão está sendo utilizado por outro usuário" / "Continua": Cancel changes
// nothing, OK goes on row by row under record locks. Every row is read again under its lock
// before it is computed and stored, so a change another workstation makes meanwhile is never
// overwritten or left unmarked. Every time is read by its leading numbers (see computeDay); a
// row whose result the stored fields cannot hold (above 99.99 or below -9.99 hours) or that
// another workstation is changing is left as it was and still marked; the user is told which
// days at the end. Afterwards the day file has no filter
// and stands past its last row.

#include <QDate>
#include <QString>

#include <vector>

class Session;

struct CalculoSkip {
    enum class Reason { TooLarge, TooLow, RowInUse, WriteFailed };
    int recno = 0;
    QDate dia;
    Reason reason = Reason::TooLarge;
    QString detail;
};

struct CalculoOutcome {
    bool cancelled = false;   // the user declined at the lock question (or nothing could run)
    int computed = 0;         // rows stored and set to "N"
    std::vector<CalculoSkip> skipped;   // marked rows left as they were
};

CalculoOutcome CALCULO(Session& s);

// The message listing the days that were left marked, empty when there are none.
QString calculoSkipMessage(const std::vector<CalculoSkip>& skipped);
