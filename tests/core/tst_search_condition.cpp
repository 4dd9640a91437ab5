// The conditions of the record search "busca" over the card table, each operator on each kind
// of field, and what its buttons do to the table: where it is left, its filter, and the run's
// near positioning.

#include "FakeUi.h"

#include "app/Session.h"
#include "app/StartUp.h"
#include "data/OpenTables.h"
#include "lib/SearchCondition.h"
#include "lib/SearchConditionButtons.h"
#include "platform/Clock.h"
#include "table/ITable.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using Protocols = QList<int>;
// Tests the record search in two stages: a request is turned into a condition that is run over six
// known card rows, and then the search buttons are pressed to see what they do to the table. Each
// test builds its own Cards, so filters, row pointers and recorded messages start fresh. The
// button tests check the row pointer, the filter, near positioning and the outcome, because a
// search leaves its result in the table itself and not only in the value it returns. The macro
// lets SearchOperator be a column type in the test data.
Q_DECLARE_METATYPE(SearchOperator)

namespace {

// A session in a temporary folder with a fake user interface, a fixed date and six card rows.
// Member order matters: the session is built from dir, ui and clock, so they have to be declared
// before it, and it is destroyed before the folder is removed.
struct Cards {
    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 3, 15)};
    Session s{dir.path(), ui, clock};
    // Stays null when the tables cannot be opened. A constructor cannot fail a test, so each test
    // that builds Cards checks this pointer before using it.
    ITable* cartao = nullptr;

    Cards()
    {
        // Runs before the tables are opened, so that the session's globals are declared by then.
        StartUp::declareGlobals(s.g);
        if (!ABREARQUIVOS(s))
            return;
        cartao = &s.ws.get(QStringLiteral("cartao"));
        // The rows are chosen to tell the rules apart: SILVA as the whole text, inside it and in
        // lower case, one name with quotes, one empty name, one empty date, and protocols 112 and
        // 1203, which share the digits 12.
        add(10, QStringLiteral("SILVA"), QDate(2009, 3, 1), true);
        add(112, QStringLiteral("JOSE SILVA"), QDate(2009, 3, 15), false);
        add(1203, QStringLiteral("silva xavier"), QDate(), true);
        add(20, QStringLiteral("'ABC'"), QDate(2008, 10, 10), true);
        add(15, QStringLiteral("MARIA"), QDate(2009, 1, 1), false);
        add(30, QString(), QDate(2009, 2, 2), true);
        // Row numbers used by the tests, such as go(3) for protocol 1203, follow the order of the
        // add() calls above.
        cartao->setOrder(0);   // file order
        cartao->top();
    }
    void add(int protocolo, const QString& empregado, const QDate& inicio, bool ativo)
    {
        cartao->append({{QStringLiteral("protocolo"), double(protocolo)},
                        {QStringLiteral("empregado"), empregado},
                        {QStringLiteral("dtinicio"), inicio},
                        {QStringLiteral("ativo"), ativo}});
    }
    // Tests the condition on every row the cursor reaches and returns the protocols in ascending
    // order, so expected lists do not depend on the order the table is in.
    Protocols matching(const SearchCondition& c)
    {
        Protocols out;
        auto cur = cartao->cursor();
        for (cur->top(); !cur->eof(); cur->skip())
            if (c.test(*cur))
                out << int(cur->num(QStringLiteral("protocolo")));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Fills only the first row of the request; the second keeps its defaults, which add no condition.
SearchRequest one(const QString& field, SearchOperator op, const QString& value, bool cs = false)
{
    SearchRequest r;
    r.row1 = {field, op, value};
    r.caseSensitive = cs;
    return r;
}

} // namespace

