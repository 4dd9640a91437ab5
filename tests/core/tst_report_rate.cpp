// The weekly paid rest rate of a report month in its six modes, with the holidays of the
// card's city, the typed numbers or the days printed; the label of its totals line; and the
// tables it reads left as the windows had them.
#include "tst_report_fixture.h"

#include "data/Tables.h"
#include "lib/Holidays.h"
#include "report/WeeklyRestDays.h"
#include "report/WeeklyRestRate.h"

#include <QtTest>

using namespace reportfixture;

// Most cases enter rows of working and rest days by month, call ACHATAXA for a month and read the
// working days, the rest days and the rate from the report state. Every test has its own Folder,
// so rows and holidays never mix between them.
class TestReportRate : public QObject {
    Q_OBJECT
private slots:
    void rate_data();
    void rate();
    void firstRowOfTheMonthWins();
    void emptyMonthSeeksNothing();
    void leavesTheTablesAsTheyWere();
    void withoutIndexFilesScansTheMonth();
    void holidaysOfTheCityByTheirTag();
    void oneReadingServesEveryMonth_data();
    void oneReadingServesEveryMonth();
    void label_data();
    void label();
};

// A row's "25/06" means 25 working days and 6 rest days, and the rate is rest over working days. A
// weekday holiday of the card's city moves one day across: 25/6 becomes 24/7. Holidays on a
// Sunday, in another month, of another city or of city 0 change nothing.
void TestReportRate::rate_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("rsrfixo");
    QTest::addColumn<int>("cidade");
    QTest::addColumn<QString>("holidays");   // "dd/MM/yyyy@city ..."
    QTest::addColumn<bool>("withRow");       // a resere row for 03/2009: M 25/06, D 24/07, S 23/08, B 22/09
    QTest::addColumn<int>("diastraba");
    QTest::addColumn<int>("diasfolgas");
    QTest::addColumn<int>("du");
    QTest::addColumn<int>("rs");
    QTest::addColumn<double>("taxa");

    QTest::newRow("M, a Thursday holiday of the city") << "M" << "" << 5 << "19/03/2009@5" << true << 0 << 0 << 24 << 7 << 7.0 / 24;
    QTest::newRow("M, the holiday on a Sunday") << "M" << "" << 5 << "22/03/2009@5" << true << 0 << 0 << 25 << 6 << 6.0 / 25;
    QTest::newRow("M, a holiday of city 0") << "M" << "" << 5 << "19/03/2009@0" << true << 0 << 0 << 25 << 6 << 6.0 / 25;
    QTest::newRow("M, card of city 0") << "M" << "" << 0 << "19/03/2009@0" << true << 0 << 0 << 25 << 6 << 6.0 / 25;
    QTest::newRow("M, another month's holiday") << "M" << "" << 5 << "19/04/2009@5" << true << 0 << 0 << 25 << 6 << 6.0 / 25;
    QTest::newRow("M, another city's holiday") << "M" << "" << 5 << "19/03/2009@6" << true << 0 << 0 << 25 << 6 << 6.0 / 25;
    // Thursday and Friday are both holidays, so two days move: 24/07 becomes 22/9.
    QTest::newRow("D takes sabdom") << "D" << "" << 5 << "19/03/2009@5 20/03/2009@5" << true << 0 << 0 << 22 << 9 << 9.0 / 22;
    QTest::newRow("S takes domfersem") << "S" << "" << 0 << "" << true << 0 << 0 << 23 << 8 << 8.0 / 23;
    QTest::newRow("B takes rsr_banca") << "B" << "" << 0 << "" << true << 0 << 0 << 22 << 9 << 9.0 / 22;
    // Typed numbers are taken as they stand; the city's holiday on the 19th does not touch them.
    QTest::newRow("F typed") << "F" << "26/04" << 5 << "19/03/2009@5" << true << 31 << 5 << 26 << 4 << 4.0 / 26;
    // "00/00" asks for the days to be counted from those printed: 31 days less 5 days off leaves
    // 26 working days.
    QTest::newRow("F counted") << "F" << "00/00" << 0 << "" << false << 31 << 5 << 26 << 5 << 5.0 / 26;
    // When every day printed is a day off, the subtraction would leave 0; the working days stay at
    // 5 instead and the rate is 1.
    QTest::newRow("F counted, all rest days") << "F" << "00/00" << 0 << "" << false << 5 << 5 << 5 << 5 << 1.0;
    // This mode gives zeros although a month row, a holiday and printed days are all present.
    QTest::newRow("U") << "U" << "00/00" << 5 << "19/03/2009@5" << true << 31 << 5 << 0 << 0 << 0.0;
    QTest::newRow("no row, no holiday") << "M" << "" << 5 << "" << false << 0 << 0 << 0 << 0 << 0.0;
    // Without working days the rate is 0, never a division by zero; DU and RS still show.
    QTest::newRow("no row, a holiday of the city") << "M" << "" << 5 << "19/03/2009@5" << false << 0 << 0 << -1 << 1 << 0.0;
    // Only "00/00" starts the count. Here one side is typed, so the 31 printed days are not used
    // and the working days stay 0.
    QTest::newRow("F typed without working days") << "F" << "00/05" << 0 << "" << false << 31 << 5 << 0 << 5 << 0.0;
}

