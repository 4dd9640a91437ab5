#pragma once
// Helpers of the card window tests: typing into the current cell of a grid, the hot letters of
// a window, finding a button by caption, the days a grid shows and whether a window fits a
// 1024x768 screen, with the window helpers shared by every window test (showing a window,
// letting posted events run, scripting a modal window).

#include "tst_window_support.h"

#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "table/ITable.h"
#include "lib/ui/MaskedEdit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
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

// The hot letters (Alt+letter, the letter after "&") of a window's buttons, check boxes and
// labels, in capitals, in the order found: a letter given twice shows twice.
inline QString hotLetters(QWidget* w)
{
    QString out;
    auto take = [&out](const QString& text) {
        const qsizetype i = text.indexOf(QLatin1Char('&'));
        if (i >= 0 && i + 1 < text.size() && text.at(i + 1) != QLatin1Char('&'))
            out += text.at(i + 1).toUpper();
    };
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        take(b->text());
    for (QLabel* l : w->findChildren<QLabel*>())
        take(l->text());
    return out;
}

// True when no letter of `letters` is given twice.
inline bool allDifferent(const QString& letters)
{
    for (qsizetype i = 0; i < letters.size(); ++i)
        if (letters.indexOf(letters.at(i), i + 1) >= 0)
            return false;
    return true;
}

// The button whose caption, hot letter aside, is `caption`.
inline QPushButton* buttonOf(QWidget* w, const QString& caption)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (QString(b->text()).remove(QLatin1Char('&')) == caption)
            return b;
    return nullptr;
}

// The dates of the rows the model shows.
inline QList<QDate> shownDays(const DbTableModel* m)
{
    QList<QDate> out;
    auto c = m->table().cursor();
    for (int r = 0; r < m->rowCount(); ++r) {
        c->go(m->recnoAt(r));
        out << c->date(QStringLiteral("dia"));
    }
    return out;
}

inline bool fitsSmallScreen(QWidget* w) { return w->frameGeometry().width() <= 1024 && w->frameGeometry().height() <= 768; }

} // namespace cardui
