#pragma once
// Helpers of the card window tests: showing a window so that focus moves as a user's would,
// letting posted events run, finding a button by caption, the days a grid shows, whether a
// window fits a 1024x768 screen, typing into the current cell of a grid, and running a script
// inside the event loop of a modal window.

#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "table/ITable.h"
#include "lib/ui/MaskedEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace cardui {

inline void settle()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

inline bool showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    const bool ok = QTest::qWaitForWindowActive(w);
    settle();
    return ok;
}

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

// Runs `script` once the next modal window named `name` is running; returns at once.
inline void whenModal(const QString& name, std::function<void(QWidget*)> script)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, script] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        script(m);
    });
    timer->start();
}

inline QPushButton* buttonOf(QWidget* w, const QString& caption)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption)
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