void TestReportRate::rate()
{
    QFETCH(QString, mode);
    QFETCH(QString, rsrfixo);
    QFETCH(int, cidade);
    QFETCH(QString, holidays);
    QFETCH(bool, withRow);
    QFETCH(int, diastraba);
    QFETCH(int, diasfolgas);
    QFETCH(int, du);
    QFETCH(int, rs);
    QFETCH(double, taxa);

    Folder f;
    f.addCity(5, QStringLiteral("CAMPINAS"));
    f.addCity(6, QStringLiteral("SANTOS"));
    f.card({{QStringLiteral("cidade"), double(cidade)}});
    if (withRow)
        f.addResere(QStringLiteral("03/2009"), QStringLiteral("25/06"), QStringLiteral("24/07"), QStringLiteral("23/08"),
                    QStringLiteral("22/09"));
    // Always present, so the cases without a row for March also show that April's 10/10 is not
    // taken in its place.
    f.addResere(QStringLiteral("04/2009"), QStringLiteral("10/10"));
    // Skipping empty parts makes an empty text mean no holidays, rather than one entry that cannot
    // be split at the "@".
    for (const QString& h : holidays.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = h.split(QLatin1Char('@'));
        f.addHoliday(QDate::fromString(p[0], QStringLiteral("dd/MM/yyyy")), p[1].toInt());
    }
    ReportState& r = f.rpt();
    r.mrsr = mode;
    r.rsrfixo = rsrfixo;
    r.diastraba = diastraba;
    r.diasfolgas = diasfolgas;

    ACHATAXA(f.s, QStringLiteral("03/2009"));
    QCOMPARE(r.diautil, du);
    QCOMPARE(r.diars, rs);
    QCOMPARE(r.taxarsr, taxa);
    // The counts of printed days are cleared in every mode, even those that do not use them, so
    // the next month starts counting from zero.
    QCOMPARE(r.diastraba, 0);
    QCOMPARE(r.diasfolgas, 0);
}

// April's row is entered first and March has two, so taking the first record or the last match
// would both fail; the earlier March row, 25/06, must win.
void TestReportRate::firstRowOfTheMonthWins()
{
    Folder f;
    f.card();
    f.addResere(QStringLiteral("04/2009"), QStringLiteral("10/10"));
    f.addResere(QStringLiteral("03/2009"), QStringLiteral("25/06"));
    f.addResere(QStringLiteral("03/2009"), QStringLiteral("20/11"));
    f.rpt().mrsr = QStringLiteral("M");
    ACHATAXA(f.s, QStringLiteral("03/2009"));
    QCOMPARE(f.rpt().diautil, 25);
    QCOMPARE(f.rpt().diars, 6);
}

