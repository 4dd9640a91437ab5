/*
 * Points the table workspace and the process's current directory at the session's data folder; an
 * empty folder changes neither.
 */
#include "app/DriveTrabalho.h"

#include "app/Session.h"

#include <QDir>

QString DRIVETRABALHO(Session& s)
{
    if (!s.workFolder.isEmpty()) {
        s.ws.setDataFolder(s.workFolder);
        // File dialogs open here too.
        QDir::setCurrent(s.workFolder);
    }
    return {};
}
