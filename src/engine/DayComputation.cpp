#include "engine/DayComputation.h"

#include "engine/NightHours.h"
#include "lib/DecimalRound.h"
#include "lib/TimeHelpers.h"

#include <algorithm>

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isBlank(QChar c) { return c == QLatin1Char(' '); }

// Blanks followed by digits (or nothing but blanks).
bool blanksThenDigits(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    for (; i < s.size(); ++i)
        if (!isDigit(s.at(i)))
            return false;
    return true;
}

bool fitsStoredField(double stored) { return stored >= kStoredHoursMin && stored <= kStoredHoursMax; }

// Pair times above this are no time of day, whatever their notation (the typed-time check
// refuses them as well).
constexpr double kLatestTime = 24.99;

const char* const kEntNames[5] = {"ent1", "ent2", "ent3", "ent4", "ent5"};
const char* const kSaidaNames[5] = {"saida1", "saida2", "saida3", "saida4", "saida5"};

DayResult notATime(const char* field, const QString& text)
{
    DayResult r;
    r.status = DayStatus::NotATime;
    r.fault = QStringLiteral("%1 \"%2\"").arg(QLatin1String(field), text);
    return r;
}

} // namespace

double readDayTime(QStringView text, bool clockNotation)
{
    return clockNotation ? HORAXDEC(text) : HORAVAL(text);
}

bool isReadableTime(QStringView text, bool clockNotation)
{
    if (clockNotation) {
        if (text.size() < 2)
            return blanksThenDigits(text);
        return blanksThenDigits(text.left(2)) && blanksThenDigits(text.right(2));
    }
    // Decimal notation: [blanks] digits [point digits] [blanks], the colon standing for the point.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text.at(i)))
        ++i;
    while (i < n && isDigit(text.at(i)))
        ++i;
    if (i < n && (text.at(i) == QLatin1Char(':') || text.at(i) == QLatin1Char('.'))) {
        ++i;
        while (i < n && isDigit(text.at(i)))
            ++i;
    }
    while (i < n && isBlank(text.at(i)))
        ++i;
    return i == n;
}

DayResult computeDay(const CardNight& card, const DayInput& day)
{
    const bool clock = day.decimal.startsWith(QLatin1Char('H'));
    const double f = card.oitoporsete;

    // Read the five pairs and the limit by the row's notation.
    double ent[5];
    double sai[5];
    for (int k = 0; k < 5; ++k) {
        if (!isReadableTime(day.ent[k], clock))
            return notATime(kEntNames[k], day.ent[k]);
        if (!isReadableTime(day.saida[k], clock))
            return notATime(kSaidaNames[k], day.saida[k]);
        ent[k] = readDayTime(day.ent[k], clock);
        sai[k] = readDayTime(day.saida[k], clock);
        if (ent[k] > kLatestTime)
            return notATime(kEntNames[k], day.ent[k]);
        if (sai[k] > kLatestTime)
            return notATime(kSaidaNames[k], day.saida[k]);
    }
    if (!isReadableTime(day.excdia, clock))
        return notATime("excdia", day.excdia);
    const double limit = readDayTime(day.excdia, clock);

    // An exit earlier than its entry lies on the next day.
    for (int k = 0; k < 5; ++k) {
        if (ent[k] > sai[k])
            sai[k] += 24.0;
        if (sai[k] < ent[k])   // an entry past 24:00 with an exit beyond the next day's entry
            return notATime(kEntNames[k], day.ent[k]);
    }

    NightWindow w = card.window;
    double night = 0.0;
    for (int k = 0; k < 5; ++k)
        night += ADICIONAL(w, ent[k], sai[k]);

    // Night prorogation: the night lasts until the last exit of the day.
    if (card.prorroga && day.saida10.startsWith(QLatin1Char('P')) && night > 0.0) {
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
        if (day.folga.startsWith(QLatin1Char('S'))) {
            nightOvertime = nightReduced;
        } else if (day.folga.startsWith(QLatin1Char('N'))) {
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
    r.rsrdia = day.folga.startsWith(QLatin1Char('S')) ? r.trabalho : 0.0;
    r.hora05 = w.hora05;

    for (double v : {r.trabalho, r.adnoturno, r.hextra, r.hextradia, r.hextranot, r.rsrdia}) {
        if (!fitsStoredField(v)) {
            DayResult big;
            big.status = DayStatus::TooLarge;
            big.fault = QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
            big.trabalho = r.trabalho;
            big.hora05 = w.hora05;
            return big;
        }
    }
    return r;
}
