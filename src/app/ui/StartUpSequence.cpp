#include "app/ui/StartUpSequence.h"

#include "app/ErrorHandler.h"
#include "app/MainCaption.h"
#include "app/Session.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"
#include "app/ui/DeskTools.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ZApplication.h"
#include "lib/ui/WidgetUi.h"
#include "platform/Clock.h"
#include "platform/InstanceGuard.h"
#include "report/DefCartao.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace {

// Runs a step of the start-up before the error handler is installed: an error shows its
// message and the start-up stops.
template <class F>
bool earlyStep(UiPort& ui, F&& step)
{
    try {
        return step();
    } catch (...) {
        const ErrorInfo info = ErrorHandler::describeCurrentException();
        ui.message(ErrorHandler::messageText(info), mainCaption(), MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok);
        return false;
    }
}

} // namespace

int StartUpSequence::run()
{
    WidgetUi ui;
    Clock clock;
    Session s(QString(), ui, clock);

    // 1. Close every open table.
    if (!earlyStep(ui, [&] { StartUp::closeTables(s); return true; }))
        return 1;

    // 2. Another copy on this workstation is only warned about.
    InstanceGuard guard(mainCaption());
    StartUp::checkRunningInstance(guard, ui);

    // 3. Environment: no menu until step 15, no status bar, the bell silent (only the typed-time
    //    checks sound it), dates shown and typed as day/month/four-digit year, the toolkit's own
    //    texts in Portuguese. Deleted rows are hidden and tables open shared by the table engine.
    m_app.setQuitOnLastWindowClosed(false);
    m_app.loadTranslations();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // 5. F2 and F3 for the whole run, also over modal windows.
    DeskTools tools(s, nullptr);
    tools.installKeys();

    // 6, 7. The global state and the version stamp.
    StartUp::declareGlobals(s.g);

    // 8. The working folder.
    if (!earlyStep(ui, [&] { return StartUp::setWorkingFolder(s); }))
        return 1;

    // 9. The main window.
    MainWindow w(s);
    w.dress();
    ui.setMainWindow(&w);
    tools.setMainWindow(&w);
    // The whole screen also where no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        w.setGeometry(screen->availableGeometry());
    w.showMaximized();

    // 10. The tables: a table that cannot be created stops the start-up (the message is shown).
    if (!earlyStep(ui, [&] { return StartUp::openTables(s); }))
        return 1;

    // 11. From here every error goes to the error handler.
    StartUp::installErrorHandler(s);
    m_app.setErrorHandler(&s.err);

    // 12. The report settings and totals with their defaults.
    DEFCARTAO(s);

    // 13. The footer lines picked for new cards start blank.
    StartUp::clearFooters(s.g);

    // 14. The report's column choice `saida` (60 elements, all 0) is part of `s.rpt` (step 12).

    // 15. The menu bar.
    w.installMenu(tools);

    // 16. The About window; the event loop starts when it is closed.
    s.err.guard([&] { w.showAbout(); });

    // 17. The event loop, until "Fim".
    const int rc = m_app.exec();

    // Shut-down.
    w.removeMenu();                      // 1
    // 5, brought forward: windows still open close with the program. They close before the
    // tables do, so that whatever they write on closing reaches the files.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &w && top->isVisible())
            s.err.guard([&] { top->close(); });
    }
    ShutDown::closeTables(s);            // 2
    ShutDown::switchOffErrorHandler(s);  // 3
    m_app.setErrorHandler(nullptr);
    w.undress();                         // 4
    return rc;
}
