#pragma once
// Column procedures of the rest and break rules of the labour code, on the current row of
// `dados` (argument 0 clears the day values and totals, any other value computes the day and
// adds it to the totals):
//  - CALCART66: article 66 (under 11 hours of rest between two working days) and article 67
//    (under 35 hours across a weekly day off), from the earlier rows' last exits;
//  - CALCINTERV: article 71, the break under the minimum and over the maximum;
//  - CALCINTE72: article 72, the pause owed per block of continuous work.

#include <array>

#include <QString>

class Session;
struct ReportDay;

void CALCART66(Session& s, int nzera);
void CALCINTERV(Session& s, int nzera);
void CALCINTE72(Session& s, int nzera);

// The last exit of a day over pairs 1 to 7 (clock text) and whether the work reached past
// midnight into the next day.
struct LastExit {
    double l = 0.0;
    bool pastMidnight = false;
};
LastExit lastExitOf(const ReportDay& day);

// A pair slot without a time: "00:00" (or a blank text).
bool emptyTime(const QString& t);
