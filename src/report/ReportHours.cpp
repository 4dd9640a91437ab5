#include "report/ReportHours.h"

#include "lib/DecimalRound.h"

#include <cmath>
#include <cstdint>

namespace {

// std::llround of a value well inside the 53-bit range, without the library call: x minus its
// whole part is exact there.
std::int64_t nearestAway(double x)
{
    const double whole = std::trunc(x);
    const double rest = x - whole;
    auto n = static_cast<std::int64_t>(whole);
    if (rest >= 0.5)
        ++n;
    else if (rest <= -0.5)
        --n;
    return n;
}

// The last digit of `v` written with two decimals, half away from zero: what
// roundHalfAwayToInt(roundHalfAway(v, 2) * 100) gives, worked out in one integer step (the
// hundredths at nine decimals, rounded once).
std::int64_t lastCentDigit(double v)
{
    const double scaled = v * 1e9;
    if (!(std::fabs(scaled) < 9.0e15)) {
        const std::int64_t cents = roundHalfAwayToInt(roundHalfAway(v, 2) * 100.0);
        return (cents < 0 ? -cents : cents) % 10;
    }
    const std::int64_t n = nearestAway(scaled);
    const std::int64_t mag = n < 0 ? -n : n;
    return ((mag + 5000000) / 10000000) % 10;
}

} // namespace

double AJUSTA(double v)
{
    const std::int64_t digit = lastCentDigit(v);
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
