// The weekly-rest months, the cities and their dated holidays.

#include "app/Session.h"
#include "data/LegacyTakeOver.h"
#include "data/TableDefSteps.h"
#include "data/Tables.h"

#include <QDate>

using F = FieldDef;
using K = KeyPart;

const TableDef& resereTable()
{
    static const TableDef def{
        QStringLiteral("RESERE.DBF"),
        QStringLiteral("resere"),
        {
            F::C(QStringLiteral("mes"), 7),
            F::C(QStringLiteral("domfermen"), 5),
            F::C(QStringLiteral("sabdom"), 5),
            F::C(QStringLiteral("domfersem"), 5),
            F::C(QStringLiteral("rsr_banca"), 5),
            F::C(QStringLiteral("durs"), 5),
        },
        {
            TagDef::on(QStringLiteral("resere1"), QStringLiteral("mes")),
            // the month's first day: "01/" + "MM/YYYY" read as a date
            TagDef{QStringLiteral("resere2"), {K::dmyDate01(QStringLiteral("mes"))}},
        },
        &CR_RESERE,
        &CRX_RESERE,
        QStringLiteral("RESERE"),
    };
    return def;
}

const TableDef& cidadeTable()
{
    static const TableDef def{
        QStringLiteral("CIDADE.DBF"),
        QStringLiteral("cidade"),
        {
            F::N(QStringLiteral("id_cidade"), 5),
            F::C(QStringLiteral("cidade"), 70),
            F::C(QStringLiteral("uf"), 2),
        },
        {
            TagDef::on(QStringLiteral("idcidade"), QStringLiteral("id_cidade")),
            TagDef::on(QStringLiteral("cidade"), QStringLiteral("cidade")),
        },
        &CR_CIDADE,
        &CRX_CIDADE,
        QStringLiteral("CIDADE"),
    };
    return def;
}

const TableDef& feriadoTable()
{
    static const TableDef def{
        QStringLiteral("FERIADO.DBF"),
        QStringLiteral("feriado"),
        {
            F::D(QStringLiteral("data")),
            F::C(QStringLiteral("descricao"), 40),
            F::N(QStringLiteral("id_cidade"), 5),
        },
        {
            TagDef::on(QStringLiteral("idcidade"), QStringLiteral("id_cidade")),
            // the city id right-aligned in ten characters, then the date as YYYYMMDD:
            // holidays grouped by city in ascending id order, each city's by date
            TagDef{QStringLiteral("cidadedata"),
                   {K::numText10(QStringLiteral("id_cidade")), K::dateKey(QStringLiteral("data"))}},
        },
        &CR_FERIADO,
        &CRX_FERIADO,
        QStringLiteral("FERIADO"),
    };
    return def;
}

bool CR_RESERE(Session& s, QString* error) { return tabledef::createWithRows(s, resereTable(), error, {}); }

bool CR_CIDADE(Session& s, QString* error)
{
    // City 0 is the pseudo-city of the national holidays, which apply to every card.
    return tabledef::createWithRows(s, cidadeTable(), error,
                                    {{{QStringLiteral("id_cidade"), 0},
                                      {QStringLiteral("cidade"), QStringLiteral("FERIADOS NACIONAIS")},
                                      {QStringLiteral("uf"), QStringLiteral("BR")}}});
}

bool CR_FERIADO(Session& s, QString* error)
{
    const TableDef& def = feriadoTable();
    return tabledef::createTable(s, def, error, [&](ITable& t) {
        tabledef::buildTags(t, def);
        t.setOrder(1);
        t.append({{QStringLiteral("data"), QDate(2000, 12, 25)},
                  {QStringLiteral("descricao"), QStringLiteral("NATAL")},
                  {QStringLiteral("id_cidade"), 0}});
        // then the holidays of the seed file, when one lies in the data folder
        if (s.ws.fileExists(legacy::holidaySeedFile()))
            legacy::appendRows(s, t, legacy::holidaySeedFile());
    });
}

bool CRX_RESERE(Session& s) { return tabledef::rebuildTags(s, resereTable()); }
bool CRX_CIDADE(Session& s) { return tabledef::rebuildTags(s, cidadeTable()); }
bool CRX_FERIADO(Session& s) { return tabledef::rebuildTags(s, feriadoTable()); }
