#pragma once
// The report options of one card between the option window, the report state and the
// option file: the defaults of a card, putting saved options in force, gathering them for the
// file, and the period check before an emission.

#include "report/ReportOptionFile.h"

#include <QDate>
#include <QString>

namespace cardreportoptions {

// The mode letters of "Rep. Sem. Remunerado", options 1 to 6.
inline const QString kRestLetters = QStringLiteral("UMSDBF");

// Defaults: boxes 1..`colunas`, `saida` 1..2×`colunas`, counter 2×`colunas`+1, day 1, "SEM RSR",
// layout 1. The period: the whole card when the day file stood on its first row, else the
// current day to 30 days later; past the last row the start is empty (`current` null).
ReportOptions defaults(int colunas, bool onFirstRow, const QDate& firstDay, const QDate& lastDay, const QDate& current);

// Defaults of the company report window: as `defaults`, with the period from the first day to
// 30 days later when the day file stood on its first row, else the card's last 31 days.
ReportOptions companyDefaults(int colunas, bool onFirstRow, const QDate& firstDay, const QDate& lastDay);

// Puts the options in force: period, day, counter, `saida`, the boxes, the break, overtime and
// allowance values; `lsabado` and the two "+ Exc. Semanal" flags follow element 57 and boxes
// 25 and 27.
void apply(ReportState& r, Arr1<int, kAcheck>& acheck, const ReportOptions& o);

// The options to save, from the report state, the boxes and the two option groups.
ReportOptions collect(const ReportState& r, const Arr1<int, kAcheck>& acheck, int restOption, int layout);

enum class PeriodProblem { None, BeforeFirstDay, AfterLastDay };
// An empty start counts as before the first day.
PeriodProblem checkPeriod(const QDate& dinicio, const QDate& dfinal, const QDate& firstDay, const QDate& lastDay);
QString periodMessage(PeriodProblem p);

}