void TestReportRate::emptyMonthSeeksNothing()
{
    Folder f;
    f.card();
    f.addResere(QStringLiteral("03/2009"), QStringLiteral("25/06"));
    f.rpt().mrsr = QStringLiteral("M");
    // A blank month comes as an empty text or as seven spaces, the width of "03/2009". Neither may
    // pick up the March row that is there, so all three results stay 0.
    for (const QString& empty : {QString(), QStringLiteral("       ")}) {
        ACHATAXA(f.s, empty);
        QCOMPARE(f.rpt().diautil, 0);
        QCOMPARE(f.rpt().diars, 0);
        QCOMPARE(f.rpt().taxarsr, 0.0);
    }
}

// The report shares its tables with open windows, so the order, filter and position they had must
// be the same afterwards. Both tables are set up against the search: the filter hides the card's
// own holidays, and the other table stands on the wrong month.
void TestReportRate::leavesTheTablesAsTheyWere()
{
    Folder f;
    f.addCity(5, QStringLiteral("CAMPINAS"));
    f.card({{QStringLiteral("cidade"), 5.0}});
    f.addResere(QStringLiteral("02/2009"), QStringLiteral("24/04"));
    f.addResere(QStringLiteral("03/2009"), QStringLiteral("25/06"));
    f.addHoliday(QDate(2009, 3, 19), 5);
    f.addHoliday(QDate(2009, 3, 20), 6);
    f.addHoliday(QDate(2009, 3, 23), 0);
    // With near positioning on, a seek that finds nothing stops on a neighbouring row instead of
    // the end, so the month found has to be checked as well.
    f.s.ws.setNearPositioning(true);

    // The cities window shows city 6's holidays; the weekly-rest registry stands on February.
    ITable& feriado = f.table("feriado");
    feriado.setOrder(QStringLiteral("cidadedata"));
    feriado.setFilter([](const ITable& t) { return t.num(QStringLiteral("id_cidade")) == 6.0; }, QStringLiteral("city 6"));
    feriado.top();
    const int feriadoRow = feriado.recno();
    ITable& resere = f.table("resere");
    resere.setOrder(QStringLiteral("resere2"));
    resere.top();
    const int resereRow = resere.recno();

    // Taken before the calculation, to be compared with a second reading after it.
    const QSet<qint64> seenBefore = cardHolidayDates(feriado, 6);
    f.rpt().mrsr = QStringLiteral("M");
    ACHATAXA(f.s, QStringLiteral("03/2009"));
    // 25 less the holiday of city 5 on the 19th: it was counted although the window's filter shows
    // city 6 only.
    QCOMPARE(f.rpt().diautil, 24);
    // A failed seek with near positioning on stands on February's row: not taken.
    ACHATAXA(f.s, QStringLiteral("01/2009"));
    QCOMPARE(f.rpt().diautil, 0);
    QCOMPARE(f.rpt().diars, 0);

    QCOMPARE(feriado.order(), QStringLiteral("cidadedata"));
    QVERIFY(feriado.hasFilter());
    QCOMPARE(feriado.filterLabel(), QStringLiteral("city 6"));
    QCOMPARE(feriado.recno(), feriadoRow);
    QCOMPARE(resere.order(), QStringLiteral("resere2"));
    QVERIFY(!resere.hasFilter());
    QCOMPARE(resere.recno(), resereRow);
    // The holiday marking of another card still sees its city's holidays and the national ones.
    QCOMPARE(cardHolidayDates(feriado, 6), seenBefore);
    // City 6's own date and the one of city 0 must both be in the set, so the comparison above
    // cannot pass on two empty sets.
    QVERIFY(seenBefore.contains(QDate(2009, 3, 20).toJulianDay()));
    QVERIFY(seenBefore.contains(QDate(2009, 3, 23).toJulianDay()));
}

