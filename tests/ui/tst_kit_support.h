#pragma once
// Shared pieces of the widget-kit, search and registry window tests: a session over a
// temporary data folder with every permanent table, showing and activating a window so that
// focus moves as a user's would, and scripting a modal window from inside its own event loop.

#include "DataFolder.h"
#include "FakeUi.h"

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

// Shows a top-level window and waits until it is active, so that focus changes act.
inline bool showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w, 2000);
}

template <class T = QAbstractButton>
T* child(QWidget* w, const QString& name)
{
    return w->findChild<T*>(name);
}

// While it lives, runs `script` once on the first visible top-level widget named `name` as soon
// as it is shown (a modal dialog being inside its own exec()); the script usually ends by
// closing it. Declared before the step that opens the window; seen() tells afterwards whether
// the window came.
class WhenShown {
public:
    WhenShown(const QString& name, std::function<void(QWidget*)> script)
        : m_name(name), m_script(std::move(script))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == m_name && w->isVisible()) {
                    m_timer.stop();
                    m_seen = true;
                    if (!QTest::qWaitForWindowExposed(w, 2000))   // laid out, so clicks land where meant
                        qWarning("window %s not exposed", qPrintable(m_name));
                    m_script(w);
                    return;
                }
        });
        m_timer.start();
    }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;
    bool seen() const { return m_seen; }

private:
    QString m_name;
    std::function<void(QWidget*)> m_script;
    QTimer m_timer;
    bool m_seen = false;
};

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
