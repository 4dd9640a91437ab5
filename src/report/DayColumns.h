#pragma once
// Column procedures of single days, on the current row of `dados` (argument 0 clears the
// day values and totals; 1 computes the day and adds to the totals):
//  - DOMINGOS: hours worked on a day off, day and night (zero on every other day);
//  - SABADOS: the overtime of a working Saturday (by the date);
//  - ATRASOS, FALTAS: the hours missing on a day marked late or absent (negative, added as
//    they are).

class Session;

void DOMINGOS(Session& s, int nzera);
void SABADOS(Session& s, int nzera);
void ATRASOS(Session& s, int nzera);
void FALTAS(Session& s, int nzera);
