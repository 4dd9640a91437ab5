#pragma once
// Hour values of the report: the whole-minute adjustment through which a day value passes
// before it is added to a total, and the snapping that keeps sums and differences of typed
// times exact to the minute (07:01 to 08:01 is one hour, not 0.9999999999999991). Both run
// many times for each day of a card and are written here to be inlined.

#include "lib/DecimalRound.h"

#include <cmath>
#include <cstdint>

namespace reporthours {

// The last digit of `v` written with two decimals, half away from zero: what
// roundHalfAwayToInt(roundHalfAway(v, 2) * 100) gives, worked out in one integer step (the
// hundredths at nine decimals, rounded once).
inline std::int64_t lastCentDigit(double v)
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

} // namespace reporthours

// `v` written with two decimals ("999.99", half away from zero); by its last digit,
// 1 or 6: + 0.006666; 2 or 7: - 0.003326; 3 or 8: + 0.00339; 4 or 9: - 0.00667; else as it is.
// The adjustment is added to `v` itself, not to its rounded form.
inline double AJUSTA(double v)
{
    // What each last digit adds; -0.0 leaves every value as it is, -0.0 included. A table
    // rather than a switch: the digits follow no pattern a jump could learn.
    static constexpr double kAdd[10] = {-0.0, 0.006666, -0.003326, 0.00339, -0.00667,
                                        -0.0, 0.006666, -0.003326, 0.00339, -0.00667};
    return v + kAdd[reporthours::lastCentDigit(v)];
}

// `v` with the binary noise of a few additions removed: rounded to 6 decimals, well below a
// minute and above every value the time conversions give (they keep at most 5 decimals).
inline double snapHours(double v)
{
    return roundHalfAway(v, 6);
}
