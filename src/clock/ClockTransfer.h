#pragma once
// The clock import over the session: LEPONTO (layout and company from the current rows of
// `pontoele` and `empresas`, the movement file asked for, read into `CODIN`, `cartao`
// restricted to the company, a day file of the company open as `dados`, the transfer window,
// then everything put back), the automatic transfers TRANSFEREPONTO / TRANSFEREPONTOFIXO and
// the steps of the manual transfer. Every message goes through the session's UiPort.

#include "cards/CompanyCards.h"
#include "clock/ClockLayout.h"
#include "clock/ClockReader.h"
#include "clock/PunchFlush.h"

#include <QString>

#include <functional>
#include <optional>

class ITable;
class Session;

// One import, from the file read to the end of the transfer window.
struct ClockImport {
    ClockLayout layout;
    QString file;
    ClockRead read;
    qint64 idEmpresa = 0;
};

// Steps up to the transfer window. False when the import stops (the user was told why, and
// nothing is left open: no `CODIN`, no `dados`, `cartao` without restriction).
bool startClockImport(Session& s, ClockImport& imp);
// After the transfer window: `CODIN` discarded, `dados` closed, `cartao` unrestricted.
void endClockImport(Session& s);
// The whole import, with the transfer window given as `transferWindow`.
void LEPONTO(Session& s, const std::function<void(ClockImport&)>& transferWindow);

struct TransferOutcome {
    bool done = false;   // false: the card has no day file (told), nothing written
    FlushOutcome flush;
};

// The automatic transfers for the current card of `cartao`: its day file opened as `dados`,
// `CODIN` restricted to the employee's punches (as the manual transfer leaves it), the punches grouped and written, CALCULO, `dados`
// closed. A day that another workstation holds is left and named in a message at the end.
TransferOutcome TRANSFEREPONTO(Session& s, const ClockImport& imp);
TransferOutcome TRANSFEREPONTOFIXO(Session& s, const ClockImport& imp, const QString& nhoraalmoco);

// The status line of the transfer window after a transfer.
QString transferStatusText(const FlushOutcome& f);

// "Transferência Manual", steps 1 to 3: `dados` opened for the current card, `CODIN`
// restricted to the employee's punches (his lines that could be read) and on the first, `dados` on the first row of that punch's
// date (past its end when there is none). False when the card has no day file (told).
bool openManualTransfer(Session& s, const ClockImport& imp);
// A click on the time cell `field` of day row `recno`: the current punch's time written there
// (over whatever it held), the row marked, `CODIN` moved to the next punch. False, with
// nothing written, when `CODIN` stands past the employee's last punch.
bool takePunch(Session& s, int recno, const QString& field);
// The current punch's time ("HH:MM" from `hora` and `minuto`), empty past the last punch.
QString currentPunchTime(const ITable& codin);
// After the manual window: CALCULO on `dados`, then `dados` closed.
void closeManualTransfer(Session& s);

// The message shown when the card has no day file.
QString noEmployeeMessage();
