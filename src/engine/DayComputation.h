#pragma once
// The computation of one day row from the card's night settings and the row's texts: hours
// worked with the reduced night hour, night hours, daily overtime and its day and night parts,
// and hours worked on a day off. No table, window or global: the day engine walks the day file
// around it.

#include "engine/CardNight.h"
#include "engine/DayInput.h"
#include "engine/DayResult.h"
#include "engine/DayTimes.h"

#include <QStringView>

// A row's time read by its notation: clock text with HORAXDEC when `clockNotation`, else the
// decimal notation with HORAVAL. Both read leading numbers, so every text gives a value.
double readDayTime(QStringView text, bool clockNotation);

// The largest value a stored hour field holds, and the smallest.
inline constexpr double kStoredHoursMax = 99.99;
inline constexpr double kStoredHoursMin = -9.99;

// Every row is computed; only a result that the stored fields cannot hold is refused
// (DayStatus::TooLarge, DayStatus::TooLow), so that the row stays as it was.
DayResult computeDay(const CardNight& card, const DayInput& day);
// The same over the row's texts already read.
DayResult computeDay(const CardNight& card, const DayTimes& day);

// What the row's texts read as.
DayTimes readDayTimes(const DayInput& day);
