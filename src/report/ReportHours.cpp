#include "report/ReportHours.h"

#include "lib/DecimalRound.h"

double AJUSTA(double v)
{
    const std::int64_t cents = roundHalfAwayToInt(roundHalfAway(v, 2) * 100.0);
    const std::int64_t digit = (cents < 0 ? -cents : cents) % 10;
    switch (digit) {
    case 1:
    case 6:
        return v + 0.006666;
    case 2:
    case 7:
        return v - 0.003326;
    case 3:
    case 8:
        return v + 0.00339;
    case 4:
    case 9:
        return v - 0.00667;
    default:
        return v;
    }
}

double snapHours(double v)
{
    return roundHalfAway(v, 6);
}
