// The cards, the night-reduction types, the fixed-schedule templates and the standard footers.

#include "app/Session.h"
#include "data/LegacyTakeOver.h"
#include "data/TableDefSteps.h"
#include "data/Tables.h"

using F = FieldDef;
using K = KeyPart;

namespace {
// Turns the char pointers taken from the arrays below into QString; QStringLiteral needs a literal
// written in place, so it cannot wrap an array element.
QString S(const char* text) { return QString::fromLatin1(text); }
} // namespace

// The order of the fields is the column order of the file, and the order of the tags gives the
// numbers that code uses: setOrder(1) means protocolo, and CR_CARTAO counts on a fourth tag for
// its wait bar. A new tag belongs behind the last one, where the existing numbers stay valid.
const TableDef& cartaoTable()
{
    // Built on the first call and kept until the program ends. Only the addresses of CR_CARTAO and
    // CRX_CARTAO are stored, which lets both call this function in turn.
    static const TableDef def{
        QStringLiteral("CARTAOPRO.DBF"),
        QStringLiteral("cartao"),
        {
            F::D(QStringLiteral("inclusao")),
            F::N(QStringLiteral("protocolo"), 6),
            F::C(QStringLiteral("nr"), 30),
            F::C(QStringLiteral("junta"), 30),
            F::N(QStringLiteral("id_empresa"), 6),
            F::C(QStringLiteral("matricula"), 10),
            F::C(QStringLiteral("empresa"), 70),
            F::C(QStringLiteral("empregado"), 70),
            F::C(QStringLiteral("roda1"), 100),
            F::C(QStringLiteral("roda2"), 100),
            F::C(QStringLiteral("roda3"), 100),
            F::N(QStringLiteral("cidade"), 5),
            F::N(QStringLiteral("colunas"), 3),
            F::C(QStringLiteral("portuario"), 1),
            F::D(QStringLiteral("dtinicio")),
            F::D(QStringLiteral("dtfinal")),
            F::C(QStringLiteral("excsemanal"), 5),
            F::C(QStringLiteral("domingo"), 5),
            F::C(QStringLiteral("segunda"), 5),
            F::C(QStringLiteral("terca"), 5),
            F::C(QStringLiteral("quarta"), 5),
            F::C(QStringLiteral("quinta"), 5),
            F::C(QStringLiteral("sexta"), 5),
            F::C(QStringLiteral("sabado"), 5),
            F::C(QStringLiteral("ininoturno"), 5),
            F::C(QStringLiteral("fimnoturno"), 5),
            F::C(QStringLiteral("reducao"), 1),
            F::C(QStringLiteral("prorroga"), 1),
            F::C(QStringLiteral("decimal"), 1),
            F::L(QStringLiteral("ativo")),
        },
        {
            TagDef::on(QStringLiteral("protocolo"), QStringLiteral("protocolo")),
            TagDef{QStringLiteral("processo"), {K::of(QStringLiteral("nr")), K::of(QStringLiteral("junta"))}},
            TagDef::on(QStringLiteral("empresa"), QStringLiteral("empresa")),
            TagDef::on(QStringLiteral("empregado"), QStringLiteral("empregado")),
            // Tables of an older layout end here; the opening adds this tag once.
            TagDef::on(QStringLiteral("id_empresa"), QStringLiteral("id_empresa")),
        },
        &CR_CARTAO,
        &CRX_CARTAO,
        QStringLiteral("CARTAO"),
    };
    return def;
}

// The one tag is keyed on the single-letter codigo, so the four starting types come up as A, C, N,
// P and not in the order in which CR_REDUCOES appends them.
const TableDef& reducoesTable()
{
    static const TableDef def{
        QStringLiteral("REDUCOESPRO.DBF"),
        QStringLiteral("reducoes"),
        {
            F::C(QStringLiteral("descricao"), 15),
            F::C(QStringLiteral("codigo"), 1),
            F::C(QStringLiteral("horini"), 5),
            F::C(QStringLiteral("horfim"), 5),
            F::C(QStringLiteral("aplica"), 1),
            F::C(QStringLiteral("prorroga"), 1),
        },
        {
            TagDef::on(QStringLiteral("reducoes"), QStringLiteral("codigo")),
        },
        &CR_REDUCOES,
        &CRX_REDUCOES,
        QStringLiteral("Reducoes"),
    };
    return def;
}

