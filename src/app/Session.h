#pragma once
// One run of the program: the open tables by alias, the shared globals, the user-interface
// port and the clock. Passed explicitly to every window and routine; tests make one per test
// over a temporary data folder.

#include "app/Globals.h"
#include "platform/Clock.h"
#include "platform/UiPort.h"
#include "table/Workspace.h"

#include <QObject>

class Session : public QObject {
    Q_OBJECT
public:
    Session(const QString& dataFolder, UiPort& ui, Clock& clock, QObject* parent = nullptr);

    Workspace ws;
    Globals g;
    UiPort& ui;
    Clock& clock;

    // The menu interlock; every change is announced so that the menu bar can follow it.
    void setDigiempresa(int value);

signals:
    void digiempresaChanged(int value);
};
