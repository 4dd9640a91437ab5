#pragma once
// Rounding of hour values the way an office rounds them on paper: half away from zero on the
// decimal value, not on the binary double. A value computed as 9.815 is held by the double
// 9.81499999999999950..., which plain rounding would take down to 9.81; here the binary noise
// is removed first by rounding to nine decimals, where every value this system computes is
// either an exact decimal or lies far from a tie, and only then the wanted rounding is made
// in integer arithmetic.

#include <cmath>
#include <cstdint>

namespace decimalround {

inline constexpr int kNoiseDecimals = 9;

inline constexpr std::int64_t pow10i(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// std::llround of `x` for |x| below 2^53, without the library call: there x minus its whole
// part is exact, so the halves go away from zero exactly as llround takes them.
inline std::int64_t nearestAway(double x)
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

} // namespace decimalround

// `v` rounded half away from zero to `decimals` places (0 to 9). Values too large for the
// nine-decimal integer form (beyond about nine million) are rounded on the double directly.
inline double roundHalfAway(double v, int decimals)
{
    using namespace decimalround;
    if (!std::isfinite(v))
        return v;
    if (decimals < 0)
        decimals = 0;
    if (decimals > kNoiseDecimals)
        decimals = kNoiseDecimals;
    const double scaledNoise = v * static_cast<double>(pow10i(kNoiseDecimals));
    if (std::fabs(scaledNoise) >= 9.0e15) {
        const double p = static_cast<double>(pow10i(decimals));
        return std::round(v * p) / p;
    }
    // Step 1: the value at nine decimals, as an exact integer, halves away from zero.
    const std::int64_t n = nearestAway(scaledNoise);
    // Step 2: from nine decimals down to the wanted ones, half away from zero, exactly.
    const std::int64_t div = pow10i(kNoiseDecimals - decimals);
    const std::int64_t mag = n < 0 ? -n : n;
    const std::int64_t q = (mag + div / 2) / div;
    const std::int64_t r = n < 0 ? -q : q;
    return static_cast<double>(r) / static_cast<double>(pow10i(decimals));
}

// The whole number nearest to `v`, halves away from zero, after removing binary noise.
inline std::int64_t roundHalfAwayToInt(double v)
{
    const double r = roundHalfAway(v, 0);
    if (!(r > -9.2e18))
        return INT64_MIN;
    if (!(r < 9.2e18))
        return INT64_MAX;
    return static_cast<std::int64_t>(r);
}
