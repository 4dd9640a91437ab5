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

// The same with no limit on the hours (a weekly limit may pass 24 hours): only the minutes.
TypedTimeFault checkTypedMinutes(QStringView x25, bool clockNotation);

// The completion of a time left in a "99:99" box or cell, read as the box shows it, each blank
// in its place: outer blanks removed; then the hours are the digits before the colon, written
// in two places ("8 " and " 8" are hour 8), and the minutes the two places after it, a blank
// place reading 0 ("8 :3 " -> "08:30", "08:" -> "08:00"). A box with no digit before the colon
// and none but zeros after it was cleared and keeps ":00", which every reader of times takes as
// zero. A text that is not a typed time of that shape (no colon, more than two hour digits, a
// sign or a point) is completed as blanks removed, "00" appended and five characters kept.
QString completeTypedTime(const QString& typed);

// The message of a refusal, empty for None.
QString typedTimeMessage(TypedTimeFault fault);

// Rings the bells of `errobeep` and shows the refusal's message (OK, no icon, "Tecle Algo").
// Returns true when the time was accepted (nothing shown).
bool warnTypedTime(UiPort& ui, const Globals& g, TypedTimeFault fault);

// A "99:99" box of a record window left (a card's limits and night window, a night-reduction
// type): the text is completed, then checked as a typed cell is, with the hours unbounded for a
// weekly limit; a refusal rings the bells and shows its message and gives false. The completed
// text is given back in `text`.
bool checkTimeBox(Session& s, QString& text, bool clockNotation, bool hoursUnbounded = false);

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
