// Night hours of one in/out interval and its split at the night window.
#include "engine/NightHours.h"

#include <QtTest>

// Both functions under test take an interval on one line of hours on which an exit after midnight
// is past 24, so 19:00 to 03:00 is written 19 to 27. They return plain clock hours: 22 to 30 gives
// 7, without the 8/7 of the reduced night hour.
class TestEngineNight : public QObject {
    Q_OBJECT
private slots:
    void adicional_data();
    void adicional();
    void adictotal_data();
    void adictotal();
};

void TestEngineNight::adicional_data()
{
    QTest::addColumn<double>("hora22");
    QTest::addColumn<double>("hora05");
    QTest::addColumn<double>("pa");
    QTest::addColumn<double>("pb");
    QTest::addColumn<double>("expected");
    QTest::newRow("8-18 day only") << 22.0 << 5.0 << 8.0 << 18.0 << 0.0;
    QTest::newRow("19-27") << 22.0 << 5.0 << 19.0 << 27.0 << 5.0;
    // The window also covers the early morning of the entry's own day: 3 to 5 is night, 5 to 7 is
    // not.
    QTest::newRow("3-7") << 22.0 << 5.0 << 3.0 << 7.0 << 2.0;
    QTest::newRow("22-30") << 22.0 << 5.0 << 22.0 << 30.0 << 7.0;
    QTest::newRow("empty pair") << 22.0 << 5.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("20-24") << 22.0 << 5.0 << 20.0 << 24.0 << 2.0;
    // Two separate stretches add up: 4 to 5 in the morning and 22 to 23 in the evening.
    QTest::newRow("4-23 morning and evening") << 22.0 << 5.0 << 4.0 << 23.0 << 2.0;
    // An entry may itself be at or past 24; the night then runs to 5 + 24 = 29, which gives 29 -
    // 24 = 5.
    QTest::newRow("entry 24:00") << 22.0 << 5.0 << 24.0 << 32.0 << 5.0;
    QTest::newRow("23-46 next evening ignored") << 22.0 << 5.0 << 23.0 << 46.0 << 6.0;
    QTest::newRow("moved night end 22-31") << 22.0 << 7.0 << 22.0 << 31.0 << 9.0;
}

void TestEngineNight::adicional()
{
    QFETCH(double, hora22);
    QFETCH(double, hora05);
    QFETCH(double, pa);
    QFETCH(double, pb);
    QFETCH(double, expected);
    const NightWindow w{hora22, hora05};
    // QCOMPARE allows doubles a small relative difference, but an expected 0.0 is met only by zero
    // itself.
    QCOMPARE(ADICIONAL(w, pa, pb), expected);
}

void TestEngineNight::adictotal_data()
{
    QTest::addColumn<double>("hora22");
    QTest::addColumn<double>("hora05");
    QTest::addColumn<double>("entrou");
    QTest::addColumn<double>("saiu");
    QTest::addColumn<double>("antes");
    QTest::addColumn<double>("durante");
    QTest::addColumn<double>("depois");
    QTest::newRow("19-27") << 22.0 << 5.0 << 19.0 << 27.0 << 3.0 << 5.0 << 0.0;
    QTest::newRow("22-31") << 22.0 << 5.0 << 22.0 << 31.0 << 0.0 << 7.0 << 2.0;
    QTest::newRow("3-10") << 22.0 << 5.0 << 3.0 << 10.0 << 0.0 << 2.0 << 5.0;
    // The interval touches two nights. Both go to durante, 2 in the morning and 1 in the evening,
    // and the day between them, 5 to 22, goes to depois.
    QTest::newRow("3-23") << 22.0 << 5.0 << 3.0 << 23.0 << 0.0 << 3.0 << 17.0;
    // An interval that meets no night is put whole into antes.
    QTest::newRow("8-18") << 22.0 << 5.0 << 8.0 << 18.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("2-4") << 22.0 << 5.0 << 2.0 << 4.0 << 0.0 << 2.0 << 0.0;
    QTest::newRow("moved night end 6-10") << 22.0 << 7.0 << 6.0 << 10.0 << 0.0 << 1.0 << 3.0;
    // All three parts are filled: 20 to 22 before, 22 to 29 during, 29 to 32 after.
    QTest::newRow("evening into next day 20-32") << 22.0 << 5.0 << 20.0 << 32.0 << 2.0 << 7.0 << 3.0;
    QTest::newRow("empty pair") << 22.0 << 5.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestEngineNight::adictotal()
{
    QFETCH(double, hora22);
    QFETCH(double, hora05);
    QFETCH(double, entrou);
    QFETCH(double, saiu);
    QFETCH(double, antes);
    QFETCH(double, durante);
    QFETCH(double, depois);
    const Split s = ADICTOTAL(NightWindow{hora22, hora05}, entrou, saiu);
    QCOMPARE(s.antes, antes);
    QCOMPARE(s.durante, durante);
    QCOMPARE(s.depois, depois);
    // The parts must cover the interval without gap or overlap; this catches an hour counted twice
    // or dropped, whichever part it belongs to.
    QCOMPARE(s.antes + s.durante + s.depois, saiu - entrou);
}

// Runs on a QCoreApplication, so no display is needed. The moc include below has to stay because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEngineNight)
#include "tst_engine_night.moc"
