/*
 * Numbers new companies and keeps the city table in step with the company on screen. The link and
 * lookUpCity move the shared `cidade` table and leave it in id order, while cityName reads through
 * a cursor of its own and disturbs nothing.
 */
#include "registries/CompanyRegistry.h"

#include "app/Session.h"
#include "registries/RegistryNumbering.h"
#include "table/ITable.h"

namespace {
const QString kCidade = QStringLiteral("cidade");
const QString kEmpresas = QStringLiteral("empresas");
const QString kIdCidade = QStringLiteral("id_cidade");
}

void linkCompanyCity(Session& s)
{
    ITable& cidade = s.ws.get(kCidade);
    ITable& empresas = s.ws.get(kEmpresas);
    cidade.setOrder(QStringLiteral("idcidade"));
    empresas.setRelation(cidade, [](const ITable& company) { return company.value(QStringLiteral("id_cidade")); });
    empresas.refreshRelations();
}

void unlinkCompanyCity(Session& s)
{
    // When `empresas` is not found there is no link to remove, and that is no error.
    if (ITable* empresas = s.ws.find(kEmpresas))
        empresas->clearRelations();
}

QString cityName(Session& s, int idCidade)
{
    ITable* cidade = s.ws.find(kCidade);
    if (!cidade)
        return {};
    auto c = cidade->cursor();
    if (!c->locate([idCidade](const ITable& r) { return r.num(QStringLiteral("id_cidade")) == idCidade; }))
        return {};
    return c->trimmed(QStringLiteral("cidade"));
}

bool lookUpCity(Session& s, int idCidade)
{
    ITable& cidade = s.ws.get(kCidade);
    cidade.setOrder(QStringLiteral("idcidade"));
    return cidade.seek(double(idCidade));
}

qint64 newCompany(Session& s)
{
    ITable& empresas = s.ws.get(kEmpresas);
    // Deleted companies count too: with live ids up to 7 and a deleted 9, the new company gets 10.
    // The new row is current afterwards, so the date below goes to it.
    const qint64 id = appendNextId(empresas, QStringLiteral("icodigo"), QStringLiteral("id_empresa"),
                                   DeletedIds::NeverGivenAgain);
    empresas.set(QStringLiteral("inclusao"), s.clock.today());
    return id;
}
