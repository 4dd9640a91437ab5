#pragma once
// How a row of the day grid is painted, worked out again on every repaint: red over the alert
// hours, else grey on a Sunday by the calendar (a Sunday holiday is grey, a weekday holiday is
// not), else white; bold on the day of the month chosen in "Início Mês".

#include <QDate>

enum class DayRowShade { White, Grey, Red };

// Red when trabalho is greater than the alert value (a row of exactly the alert is not red).
DayRowShade dayRowShade(double trabalho, const QDate& dia, int nalerta);
bool dayRowBold(const QDate& dia, int qdiadigi);
