// The hour-slot overtime splitter: day and night parts of the time beyond an allowance, in
// clock order, up to a cap.
#include "engine/SlotSplitter.h"
#include "lib/DecimalRound.h"
#include "tst_engine_fixture.h"

#include <QtTest>

using namespace enginefixture;

// The splitter lays the day out in clock hours, passes over the allowance from the start of the
// day and shares what follows between day and night until the cap is reached. The results come
// unrounded, which is why the tests round them before comparing.
class TestEngineSlots : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void slotsAddUpToHoursWorked();
    void pairsAfterMidnightGoToTheNextDay();
    void allowanceBeyondTheDayGivesNothing();
    void nightStartInsideAnHourMakesTheSlotNight();
};

void TestEngineSlots::workedExamples_data()
{
    QTest::addColumn<QString>("pairs");
    // One value serves both places because the night end moves only when card and row agree.
    QTest::addColumn<QString>("prorroga");   // card and row
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<double>("allowance");
    QTest::addColumn<double>("cap");
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("noturno");
    // The hour from 12:00 holds two quarter hours from different pairs. The day is 4.25 + 4.25 =
    // 8.50, which leaves 0.50.
    QTest::newRow("lunch inside an hour") << "08:00-12:15 12:45-17:00" << "N" << "H" << 8.0 << 99.0 << "0.50" << "0.00";
    QTest::newRow("pairs sharing an hour") << "08:00-12:30 12:30-17:00" << "N" << "H" << 8.0 << 99.0 << "1.00" << "0.00";
    QTest::newRow("inside one hour") << "08:10-08:40" << "N" << "H" << 0.0 << 99.0 << "0.50" << "0.00";
    QTest::newRow("night then day hour") << "22:00-06:00" << "N" << "H" << 8.0 << 99.0 << "1.00" << "0.00";
    QTest::newRow("allowance beyond the cap") << "22:00-06:00" << "N" << "H" << 10.0 << 9.0 << "0.00" << "0.00";
    QTest::newRow("evening into the night") << "19:00-03:00" << "N" << "H" << 8.0 << 99.0 << "0.00" << "0.71";
    // After 7 day hours each night slot adds 1.14: 8.14, 9.29, 10.43, 11.57. The allowance of 10
    // ends inside the third one, leaving 0.43 + 1.14 = 1.57.
    QTest::newRow("allowance ends inside a night slot") << "14:00-18:00 19:00-02:00" << "N" << "H" << 10.0 << 11.57
                                                        << "0.00" << "1.57";
    QTest::newRow("prorogation") << "22:00-07:00" << "P" << "H" << 8.0 << 99.0 << "0.00" << "2.29";
    // The cap bounds the overtime and not the hours worked: 9.00 - 4.00 leaves 5.00, of which 4.00
    // are given.
    QTest::newRow("cap") << "08:00-12:00 13:00-18:00" << "N" << "H" << 4.0 << 4.0 << "4.00" << "0.00";
    QTest::newRow("no allowance") << "08:00-12:00 13:00-18:00" << "N" << "H" << 0.0 << 8.0 << "8.00" << "0.00";
    QTest::newRow("decimal notation") << "08:00-12:50" << "N" << "D" << 4.0 << 99.0 << "0.50" << "0.00";
    QTest::newRow("zero cap") << "08:00-18:00" << "N" << "H" << 0.0 << 0.0 << "0.00" << "0.00";
    // A slot filled only in part is increased in proportion: half an hour x 8/7 = 0.57.
    QTest::newRow("half a night slot") << "20:00-22:30" << "N" << "H" << 2.0 << 99.0 << "0.00" << "0.57";
}

