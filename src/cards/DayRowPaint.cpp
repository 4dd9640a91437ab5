/*
 * Tests the alert hours before the date, so a Sunday over the limit is red and not grey.
 */
#include "cards/DayRowPaint.h"

DayRowShade dayRowShade(double trabalho, const QDate& dia, int nalerta)
{
    if (trabalho > double(nalerta))
        return DayRowShade::Red;
    if (dia.isValid() && dia.dayOfWeek() == Qt::Sunday)
        return DayRowShade::Grey;
    return DayRowShade::White;
}

bool dayRowBold(const QDate& dia, int qdiadigi) { return dia.isValid() && dia.day() == qdiadigi; }
