/*
 * Carries out the start-up steps that need no window, each acting on the session or globals passed
 * in. The steps that can fail return false, and the caller must then stop.
 */
#include "app/StartUp.h"

#include "app/DriveTrabalho.h"
#include "app/Globals.h"
#include "app/Session.h"
#include "app/Version.h"
#include "platform/DataFolder.h"
#include "platform/InstanceGuard.h"
#include "table/StaleTemporaries.h"

#include "data/OpenTables.h"

void StartUp::closeTables(Session& s)
{
    s.ws.closeAll();
}

void StartUp::checkRunningInstance(InstanceGuard& guard, UiPort& ui)
{
    guard.warnIfRunning(ui);
}

void StartUp::declareGlobals(Globals& g)
{
    // Replaces every global at once, digiempresa included, without the signal that
    // Session::setDigiempresa() sends.
    g = Globals{};
    VersionInfo v;
    g.ncversao = VERSAO(v);
    g.cversao = v.cversao;
    g.fatualizado = v.fatualizado;
}

bool StartUp::setWorkingFolder(Session& s, const QProcessEnvironment& env)
{
    const auto folder = DataFolder::prepare(s.ui, env);
    if (!folder)
        return false;
    // Must be stored before DRIVETRABALHO(), which reads it; on failure the previous folder stays
    // in place.
    s.workFolder = *folder;
    StaleTemporaries::removeIn(s.workFolder);
    DRIVETRABALHO(s);
    return true;
}

bool StartUp::openTables(Session& s)
{
    s.ws.closeAll();
    return ABREARQUIVOS(s);
}

void StartUp::installErrorHandler(Session& s)
{
    s.err.install();
}

void StartUp::clearFooters(Globals& g)
{
    g.prodape1 = QString(100, QLatin1Char(' '));
    g.prodape2 = QString(100, QLatin1Char(' '));
}
