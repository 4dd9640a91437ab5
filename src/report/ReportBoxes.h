#pragma once
// The 36 column boxes of the report option windows as data: caption, the `saida` elements a
// tick sets (and clears), what an untick clears, the step of the column counter and the dialog
// a tick opens. A click writes its own elements and counts, whatever other boxes show.

#include "lib/Arr1.h"
#include "report/ReportOptionFile.h"
#include "report/ReportState.h"

#include <QList>
#include <QString>

#include <array>

enum class BoxDialog {
    None,
    Intervalo,          // article 71
    IntervaloIfNoMin,   // article 71, only while element 31 is 0
    Artigo72,
    Acomodacao,
    HoraPrimeira,
    HoraPrimeiraIfFree, // only when elements 34-37 were all 0
    ExcSemanal,
    ExcSemanalIfFree,   // only when elements 38-41 were all 0
};

struct ReportBox {
    int number = 0;
    QString caption;
    QList<int> tickSets;
    QList<int> tickClears;
    QList<int> untickClears;
    int counter = 0;
    BoxDialog dialog = BoxDialog::None;
    bool hidden = false;   // pairs 6 to 9: chosen only by the defaults or the option file
};

const std::array<ReportBox, 36>& reportBoxes();

// The one-card window's rules, or the company window's: there box 10 is hidden, boxes 21 and
// 22 read a little differently, boxes 25 and 27 count 10, and box 29 clears element 44.
enum class BoxRules { Card, Company };

// The caption of a box under the rules.
QString boxCaption(const ReportBox& box, BoxRules rules);
// Whether the box is hidden (and disabled) under the rules.
bool boxHidden(const ReportBox& box, BoxRules rules);

struct BoxClick {
    bool refused = false;             // box 10 on a card without prorogation: message shown
    BoxDialog dialog = BoxDialog::None;
};

// The message of a refused prorogation tick.
QString prorogationRefusedMessage();

// A click that leaves box `box` ticked (`ticked`) or not: writes its elements, counts, and
// sets the flags of boxes 25, 27 and 36; box 34 also ticks or unticks 31 and 32. `prorroga` is
// the card's flag (box 10 ticks only with "P"). The dialog to open is returned, not opened.
BoxClick applyBoxClick(ReportState& r, Arr1<int, kAcheck>& acheck, int box, bool ticked, const QString& prorroga,
                       BoxRules rules = BoxRules::Card);
