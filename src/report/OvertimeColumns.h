#pragma once
// The report-time split of the engine's daily overtime, on the current row of `dados`, and
// the totals of the fixed columns. The column procedures (argument 0 clears, 1 computes the
// day and adds to the totals):
//  - CALCUEXCDUPLA: the first `qualinterv` hours of a day's overtime and the following ones;
//  - CALCEXC10: overtime up to the weekly limit `vqtde10` and after it (`acumulaex` runs from
//    Monday to Sunday, across month resets);
//  - CALCUACOMODA: overtime absorbed by the allowance `hacomodacao` and what is left;
//  - DESCFALTAS: the overtime total less lateness and absences, from the totals as they stand.
// And the plain routines CALCUTOTAL (every day, whatever the columns), TESTASABADO and
// ZERASEMANA.

class Session;

void CALCUTOTAL(Session& s, int n);
// `v`, or 0 on a Saturday (by the date of the current row) when `lsabado` is set.
double TESTASABADO(Session& s, double v);
void DESCFALTAS(Session& s, int n);
// Clears the week: `acum_sem`, `acumulaex`, `temfolga`, the weekly excess and its totals.
void ZERASEMANA(Session& s);
void CALCUEXCDUPLA(Session& s, int n);
void CALCEXC10(Session& s, int n);
void CALCUACOMODA(Session& s, int n);
