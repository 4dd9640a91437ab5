#pragma once
// One punch of a clock movement file as the pairing takes it: the line it came from (also its
// row in the punch cursor), the registration read as its leading number, the date (day/month/
// "20" + year), the time "HH:MM" (a punch at 00:00 reads 24:00) and the mark "E", "S" or "N".

#include <QDate>
#include <QString>

struct ClockPunch {
    int line = 0;
    double registration = 0.0;
    QDate date;
    QString time;
    QChar mark = QLatin1Char('N');
};