// The slots go from single conditions, through the rule for empty values, to the three buttons and
// a search limited to part of the table.
class TestSearchCondition : public QObject {
    Q_OBJECT

private slots:
    void operatorNamesInListOrder();
    void conditions_data();
    void conditions();
    void emptyValueGivesNoConditionButEmBrancoDoes();
    void procurarLeavesTheTableOnTheFirstRowFound();
    void procurarThatFindsNothing();
    void buttonsWithoutTextChangeNothing();
    void todosRemovesTheFilterOnlyWithText();
    void procurarConfinedToPartOfTheTable();
};

// The order is part of the check, since the names are compared as one list and a swapped pair
// fails even when all nine are present.
void TestSearchCondition::operatorNamesInListOrder()
{
    QCOMPARE(searchOperatorNames(),
             QStringList({"igual", "diferente", "maior que", "menor que", "em branco", "nulo", "contém", "está em",
                          "entre"}));
}

// Each case gives one or two request rows and the protocols that must match. A wrong expectation
// is easiest to trace against the six rows added in Cards.
void TestSearchCondition::conditions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<SearchOperator>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("field2");
    QTest::addColumn<SearchOperator>("op2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<bool>("orJoin");
    QTest::addColumn<Protocols>("expected");
    using O = SearchOperator;
    // Shortens the cases with one row: the second field stays empty, which tells conditions() to
    // leave row2 alone, and the join flag is false.
    auto row = [](const char* name, const char* f, O op, const char* v, Protocols expected, bool cs = false) {
        QTest::newRow(name) << f << op << v << cs << "" << O::Igual << "" << false << expected;
    };
    // Text: whole-field comparison, case ignored unless told apart, values taken literally.
    row("igual: the whole field", "empregado", O::Igual, "silva", {10});
    row("igual: case told apart", "empregado", O::Igual, "silva", {}, true);
    row("contém on text finds the value anywhere", "empregado", O::Contem, "silva", {10, 112, 1203});
    row("contém: case told apart", "empregado", O::Contem, "silva", {1203}, true);
    row("contém: the value's outer blanks trimmed", "empregado", O::Contem, "  SILVA ", {10, 112, 1203});
    row("contém: inner blanks kept", "empregado", O::Contem, "E S", {112});
    row("contém: quotes searched for", "empregado", O::Contem, "ABC'", {20});
    row("diferente", "empregado", O::Diferente, "SILVA", {15, 20, 30, 112, 1203});
    // MARIA is greater than M because it starts with M and goes on, and the lower-case name counts
    // as well since case is ignored.
    row("maior que", "empregado", O::MaiorQue, "M", {10, 15, 1203});
    row("menor que", "empregado", O::MenorQue, "M", {20, 30, 112});
    row("quotes are searched for", "empregado", O::Igual, "'ABC'", {20});
    // Each item between commas is compared with the start of the field, so SILVA also finds 1203,
    // but not 112, where it comes second.
    row("an item matches every field that begins with it", "empregado", O::EstaEm, "SILVA,MARIA", {10, 15, 1203});
    // MARIA sorts after the upper bound M, and the quoted name sorts before A, which leaves JOSE
    // SILVA.
    row("entre on text", "empregado", O::Entre, "A,M", {112});
    row("em branco on text", "empregado", O::EmBranco, "", {30});
    row("nulo matches nothing", "empregado", O::Nulo, "", {});
    // Numbers: commas removed, contém on the whole number.
    row("contém on a number", "protocolo", O::Contem, "12", {112, 1203});
    // Both ends belong to the range. Here the comma separates the two bounds, whereas igual drops
    // it as a thousands mark.
    row("entre two numbers", "protocolo", O::Entre, "10,20", {10, 15, 20});
    // A single value serves as both bounds.
    row("entre one number", "protocolo", O::Entre, "10", {10});
    row("igual with a thousands comma", "protocolo", O::Igual, "1,203", {1203});
    row("maior que a number", "protocolo", O::MaiorQue, "100", {112, 1203});
    row("está em numbers", "protocolo", O::EstaEm, "15,30,99", {15, 30});
    // The value becomes 0, and no card has protocol 0, so the result is empty.
    row("a number that is no number reads as 0", "protocolo", O::Igual, "abc", {});
    // Dates: day/month/four-digit year; a value that is no date matches nothing.
    row("igual a date", "dtinicio", O::Igual, "15/03/2009", {112});
    // The empty date of 1203 sorts before any real one. Protocol 15 starts on exactly 01/01/2009
    // and is left out.
    row("menor que a date: the empty date first", "dtinicio", O::MenorQue, "01/01/2009", {20, 1203});
    row("an impossible date matches nothing", "dtinicio", O::Igual, "31/02/2009", {});
    // Diferente does not turn an invalid date into a match for all rows; the condition fails on
    // each of them.
    row("diferente an impossible date matches nothing", "dtinicio", O::Diferente, "ontem", {});
    // The date is compared as day/month/year text, so a fragment finds every start in March 2009.
    row("contém on a date as typed", "dtinicio", O::Contem, "/03/2009", {10, 112});
    row("entre two dates", "dtinicio", O::Entre, "01/01/2009,01/03/2009", {10, 15, 30});
    row("em branco on a date", "dtinicio", O::EmBranco, "", {1203});
    // Logical fields: true or false by the operator and the letter.
    row("igual T", "ativo", O::Igual, "T", {10, 20, 30, 1203});
    row("igual N", "ativo", O::Igual, "N", {15, 112});
    row("diferente T", "ativo", O::Diferente, "T", {15, 112});
    row("diferente F", "ativo", O::Diferente, "F", {10, 20, 30, 1203});
    row("igual .F.", "ativo", O::Igual, ".F.", {15, 112});
    // Apart from em branco, only two things decide: whether the value means false, and whether the
    // operator is igual. .F. with another operator asks for true.
    row("maior que .F. tests true", "ativo", O::MaiorQue, ".F.", {10, 20, 30, 1203});
    row("any other text tests true", "ativo", O::Igual, "X", {10, 20, 30, 1203});
    // A logical field has no blank of its own, so the false rows are returned.
    row("em branco on a logical field", "ativo", O::EmBranco, "", {15, 112});
    // Two rows.
    QTest::newRow("E") << "protocolo" << O::MaiorQue << "10" << false << "ativo" << O::Igual << "T" << false
                       << Protocols{20, 30, 1203};
    QTest::newRow("Ou") << "empregado" << O::Contem << "silva" << false << "protocolo" << O::Igual << "20" << true
                        << Protocols{10, 20, 112, 1203};
    QTest::newRow("em branco beside a value") << "empregado" << O::EmBranco << "" << false << "ativo" << O::Igual
                                              << "T" << false << Protocols{30};
    // The first row has no value and drops out instead of matching nothing, so the second decides
    // alone.
    QTest::newRow("second row alone") << "empregado" << O::Igual << "" << false << "protocolo" << O::Igual << "15"
                                      << false << Protocols{15};
}

