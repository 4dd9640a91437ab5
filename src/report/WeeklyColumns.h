#pragma once
// Column procedures of the weekly excess, on the current row of `dados` (argument 0 clears
// the day values, `hacum_sem` and the totals; 1 computes the day and adds to the totals).
// The week's sum `acum_sem` runs from Monday on across month resets; a Monday row or
// ZERASEMANA starts it again.
//  - ACUMSEMADI: the normal hours beyond the weekly limit, beside the daily overtime;
//  - ACUMTOTSEMANAL: the same, the weekly excess as one figure;
//  - ACUMSEMANAL: the weekly excess when only the hours of the week count.

class Session;

void ACUMSEMADI(Session& s, int nzera);
void ACUMTOTSEMANAL(Session& s, int nzera);
void ACUMSEMANAL(Session& s, int nzera);
