#pragma once
// DRIVETRABALHO: back to the data folder, the folder of every relative file name and the one in
// which files are looked for. Called at start-up and after a dialog that browsed elsewhere.
#include <QString>

class Session;

QString DRIVETRABALHO(Session& s);