void TestSearchCondition::conditions()
{
    QFETCH(QString, field);
    QFETCH(SearchOperator, op);
    QFETCH(QString, value);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, field2);
    QFETCH(SearchOperator, op2);
    QFETCH(QString, value2);
    QFETCH(bool, orJoin);
    QFETCH(Protocols, expected);
    Cards c;
    QVERIFY(c.cartao);
    SearchRequest r = one(field, op, value, caseSensitive);
    // An empty field2 marks a case with one row, whose second row keeps its defaults.
    if (!field2.isEmpty())
        r.row2 = {field2, op2, value2};
    r.orJoin = orJoin;
    const SearchCondition cond = buildSearchCondition(c.cartao->fields(), r);
    // Without this check, a request that produced no condition at all could be taken for one that
    // simply matched nothing.
    QVERIFY(!cond.isEmpty());
    QCOMPARE(c.matching(cond), expected);
}

// Separates two questions. A condition exists when there is a value or when the operator needs
// none; a value of blanks only counts as empty. searchHasText looks at the typed text, so em
// branco alone forms a condition and yet counts as no text, which the buttons act on.
void TestSearchCondition::emptyValueGivesNoConditionButEmBrancoDoes()
{
    Cards c;
    QVERIFY(c.cartao);
    const FieldList& f = c.cartao->fields();
    QVERIFY(buildRowCondition(f, {QStringLiteral("empregado"), SearchOperator::Igual, QStringLiteral("   ")}, false).isEmpty());
    QVERIFY(!buildRowCondition(f, {QStringLiteral("empregado"), SearchOperator::EmBranco, QString()}, false).isEmpty());
    QVERIFY(!buildRowCondition(f, {QStringLiteral("empregado"), SearchOperator::Nulo, QString()}, false).isEmpty());
    QVERIFY(buildSearchCondition(f, SearchRequest{}).isEmpty());
    QVERIFY(!searchHasText(one(QStringLiteral("empregado"), SearchOperator::EmBranco, QString())));
    QVERIFY(searchHasText(one(QStringLiteral("empregado"), SearchOperator::Igual, QStringLiteral("x"))));
}

