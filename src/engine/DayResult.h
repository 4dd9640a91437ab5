#pragma once
// What the day computation gives for one row: the values to store, already rounded to two
// decimals as the day file holds them, or the reason why the row cannot be stored.

#include "engine/NightSplit.h"

#include <QString>

enum class DayStatus {
    Computed,    // the values below are to be stored
    TooLarge,    // a value is above what the stored fields hold (99.99 hours)
    TooLow,      // a value is below what the stored fields hold (-9.99 hours)
};

struct DayResult {
    DayStatus status = DayStatus::Computed;
    QString fault;          // TooLarge, TooLow: the value that does not fit ("105,50")

    double trabalho = 0.0;
    double adnoturno = 0.0;
    double hextra = 0.0;
    double hextradia = 0.0;
    double hextranot = 0.0;
    double rsrdia = 0.0;

    double hora05 = 0.0;    // the night end that applied on this row (moved by prorogation)
    Split lastSplit;        // the last interval split of the overtime walk

    bool ok() const { return status == DayStatus::Computed; }
};
