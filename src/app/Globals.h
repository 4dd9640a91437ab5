#pragma once
// The global state that the windows and routines of a run share, with its starting values.

#include "lib/Arr1.h"

#include <QString>

struct Globals {
    Arr1<int, 20> entrada;          // entry columns shown / acted on by the grid keys (1 = yes)
    Arr1<int, 20> asaida;           // the same for the exit columns
    int digiempresa = 0;            // menu interlock: 1 lawsuit-card family, 2 company-card family
    bool cardBeingEdited = false;   // the card window is editing the card row (from "Edita"/"Novo" to "Salva"/"Desfaz")
    int qdiadigi = 1;               // day of the month shown in bold in the day grid
    QString cdisco = QStringLiteral("A:\\");    // removable drive for card save and restore
    QString prodape1 = QString(100, QLatin1Char(' '));
    QString prodape2 = QString(100, QLatin1Char(' '));
    QString errobeep = QString(10, QChar(7));   // ten bells before the typed-time messages
    QString ncversao;               // "9.03"
    QString cversao;                // "ZEPRAN - VERSÃO 9.03"
    QString fatualizado;            // "24/04/2009"
};
