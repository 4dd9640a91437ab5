#pragma once
// Conversions between the five-character time texts of the day rows ("08:30", or in decimal
// notation "08:50" for eight and a half hours) and decimal hours, and zero-padded numbers.
// Pure functions: no table, window or global behind them.

#include <QString>
#include <QStringView>

// The leading number of a text: blanks at the start skipped, then digits with at most one
// decimal point, up to the first other character. A text without such digits reads as 0.
double leadingNumber(QStringView text);

// Clock text to decimal hours, unrounded: the leading number of the first two characters plus
// the leading number of the last two divided by 60.
double clockHours(QStringView chora);
// Clock text to decimal hours: the leading number of the first two characters plus the
// leading number of the last two divided by 60, rounded half away from zero to 3 decimals.
double HORAXDEC(QStringView chora);
// The same, rounded to 5 decimals.
double HORAXDEC5(QStringView chora);
// A decimal-notation text read as a number, every colon taken as the decimal point.
double HORAVAL(QStringView pvar);
// The absolute value of decimal hours, rounded to whole minutes, as "H:MM" (hours without
// leading zeros, minutes 00 to 59).
QString DECXHORA2(double pvar);
// "-" followed by the DECXHORA2 text of the same value ("-" also for 0).
QString DECXHORAATRASO(double pvar);
// Decimal hours as a day-row clock text "HH:MM": the whole hours through STRZERO in two digits
// (of a value above 99 only the last two remain), the fraction times 60, rounded, as the
// minutes. Sixty minutes are carried into the hour, so 1.9999 gives "02:00", never "01:60".
QString DECXHORA(double hours);
// Decimal hours as a decimal-notation day-row text (a row whose `decimal` is "D"): rounded to
// two decimals, the hours in two places with a blank for a missing tens digit, ":" in place of
// the decimal point (9.25 gives " 9:25", 12.5 gives "12:50").
QString DECXHORADEC(double hours);
// `valor` rounded to a whole number, written without blanks, with `nzero` zeros in front,
// keeping the rightmost `nzero` characters (a longer number loses its leading digits).
QString STRZERO(double valor, int nzero);
