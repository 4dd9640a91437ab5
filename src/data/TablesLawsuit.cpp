// Lawsuits, their events, lawyers and calculation experts.

#include "data/TableDefSteps.h"
#include "data/Tables.h"

using F = FieldDef;
using K = KeyPart;

// The name advogado stands for two things: the field holds a four-character code and is the last
// part of the processo tag, while the tag called advogado is keyed on the number idadvogado.
// Likewise calculi is a code, and idcalculis is the number behind the calculista tag. Choose a
// search value by the key field's type, not by the tag's name.
const TableDef& processoTable()
{
    // The parts go by position: file name, alias, fields, tags, creator, rebuilder, failure word.
    // The place of a tag is its number, so protocolo is 1, reclamante 3 and calculista 6. The
    // money fields are fourteen characters wide with the point and two decimals included, so the
    // largest amount is 99999999999.99.
    static const TableDef def{
        QStringLiteral("PROCESSO.DBF"),
        QStringLiteral("processo"),
        {
            F::N(QStringLiteral("protocolo"), 5),
            F::C(QStringLiteral("nr"), 30),
            F::C(QStringLiteral("junta"), 30),
            F::C(QStringLiteral("reclam"), 70),
            F::C(QStringLiteral("reclada"), 70),
            F::N(QStringLiteral("idadvogado"), 5),
            F::N(QStringLiteral("idcalculis"), 5),
            F::D(QStringLiteral("entrada")),
            F::D(QStringLiteral("saida")),
            F::D(QStringLiteral("entrada2")),
            F::D(QStringLiteral("saida2")),
            F::D(QStringLiteral("entrada3")),
            F::D(QStringLiteral("saida3")),
            F::C(QStringLiteral("obs1"), 30),
            F::N(QStringLiteral("hono"), 14, 2),
            F::D(QStringLiteral("dpgto")),
            F::N(QStringLiteral("pgtoho"), 14, 2),
            F::C(QStringLiteral("obispg"), 30),
            F::C(QStringLiteral("situacal"), 30),
            F::D(QStringLiteral("dpgtocal")),
            F::N(QStringLiteral("pgtocal"), 14, 2),
            F::D(QStringLiteral("admissao")),
            F::D(QStringLiteral("demissao")),
            F::D(QStringLiteral("distri")),
            F::D(QStringLiteral("elabocal")),
            F::C(QStringLiteral("obs2"), 30),
            F::N(QStringLiteral("honopz"), 14, 2),
            F::C(QStringLiteral("advogado"), 4),     // lawyer's code in an earlier installation
            F::C(QStringLiteral("calculi"), 4),      // expert's code in an earlier installation
            F::N(QStringLiteral("ativa1"), 1),
            F::N(QStringLiteral("ativa2"), 1),
            F::N(QStringLiteral("ativa3"), 1),
        },
        {
            TagDef::on(QStringLiteral("protocolo"), QStringLiteral("protocolo")),
            TagDef{QStringLiteral("processo"),
                   {K::of(QStringLiteral("nr")), K::of(QStringLiteral("junta")), K::of(QStringLiteral("advogado"))}},
            TagDef::on(QStringLiteral("reclamante"), QStringLiteral("reclam")),
            // Tables of an older layout end here; the opening adds the next three once.
            TagDef::on(QStringLiteral("reclamada"), QStringLiteral("reclada")),
            TagDef::on(QStringLiteral("advogado"), QStringLiteral("idadvogado")),
            TagDef::on(QStringLiteral("calculista"), QStringLiteral("idcalculis")),
        },
        &CR_PROCESSO,
        &CRX_PROCESSO,
        QStringLiteral("processo"),
    };
    return def;
}

// Tag 1 follows the lawyer's number and is the order after opening; tag 2 gives the list by name.
// idadvogado has five digits here as in processo and agenda, and codigo has the four characters of
// processo's advogado field, so these widths have to change together.
const TableDef& advogadoTable()
{
    static const TableDef def{
        QStringLiteral("ADVOGADO.DBF"),
        QStringLiteral("advogado"),
        {
            F::N(QStringLiteral("idadvogado"), 5),
            F::C(QStringLiteral("nome"), 40),
            F::C(QStringLiteral("oab"), 10),
            F::C(QStringLiteral("endereco"), 40),
            F::C(QStringLiteral("bairro"), 20),
            F::C(QStringLiteral("cidade"), 30),
            F::C(QStringLiteral("estado"), 2),
            F::C(QStringLiteral("fone1"), 11),
            F::C(QStringLiteral("fone2"), 11),
            F::C(QStringLiteral("escri"), 30),
            F::C(QStringLiteral("fax"), 11),
            F::C(QStringLiteral("cpostal"), 10),
            F::C(QStringLiteral("cep"), 8),
            F::C(QStringLiteral("codigo"), 4),
        },
        {
            TagDef::on(QStringLiteral("idadvogado"), QStringLiteral("idadvogado")),
            TagDef::on(QStringLiteral("nome"), QStringLiteral("nome")),
        },
        &CR_ADVOGADO,
        &CRX_ADVOGADO,
        QStringLiteral("ADVOGADO"),
    };
    return def;
}

