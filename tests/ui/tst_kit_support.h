#pragma once
// Shared pieces of the widget-kit, search and registry window tests: a session over a
// temporary data folder with every permanent table, showing and activating a window so that
// focus moves as a user's would, and scripting a modal window from inside its own event loop.

#include "DataFolder.h"
#include "FakeUi.h"
#include "tst_window_support.h"

#include "app/Session.h"
#include "app/StartUp.h"
#include "data/OpenTables.h"
#include "platform/Clock.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace kittest {

// A fresh data folder with every permanent table created and open, as after start-up (the
// shared data-folder fixture, dated 15/03/2009 unless a test says otherwise).
class Folder : public testsupport::DataFolder {
public:
    explicit Folder(QDate today = QDate(2009, 3, 15))
        : DataFolder({today, testsupport::FolderTables::Every})
    {
    }
    ITable& t(const char* alias) { return table(alias); }
};

using uitest::showActive;

template <class T = QAbstractButton>
T* child(QWidget* w, const QString& name)
{
    return w->findChild<T*>(name);
}

using uitest::WhenShown;

// Types any text, accented letters included, as key presses carrying that text (QTest's own
// typing knows only plain ASCII).
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

// Closes a dialog as its close control would.
inline void closeByFrame(QWidget* w)
{
    w->close();
}

} // namespace kittest
