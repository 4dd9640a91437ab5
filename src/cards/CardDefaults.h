#pragma once
// The values a new card starts with: today's inclusion, three pairs, the normal night window
// with the reduced night hour, 44 weekly hours with eight a day from Monday to Friday and four
// on Saturday, national holidays only, a year from today, hours-and-minutes notation and no
// night-hour prorogation. Every other field stays blank (company code 0).

#include "table/ITable.h"

#include <QDate>

NamedValues newCardValues(const QDate& today);

// `base` with every value of `overrides` put in place of the value of the same field (or
// added at the end when `base` has no such field). Names compare without case.
NamedValues withOverrides(NamedValues base, const NamedValues& overrides);