// With no index to seek in, the rows must be found by reading through the tables. February comes
// first, so the month has to be compared, and of the three holidays only the 19th counts: 24/07
// becomes 23/8.
void TestReportRate::withoutIndexFilesScansTheMonth()
{
    testsupport::DataFolder f({QDate(2009, 4, 24), testsupport::FolderTables::Bare});
    // The table is created from its field list alone, without an index.
    f.s.ws.create(resereTable().fileName, resereTable().fields, resereTable().alias);
    testsupport::CardSpec card = testsupport::cardFor(1, QDate(2009, 3, 1), QDate(2009, 3, 31));
    card.cidade = 5;
    f.addCard(card);
    f.table("resere").append({{QStringLiteral("mes"), QStringLiteral("02/2009")}, {QStringLiteral("sabdom"), QStringLiteral("20/08")}});
    f.table("resere").append({{QStringLiteral("mes"), QStringLiteral("03/2009")}, {QStringLiteral("sabdom"), QStringLiteral("24/07")}});
    f.addHoliday(QDate(2009, 3, 19), 5);
    f.addHoliday(QDate(2009, 3, 22), 5);   // a Sunday
    f.addHoliday(QDate(2009, 4, 21), 5);
    f.s.rpt.mrsr = QStringLiteral("D");
    ACHATAXA(f.s, QStringLiteral("03/2009"));
    QCOMPARE(f.s.rpt.diautil, 23);
    QCOMPARE(f.s.rpt.diars, 8);
}

// Cities 1 and 120 resemble 12 when numbers are compared as text, and the dates sit at both edges
// of March and in March of the next year. Only the 2nd and the 31st count, so 25/6 becomes 23/8.
void TestReportRate::holidaysOfTheCityByTheirTag()
{
    // Holidays of neighbouring cities and months around the card's, in any order of entry.
    Folder f;
    f.card({{QStringLiteral("cidade"), 12.0}});
    f.addResere(QStringLiteral("03/2009"), QStringLiteral("25/06"));
    f.addHoliday(QDate(2009, 3, 31), 12);
    f.addHoliday(QDate(2009, 3, 10), 1);
    f.addHoliday(QDate(2009, 2, 27), 12);
    f.addHoliday(QDate(2009, 3, 2), 12);
    f.addHoliday(QDate(2009, 3, 2), 120);
    f.addHoliday(QDate(2009, 4, 1), 12);
    f.addHoliday(QDate(2009, 3, 15), 12);   // a Sunday
    f.addHoliday(QDate(2010, 3, 3), 12);
    f.rpt().mrsr = QStringLiteral("M");
    ACHATAXA(f.s, QStringLiteral("03/2009"));
    QCOMPARE(f.rpt().diautil, 23);
    QCOMPARE(f.rpt().diars, 8);
}

// For city 5, February's 24/04 loses the 24th and gives 23/5, April's 10/10 gives 9/11, and May
// has a holiday but no row, hence -1/1. April's row has only the M figure filled in, so the other
// modes start from 0/0 there.
void TestReportRate::oneReadingServesEveryMonth_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("cidade");
    QTest::addColumn<QList<int>>("du");   // 02, 03, 04 and 05/2009 (no row)
    QTest::addColumn<QList<int>>("rs");

    QTest::newRow("M, city 5") << "M" << 5 << QList<int>{23, 24, 9, -1} << QList<int>{5, 7, 11, 1};
    QTest::newRow("M, city 0") << "M" << 0 << QList<int>{24, 25, 10, 0} << QList<int>{4, 6, 10, 0};
    QTest::newRow("S, city 5") << "S" << 5 << QList<int>{20, 22, -1, -1} << QList<int>{6, 9, 1, 1};
    QTest::newRow("D, city 0") << "D" << 0 << QList<int>{22, 24, 0, 0} << QList<int>{6, 7, 0, 0};
    QTest::newRow("B, city 5") << "B" << 5 << QList<int>{19, 21, -1, -1} << QList<int>{9, 10, 1, 1};
}

