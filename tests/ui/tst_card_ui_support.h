#pragma once
// Helpers of the card window tests: typing into the current cell of a grid, with the window
// helpers shared by every window test (showing a window, letting posted events run, scripting a
// modal window).

#include "tst_window_support.h"

#include "lib/ui/DbGrid.h"
#include "lib/ui/MaskedEdit.h"

#include <QtTest>

namespace cardui {

using uitest::settle;
using uitest::showActive;
using uitest::WhenShown;

// Types `text` into the current cell's editor (its text selected first, as on entering).
inline void typeInCell(DbGrid* g, const QString& text)
{
    MaskedEdit* e = g->currentEditor();
    QVERIFY2(e, "no editor in the current cell");
    e->selectAll();
    QTest::keyClicks(e, text);
}

// A key (Qt::Key or a character) in the current cell: into its editor when it has one, else
// into the grid.
template <class Key>
void pressInCell(DbGrid* g, Key key)
{
    if (MaskedEdit* e = g->currentEditor())
        QTest::keyClick(e, key);
    else
        QTest::keyClick(g, key);
    settle();
}

inline void keyInCell(DbGrid* g, Qt::Key key) { pressInCell(g, key); }
inline void charInCell(DbGrid* g, char c) { pressInCell(g, c); }

} // namespace cardui
