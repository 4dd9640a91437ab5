/*
 * Builds each list report as a name, a title, a set of columns and rows of ready text. The reports
 * share one walk, eachRow, over the live rows of a private cursor, and the names of lawyers,
 * experts, cities and companies come from id-to-text maps read before that walk. A condition is
 * tested on the listed row itself for lawsuits and lawyers, and on the city or company it belongs
 * to for holidays and employees.
 */
#include "registries/ListReports.h"

#include "app/Session.h"
#include "registries/LawsuitRegistry.h"

#include <QDate>
#include <QHash>

#include <functional>

namespace {
QString txt(const ITable& t, const char* field)
{
    return t.text(t.fieldIndex(QString::fromLatin1(field))).trimmed();
}

int id(const ITable& t, const char* field)
{
    // Rounded rather than cast, so that a stored 6.9999999 gives 7 and not 6; the result serves
    // both as printed number and as map key.
    return int(qRound64(t.num(QString::fromLatin1(field))));
}

QString date(const ITable& t, const char* field)
{
    const QDate d = t.date(QString::fromLatin1(field));
    // An empty or invalid date prints as nothing; 5 March 2024 prints as "05/03/2024".
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Walks the live rows of a private cursor of `table` in its `order`th tag (0: file order).
void eachRow(const ITable& table, int order, const std::function<void(const ITable&)>& fn)
{
    auto c = table.cursor();   // its own position, no filter, no relations
    c->setOrder(order);
    // `fn` receives the moving cursor itself, so it must copy what it needs and not keep the
    // reference. Deleted rows are tested for here, so the callers need not do it.
    for (c->top(); !c->eof(); c->skip())
        if (!c->isDeleted())
            fn(*c);
}

// Id → text of the live rows of `alias` (the first row of an id wins); with `only`, just the
// rows that meet it.
QHash<int, QString> names(Session& s, const QString& alias, const char* idField, const char* nameField,
                          const RowPredicate& only = {})
{
    QHash<int, QString> out;
    eachRow(s.ws.get(alias), 0, [&](const ITable& r) {
        // The condition is tested before the id is looked up, so when two live rows share an id
        // and the first fails the condition, the second can still supply the text.
        if ((!only || only(r)) && !out.contains(id(r, idField)))
            out.insert(id(r, idField), txt(r, nameField));
    });
    return out;
}

ListColumn col(const char* caption, int width, bool right = false)
{
    // Captions carry accented letters and are read as UTF-8; the field names in the helpers above
    // are plain ASCII, for which Latin-1 is enough.
    return ListColumn{QString::fromUtf8(caption), width, right};
}
} // namespace

ListReport lawsuitList(Session& s, const RowPredicate& only)
{
    // Columns and row strings are matched by position only: a column added here needs its value at
    // the same place in the rows below. The same holds for the other reports.
    ListReport l{QStringLiteral("PROCESSO"), QStringLiteral("Relação de Processos"),
                 {col("Protocolo", 9, true), col("Nr Processo", 20), col("Junta", 20), col("Reclamante", 30),
                  col("Reclamada", 30), col("Advogado", 25), col("Calculista", 25), col("Distribuição", 12)},
                 {}};
    // Both maps are read once, before the walk, instead of searching the tables for each lawsuit.
    // An id with no live row is not in the map and prints an empty name.
    const auto lawyers = names(s, QStringLiteral("advogado"), "idadvogado", "nome");
    const auto experts = names(s, QStringLiteral("calculista"), "idcalculis", "nome");
    // Tag 1 puts the lawsuits in protocol order.
    eachRow(s.ws.get(QStringLiteral("processo")), 1, [&](const ITable& r) {
        if (!only || only(r))
            l.rows << QStringList{QString::number(id(r, "protocolo")), txt(r, "nr"), txt(r, "junta"), txt(r, "reclam"),
                                  txt(r, "reclada"), lawyers.value(id(r, "idadvogado")),
                                  experts.value(id(r, "idcalculis")), date(r, "distri")};
    });
    return l;
}

ListReport lawyerList(Session& s, const RowPredicate& only)
{
    ListReport l{QStringLiteral("ADVOGADO"), QStringLiteral("Relação de Advogados"),
                 {col("Código", 6, true), col("Nome", 40), col("OAB", 10), col("Endereço", 40), col("Bairro", 20),
                  col("Cidade", 30), col("UF", 2), col("Fone", 11), col("Escritório", 30)},
                 {}};
    // Tag 1 of the lawyers is their id order, the one lookUpLawyer also searches in.
    eachRow(s.ws.get(QStringLiteral("advogado")), 1, [&](const ITable& r) {
        if (!only || only(r))
            l.rows << QStringList{QString::number(id(r, "idadvogado")), txt(r, "nome"), txt(r, "oab"),
                                  txt(r, "endereco"), txt(r, "bairro"), txt(r, "cidade"), txt(r, "estado"),
                                  txt(r, "fone1"), txt(r, "escri")};
    });
    return l;
}

ListReport expertList(Session& s)
{
    ListReport l{QStringLiteral("calculista"), QStringLiteral("Relação de Calculistas"),
                 {col("Código", 6, true), col("Nome", 40), col("Endereço", 40), col("Cidade", 30), col("UF", 2),
                  col("Fone Res.", 11), col("Fone Rec.", 11), col("CPF", 11)},
                 {}};
    eachRow(s.ws.get(QStringLiteral("calculista")), 1, [&](const ITable& r) {
        l.rows << QStringList{QString::number(id(r, "idcalculis")), txt(r, "nome"), txt(r, "endereco"),
                              txt(r, "cidade"), txt(r, "estado"), txt(r, "foneres"), txt(r, "fonerec"), txt(r, "cpf")};
    });
    return l;
}

ListReport holidayList(Session& s, const RowPredicate& cities)
{
    ListReport l{QStringLiteral("FERIADO"), QStringLiteral("Relação de Feriados"),
                 {col("Data", 10), col("Descrição", 40), col("Cód.", 5, true), col("Cidade", 40)},
                 {}};
    // `chosen` decides which holidays are listed and `all` gives the printed city name. Without a
    // condition both are the same map, so the cities are read once.
    const auto chosen = names(s, QStringLiteral("cidade"), "id_cidade", "cidade", cities);
    const auto all = cities ? names(s, QStringLiteral("cidade"), "id_cidade", "cidade") : chosen;
    // grouped by city in id order, each city's holidays by date
    eachRow(s.ws.get(QStringLiteral("feriado")), 2, [&](const ITable& r) {
        const int city = id(r, "id_cidade");
        // Without a condition, a holiday whose city has no live row is still listed, with its code
        // and an empty name. With one it is left out, and the holidays of city 0 appear only if
        // city 0 itself meets the condition.
        if (!cities || chosen.contains(city))
            l.rows << QStringList{date(r, "data"), txt(r, "descricao"), QString::number(city), all.value(city)};
    });
    return l;
}

ListReport employeeList(Session& s, const RowPredicate& companies)
{
    ListReport l{QStringLiteral("EMPRESASEMPO"), QStringLiteral("Relação de Empregados por Empresa"),
                 {col("Empregado", 40), col("Matrícula", 10), col("Cartão", 7, true), col("Cód.", 6, true),
                  col("Empresa", 40)},
                 {}};
    // One map serves as both filter and source of the company name.
    const auto chosen = names(s, QStringLiteral("empresas"), "id_empresa", "empresa", companies);
    // the cards by employee name; with a condition, only those of the companies that meet it
    eachRow(s.ws.get(QStringLiteral("cartao")), 4, [&](const ITable& r) {
        const int company = id(r, "id_empresa");
        // As with the holidays, a card of a company that has no live row is listed with an empty
        // name when there is no condition, and left out when there is one.
        if (!companies || chosen.contains(company))
            l.rows << QStringList{txt(r, "empregado"), txt(r, "matricula"), QString::number(id(r, "protocolo")),
                                  QString::number(company), chosen.value(company)};
    });
    return l;
}

ListReport protocolList(const ITable& protocolo)
{
    ListReport l{QStringLiteral("protocolo"), QStringLiteral("Protocolo"),
                 {col("Protocolo", 9, true), col("Processo", 10), col("Junta", 20), col("Reclamante", 40),
                  col("Reclamada", 40), col("Advogado", 40), col("Calculista", 40), col("Entrada", 10),
                  col("Saida", 10), col("Obs", 30)},
                 {}};
    // The lines already hold the lawyer's and expert's names as text, so no maps are needed. Order
    // 0 keeps the order in which the lines were appended.
    eachRow(protocolo, 0, [&](const ITable& r) {
        l.rows << QStringList{QString::number(id(r, "protocolo")), txt(r, "nr"), txt(r, "junta"), txt(r, "reclam"),
                              txt(r, "reclada"), txt(r, "advogado"), txt(r, "calculis"), date(r, "entrada"),
                              date(r, "saida"), txt(r, "obs1")};
    });
    return l;
}
