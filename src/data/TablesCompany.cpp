// The client companies whose employees' cards the office keeps.

#include "app/Session.h"
#include "data/TableDefSteps.h"
#include "data/Tables.h"

using F = FieldDef;

// Tag 1, icodigo, is keyed on id_empresa and is the order after opening; tag 2 lists the companies
// by name. id_empresa is six digits wide here and in cartao, so widening one calls for widening
// the other.
const TableDef& empresasTable()
{
    static const TableDef def{
        QStringLiteral("EMPRESAS.DBF"),
        QStringLiteral("empresas"),
        {
            F::D(QStringLiteral("inclusao")),
            F::N(QStringLiteral("id_empresa"), 6),
            F::C(QStringLiteral("empresa"), 70),
            F::C(QStringLiteral("endereco"), 70),
            F::N(QStringLiteral("id_cidade"), 5),
            F::C(QStringLiteral("telefone"), 13),
            F::C(QStringLiteral("rodape1"), 70),
            F::C(QStringLiteral("rodape2"), 70),
            F::C(QStringLiteral("rodape3"), 70),
        },
        {
            TagDef::on(QStringLiteral("icodigo"), QStringLiteral("id_empresa")),
            TagDef::on(QStringLiteral("empresa"), QStringLiteral("empresa")),
        },
        &CR_EMPRESAS,
        &CRX_EMPRESAS,
        QStringLiteral("Empresas"),
    };
    return def;
}

// The date comes from the session's clock rather than straight from the system, and the
// placeholder company has the number 0. Address, city, telephone and footer fields are left out of
// the row.
bool CR_EMPRESAS(Session& s, QString* error)
{
    return tabledef::createWithRows(s, empresasTable(), error,
                                    {{{QStringLiteral("inclusao"), s.clock.today()},
                                      {QStringLiteral("id_empresa"), 0},
                                      {QStringLiteral("empresa"), QStringLiteral("NOME DA EMPRESA")}}});
}

bool CRX_EMPRESAS(Session& s) { return tabledef::rebuildTags(s, empresasTable()); }