void TestSearchCondition::procurarLeavesTheTableOnTheFirstRowFound()
{
    Cards c;
    QVERIFY(c.cartao);
    c.cartao->setOrder(QStringLiteral("protocolo"));
    // This filter hides protocols 10 and 20, the only possible hits below 100, so finding 10 shows
    // that the search covers the whole table.
    c.cartao->setFilter([](const ITable& r) { return r.num(QStringLiteral("protocolo")) > 100; });
    c.s.ws.setNearPositioning(true);
    const SearchOutcome out = pressSearchButton(
        c.s, *c.cartao, one(QStringLiteral("protocolo"), SearchOperator::Entre, QStringLiteral("10,20")),
        SearchButton::Procurar);
    QVERIFY(out.close);
    QVERIFY(out.found.has_value());
    QCOMPARE(c.cartao->num(QStringLiteral("protocolo")), 10.0);   // the first in protocol order
    QVERIFY(!c.cartao->hasFilter());
    QVERIFY(!c.s.ws.nearPositioning());
    QVERIFY(c.ui.messages.empty());
}

// A failed search is not undone: the table is left past its last row, the filter is gone and near
// positioning is off. The outcome keeps the dialog open so that the user can try again.
void TestSearchCondition::procurarThatFindsNothing()
{
    Cards c;
    QVERIFY(c.cartao);
    // Lets every row through, so it cannot be what causes the empty result; it is there to show
    // that it gets removed.
    c.cartao->setFilter([](const ITable&) { return true; });
    c.s.ws.setNearPositioning(true);
    const SearchOutcome out = pressSearchButton(
        c.s, *c.cartao, one(QStringLiteral("empregado"), SearchOperator::Igual, QStringLiteral("NINGUEM")),
        SearchButton::Procurar);
    QVERIFY(!out.close);
    QVERIFY(!out.found);
    QCOMPARE(c.ui.messages.size(), size_t(1));
    QCOMPARE(c.ui.messages[0].text, QStringLiteral("Nenhum registro foi achado. Tente de outra forma"));
    QCOMPARE(c.ui.messages[0].icon, MsgIcon::None);
    QCOMPARE(c.ui.messages[0].buttons, MsgButtons::Ok);
    QVERIFY(c.cartao->eof());
    QVERIFY(!c.cartao->hasFilter());
    QVERIFY(!c.s.ws.nearPositioning());
}

