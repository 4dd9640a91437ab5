#pragma once
// The fixed schedules: the installation's one template table `jornafix` (31 rows; rows 1 to 8
// are the weekly template, 8 the holiday row, and also days 1 to 8 of the day-of-month
// template) copied onto a card's day file. Each copy runs under a tested lock on the whole day
// file; refused, the user is told and nothing changes. The day rows copied are those that the
// day file's restriction lets through (the rows the day grid shows) whose date lies in the
// period; each gets the template's times and is marked for recalculation.

#include "cards/DayPeriod.h"
#include "cards/ToolOutcome.h"

#include <QDate>
#include <QStringList>

class ITable;
class Session;

namespace fixedschedule {

// Week of the year: weeks begin on Sunday, week 1 holds 1 January, so 31/12/2000 is week 54.
int weekOfYear(const QDate& day);

// The day-row fields a copy writes: all ten pairs (saida10, the day's prorogation flag,
// included) when the card has more than three pairs, else pairs 1 to 3.
QStringList copiedFields(int colunas);

// "Limpar Tudo": template rows 1 to `lastRow` (8 or 31), whatever restriction the table has,
// get the values the table was created with. The table is left on its first row shown.
void resetTemplate(ITable& jornafix, int lastRow);

struct ScheduleCopy {
    DayPeriod period;
    bool alternate = false;   // every other week (month) instead of every one
    int colunas = 3;          // the card's pairs
};

// "Confirme" of the weekly window: the template rows that `jornafix` shows (at most eight, in
// row order) each go onto the day rows of the same `diasem` (holidays take row 8, whatever
// their weekday); every other week keeps the weeks whose number has the parity of the
// period's first date's. The day file is left on its first row shown.
ToolOutcome copyWeekly(Session& s, ITable& dados, ITable& jornafix, const ScheduleCopy& c);

// "Confirme" of the day-of-month window: every template row ticked "FIXAR" goes onto the day
// rows whose day of the month is its `dia`; every other month keeps the months whose number
// has the parity of the period's first month (November and January alike).
ToolOutcome copyMonthly(Session& s, ITable& dados, const ITable& jornafix, const ScheduleCopy& c);

QString weeklyLockMessage();    // "Cartão sendo utilizado por outro usuaário"
QString monthlyLockMessage();   // "Cartão sendo utilizado por outro usuario"

} // namespace fixedschedule