// The alias is calculista, but the file and the key field use the short form calculis: a DBF field
// name holds at most ten characters, and idcalculis has exactly ten. Code that looks up the open
// table needs the alias, not the file name.
const TableDef& calculistaTable()
{
    static const TableDef def{
        QStringLiteral("CALCULIS.DBF"),
        QStringLiteral("calculista"),
        {
            F::N(QStringLiteral("idcalculis"), 5),
            F::C(QStringLiteral("nome"), 70),
            F::C(QStringLiteral("endereco"), 70),
            F::C(QStringLiteral("bairro"), 40),
            F::C(QStringLiteral("cidade"), 40),
            F::C(QStringLiteral("estado"), 2),
            F::C(QStringLiteral("cep"), 8),
            F::C(QStringLiteral("foneres"), 11),
            F::C(QStringLiteral("fonerec"), 11),
            F::D(QStringLiteral("nasci")),
            F::C(QStringLiteral("inss"), 20),
            F::C(QStringLiteral("cpf"), 11),
            F::C(QStringLiteral("rg"), 20),
            F::C(QStringLiteral("doc"), 20),
            F::C(QStringLiteral("banco"), 30),
            F::C(QStringLiteral("cc"), 20),
            F::C(QStringLiteral("alvara"), 20),
            F::C(QStringLiteral("iss"), 20),
            F::C(QStringLiteral("recado"), 20),
            F::C(QStringLiteral("codigo"), 4),
        },
        {
            TagDef::on(QStringLiteral("idcalculis"), QStringLiteral("idcalculis")),
            // Tables of an older layout carry this tag under the name "nome": address it
            // by its position, 2.
            TagDef::on(QStringLiteral("calculista"), QStringLiteral("nome")),
        },
        &CR_CALCULISTA,
        &CRX_CALCULISTA,
        QStringLiteral("CALCULISTA"),
    };
    return def;
}

// The only tag is keyed on protocolo, so the events of one lawsuit lie together but are not sorted
// by dia or hora; a reader that needs them by date has to sort them. valor and pagamento are
// eleven characters wide, of which the point and the decimals take three, so they reach
// 99999999.99.
const TableDef& agendaTable()
{
    static const TableDef def{
        QStringLiteral("AGENDA.DBF"),
        QStringLiteral("agenda"),
        {
            F::N(QStringLiteral("protocolo"), 5),
            F::N(QStringLiteral("idadvogado"), 5),
            F::C(QStringLiteral("descricao"), 100),
            F::D(QStringLiteral("dia")),
            F::C(QStringLiteral("hora"), 5),
            F::D(QStringLiteral("pgto")),
            F::D(QStringLiteral("recebe")),
            F::N(QStringLiteral("valor"), 11, 2),
            F::N(QStringLiteral("pagamento"), 11, 2),
            F::C(QStringLiteral("situacao"), 1),
            F::C(QStringLiteral("tipo"), 1),
        },
        {
            TagDef::on(QStringLiteral("agenda"), QStringLiteral("protocolo")),
        },
        &CR_AGENDA,
        &CRX_AGENDA,
        QStringLiteral("agenda"),
    };
    return def;
}

// The empty list still gives a table with its tags built and tag 1 set, but with no row, so code
// that reads it must expect the end of file at once.
bool CR_PROCESSO(Session& s, QString* error) { return tabledef::createWithRows(s, processoTable(), error, {}); }

// Number 0 is taken by the placeholder from the start, so numbers for real lawyers have to begin
// above it. The other fields are not named and get no value here.
bool CR_ADVOGADO(Session& s, QString* error)
{
    return tabledef::createWithRows(s, advogadoTable(), error,
                                    {{{QStringLiteral("idadvogado"), 0},
                                      {QStringLiteral("nome"), QStringLiteral("NOME DO ADVOGADO")}}});
}

// The expert's placeholder also takes number 0, and its text must fit the seventy characters of
// nome.
bool CR_CALCULISTA(Session& s, QString* error)
{
    return tabledef::createWithRows(s, calculistaTable(), error,
                                    {{{QStringLiteral("idcalculis"), 0},
                                      {QStringLiteral("nome"), QStringLiteral("NOME DO CALCULISTA")}}});
}

bool CR_AGENDA(Session& s, QString* error) { return tabledef::createWithRows(s, agendaTable(), error, {}); }

// Works through all six tags of the definition, so a table that still ends at the third gets
// reclamada, advogado and calculista as well. A refused exclusive opening reaches the caller as a
// TableError, not as false.
bool CRX_PROCESSO(Session& s) { return tabledef::rebuildTags(s, processoTable()); }
bool CRX_ADVOGADO(Session& s) { return tabledef::rebuildTags(s, advogadoTable()); }
bool CRX_CALCULISTA(Session& s) { return tabledef::rebuildTags(s, calculistaTable()); }
bool CRX_AGENDA(Session& s) { return tabledef::rebuildTags(s, agendaTable()); }
