#pragma once
// The night window of a day row in decimal hours: from 0 to `hora05` (the end of the night that
// began the evening before) and from `hora22` to `hora05` + 24 (the night that begins this
// evening). `hora22` is later in the day than `hora05`.

struct NightWindow {
    double hora22 = 22.0;   // night start
    double hora05 = 5.0;    // night end
};
