#pragma once
// The weekday filter of the day grid ("Dias da Semana") and of the weekly template's picker:
// `cdias` holds weekday digits "1" (Sunday) to "7" (Saturday) and "8" (holiday), each once, in
// the order they were ticked; the table then shows only the rows whose `diasem`, written as a
// digit, is among them. A holiday row has `diasem` 8, so it shows under "Feriado" alone.

#include <QString>

class ITable;

namespace weekdayfilter {

// `cdias` after the box of `digit` (1 to 8) was ticked (appended unless there) or unticked
// (removed).
QString ticked(const QString& cdias, int digit, bool on);

// Restricts `t` to the rows whose `diasem` digit occurs in `cdias`, replacing any restriction
// it had; an empty `cdias` removes the restriction.
void apply(ITable& t, const QString& cdias);

} // namespace weekdayfilter
