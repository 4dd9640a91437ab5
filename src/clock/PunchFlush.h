#pragma once
// Writing punch groups into the day rows of a card's day file: each group goes to the first
// row of its date (searched over the whole file), its pairs 1..n slot by slot, only into slots
// that read as zero ("00:00", or ":00" as a cleared cell is stored), never shifted; `saida10`
// (the prorogation flag) is never written. A row that gets a value is marked for
// recalculation. Each row is written under its record lock (waited for up to 2 s); a row that
// another workstation holds is left and named in `lockedDays`, and the rest go on. A group with
// the empty date reaches no row.

#include "clock/PunchGrouping.h"

#include <QStringList>

#include <vector>

class ITable;

struct FlushOutcome {
    int written = 0;       // times written into slots
    int outOfPeriod = 0;   // punches of groups whose date has no day row
    int notWritten = 0;    // times not written: slot already filled, tenth exit, past ten pairs, row held
    QStringList lockedDays;   // "dd/MM/yyyy" of the rows another workstation held
};

FlushOutcome flushGroups(ITable& dados, const std::vector<PunchGroup>& groups);
