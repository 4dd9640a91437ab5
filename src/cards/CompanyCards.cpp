#include "cards/CompanyCards.h"

#include "app/Session.h"
#include "data/DayFile.h"
#include "table/ITable.h"

#include <cmath>

namespace {
const QString kCartao = QStringLiteral("cartao");

qint64 numberOf(const ITable& t, int field) { return std::llround(t.value(field).toDouble()); }
} // namespace

namespace companycards {

qint64 currentCompanyId(Session& s)
{
    ITable* empresas = s.ws.find(QStringLiteral("empresas"));
    if (!empresas || empresas->eof() || empresas->bof())
        return 0;
    return std::llround(empresas->num(QStringLiteral("id_empresa")));
}

void restrict(Session& s, qint64 idEmpresa)
{
    ITable& cartao = s.ws.get(kCartao);
    const int f = cartao.requireField(QStringLiteral("id_empresa"));
    const int recno = cartao.eof() || cartao.bof() ? 0 : cartao.recno();
    const bool wasCompanys = recno > 0 && !cartao.isDeleted() && numberOf(cartao, f) == idEmpresa;
    cartao.setFilter([idEmpresa, f](const ITable& t) { return numberOf(t, f) == idEmpresa; },
                     QStringLiteral("id_empresa = %1").arg(idEmpresa));
    if (wasCompanys)
        cartao.go(recno);
    else
        cartao.top();
}

void release(Session& s)
{
    ITable& cartao = s.ws.get(kCartao);
    const int recno = cartao.eof() || cartao.bof() ? 0 : cartao.recno();
    cartao.clearFilter();
    cartao.setOrder(QStringLiteral("protocolo"));
    if (recno > 0)
        cartao.go(recno);
    else
        cartao.top();
}

bool qualifies(Session& s, qint64 idEmpresa)
{
    ITable& cartao = s.ws.get(kCartao);
    if (cartao.eof() || cartao.bof() || cartao.isDeleted())
        return false;
    if (!cartao.value(cartao.requireField(QStringLiteral("ativo"))).toBool())
        return false;
    if (numberOf(cartao, cartao.requireField(QStringLiteral("id_empresa"))) != idEmpresa)
        return false;
    return s.ws.fileExists(dayFileName(numberOf(cartao, cartao.requireField(QStringLiteral("protocolo")))));
}

bool goFirstQualifying(Session& s, qint64 idEmpresa)
{
    ITable& cartao = s.ws.get(kCartao);
    for (cartao.top(); !cartao.eof(); cartao.skip(1)) {
        if (qualifies(s, idEmpresa))
            return true;
    }
    return false;
}

bool stepToQualifying(Session& s, qint64 idEmpresa, int step)
{
    ITable& cartao = s.ws.get(kCartao);
    const int start = cartao.recno();
    const int dir = step < 0 ? -1 : 1;
    for (;;) {
        cartao.skip(dir);
        if (cartao.eof() || cartao.bof())
            break;
        if (qualifies(s, idEmpresa))
            return true;
    }
    cartao.go(start);
    return false;
}

QString noEmployeesMessage() { return QStringLiteral("Não tem empregados esta empresa"); }
QString endOfFileMessage() { return QStringLiteral("Final de arquivo"); }

}

void restrictCardsToCompany(Session& s, qint64 idEmpresa)
{
    companycards::restrict(s, idEmpresa);
    s.ws.get(kCartao).top();
}
