#pragma once
// The day engine's working values that other routines read: the night window of the last
// row computed (its night end possibly moved by prorogation), the reduction factor, the last
// interval split, and the results of the hour-slot overtime splitter.

#include "engine/CardNight.h"
#include "engine/NightSplit.h"
#include "engine/NightWindow.h"

struct EngineState {
    double hora22 = 0.0;
    double hora05 = 0.0;
    double oitoporsete = 1.0;

    double antes = 0.0;
    double durante = 0.0;
    double depois = 0.0;

    double vthextra = 0.0;
    double vthextradia = 0.0;
    double vthextranot = 0.0;

    NightWindow window() const { return {hora22, hora05}; }
    void setSplit(const Split& s)
    {
        antes = s.antes;
        durante = s.durante;
        depois = s.depois;
    }
};
