/*
 * Positions the lawsuits by protocol or by a text key, selecting the matching tag before each seek
 * because a key is compared in the current order.
 */
#include "registries/LawsuitSearch.h"

#include "app/Session.h"
#include "table/ITable.h"

namespace {
constexpr int kNrWidth = 30;   // width of `nr`
}

QString lawsuitNumberKey(const QString& nr, const QString& junta)
{
    // "123" with court "5" gives "123", 27 blanks and "5"; without a court only "123" remains. A
    // number longer than 30 characters is cut, so that the court keeps its place.
    return (nr.leftJustified(kNrWidth, QLatin1Char(' '), true) + junta).trimmed();
}

bool seekLawsuitProtocol(Session& s, ITable& processo, int protocolo)
{
    s.ws.setNearPositioning(true);
    processo.setOrder(static_cast<int>(LawsuitOrder::Protocolo));
    return processo.seek(double(protocolo));
}

bool seekLawsuitKey(Session& s, ITable& processo, LawsuitOrder order, const QString& key)
{
    processo.setOrder(static_cast<int>(order));
    s.ws.setNearPositioning(true);
    return processo.seek(key.trimmed());
}
