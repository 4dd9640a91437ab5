#pragma once
// The night settings of a card, as the engine and the hour-slot splitter use them: the night
// window in decimal hours, the reduction factor (eight sevenths for the reduced night hour)
// and whether night prorogation may apply on the card.

#include "engine/NightWindow.h"

#include <QStringView>

inline constexpr double kOitoPorSete = 1.1428571428571428;   // 8/7 to the precision of a double

struct CardNight {
    NightWindow window;          // from `ininoturno` / `fimnoturno`, always read as clock text
    double oitoporsete = kOitoPorSete;
    bool prorroga = false;       // card's `prorroga` is "P"

    // From the card's texts `ininoturno`, `fimnoturno`, `reducao`, `prorroga`.
    static CardNight fromCard(QStringView ininoturno, QStringView fimnoturno, QStringView reducao,
                              QStringView prorroga);

    // The computation assumes a window from an evening start past midnight to a morning end.
    bool runsOvernight() const { return window.hora05 < window.hora22; }
};
