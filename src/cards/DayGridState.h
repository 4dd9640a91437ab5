#pragma once
// The values of the card editing window while it is open.

#include <QDate>
#include <QString>

struct DayGridState {
    int nalerta = 24;        // "Alerta - Horas": rows with more hours worked are red
    bool vdiasim = false;    // whose turn "Dia Sim/Dia Não" is: false = restrict next
    QDate dirpara;           // the day "Ir para o dia..." looks for
    QString cdias;           // weekdays of the weekday filter ("" = none chosen)
};
