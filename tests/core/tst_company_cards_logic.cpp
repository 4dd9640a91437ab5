// The company cards of the card table without a window: the restriction to one company and
// its removal, the walk to a card that can be reported (active, of the company, with its day
// file) in the table's order, the values a new card takes from the company, and the start day
// in a day file.
#include "tst_cards_fixture.h"

#include "cards/CompanyCards.h"

#include <cmath>

using cardfixture::Folder;

namespace {

qint64 protocolo(const ITable& t) { return std::llround(t.num(QStringLiteral("protocolo"))); }

// Company 1 with cards 1 (ZECA), 3 (ANA, inactive), 4 (BETO, no day file), 6 (CARLA);
// company 2 with card 2; a lawsuit card 5.
struct Cards {
    Cards()
    {
        f.addCompany(1, QStringLiteral("LUZ"), 0, QStringLiteral("RODAPE 1"), QStringLiteral("RODAPE 2"));
        f.addCompany(2, QStringLiteral("TRANSPORTES A"));
        f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        f.addEmployeeCard(2, 2, QStringLiteral("OUTRO"));
        f.addEmployeeCard(3, 1, QStringLiteral("ANA"), false);
        f.addEmployeeCard(4, 1, QStringLiteral("BETO"), true, false);
        f.addCard(5);
        f.addEmployeeCard(6, 1, QStringLiteral("CARLA"));
        f.cartao().setOrder(QStringLiteral("protocolo"));
    }
    QList<qint64> walk()
    {
        QList<qint64> out;
        ITable& t = f.cartao();
        for (t.top(); !t.eof(); t.skip())
            out << protocolo(t);
        return out;
    }
    Folder f;
};

} // namespace

class TestCompanyCardsLogic : public QObject {
    Q_OBJECT
private slots:
    void restrictAndRelease()
    {
        Cards c;
        ITable& t = c.f.cartao();
        t.go(6);   // card 6, of company 1 (record 6)
        companycards::restrict(c.f.s, 1);
        QCOMPARE(protocolo(t), 6);   // the company's card stays current
        QCOMPARE(c.walk(), (QList<qint64>{1, 3, 4, 6}));
        t.setOrder(QStringLiteral("empregado"));
        QCOMPARE(c.walk(), (QList<qint64>{3, 4, 6, 1}));
        t.go(2);   // another company's card: the company's first card instead
        companycards::restrict(c.f.s, 1);
        QCOMPARE(protocolo(t), 3);
        QVERIFY(companycards::hasCards(c.f.s, 2));
        QVERIFY(!companycards::hasCards(c.f.s, 9));
        t.go(4);
        companycards::release(c.f.s);
        QVERIFY(!t.hasFilter());
        QCOMPARE(t.order(), QStringLiteral("protocolo"));
        QCOMPARE(protocolo(t), 4);
        QCOMPARE(c.walk(), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    }

    void walkToAReportableCard()
    {
        Cards c;
        ITable& t = c.f.cartao();
        companycards::restrict(c.f.s, 1);
        QVERIFY(companycards::goFirstQualifying(c.f.s, 1));
        QCOMPARE(protocolo(t), 1);
        QVERIFY(companycards::stepToQualifying(c.f.s, 1, 1));   // 3 inactive, 4 without a day file
        QCOMPARE(protocolo(t), 6);
        QVERIFY(!companycards::stepToQualifying(c.f.s, 1, 1));   // the end: 6 again
        QCOMPARE(protocolo(t), 6);
        QVERIFY(companycards::stepToQualifying(c.f.s, 1, -1));
        QCOMPARE(protocolo(t), 1);
        QVERIFY(!companycards::stepToQualifying(c.f.s, 1, -1));
        QCOMPARE(protocolo(t), 1);
        // In name order CARLA comes before ZECA.
        t.setOrder(QStringLiteral("empregado"));
        QVERIFY(companycards::goFirstQualifying(c.f.s, 1));
        QCOMPARE(protocolo(t), 6);
        // None left: past the last card.
        t.go(6);
        t.set(QStringLiteral("ativo"), false);
        t.go(1);
        t.set(QStringLiteral("ativo"), false);
        QVERIFY(!companycards::goFirstQualifying(c.f.s, 1));
        QVERIFY(t.eof());
    }

    void newCardValuesFromTheCompany()
    {
        Cards c;
        c.f.addCompany(3, QStringLiteral("PADARIA"), 12, QStringLiteral("UM"), QStringLiteral("DOIS"));
        const NamedValues v = companycards::newCardValues(c.f.s);
        auto valueOf = [&v](const char* name) {
            for (const auto& [field, value] : v)
                if (field == QLatin1String(name))
                    return value;
            return QVariant();
        };
        QCOMPARE(v.size(), size_t(5));
        QCOMPARE(valueOf("id_empresa").toDouble(), 3.0);
        QCOMPARE(valueOf("empresa").toString().trimmed(), QStringLiteral("PADARIA"));
        QCOMPARE(valueOf("cidade").toDouble(), 12.0);
        QCOMPARE(valueOf("roda1").toString().trimmed(), QStringLiteral("UM"));
        QCOMPARE(valueOf("roda2").toString().trimmed(), QStringLiteral("DOIS"));
        c.f.table("empresas").goEof();
        QVERIFY(companycards::newCardValues(c.f.s).empty());
    }

    void startDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("pastEnd");   // the missing-day rule
        QTest::addColumn<QDate>("expected"); // null: past the last row
        QTest::newRow("a day of the card") << QDate(2009, 1, 3) << true << QDate(2009, 1, 3);
        QTest::newRow("its last day") << QDate(2009, 1, 11) << false << QDate(2009, 1, 11);
        QTest::newRow("outside: first row") << QDate(2009, 2, 1) << false << QDate(2008, 12, 22);
        QTest::newRow("outside: past the end") << QDate(2009, 2, 1) << true << QDate();
        QTest::newRow("no date: first row") << QDate() << false << QDate(2008, 12, 22);
        QTest::newRow("no date: past the end") << QDate() << true << QDate();
    }
    void startDay()
    {
        QFETCH(QDate, day);
        QFETCH(bool, pastEnd);
        QFETCH(QDate, expected);
        Cards c;
        ITable& d = c.f.openDays(1);
        d.go(5);
        companycards::goToDay(d, day, pastEnd ? companycards::MissingDay::PastLastRow : companycards::MissingDay::FirstRow);
        QCOMPARE(d.eof(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(d.date(QStringLiteral("dia")), expected);
    }
};

QTEST_GUILESS_MAIN(TestCompanyCardsLogic)
#include "tst_company_cards_logic.moc"
