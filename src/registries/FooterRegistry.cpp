/*
 * Numbers a new report footer from the last live row in file order, and copies the chosen footer's
 * first two lines into the session's globals.
 */
#include "registries/FooterRegistry.h"

#include "app/Session.h"
#include "registries/RegistryNumbering.h"
#include "table/ITable.h"

long long newFooter(Session& s)
{
    return appendNextIdInFileOrder(s.ws.get(QStringLiteral("rodape")), QStringLiteral("id_rodape"));
}

void confirmFooter(Session& s)
{
    ITable& rodape = s.ws.get(QStringLiteral("rodape"));
    s.g.prodape1 = rodape.text(QStringLiteral("rodape1"));
    s.g.prodape2 = rodape.text(QStringLiteral("rodape2"));
}
