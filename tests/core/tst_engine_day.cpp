// The computation of one day row: hours worked with the reduced night hour, night hours,
// daily overtime and its day and night parts, hours on a day off; and the rows it refuses.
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
    void notATime_data();
    void notATime();
    void readableOddForms_data();
    void readableOddForms();
    void tooLarge();
    void cardNightFromTexts_data();
    void cardNightFromTexts();
};

void TestEngineDay::workedExamples_data()
{
    QTest::addColumn<QString>("card");       // "reducao prorroga ininoturno fimnoturno"
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<QString>("saida10");
    QTest::addColumn<QString>("trabalho");
    QTest::addColumn<QString>("adnoturno");
    QTest::addColumn<QString>("hextra");
    QTest::addColumn<QString>("hextradia");
    QTest::addColumn<QString>("hextranot");
    QTest::addColumn<QString>("rsrdia");

    const QString std = QStringLiteral("S N 22:00 05:00");
    const QString pro = QStringLiteral("S P 22:00 05:00");
    // Rows a to m of the engine's worked examples.
    QTest::newRow("a day work") << std << "08:00-12:00 13:00-18:00" << "08:00" << "H" << "N" << "N"
                                << "9.00" << "0.00" << "1.00" << "1.00" << "0.00" << "0.00";
    QTest::newRow("b night uses the limit") << std << "22:00-06:00" << "08:00" << "H" << "N" << "N"
                                            << "9.00" << "8.00" << "1.00" << "1.00" << "0.00" << "0.00";
    QTest::newRow("c evening then night") << std << "19:00-03:00" << "08:00" << "H" << "N" << "N"
                                          << "8.71" << "5.71" << "0.71" << "0.00" << "0.71" << "0.00";
    QTest::newRow("d past the night end") << std << "22:00-07:00" << "08:00" << "H" << "N" << "N"
                                          << "10.00" << "8.00" << "2.00" << "2.00" << "0.00" << "0.00";
    QTest::newRow("e prorogation") << pro << "22:00-07:00" << "08:00" << "H" << "N" << "P"
                                   << "10.29" << "10.29" << "2.29" << "0.00" << "2.29" << "0.00";
    QTest::newRow("f two pairs into the night") << std << "14:00-18:00 19:00-02:00" << "08:00" << "H" << "N" << "N"
                                                << "11.57" << "4.57" << "3.57" << "0.00" << "3.57" << "0.00";
    QTest::newRow("g day off") << std << "08:00-12:00 20:00-23:00" << "00:00" << "H" << "S" << "N"
                               << "7.14" << "1.14" << "7.14" << "6.00" << "1.14" << "7.14";
    QTest::newRow("h no reduction") << "N N 22:00 05:00" << "22:00-06:00" << "08:00" << "H" << "N" << "N"
                                    << "8.00" << "7.00" << "0.00" << "0.00" << "0.00" << "0.00";
    QTest::newRow("i decimal notation") << std << "08:00-12:50" << "04:00" << "D" << "N" << "N"
                                        << "4.50" << "0.00" << "0.50" << "0.50" << "0.00" << "0.00";
    QTest::newRow("j exit 24:00") << std << "20:00-24:00" << "04:00" << "H" << "N" << "N"
                                  << "4.29" << "2.29" << "0.29" << "0.00" << "0.29" << "0.00";
    QTest::newRow("k limit equals the pair") << std << "22:00-05:00" << "07:00" << "H" << "N" << "N"
                                             << "8.00" << "8.00" << "1.00" << "0.00" << "1.00" << "0.00";
    QTest::newRow("l later pair all overtime") << std << "22:00-05:00 06:00-07:00" << "07:00" << "H" << "N" << "N"
                                               << "9.00" << "8.00" << "2.00" << "1.00" << "1.00" << "0.00";
    QTest::newRow("m first entry inside the moved night") << pro << "06:00-10:00 23:00-07:00" << "08:00" << "H" << "N" << "P"
                                                          << "13.14" << "9.14" << "5.14" << "0.00" << "5.14" << "0.00";
    // The listed edge cases.
    QTest::newRow("m with a short first pair") << pro << "06:00-06:30 23:00-07:00" << "08:00" << "H" << "N" << "P"
                                               << "9.64" << "9.14" << "1.64" << "0.00" << "1.64" << "0.00";
    QTest::newRow("night end 06:00, first entry after 05:00") << "S P 22:00 06:00" << "05:30-10:00 22:00-23:00"
                                                              << "08:00" << "H" << "N" << "P"
                                                              << "5.64" << "1.14" << "0.00" << "0.00" << "0.00" << "0.00";
    QTest::newRow("other folga: all day overtime") << std << "19:00-03:00" << "08:00" << "H" << "X" << "N"
                                                   << "8.71" << "5.71" << "0.71" << "0.71" << "0.00" << "0.00";
    QTest::newRow("empty row") << std << "" << "08:00" << "H" << "N" << "N"
                               << "0.00" << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
    QTest::newRow("entry equals exit") << std << "10:00-10:00" << "00:00" << "H" << "N" << "N"
                                       << "0.00" << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
    QTest::newRow("prorogation on the row only") << std << "22:00-07:00" << "08:00" << "H" << "N" << "P"
                                                 << "10.00" << "8.00" << "2.00" << "2.00" << "0.00" << "0.00";
    QTest::newRow("prorogation on the card only") << pro << "22:00-07:00" << "08:00" << "H" << "N" << "N"
                                                  << "10.00" << "8.00" << "2.00" << "2.00" << "0.00" << "0.00";
    // 9.815 exactly in decimals, whose double is 9.81499999...: the tie goes up.
    QTest::newRow("tie 22:08-06:58") << std << "22:08-06:58" << "08:00" << "H" << "N" << "N"
                                     << "9.82" << "7.85" << "1.82" << "1.82" << "0.00" << "0.00";
    QTest::newRow("tie 19:01-03:23") << std << "19:01-03:23" << "08:00" << "H" << "N" << "N"
                                     << "9.14" << "6.15" << "1.14" << "0.00" << "1.14" << "0.00";
    QTest::newRow("tie 19:01-00:35 day off") << std << "19:01-00:35" << "08:00" << "H" << "S" << "N"
                                             << "5.94" << "2.95" << "0.00" << "0.00" << "0.00" << "5.94";
    QTest::newRow("tie in two pairs") << std << "08:00-12:00 19:01-03:23" << "08:00" << "H" << "N" << "N"
                                      << "13.14" << "6.15" << "5.14" << "0.00" << "5.14" << "0.00";
    QTest::newRow("day off without overtime stays hours") << std << "08:00-10:00" << "04:00" << "H" << "S" << "N"
                                                          << "2.00" << "0.00" << "0.00" << "0.00" << "0.00" << "2.00";
    QTest::newRow("decimal notation limit") << std << "08:00-17:00" << "08:50" << "D" << "N" << "N"
                                            << "9.00" << "0.00" << "0.50" << "0.50" << "0.00" << "0.00";
    QTest::newRow("five pairs") << std << "06:00-07:00 08:00-09:00 10:00-11:00 12:00-13:00 14:00-15:00" << "04:00"
                                << "H" << "N" << "N" << "5.00" << "0.00" << "1.00" << "1.00" << "0.00" << "0.00";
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

void TestEngineDay::notATime_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("fault");
    QTest::newRow("letters") << "08:00-1x:00" << "08:00" << "H" << "saida1 \"1x:00\"";
    QTest::newRow("minutes out of place") << "8:30_-12:00" << "08:00" << "H" << "ent1 \"8:30 \"";
    QTest::newRow("hour 25") << "25:00-02:00" << "08:00" << "H" << "ent1 \"25:00\"";
    QTest::newRow("exit hour 30") << "08:00-12:00 13:00-30:00" << "08:00" << "H" << "saida2 \"30:00\"";
    QTest::newRow("decimal with two points") << "08:00-12:5.5" << "04:00" << "D" << "saida1 \"12:5.5\"";
    QTest::newRow("decimal over 24.99") << "08:00-25:00" << "04:00" << "D" << "saida1 \"25:00\"";
    QTest::newRow("limit with letters") << "08:00-12:00" << "ab:cd" << "H" << "excdia \"ab:cd\"";
    QTest::newRow("entry after midnight beyond the exit") << "24:30-00:00" << "08:00" << "H" << "ent1 \"24:30\"";
}

void TestEngineDay::notATime()
{
    QFETCH(QString, pairs);
    QFETCH(QString, limit);
    QFETCH(QString, decimal);
    const DayResult r = computeDay(cardOf(), dayOf(pairs, limit, decimal));
    QCOMPARE(r.status, DayStatus::NotATime);
    QTEST(r.fault, "fault");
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
