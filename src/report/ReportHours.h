#pragma once
// Hour values of the report: the whole-minute adjustment through which a day value passes
// before it is added to a total, and the snapping that keeps sums and differences of typed
// times exact to the minute (07:01 to 08:01 is one hour, not 0.9999999999999991).

// `v` written with two decimals ("999.99", half away from zero); by its last digit,
// 1 or 6: + 0.006666; 2 or 7: - 0.003326; 3 or 8: + 0.00339; 4 or 9: - 0.00667; else as it is.
// The adjustment is added to `v` itself, not to its rounded form.
double AJUSTA(double v);

// `v` with the binary noise of a few additions removed: rounded to 6 decimals, well below a
// minute and above every value the time conversions give (they keep at most 5 decimals).
double snapHours(double v);
