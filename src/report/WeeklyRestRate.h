#pragma once
// The weekly paid rest rate of a report month (rest days RS over working days DU) by the
// report's mode `mrsr`, from the month's row of the weekly-rest table `resere`, the holidays
// of the card's city in `feriado`, the typed numbers `rsrfixo` or the days printed; and the
// label of the totals line that carries it.
//
// The tables are read through `WeeklyRestDays`: a report keeps one for all its months.

#include <QString>

class Session;
class WeeklyRestDays;

// `mdia` is the month as "MM/YYYY". Sets `taxarsr`, `diautil`, `diars`; clears `diastraba`
// and `diasfolgas`. A rate without working days (DU 0 or less) is 0; DU and RS stay as
// computed so that the label shows them.
void ACHATAXA(Session& s, const QString& mdia, WeeklyRestDays& days);
// The same, reading the tables afresh.
void ACHATAXA(Session& s, const QString& mdia);

// "TOTAIS COM R.S.R(DU =25/RS = 5)-->": `diautil` and `diars` right-aligned in two characters,
// two asterisks when a number does not fit.
QString IMPDIAUTIL(const Session& s);
