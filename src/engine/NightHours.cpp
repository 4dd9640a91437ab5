/*
 * Measures the night share of an interval, as a total or as a three-way split, in clock hours
 * without the reduction factor.
 */
#include "engine/NightHours.h"

#include <algorithm>

double ADICIONAL(const NightWindow& w, double pa, double pb)
{
    double night = 0.0;
    if (pa < w.hora05)
        night += std::min(pb, w.hora05) - pa;
    // With a 22/5 window, 20 to 30 adds min(30, 29) - max(20, 22) = 7.
    if (pb > w.hora22)
        night += std::min(pb, w.hora05 + 24.0) - std::max(pa, w.hora22);
    return night;
}

Split ADICTOTAL(const NightWindow& w, double entrou, double saiu)
{
    Split s;
    const double nextMorning = w.hora05 + 24.0;
    if (entrou < w.hora05) {
        if (saiu <= w.hora05) {
            s.durante = saiu - entrou;
        } else {
            // Daytime between the two nights goes to `depois`: 4 to 23 gives `durante` 1 + 1 = 2
            // and `depois` 18 - 1 = 17.
            const double evening = ADICIONAL(w, w.hora05, saiu);
            s.durante = (w.hora05 - entrou) + evening;
            s.depois = (saiu - w.hora05) - evening;
        }
    } else if (entrou < w.hora22) {
        if (saiu <= w.hora22) {
            s.antes = saiu - entrou;
        } else {
            s.antes = w.hora22 - entrou;
            s.durante = std::min(saiu, nextMorning) - w.hora22;
            s.depois = saiu > nextMorning ? saiu - nextMorning : 0.0;
        }
    } else {
        s.durante = std::min(saiu, nextMorning) - entrou;
        s.depois = saiu > nextMorning ? saiu - nextMorning : 0.0;
    }
    return s;
}
