#pragma once
// The hour-slot overtime splitter: the day's first five pairs laid on a line of fifty one-hour
// slots from the row's midnight, each slot day or night (night slots counted with the
// reduction factor); an allowance absorbs the slots from the start of the day and the excess
// beyond it, up to a cap, is summed by kind. Pure: the report's columns call it through
// CALCULAEXC44C for the current day row.

#include "engine/CardNight.h"
#include "engine/DayInput.h"

inline constexpr int kHourSlots = 50;

struct SlotOvertime {
    double vthextradia = 0.0;   // day part
    double vthextranot = 0.0;   // night part
    double vthextra = 0.0;      // their sum
};

// `allowance` T (callers pass T >= 0) and `cap` C in decimal hours. The row's times are read
// with HORAVAL when its `decimal` is "D" and with HORAXDEC otherwise; `excdia` and `folga` of
// `day` are not used. Time beyond the end of the line is left out.
SlotOvertime splitOvertimeBySlots(const CardNight& card, const DayInput& day, double allowance, double cap);
