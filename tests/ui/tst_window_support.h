#pragma once
// What every window test needs: letting posted events run, showing a window and waiting until it
// is active so that focus moves as a user's would, and scripting a modal window from inside its
// own event loop.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace uitest {

// Lets the posted events (queued focus changes, posted keys, deferred deletes) run.
inline void settle()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

// Shows a top-level window and waits until it is active, so that focus changes act.
inline bool showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    const bool ok = QTest::qWaitForWindowActive(w);
    settle();
    return ok;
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

} // namespace uitest
