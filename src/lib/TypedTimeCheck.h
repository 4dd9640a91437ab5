#pragma once
// The check of a time just typed into a grid cell. Hours of 25 and above are refused, and so
// are minutes above 59 when the day row in `dados` is in hours-and-minutes notation; each
// refusal rings the ten bells and shows its message. An accepted time marks the row it was
// typed into for recalculation (VER25) or touches nothing (VER25FIX).

#include <QString>
#include <QStringView>

class ITable;
class Session;
class UiPort;
struct Globals;

enum class TypedTimeFault {
    None,           // accepted
    HourOver24,     // "Hora superior a 24"
    MinuteOver59,   // "Minuto superior a 59"
};

// The pure check: `clockNotation` is true when the day row's `decimal` is "H".
TypedTimeFault checkTypedTime(QStringView x25, bool clockNotation);

// The message of a refusal, empty for None.
QString typedTimeMessage(TypedTimeFault fault);

// Rings the bells of `errobeep` and shows the refusal's message (OK, no icon, "Tecle Algo").
// Returns true when the time was accepted (nothing shown).
bool warnTypedTime(UiPort& ui, const Globals& g, TypedTimeFault fault);

// True when the current row of the day file is in hours-and-minutes notation.
bool dayRowInClockNotation(const ITable& dados);

// Steps 1 and 2 of the check against the notation of the current row of `dados`; writes nothing.
bool VER25FIX(Session& s, QStringView x25, const ITable& dados);
bool VER25FIX(Session& s, QStringView x25);   // `dados` taken from the session

// The check; an accepted time sets `calcular` to "S" on the current row of `typedIn` (the day
// file, or the schedule template) under that row's record lock. When another workstation
// holds the row, the user is told so and the time is refused, so that no change goes unmarked.
bool VER25(Session& s, QStringView x25, ITable& typedIn, const ITable& dados);
bool VER25(Session& s, QStringView x25, ITable& typedIn);   // `dados` taken from the session