// Uses em branco, which forms a condition but has no text, so even Procurar closes without
// searching. Row and filter stay as they were; near positioning is switched off all the same.
void TestSearchCondition::buttonsWithoutTextChangeNothing()
{
    Cards c;
    QVERIFY(c.cartao);
    c.cartao->go(3);
    c.cartao->setFilter([](const ITable&) { return true; }, QStringLiteral("todos"));
    for (SearchButton b : {SearchButton::Procurar, SearchButton::Todos, SearchButton::Fechar}) {
        // Switched on again for each button, since the previous press has already turned it off.
        c.s.ws.setNearPositioning(true);
        const SearchOutcome out = pressSearchButton(
            c.s, *c.cartao, one(QStringLiteral("empregado"), SearchOperator::EmBranco, QString()), b);
        QVERIFY(out.close);
        QVERIFY(!out.found);
        QCOMPARE(c.cartao->recno(), 3);
        QVERIFY(c.cartao->hasFilter());
        QVERIFY(!c.s.ws.nearPositioning());
    }
    // "Fechar" with text changes nothing either.
    const SearchOutcome out = pressSearchButton(
        c.s, *c.cartao, one(QStringLiteral("empregado"), SearchOperator::Igual, QStringLiteral("MARIA")),
        SearchButton::Fechar);
    QVERIFY(out.close && !out.found);
    QCOMPARE(c.cartao->recno(), 3);
    QVERIFY(c.cartao->hasFilter());
}

// The first press has no text and must keep the filter. The second has text, and that alone
// removes it: the value x matches no card, and no condition is returned.
void TestSearchCondition::todosRemovesTheFilterOnlyWithText()
{
    Cards c;
    QVERIFY(c.cartao);
    c.cartao->setFilter([](const ITable&) { return true; });
    pressSearchButton(c.s, *c.cartao, SearchRequest{}, SearchButton::Todos);
    QVERIFY(c.cartao->hasFilter());
    const SearchOutcome out = pressSearchButton(
        c.s, *c.cartao, one(QStringLiteral("empregado"), SearchOperator::Igual, QStringLiteral("x")), SearchButton::Todos);
    QVERIFY(out.close && !out.found);
    QVERIFY(!c.cartao->hasFilter());
}

void TestSearchCondition::procurarConfinedToPartOfTheTable()
{
    Cards c;
    QVERIFY(c.cartao);
    c.cartao->setOrder(QStringLiteral("protocolo"));
    // Stands for a caller that shows only part of the table. It is passed with the press and is
    // not set as a filter.
    const RowPredicate within = [](const ITable& r) { return r.num(QStringLiteral("protocolo")) >= 20; };
    // The condition and the part joined: 10 and 15 meet the condition only.
    SearchOutcome out = pressSearchButton(
        c.s, *c.cartao, one(QStringLiteral("protocolo"), SearchOperator::Entre, QStringLiteral("10,30")),
        SearchButton::Procurar, within);
    QVERIFY(out.close && out.found);
    QCOMPARE(c.cartao->num(QStringLiteral("protocolo")), 20.0);
    // The returned condition is the joined one.
    c.cartao->go(1);
    QVERIFY(c.cartao->num(QStringLiteral("protocolo")) < 20 && !out.found->test(*c.cartao));
    // Rows only outside the part: not found, the dialog stays.
    out = pressSearchButton(c.s, *c.cartao, one(QStringLiteral("protocolo"), SearchOperator::Entre, QStringLiteral("10,15")),
                            SearchButton::Procurar, within);
    QVERIFY(!out.close && !out.found);
    QCOMPARE(c.ui.messages.back().text, QStringLiteral("Nenhum registro foi achado. Tente de outra forma"));
    // No condition (a value the field cannot test): the first row of the part.
    out = pressSearchButton(c.s, *c.cartao, one(QStringLiteral("semcampo"), SearchOperator::Igual, QStringLiteral("x")),
                            SearchButton::Procurar, within);
    QVERIFY(out.close && !out.found);
    QCOMPARE(c.cartao->num(QStringLiteral("protocolo")), 20.0);
}

// Unlike the guiless variant, this macro also sets up the GUI application object when Qt GUI or
// Widgets is linked.
QTEST_MAIN(TestSearchCondition)
#include "tst_search_condition.moc"
