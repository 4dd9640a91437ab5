/*
 * Numbers lawsuits, removes and adds their events, and finds their lawyers and experts. Names and
 * the removal of events work through cursors, so the shared tables stay put, while newLawsuit and
 * the lookUp functions move the shared table on purpose.
 */
#include "registries/LawsuitRegistry.h"

#include "app/Session.h"
#include "registries/RegistryNumbering.h"
#include "table/ITable.h"

#include <cmath>

namespace {
const QString kProtocolo = QStringLiteral("protocolo");

QString nameOf(Session& s, const QString& alias, const QString& idField, int id)
{
    ITable* t = s.ws.find(alias);
    if (!t)
        return {};
    auto c = t->cursor();
    // Numeric fields come as doubles, so the id is rounded before the comparison: 6.9999999 still
    // matches 7.
    if (!c->locate([&idField, id](const ITable& r) { return std::llround(r.num(idField)) == id; }))
        return {};
    return c->trimmed(QStringLiteral("nome"));
}

bool lookUp(Session& s, const QString& alias, int id)
{
    ITable& t = s.ws.get(alias);
    t.setOrder(1);   // id order
    return t.seek(double(id));
}
} // namespace

qint64 newLawsuit(Session& s)
{
    ITable& processo = s.ws.get(QStringLiteral("processo"));
    const qint64 protocolo = appendNextIdOverAllRows(processo, kProtocolo);
    processo.set(QStringLiteral("ativa1"), 1.0);
    return protocolo;
}

int deleteLawsuitEvents(Session& s, int protocolo)
{
    auto events = s.ws.get(QStringLiteral("agenda")).cursor();
    int n = 0;
    // Walks the whole table in file order, because the cursor is given no order or filter by
    // protocol.
    for (events->top(); !events->eof(); events->skip())
        if (std::llround(events->num(kProtocolo)) == protocolo) {
            events->remove();
            ++n;
        }
    return n;
}

int appendLawsuitEvent(ITable& events, int protocolo, int idAdvogado)
{
    return events.append({{kProtocolo, double(protocolo)}, {QStringLiteral("idadvogado"), double(idAdvogado)}});
}

QString lawyerName(Session& s, int idAdvogado)
{
    return nameOf(s, QStringLiteral("advogado"), QStringLiteral("idadvogado"), idAdvogado);
}

QString expertName(Session& s, int idCalculis)
{
    return nameOf(s, QStringLiteral("calculista"), QStringLiteral("idcalculis"), idCalculis);
}

bool lookUpLawyer(Session& s, int idAdvogado)
{
    return lookUp(s, QStringLiteral("advogado"), idAdvogado);
}

bool lookUpExpert(Session& s, int idCalculis)
{
    return lookUp(s, QStringLiteral("calculista"), idCalculis);
}

bool standOnLiveRow(ITable& t, int recno)
{
    auto probe = t.cursor();
    // The row is tried on a cursor first, so a missing or deleted record does not move the
    // caller's table.
    if (!probe->go(recno) || probe->isDeleted())
        return false;
    // Tested again after the move, since the row can be deleted between the two reads.
    return t.go(recno) && !t.isDeleted();
}
