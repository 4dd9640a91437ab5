#include "report/ReportHours.h"

#include "lib/DecimalRound.h"

#include <cmath>
#include <cstdint>

namespace {

// The last digit of `v` written with two decimals, half away from zero: what
// roundHalfAwayToInt(roundHalfAway(v, 2) * 100) gives, worked out in one integer step (the
// hundredths at nine decimals, rounded once).
std::int64_t lastCentDigit(double v)
{
    const double scaled = v * 1e9;
    if (!(std::fabs(scaled) < 9.0e15)) {
        if (!std::isfinite(v))
            return 0;
        const std::int64_t cents = roundHalfAwayToInt(roundHalfAway(v, 2) * 100.0);
        const std::int64_t digit = cents % 10;
        return digit < 0 ? -digit : digit;
    }
    const std::int64_t n = decimalround::nearestAway(scaled);
    const std::int64_t mag = n < 0 ? -n : n;
    return ((mag + 5000000) / 10000000) % 10;
}

} // namespace

double AJUSTA(double v)
{
    // What each last digit of the hundredths adds; -0.0 leaves every value as it is, -0.0
    // included. A table rather than a switch: the digits follow no pattern a jump could learn.
    static constexpr double kAdd[10] = {-0.0, 0.006666, -0.003326, 0.00339, -0.00667,
                                        -0.0, 0.006666, -0.003326, 0.00339, -0.00667};
    return v + kAdd[lastCentDigit(v)];
}

double snapHours(double v)
{
    return roundHalfAway(v, 6);
}
