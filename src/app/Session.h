#pragma once
// One run of the program: the open tables by alias, the shared globals, the user-interface
// port, the clock and the error handler. Passed explicitly to every window and routine; tests
// make one per test over a temporary data folder.

#include "app/ErrorHandler.h"
#include "app/Globals.h"
#include "engine/EngineState.h"
#include "lib/KeyBuffer.h"
#include "platform/Clock.h"
#include "platform/UiPort.h"
#include "report/ReportPrintPort.h"
#include "report/ReportState.h"
#include "table/Workspace.h"

#include <QObject>
#include <QString>

class Session : public QObject {
    Q_OBJECT
public:
    Session(const QString& dataFolder, UiPort& ui, Clock& clock, QObject* parent = nullptr);

    Workspace ws;
    Globals g;
    EngineState eng;
    ReportState rpt;   // the card report's options, day values and totals, for the whole run
    // Where card reports are printed: the windows' layouts over the run's printer, handed over
    // by the main window; none in logic tests unless a test gives one.
    ReportPrintPort* reportPrinter = nullptr;
    UiPort& ui;
    Clock& clock;
    ErrorHandler err;
    KeyBuffer keys;   // keys put for the focused window, and the Space of a batch stop
    // The data folder: DRIVETRABALHO makes it the folder of relative file names again.
    QString workFolder;

    // The menu interlock; every change is announced so that the menu bar can follow it.
    void setDigiempresa(int value);

signals:
    void digiempresaChanged(int value);
};