const TableDef& jornafixTable()
{
    // The lambda runs once, on the first call; it lets loops fill in the numbered fields while the
    // finished definition stays const.
    static const TableDef def = [] {
        TableDef d;
        d.fileName = QStringLiteral("JORNAFIX.DBF");
        d.alias = QStringLiteral("jornafix");
        // The fields of a card's day row, with the row number and a never-set protocol in
        // front and the day-of-month template's choice mark behind. Here saida10 is a time.
        d.fields.push_back(F::N(QStringLiteral("dia"), 2));
        d.fields.push_back(F::N(QStringLiteral("protocolo"), 6));
        // All ten ent fields come before the ten saida fields: ent1 is the third column and saida1
        // the thirteenth. The starting row lists them alternately, which works because its values
        // go by field name.
        for (int i = 1; i <= 10; ++i)
            d.fields.push_back(F::C(QStringLiteral("ent%1").arg(i), 5));
        for (int i = 1; i <= 10; ++i)
            d.fields.push_back(F::C(QStringLiteral("saida%1").arg(i), 5));
        d.fields.push_back(F::C(QStringLiteral("excdia"), 5));
        d.fields.push_back(F::C(QStringLiteral("excsem"), 5));
        d.fields.push_back(F::C(QStringLiteral("decimal"), 1));
        d.fields.push_back(F::C(QStringLiteral("folga"), 1));
        // Five characters with two decimals, point and minus sign included: 99.99 and -9.99 still
        // fit, 100.00 would need six. CALCULO's skip messages quote the same limits.
        for (const char* name : {"trabalho", "adnoturno", "hextra", "hextradia", "hextranot", "rsrdia"})
            d.fields.push_back(F::N(S(name), 5, 2));
        d.fields.push_back(F::N(QStringLiteral("diasem"), 1));
        d.fields.push_back(F::L(QStringLiteral("atestado")));
        d.fields.push_back(F::L(QStringLiteral("atestadsr")));
        d.fields.push_back(F::C(QStringLiteral("calcular"), 1));
        d.fields.push_back(F::L(QStringLiteral("fixar")));
        d.creator = &CR_JORNAFIX;
        d.failureWord = QStringLiteral("JORNAFIX");
        return d;
    }();
    return def;
}

const TableDef& rodapeTable()
{
    static const TableDef def{
        QStringLiteral("RODAPE.DBF"),
        QStringLiteral("rodape"),
        {
            F::N(QStringLiteral("id_rodape"), 5),
            F::C(QStringLiteral("rodape1"), 100),
            F::C(QStringLiteral("rodape2"), 100),
            F::C(QStringLiteral("rodape3"), 100),
            F::C(QStringLiteral("rodape4"), 100),
        },
        {},
        &CR_RODAPE,
        nullptr,
        QStringLiteral("rodape"),
    };
    return def;
}

// Builds the tags on the empty table or, when the earlier card file is found, copies its rows
// first and builds the tags over them. Both ways end on tag 1.
bool CR_CARTAO(Session& s, QString* error)
{
    const TableDef& def = cartaoTable();
    return tabledef::createTable(s, def, error, [&](ITable& t) {
        if (!s.ws.fileExists(legacy::cardFile())) {
            tabledef::buildTags(t, def);
            t.setOrder(1);
            return;
        }
        {
            // Four steps drawn forty characters wide make ten characters a step. The braces end
            // the bar's life before colunas is filled in.
            WaitBar bar(s.ui, QStringLiteral("Aguarde - Atualizando Arquivo"), 4, QLatin1Char('#'), 40);
            bar.step(1);   // ten "#"
            legacy::appendRows(s, t, legacy::cardFile());
            bar.step(2);   // twenty
            // The callback is told 1 to 5, but only 4 moves the bar: it jumps from twenty to
            // forty, and the fifth tag is built with the bar already full.
            tabledef::buildTags(t, def, [&](int tag) {
                if (tag == 4)
                    bar.step(4);   // forty, before the fourth tag
            });
        }
        // Cards of the earlier installation without a number of pairs show three.
        tabledef::replaceAll(t, QStringLiteral("colunas"), 3,
                             [](const ITable& row) { return row.num(QStringLiteral("colunas")) == 0; });
        t.setOrder(1);
    });
}

