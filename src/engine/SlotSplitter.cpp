#include "engine/SlotSplitter.h"

#include "lib/TimeHelpers.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

struct Slot {
    double time = 0.0;     // worked time in the slot's hour (reduced when night)
    bool night = false;
    double excess = 0.0;   // the part beyond the allowance
};

// True when the hour [k-1, k) shares some time with the stretch [from, to).
bool touches(int k, double from, double to) { return (k - 1) < to && from < k; }

} // namespace

SlotOvertime splitOvertimeBySlots(const CardNight& card, const DayInput& day, double allowance, double cap)
{
    SlotOvertime out;
    const bool clock = !day.decimal.startsWith(QLatin1Char('D'));
    const double f = card.oitoporsete;
    const double S = card.window.hora22;
    const double E = card.window.hora05;

    // Place the pairs on the time line in pair order.
    double ent[5];
    double sai[5];
    for (int k = 0; k < 5; ++k) {
        ent[k] = clock ? HORAXDEC(day.ent[k]) : HORAVAL(day.ent[k]);
        sai[k] = clock ? HORAXDEC(day.saida[k]) : HORAVAL(day.saida[k]);
    }
    if (ent[0] > sai[0])
        sai[0] += 24.0;
    for (int k = 1; k < 5; ++k) {
        if (ent[k] < sai[k - 1])
            ent[k] += 24.0;
        if (ent[k] > sai[k])
            sai[k] += 24.0;
    }

    // Fill the slots with the worked time of every pair of positive length.
    std::array<Slot, kHourSlots + 1> line{};   // the slots 1 .. 50 (0 unused)
    for (int p = 0; p < 5; ++p) {
        const double s = ent[p];
        const double e = sai[p];
        if (!(e - s > 0.0))
            continue;
        for (int k = 1; k <= kHourSlots; ++k) {
            const double part = std::min(e, static_cast<double>(k)) - std::max(s, static_cast<double>(k - 1));
            if (part > 0.0)
                line[k].time += part;
        }
    }

    // Mark the night slots and count them with the reduction factor.
    const bool prorogation = card.prorroga && day.saida10.startsWith(QLatin1Char('P'));
    constexpr double kEndOfLine = std::numeric_limits<double>::infinity();
    for (int k = 1; k <= kHourSlots; ++k) {
        bool night = touches(k, 0.0, E);
        if (prorogation)
            night = night || touches(k, S, kEndOfLine);
        else
            night = night || touches(k, S, E + 24.0) || touches(k, S + 24.0, kEndOfLine);
        line[k].night = night;
        if (night)
            line[k].time *= f;
    }

    // The allowance absorbs the slots from the start of the day.
    double rest = std::max(allowance, 0.0);   // no allowance below nothing
    for (int k = 1; k <= kHourSlots; ++k) {
        Slot& sl = line[k];
        if (rest == 0.0) {
            sl.excess = sl.time;
        } else if (rest > sl.time) {
            rest -= sl.time;
        } else {
            sl.excess = sl.time - rest;
            rest = 0.0;
        }
    }

    // Sum the excess by kind, in slot order, up to the cap.
    double v = 0.0;
    double dayTotal = 0.0;
    double nightTotal = 0.0;
    for (int k = 1; k <= kHourSlots && v < cap; ++k) {
        const Slot& sl = line[k];
        double& total = sl.night ? nightTotal : dayTotal;
        total += sl.excess;
        v += sl.excess;
        if (v > cap)
            total -= v - cap;
    }
    out.vthextradia = dayTotal;
    out.vthextranot = nightTotal;
    out.vthextra = dayTotal + nightTotal;
    return out;
}