void TestEngineSlots::workedExamples()
{
    QFETCH(QString, pairs);
    QFETCH(QString, prorroga);
    QFETCH(QString, decimal);
    QFETCH(double, allowance);
    QFETCH(double, cap);
    const CardNight card = cardOf(QStringLiteral("22:00"), QStringLiteral("05:00"), QStringLiteral("S"), prorroga);
    // The limit of the row stays at 08:00 in all cases; the allowance passed separately is what
    // counts, as the cases with 0, 2 or 4 hours show.
    const SlotOvertime r = splitOvertimeBySlots(card, dayOf(pairs, QStringLiteral("08:00"), decimal, QStringLiteral("N"), prorroga),
                                                allowance, cap);
    QTEST(two(roundHalfAway(r.vthextradia, 2)), "dia");
    QTEST(two(roundHalfAway(r.vthextranot, 2)), "noturno");
    // The total must be the sum of the unrounded parts; rounding each part first could move it by
    // a hundredth.
    QCOMPARE(r.vthextra, r.vthextradia + r.vthextranot);
}

void TestEngineSlots::slotsAddUpToHoursWorked()
{
    // With no allowance and no cap to speak of, the whole day is excess: 7 night slots count
    // 8.00 and 05:00-06:00 is a day hour, as the engine's hours worked for that row.
    const SlotOvertime r = splitOvertimeBySlots(cardOf(), dayOf(QStringLiteral("22:00-06:00")), 0.0, 99.0);
    QCOMPARE(two(roundHalfAway(r.vthextranot, 2)), QStringLiteral("8.00"));
    QCOMPARE(two(roundHalfAway(r.vthextradia, 2)), QStringLiteral("1.00"));
}

void TestEngineSlots::pairsAfterMidnightGoToTheNextDay()
{
    // 22:00-02:00 then 03:00-07:00: the second pair lies at 27 to 31 on the line, its 03:00 to
    // 05:00 night and 05:00 to 07:00 day.
    const SlotOvertime r = splitOvertimeBySlots(cardOf(), dayOf(QStringLiteral("22:00-02:00 03:00-07:00")), 0.0, 99.0);
    QCOMPARE(two(roundHalfAway(r.vthextranot, 2)), QStringLiteral("6.86"));   // 6 night hours x 8/7
    QCOMPARE(two(roundHalfAway(r.vthextradia, 2)), QStringLiteral("2.00"));
}

void TestEngineSlots::allowanceBeyondTheDayGivesNothing()
{
    // 9 hours worked against an allowance of 12: the missing 3 hours must not turn into negative
    // overtime.
    const SlotOvertime r = splitOvertimeBySlots(cardOf(), dayOf(QStringLiteral("08:00-12:00 13:00-18:00")), 12.0, 99.0);
    QCOMPARE(r.vthextradia, 0.0);
    QCOMPARE(r.vthextranot, 0.0);
    QCOMPARE(r.vthextra, 0.0);
}

void TestEngineSlots::nightStartInsideAnHourMakesTheSlotNight()
{
    // Night 22:30 to 04:30: the slots 22:00-23:00 and 04:00-05:00 are night as a whole.
    const CardNight card = cardOf(QStringLiteral("22:30"), QStringLiteral("04:30"));
    const SlotOvertime evening = splitOvertimeBySlots(card, dayOf(QStringLiteral("21:00-23:00")), 0.0, 99.0);
    // 21:00 to 22:00 is the only day hour. The half hour before the night start at 22:30 goes with
    // its slot, so the night part is 1 x 8/7 = 1.14 and not 0.57.
    QCOMPARE(two(roundHalfAway(evening.vthextradia, 2)), QStringLiteral("1.00"));
    QCOMPARE(two(roundHalfAway(evening.vthextranot, 2)), QStringLiteral("1.14"));
    const SlotOvertime morning = splitOvertimeBySlots(card, dayOf(QStringLiteral("04:00-06:00")), 0.0, 99.0);
    // The slot in which the night ends follows the same rule: all of 04:00 to 05:00 is night,
    // although the night is over at 04:30, and day hours begin with the next slot.
    QCOMPARE(two(roundHalfAway(morning.vthextranot, 2)), QStringLiteral("1.14"));
    QCOMPARE(two(roundHalfAway(morning.vthextradia, 2)), QStringLiteral("1.00"));
}

QTEST_GUILESS_MAIN(TestEngineSlots)
#include "tst_engine_slots.moc"
