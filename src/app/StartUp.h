#pragma once
// The steps of the start-up that need no window. The window steps (main window, menu bar,
// About window, event loop) are run in order by the application's start-up sequence, which
// calls these in between:
//    1  closeTables            9  (main window)
//    2  checkRunningInstance  10  openTables
//    3  (environment)         11  installErrorHandler
//    5  (F2 / F3)             12  DEFCARTAO (report defaults, report/)
//  6,7  declareGlobals        13  clearFooters
//    8  setWorkingFolder   15,16  (menu bar, About window)

#include <QProcessEnvironment>

class InstanceGuard;
class Session;
class UiPort;
struct Globals;

class StartUp {
public:
    static void closeTables(Session& s);

    // Warns once when another copy runs on this workstation; the start-up goes on either way.
    static void checkRunningInstance(InstanceGuard& guard, UiPort& ui);

    // The global state with its starting values and the version stamp (VERSAO).
    static void declareGlobals(Globals& g);

    // Finds and prepares the data folder and makes it the working folder (DRIVETRABALHO).
    // False (after telling the user) when the folder cannot be used: the program stops.
    static bool setWorkingFolder(Session& s,
                                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

    // Closes every table again and opens (creating what is missing) all tables. False when a
    // table could not be created: the message has been shown and the program stops.
    static bool openTables(Session& s);

    static void installErrorHandler(Session& s);

    // The footer lines picked for new cards are blank at the start of every run.
    static void clearFooters(Globals& g);
};
