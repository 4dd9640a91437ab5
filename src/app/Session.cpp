/*
 * Builds a run's shared state over one data folder and stores an interlock change before
 * signalling it, so slots read the new value.
 */
#include "app/Session.h"

Session::Session(const QString& dataFolder, UiPort& ui_, Clock& clock_, QObject* parent)
    : QObject(parent), ws(dataFolder), ui(ui_), clock(clock_), err(ui_), workFolder(dataFolder)
{
}

void Session::setDigiempresa(int value)
{
    g.digiempresa = value;
    emit digiempresaChanged(value);
}
