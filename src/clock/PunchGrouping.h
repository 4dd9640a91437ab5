#pragma once
// The pure grouping of one employee's punches into per-date groups of in/out pairs, in file
// order (nothing is sorted). The first punch sets the mode: "E" groups by codes (only an entry
// on a new date starts a group, so an exit after midnight stays on its entry's day; a second
// entry replaces the first; two exits in a row give "00:00" to the exit), anything else
// alternates (any change of date starts a group; the punches fill entry 1, exit 1, entry 2, ...).
// With a fixed lunch, in the alternating mode only, a group of two punches at least 6 h apart is
// split at its midpoint m into p1-m and m+L-p2 (only when m + L stays before p2), and a group of
// three shares its middle punch between two pairs. At most ten pairs: punches past them are
// counted, not kept.

#include "clock/ClockPunch.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

inline constexpr int kDayPairs = 10;

enum class PairingMode { ByCodes, Alternating };

struct PunchPair {
    QString entry = QStringLiteral("00:00");
    QString exit = QStringLiteral("00:00");
};

struct PunchGroup {
    QDate date;
    std::array<PunchPair, kDayPairs> pairs{};
    int pairCount = 1;   // the pairs the flush visits, 1..10 (the pair counter, at most 10)
    int punches = 0;     // punches taken into the group
    int dropped = 0;     // punches past the tenth pair
};

struct Grouping {
    PairingMode mode = PairingMode::Alternating;
    std::vector<PunchGroup> groups;
};

// `fixedLunchHours` set: the fixed-lunch variant with that lunch length in decimal hours.
Grouping groupPunches(const std::vector<ClockPunch>& punches, std::optional<double> fixedLunchHours = std::nullopt);
