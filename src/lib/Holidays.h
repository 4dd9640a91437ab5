#pragma once
// Holiday marking of a card's day file and the calendar helpers that go with it.
//
// A card's holidays are the dated rows of `feriado` of the card's city and of city 0
// (matched on the full date, year included) plus the eight fixed national dates, which
// match on day and month in any year. A holiday row carries diasem 8 and folga "S".

#include <QDate>
#include <QSet>

class ITable;
class Session;

// Weekday number of a day row: 1 = Sunday .. 7 = Saturday; 0 for an empty date.
int weekdayNumber(const QDate& d);

// True for 01/01, 21/04, 01/05, 07/09, 12/10, 02/11, 15/11 and 25/12 of any year.
bool isFixedHoliday(const QDate& d);

// Julian days of every live `feriado` row of city `cidade` or of city 0, read through an
// independent cursor so that the order, filter and position of `feriado` are left alone.
QSet<qint64> cardHolidayDates(const ITable& feriado, int cidade);

// True when `d` is one of the card's holidays: a date of `cardDates` (cardHolidayDates) or a
// fixed national date.
bool isCardHoliday(const QSet<qint64>& cardDates, const QDate& d);

// Marks the holidays of the day file open as `dados` for the card current in `cartao`:
// every row gets, under its own record lock, diasem 8 and folga "S" when it is a holiday,
// otherwise its weekday and folga "N"; every row gets calcular "S". Earlier days off that
// are not holidays (Sundays included) are cleared. Leaves `dados` without a filter, past
// its last row. A record lock that cannot be had raises TableError.
void PEGAFERIADO(Session& s);

// "Atenção tem outra pessoa usando este arquivo" (title "Função Bloqueada"): a day-off rule
// over the whole day file was refused the file's lock.
void tellFileInUse(Session& s);

// Compensatory days off of the day file open as `dados`, whose computed hours must be
// current (the caller runs the day engine first). Takes a lock on the whole file for the
// reset; when it is refused, tells the user that another person has the file and returns
// false without changing anything. Otherwise:
//  - every day off becomes a working day again (folga "N", rsrdia 0, calcular "S"), then
//    every Sunday or holiday without hours worked becomes a day off;
//  - in every week (Monday to Sunday) whose days worked plus weekday holidays reach 7 or
//    more, that sum minus 6 of its worked Sundays and holidays, the latest first, become
//    days off whose hours count as work on a day off (rsrdia = trabalho, calcular "S").
// A week is examined on the Monday that follows it, so the last week of the file is not.
// Returns true when done.
bool FOLGACOMPENSA(Session& s);
