#include "engine/DayComputation.h"

#include "engine/NightHours.h"
#include "lib/DecimalRound.h"
#include "lib/TimeHelpers.h"

#include <algorithm>

namespace {

bool fitsStoredField(double stored) { return stored >= kStoredHoursMin && stored <= kStoredHoursMax; }

} // namespace

double readDayTime(QStringView text, bool clockNotation)
{
    return clockNotation ? HORAXDEC(text) : HORAVAL(text);
}

DayTimes readDayTimes(const DayInput& day)
{
    const bool clock = day.decimal.startsWith(QLatin1Char('H'));
    // Every time and the limit are read by the row's notation, each by its leading numbers:
    // whatever a text holds (a cleared cell ":00", a partly typed "08:3 ", "0800 ") reads as
    // what those numbers say, and a text without digits as 0.
    DayTimes t;
    for (int k = 0; k < 5; ++k) {
        t.ent[k] = readDayTime(day.ent[k], clock);
        t.sai[k] = readDayTime(day.saida[k], clock);
    }
    t.limit = readDayTime(day.excdia, clock);
    t.dayOff = day.folga.startsWith(QLatin1Char('S'));
    t.workingDay = day.folga.startsWith(QLatin1Char('N'));
    t.prorogues = day.saida10.startsWith(QLatin1Char('P'));
    return t;
}

DayResult computeDay(const CardNight& card, const DayInput& day) { return computeDay(card, readDayTimes(day)); }

DayResult computeDay(const CardNight& card, const DayTimes& day)
{
    const double f = card.oitoporsete;
    double ent[5];
    double sai[5];
    for (int k = 0; k < 5; ++k) {
        ent[k] = day.ent[k];
        sai[k] = day.sai[k];
    }
    const double limit = day.limit;

    // An exit earlier than its entry lies on the next day.
    for (int k = 0; k < 5; ++k) {
        if (ent[k] > sai[k])
            sai[k] += 24.0;
    }

    NightWindow w = card.window;
    double night = 0.0;
    for (int k = 0; k < 5; ++k)
        night += ADICIONAL(w, ent[k], sai[k]);

    // Night prorogation: the night lasts until the last exit of the day.
    if (card.prorroga && day.prorogues && night > 0.0) {
        double lastExit = 0.0;
        for (int k = 4; k >= 0; --k) {
            if (sai[k] != ent[k]) {
                lastExit = sai[k];
                break;
            }
        }
        if (lastExit > 24.0)
            lastExit -= 24.0;
        if (w.hora05 < lastExit && lastExit < w.hora22)
            w.hora05 = lastExit;
        night = 0.0;
        if (ent[0] >= 5.0 && ent[0] < w.hora05) {
            // A first pair that begins after 05:00 but inside the moved night keeps only its
            // night hours after the night end.
            if (sai[0] >= w.hora05)
                night += ADICIONAL(w, w.hora05, sai[0]);
        } else {
            night += ADICIONAL(w, ent[0], sai[0]);
        }
        for (int k = 1; k < 5; ++k)
            night += ADICIONAL(w, ent[k], sai[k]);
    }

    double worked = 0.0;
    for (int k = 0; k < 5; ++k)
        worked += sai[k] - ent[k];
    const double nightReduced = night * f;
    const double trabalho = worked + (nightReduced - night);
    const double hextra = trabalho > limit ? trabalho - limit : 0.0;

    // The night part of the overtime: the limit is consumed in time order.
    DayResult r;
    double nightOvertime = 0.0;
    if (hextra > 0.0) {
        if (day.dayOff) {
            nightOvertime = nightReduced;
        } else if (day.workingDay) {
            double rest = limit;
            for (int k = 0; k < 5; ++k) {
                if (k > 0 && !(sai[k] - ent[k] > 0.0))
                    continue;
                const Split sp = ADICTOTAL(w, ent[k], sai[k]);
                r.lastSplit = sp;
                rest = sp.antes >= rest ? 0.0 : rest - sp.antes;
                const double nightPart = sp.durante * f;
                if (rest < nightPart) {
                    nightOvertime += nightPart - rest;
                    rest = 0.0;
                } else {
                    rest -= nightPart;
                }
                rest = sp.depois >= rest ? 0.0 : rest - sp.depois;
            }
        }
        nightOvertime = std::min(nightOvertime, nightReduced);
        nightOvertime = std::min(nightOvertime, hextra);
    }

    // Rounding only when storing; the day-off hours take the rounded hours worked.
    r.trabalho = roundHalfAway(trabalho, 2);
    r.adnoturno = roundHalfAway(nightReduced, 2);
    r.hextra = roundHalfAway(hextra, 2);
    r.hextradia = roundHalfAway(hextra - nightOvertime, 2);
    r.hextranot = roundHalfAway(nightOvertime, 2);
    r.rsrdia = day.dayOff ? r.trabalho : 0.0;
    r.hora05 = w.hora05;

    for (double v : {r.trabalho, r.adnoturno, r.hextra, r.hextradia, r.hextranot, r.rsrdia}) {
        if (!fitsStoredField(v)) {
            DayResult big;
            big.status = v > kStoredHoursMax ? DayStatus::TooLarge : DayStatus::TooLow;
            big.fault = QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
            big.trabalho = r.trabalho;
            big.hora05 = w.hora05;
            return big;
        }
    }
    return r;
}
