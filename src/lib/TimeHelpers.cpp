/*
 * Reads time texts into decimal hours and writes decimal hours back as text, without state and
 * without reporting errors. The readers share readLeadingNumber, where a colon either ends the
 * number or acts as its decimal point. The writers round through the DecimalRound helpers, and
 * STRZERO gives DECXHORA its fixed widths.
 */
#include "lib/TimeHelpers.h"

#include "lib/DecimalRound.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The leading number, the colon read as the decimal point when `colonIsPoint`. Up to 15
// digits the value is one correctly rounded division of two exact integers, the same double
// that strtod gives; longer texts go through strtod.
double readLeadingNumber(QStringView text, bool colonIsPoint)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    char buf[64];
    int len = 0;
    int digits = 0;
    int fraction = -1;   // digits after the point, -1 before any point
    std::int64_t mantissa = 0;
    // Stopping at 62 characters leaves room in the buffer for the terminator that strtod needs.
    for (; i < n && len < 62; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            buf[len++] = static_cast<char>(c.unicode());
            // Fifteen digits stay exact both in the integer and in a double. Later digits are
            // still counted, which sends the text to strtod.
            if (digits < 15)
                mantissa = mantissa * 10 + (c.unicode() - '0');
            ++digits;
            if (fraction >= 0)
                ++fraction;
        } else if ((c == QLatin1Char('.') || (colonIsPoint && c == QLatin1Char(':'))) && fraction < 0) {
            buf[len++] = '.';
            fraction = 0;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0.0;
    if (digits <= 15) {
        static constexpr double kPow10[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // "12.5" arrives here as mantissa 125 with one fraction digit, and 125 / 10 gives 12.5.
        return static_cast<double>(mantissa) / kPow10[fraction < 0 ? 0 : fraction];
    }
    buf[len] = '\0';
    return std::strtod(buf, nullptr);
}

} // namespace

double leadingNumber(QStringView text) { return readLeadingNumber(text, false); }

double clockHours(QStringView chora)
{
    // The usual "HH:MM", read at once; the same double as the general reading gives.
    if (chora.size() == 5) {
        const char16_t* p = chora.utf16();
        auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        if (digit(p[0]) && digit(p[1]) && p[2] == u':' && digit(p[3]) && digit(p[4])) {
            const double hours = (p[0] - u'0') * 10 + (p[1] - u'0');
            const double minutes = (p[3] - u'0') * 10 + (p[4] - u'0');
            return hours + minutes / 60.0;
        }
    }
    // "8:30" is cut into "8:" and "30", and the colon ends the first number: 8 + 30 / 60 = 8.5. A
    // single character serves as both parts, so "6" gives 6.1.
    const double hours = leadingNumber(chora.left(2));
    const double minutes = leadingNumber(chora.size() >= 2 ? chora.right(2) : chora);
    return hours + minutes / 60.0;
}

double HORAXDEC(QStringView chora) { return roundHalfAway(clockHours(chora), 3); }

double HORAXDEC5(QStringView chora) { return roundHalfAway(clockHours(chora), 5); }

double HORAVAL(QStringView pvar) { return readLeadingNumber(pvar, true); }

QString DECXHORA2(double pvar)
{
    // Rounding the total before splitting it carries by itself: 1.9999 hours are 119.994 minutes,
    // rounded to 120, hence "2:00".
    const std::int64_t minutes = roundHalfAwayToInt(std::fabs(pvar) * 60.0);
    const std::int64_t h = minutes / 60;
    const std::int64_t m = minutes % 60;
    return QStringLiteral("%1:%2").arg(h).arg(m, 2, 10, QLatin1Char('0'));
}

QString DECXHORAATRASO(double pvar) { return QLatin1Char('-') + DECXHORA2(pvar); }

QString DECXHORA(double hours)
{
    double whole = std::trunc(hours);
    std::int64_t minutes = roundHalfAwayToInt((hours - whole) * 60.0);
    // The fraction keeps the sign of the value, so the carry works both ways: -1.9999 splits into
    // -1 and -60, which become -2 and 0.
    if (minutes >= 60) {
        whole += 1.0;
        minutes -= 60;
    } else if (minutes <= -60) {
        whole -= 1.0;
        minutes += 60;
    }
    return STRZERO(whole, 2) + QLatin1Char(':') + STRZERO(static_cast<double>(minutes), 2);
}

QString DECXHORADEC(double hours)
{
    // A value of 100 or more is already longer than five characters and is not cut.
    QString text = QString::number(roundHalfAway(hours, 2), 'f', 2).rightJustified(5, QLatin1Char(' '));
    return text.replace(QLatin1Char('.'), QLatin1Char(':'));
}

QString STRZERO(double valor, int nzero)
{
    if (nzero <= 0)
        return QString();
    const QString digits = QString::number(roundHalfAwayToInt(valor));
    // For two places, 7 becomes "007" and then "07", while 123 becomes "00123" and then "23".
    return (QString(nzero, QLatin1Char('0')) + digits).right(nzero);
}