bool CR_REDUCOES(Session& s, QString* error)
{
    const TableDef& def = reducoesTable();
    return tabledef::createTable(s, def, error, [&](ITable& t) {
        // Asked once and kept, since the answer decides two steps: whether rows are copied before
        // the tags are built, and whether the starting types are left out.
        const bool older = s.ws.fileExists(legacy::reductionFile());
        if (older)
            legacy::appendRows(s, t, legacy::reductionFile());
        tabledef::buildTags(t, def);
        t.setOrder(1);
        if (older) {
            // The older file's types replace the starting ones; none of them prorogues.
            tabledef::replaceAll(t, QStringLiteral("prorroga"), QStringLiteral("N"));
            return;
        }
        // The columns are descricao, codigo, horini, horfim and aplica; prorroga is "N" for all
        // four. Each period passes midnight: 22:00 to 05:00 is seven hours, 19:00 to 07:00 twelve,
        // the other two eight.
        const char* rows[][5] = {
            {"NORMAL", "N", "22:00", "05:00", "S"},
            {"PORTUARIO", "P", "19:00", "07:00", "N"},
            {"AGRICOLA", "A", "21:00", "05:00", "N"},
            {"PECUARIA", "C", "20:00", "04:00", "N"},
        };
        for (const auto& r : rows) {
            t.append({{QStringLiteral("descricao"), S(r[0])},
                      {QStringLiteral("codigo"), S(r[1])},
                      {QStringLiteral("horini"), S(r[2])},
                      {QStringLiteral("horfim"), S(r[3])},
                      {QStringLiteral("aplica"), S(r[4])},
                      {QStringLiteral("prorroga"), QStringLiteral("N")}});
        }
    });
}

// The list leaves out protocolo, folga, the six hour totals and the two atestado marks, so a
// caller that wants those reset must write them itself.
NamedValues jornafixStartingRow(int dia)
{
    NamedValues row{{QStringLiteral("dia"), dia}};
    for (int n = 1; n <= 10; ++n) {
        row.emplace_back(QStringLiteral("ent%1").arg(n), QStringLiteral("00:00"));
        row.emplace_back(QStringLiteral("saida%1").arg(n), QStringLiteral("00:00"));
    }
    row.emplace_back(QStringLiteral("excdia"), QStringLiteral("08:00"));
    row.emplace_back(QStringLiteral("excsem"), QStringLiteral("44:00"));
    row.emplace_back(QStringLiteral("decimal"), QStringLiteral("H"));
    row.emplace_back(QStringLiteral("fixar"), false);
    // Row 3 gets diasem 3 and calcular "N"; row 20 gets 0 and "S". The code must stay a single
    // digit, because the field is one character wide.
    row.emplace_back(QStringLiteral("diasem"), dia <= 8 ? dia : 0);
    row.emplace_back(QStringLiteral("calcular"), dia <= 8 ? QStringLiteral("N") : QStringLiteral("S"));
    return row;
}

bool CR_JORNAFIX(Session& s, QString* error)
{
    // Rows 1 to 8 are the weekly template (8 = holidays), rows 1 to 31 the day-of-month one.
    std::vector<NamedValues> rows;
    // The rows go in from 1 to 31 and the table has no tags, so in a new table dia equals the
    // record number.
    for (int i = 1; i <= 31; ++i)
        rows.push_back(jornafixStartingRow(i));
    return tabledef::createWithRows(s, jornafixTable(), error, rows);
}

// The footer lines are read from the session at the moment of creation, so prodape1 and prodape2
// must be filled in before this runs. rodape3 and rodape4 get no starting value.
bool CR_RODAPE(Session& s, QString* error)
{
    return tabledef::createWithRows(s, rodapeTable(), error,
                                    {{{QStringLiteral("id_rodape"), 1},
                                      {QStringLiteral("rodape1"), s.g.prodape1},
                                      {QStringLiteral("rodape2"), s.g.prodape2}}});
}

bool CRX_CARTAO(Session& s) { return tabledef::rebuildTags(s, cartaoTable()); }
bool CRX_REDUCOES(Session& s) { return tabledef::rebuildTags(s, reducoesTable()); }
