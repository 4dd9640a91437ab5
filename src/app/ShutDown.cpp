#include "app/ShutDown.h"

#include "app/Session.h"

void ShutDown::closeTables(Session& s)
{
    s.err.guard([&] { s.ws.flushAll(); });
    // closeAll() flushes each table before closing it, which is the "once more".
    s.err.guard([&] { s.ws.closeAll(); });
}

void ShutDown::switchOffErrorHandler(Session& s)
{
    s.err.switchOff();
}
