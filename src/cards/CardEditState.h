#pragma once
// The working values of the lawsuit card window (one window of its kind is open at a time).

#include <QString>
#include <QVariant>

#include <vector>

struct CardEditState {
    // The current card's fields in field order, copied when the window opens and each time an
    // edit begins; "Desfaz" after an edit writes them back.
    std::vector<QVariant> aeditacampos;
    // True from "Novo" until the new card is saved or undone.
    bool clnovo = false;
    // The current card's prorroga as it was when that card became current or its edit began
    // ("N" after "Novo"); "DIGITAÇÃO" compares the card's flag with it.
    QString cmodi_prorroga;
    // Browsing (false) or editing (from "Edita" or "Novo" until "Salva" or "Desfaz").
    bool editing = false;
    // The company code of the card when its edit began (0 for a new card).
    double idEmpresaAtEditStart = 0.0;
};