void TestReportRate::oneReadingServesEveryMonth()
{
    QFETCH(QString, mode);
    QFETCH(int, cidade);
    QFETCH(QList<int>, du);
    QFETCH(QList<int>, rs);

    Folder f;
    f.addCity(5, QStringLiteral("CAMPINAS"));
    f.addCity(6, QStringLiteral("SANTOS"));
    f.card({{QStringLiteral("cidade"), double(cidade)}});
    f.addResere(QStringLiteral("03/2009"), QStringLiteral("25/06"), QStringLiteral("24/07"), QStringLiteral("23/08"),
                QStringLiteral("22/09"));
    f.addResere(QStringLiteral("02/2009"), QStringLiteral("24/04"), QStringLiteral("22/06"), QStringLiteral("21/05"),
                QStringLiteral("20/08"));
    f.addResere(QStringLiteral("04/2009"), QStringLiteral("10/10"));
    // A second row for February with figures unlike the first: if it were taken, every February
    // result would change.
    f.addResere(QStringLiteral("02/2009"), QStringLiteral("01/01"), QStringLiteral("01/01"), QStringLiteral("01/01"),
                QStringLiteral("01/01"));
    f.addHoliday(QDate(2009, 2, 24), 5);
    f.addHoliday(QDate(2009, 3, 19), 5);
    f.addHoliday(QDate(2009, 3, 22), 5);   // a Sunday
    f.addHoliday(QDate(2009, 3, 20), 6);
    // The same date for city 0 and city 5. It counts once for a card of city 5 and not at all for
    // one of city 0.
    f.addHoliday(QDate(2009, 4, 21), 0);
    f.addHoliday(QDate(2009, 4, 21), 5);
    f.addHoliday(QDate(2009, 5, 1), 5);
    ReportState& r = f.rpt();
    r.mrsr = mode;

    const QStringList months{QStringLiteral("02/2009"), QStringLiteral("03/2009"), QStringLiteral("04/2009"),
                             QStringLiteral("05/2009")};
    // Built after all rows and holidays are entered, then used for the four months in turn, so
    // nothing of one month may carry over into the next.
    WeeklyRestDays days(f.s);
    for (qsizetype i = 0; i < months.size(); ++i) {
        ACHATAXA(f.s, months[i], days);
        // Both forms of the call write to the same fields of the report state, so the first
        // results are copied before the second call replaces them.
        const int sharedDu = r.diautil;
        const int sharedRs = r.diars;
        const double sharedRate = r.taxarsr;
        QCOMPARE(sharedDu, du[i]);
        QCOMPARE(sharedRs, rs[i]);
        // The form without the shared reading must give the same figures for the month.
        ACHATAXA(f.s, months[i]);
        QCOMPARE(r.diautil, sharedDu);
        QCOMPARE(r.diars, sharedRs);
        QCOMPARE(r.taxarsr, sharedRate);
    }
}

// Each number takes exactly two places, so the label keeps its length: 5 is padded to " 5" and -1
// just fits.
void TestReportRate::label_data()
{
    QTest::addColumn<int>("du");
    QTest::addColumn<int>("rs");
    QTest::addColumn<QString>("label");
    QTest::newRow("25/5") << 25 << 5 << "TOTAIS COM R.S.R(DU =25/RS = 5)-->";
    QTest::newRow("0/0") << 0 << 0 << "TOTAIS COM R.S.R(DU = 0/RS = 0)-->";
    QTest::newRow("negative DU") << -1 << 1 << "TOTAIS COM R.S.R(DU =-1/RS = 1)-->";
    // Both 100 and -12 need three characters; a number too wide for its place prints as asterisks
    // instead of being cut or pushing the text along.
    QTest::newRow("too wide") << 100 << -12 << "TOTAIS COM R.S.R(DU =**/RS =**)-->";
}

// The label depends only on the two day counts in the report state, so no card, month or rate is
// set up.
void TestReportRate::label()
{
    QFETCH(int, du);
    QFETCH(int, rs);
    QFETCH(QString, label);
    Folder f;
    f.rpt().diautil = du;
    f.rpt().diars = rs;
    QCOMPARE(IMPDIAUTIL(f.s), label);
}

QTEST_GUILESS_MAIN(TestReportRate)
#include "tst_report_rate.moc"
