#pragma once
// One in/out interval cut at the night window: clock hours before the night, inside it (not
// multiplied by the reduction factor) and after it. The three always add up to the interval.

struct Split {
    double antes = 0.0;
    double durante = 0.0;
    double depois = 0.0;
};
