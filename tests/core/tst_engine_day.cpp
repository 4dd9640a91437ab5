// The computation of one day row: hours worked with the reduced night hour, night hours,
// daily overtime and its day and night parts, hours on a day off; every text read by its
// leading numbers, and the results it refuses because the stored fields cannot hold them.
#include "engine/DayComputation.h"
#include "tst_engine_fixture.h"

#include <QtTest>

using namespace enginefixture;

class TestEngineDay : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void storedValuesAreTwoDecimalDoubles();
    void prorogationMovesNightEndForTheRow();
    void leadingNumberReadings_data();
    void leadingNumberReadings();
    void readableOddForms_data();
    void readableOddForms();
    void tooLarge();
    void cardNightFromTexts_data();
    void cardNightFromTexts();
};

void TestEngineDay::workedExamples_data()
{
    addWorkedExamples();
}

void TestEngineDay::workedExamples()
{
    QFETCH(QString, card);
    QFETCH(QString, pairs);
    QFETCH(QString, limit);
    QFETCH(QString, decimal);
    QFETCH(QString, folga);
    QFETCH(QString, saida10);
    const QStringList c = card.split(QLatin1Char(' '));
    const CardNight night = cardOf(c.at(2), c.at(3), c.at(0), c.at(1));
    const DayResult r = computeDay(night, dayOf(pairs, limit, decimal, folga, saida10));
    QVERIFY(r.ok());
    QTEST(two(r.trabalho), "trabalho");
    QTEST(two(r.adnoturno), "adnoturno");
    QTEST(two(r.hextra), "hextra");
    QTEST(two(r.hextradia), "hextradia");
    QTEST(two(r.hextranot), "hextranot");
    QTEST(two(r.rsrdia), "rsrdia");
}

void TestEngineDay::storedValuesAreTwoDecimalDoubles()
{
    const DayResult r = computeDay(cardOf(), dayOf(QStringLiteral("22:08-06:58")));
    QCOMPARE(r.trabalho, 9.82);
    QCOMPARE(r.hextra, 1.82);
    QCOMPARE(r.adnoturno, 7.85);
}

void TestEngineDay::prorogationMovesNightEndForTheRow()
{
    const CardNight pro = cardOf(QStringLiteral("22:00"), QStringLiteral("05:00"), QStringLiteral("S"), QStringLiteral("P"));
    const DayResult moved = computeDay(pro, dayOf(QStringLiteral("22:00-07:00"), QStringLiteral("08:00"), QStringLiteral("H"),
                                                  QStringLiteral("N"), QStringLiteral("P    ")));
    QCOMPARE(moved.hora05, 7.0);
    // A last exit after the night start does not move the night end.
    const DayResult kept = computeDay(pro, dayOf(QStringLiteral("08:00-12:00 18:00-23:00"), QStringLiteral("08:00"),
                                                 QStringLiteral("H"), QStringLiteral("N"), QStringLiteral("P")));
    QCOMPARE(kept.hora05, 5.0);
    QCOMPARE(two(kept.adnoturno), QStringLiteral("1.14"));
}

void TestEngineDay::leadingNumberReadings_data()
{
    addLeadingNumberReadings();
}

void TestEngineDay::leadingNumberReadings()
{
    QFETCH(QString, pairs);
    QFETCH(QString, limit);
    QFETCH(QString, decimal);
    const DayResult r = computeDay(cardOf(), dayOf(pairs, limit, decimal));
    QVERIFY2(r.ok(), qPrintable(r.fault));
    QTEST(two(r.trabalho), "trabalho");
    QTEST(two(r.hextra), "hextra");
}

void TestEngineDay::readableOddForms_data()
{
    // Forms that the system's own writers leave in day rows and that read as what they show.
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("trabalho");
    QTest::newRow("sixty minutes from the working-day tool") << "07:60-12:00" << "H" << "4.00";
    QTest::newRow("number with a leading blank") << "_8.00-12:30" << "H" << "4.50";
    QTest::newRow("blank slots") << "08:00-12:00 _____-_____" << "H" << "4.00";
    QTest::newRow("decimal with a blank tens digit") << "_8:00-12:50" << "D" << "4.50";
    QTest::newRow("24:30 accepted by the typed-time check") << "20:00-24:30" << "H" << "4.86";
}

void TestEngineDay::readableOddForms()
{
    QFETCH(QString, pairs);
    QFETCH(QString, decimal);
    const DayResult r = computeDay(cardOf(), dayOf(pairs, QStringLiteral("99:00"), decimal));
    QVERIFY2(r.ok(), qPrintable(r.fault));
    QTEST(two(r.trabalho), "trabalho");
}

void TestEngineDay::tooLarge()
{
    // Five pairs of almost a day each: far beyond what the stored fields hold.
    const DayResult r = computeDay(cardOf(), dayOf(QStringLiteral("08:00-07:00 08:00-07:00 08:00-07:00 08:00-07:00 08:00-07:00")));
    QCOMPARE(r.status, DayStatus::TooLarge);
    QCOMPARE(r.fault, QStringLiteral("120,00"));
    // 99.99 itself still fits.
    const DayResult edge = computeDay(cardOf(QStringLiteral("22:00"), QStringLiteral("05:00"), QStringLiteral("N")),
                                      dayOf(QStringLiteral("08:00-07:00 08:00-07:00 08:00-07:00 08:00-07:00 08:00-15:59")));
    QVERIFY(edge.ok());
    QCOMPARE(two(edge.trabalho), QStringLiteral("99.98"));
    // An entry far past its exit gives a result below what the fields hold.
    const DayResult low = computeDay(cardOf(), dayOf(QStringLiteral("99:00-00:30")));
    QCOMPARE(low.status, DayStatus::TooLow);
    QCOMPARE(low.fault, QStringLiteral("-85,14"));
}

void TestEngineDay::cardNightFromTexts_data()
{
    QTest::addColumn<QString>("reducao");
    QTest::addColumn<QString>("prorroga");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("prorogation");
    QTest::newRow("reduced") << "S" << "N" << 1.1428571428571428 << false;
    QTest::newRow("not reduced") << "N" << "N" << 1.0 << false;
    QTest::newRow("blank reduces") << " " << "P" << 1.1428571428571428 << true;
}

void TestEngineDay::cardNightFromTexts()
{
    QFETCH(QString, reducao);
    QFETCH(QString, prorroga);
    const CardNight c = CardNight::fromCard(QStringLiteral("21:30"), QStringLiteral("05:15"), reducao, prorroga);
    QCOMPARE(c.window.hora22, 21.5);
    QCOMPARE(c.window.hora05, 5.25);
    QTEST(c.oitoporsete, "factor");
    QTEST(c.prorroga, "prorogation");
    QVERIFY(c.runsOvernight());
    QVERIFY(!CardNight::fromCard(QStringLiteral("00:00"), QStringLiteral("00:00"), reducao, prorroga).runsOvernight());
}

QTEST_GUILESS_MAIN(TestEngineDay)
#include "tst_engine_day.moc"
