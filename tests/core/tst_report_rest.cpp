// The rest and break columns: article 66 from the previous day's last exit, article 67 across
// a weekly day off, article 71's minimum and maximum break and article 72's pause per block.
#include "tst_report_fixture.h"

#include "report/RestColumns.h"

#include <QtTest>

using namespace reportfixture;

// Checks the rest and break columns by building a few card days, stepping a column calculation
// onto one row and comparing the figure it leaves in the report state. Data-driven slots take
// their cases from the matching _data slot, and each test builds its own Folder, so totals and row
// pointers do not carry over from one case to the next. Days go in by date, compute() follows
// where the day is given as pairs, and limits are set on the report state before the step that
// reads them.
class TestReportRest : public QObject {
    Q_OBJECT
private slots:
    void article66_data();
    void article66();
    void article66DoesNothing_data();
    void article66DoesNothing();
    void article67_data();
    void article67();
    void article67LeavesTheRowPointer();
    void article71_data();
    void article71();
    void article72_data();
    void article72();
    void totalsGrowByTheDay();
};

// Each expected figure is 11 hours less the rest between the previous day's last exit and today's
// first entry, never below zero. Rest 8 runs from 22:00 to 06:00, so 11 - 8 = 3.00; a rest of 13
// leaves nothing.
void TestReportRest::article66_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("art66");
    QTest::newRow("rest 8") << "08:00-12:00 13:00-22:00" << "06:00-12:00" << "3.00";
    // An exit at 02:00 after an entry at 19:00 belongs to the next calendar day: 02:00 to 08:00 is
    // 6 hours, so 5.00 is missing. Read as 02:00 of the previous day it would give 30 hours and no
    // figure at all.
    QTest::newRow("past midnight, rest 6") << "14:00-18:00 19:00-02:00" << "08:00-12:00" << "5.00";
    // 24:00 is the end of the day, not its start: 8 hours to 08:00, so 3.00 is missing.
    QTest::newRow("ends 24:00") << "16:00-24:00" << "08:00-12:00" << "3.00";
    QTest::newRow("two pairs ending 24:00") << "16:00-20:00 21:00-24:00" << "08:00-12:00" << "3.00";
    QTest::newRow("rest 13") << "08:00-17:00" << "06:00-12:00" << "0.00";
    // The first entry comes from pair 1 even when that pair is empty, so today starts at 00:00 and
    // not at 08:00: 22:00 to 00:00 is 2 hours, and 11 - 2 = 9.00.
    QTest::newRow("pair 1 empty: first entry 00:00") << "08:00-12:00 13:00-22:00" << "00:00-00:00 08:00-12:00" << "9.00";
    // The last exit is looked for beyond empty pairs. 23:00 to 06:00 is 7 hours, hence 4.00;
    // stopping at 17:00 would give 13 hours and 0.00.
    QTest::newRow("pair 6 counts") << "08:00-12:00 13:00-17:00 00:00-00:00 00:00-00:00 00:00-00:00 20:00-23:00"
                                   << "06:00-12:00" << "4.00";
    QTest::newRow("pair 7 counts") << "08:00-12:00 00:00-00:00 00:00-00:00 00:00-00:00 00:00-00:00 00:00-00:00 18:00-22:30"
                                   << "06:00-12:00" << "3.50";
    // 21:01 to 06:02 is 9 hours and 1 minute, 9.0167, and 11 - 9.0167 = 1.9833.
    QTest::newRow("whole minutes") << "08:00-12:00 13:01-21:01" << "06:02-12:00" << "1.98";
}

// Steps only today's row; the calculation finds the previous day by itself. Article 67 must stay
// at zero because no weekly day off lies between the two dates.
void TestReportRest::article66()
{
    QFETCH(QString, before);
    QFETCH(QString, today);
    QFETCH(QString, art66);
    Folder f;
    f.card();
    f.day(QDate(2009, 3, 3), {before});
    const int row = f.day(QDate(2009, 3, 4), {today});
    f.compute();
    f.step(row, {&CALCART66});
    QCOMPARE(two(f.rpt().hor_art66), art66);
    QCOMPARE(two(f.rpt().hor_art67), QStringLiteral("0.00"));
}

// Here row is the file row to step, counted from 1: row 2 is today, row 1 the earlier day, which
// has no day before it. Where the earlier day ends at 22:00 and today starts at 06:00, the 8-hour
// rest would otherwise give 3.00.
void TestReportRest::article66DoesNothing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("beforeFolga");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("todayFolga");
    QTest::addColumn<int>("row");
    QTest::newRow("previous day without hours") << "" << "N" << "06:00-12:00" << "N" << 2;
    QTest::newRow("previous day off without hours") << "" << "S" << "06:00-12:00" << "N" << 2;
    QTest::newRow("today a day off") << "08:00-22:00" << "N" << "06:00-12:00" << "S" << 2;
    QTest::newRow("today without hours") << "08:00-22:00" << "N" << "" << "N" << 2;
    QTest::newRow("first row of the file") << "08:00-22:00" << "N" << "06:00-12:00" << "N" << 1;
}

void TestReportRest::article66DoesNothing()
{
    QFETCH(QString, before);
    QFETCH(QString, beforeFolga);
    QFETCH(QString, today);
    QFETCH(QString, todayFolga);
    QFETCH(int, row);
    Folder f;
    f.card();
    PairsRow b{before};
    b.folga = beforeFolga;
    PairsRow t{today};
    t.folga = todayFolga;
    f.day(QDate(2009, 3, 3), b);
    f.day(QDate(2009, 3, 4), t);
    f.compute();
    // Starting the total at 1.5 also catches a calculation that clears or overwrites it, which a
    // start at 0 would hide.
    f.rpt().tot_art66 = 1.5;
    f.step(row, {&CALCART66});
    QCOMPARE(f.rpt().hor_art66, 0.0);
    QCOMPARE(f.rpt().hor_art67, 0.0);
    QCOMPARE(f.rpt().tot_art66, 1.5);
}

// Across a Sunday off the measure is 35 hours, 24 plus the 11 of article 66, from Saturday's last
// exit to Monday's first entry. From 22:00 to 06:00 is 32 hours, so 35 - 32 = 3.00; from 18:00 to
// 07:00 is 37 and nothing is missing.
void TestReportRest::article67_data()
{
    QTest::addColumn<QString>("saturday");
    QTest::addColumn<int>("sundayDiasem");
    QTest::addColumn<QString>("monday");
    QTest::addColumn<QString>("art67");
    QTest::newRow("ends 18:00, rest 37") << "08:00-12:00 13:00-18:00" << 1 << "07:00-12:00" << "0.00";
    QTest::newRow("ends 22:00, rest 32") << "14:00-22:00" << 1 << "06:00-12:00" << "3.00";
    QTest::newRow("ends 04:00 on Sunday, rest 27") << "20:00-04:00" << 1 << "07:00-12:00" << "8.00";
    // From 10:00 on Sunday to 02:00 on Monday is 16 hours, 19 fewer than 35, but the figure stops
    // at 11.00.
    QTest::newRow("ends 10:00 on Sunday, capped") << "22:00-10:00" << 1 << "02:00-06:00" << "11.00";
    // The hours are those of the 3.00 case above; only diasem differs, and 8 keeps the day off
    // from counting as a weekly one.
    QTest::newRow("a holiday is no weekly day off") << "14:00-22:00" << 8 << "06:00-12:00" << "0.00";
}

void TestReportRest::article67()
{
    QFETCH(QString, saturday);
    QFETCH(int, sundayDiasem);
    QFETCH(QString, monday);
    QFETCH(QString, art67);
    Folder f;
    f.card();
    f.day(QDate(2009, 3, 7), {saturday});
    PairsRow sunday;
    sunday.folga = QStringLiteral("S");
    // Set by hand so that the same date can pass for a Sunday or for a holiday.
    sunday.diasem = sundayDiasem;
    f.day(QDate(2009, 3, 8), sunday);
    const int row = f.day(QDate(2009, 3, 9), {monday});
    f.compute();
    f.step(row, {&CALCART66});
    QCOMPARE(two(f.rpt().hor_art67), art67);
    QCOMPARE(f.rpt().hor_art66, 0.0);   // Sunday has no hours
}

// The calculation reads back past Sunday to Saturday, and the caller's position must survive that.
// The 3.00 proves the look-back took place, since returning early would also leave the pointer on
// row 3.
void TestReportRest::article67LeavesTheRowPointer()
{
    Folder f;
    f.card();
    f.day(QDate(2009, 3, 7), {QStringLiteral("14:00-22:00")});
    PairsRow sunday;
    sunday.folga = QStringLiteral("S");
    f.day(QDate(2009, 3, 8), sunday);
    f.day(QDate(2009, 3, 9), {QStringLiteral("06:00-12:00")});
    f.compute();
    f.step(3, {&CALCART66});
    QCOMPARE(f.dados().recno(), 3);
    QCOMPARE(two(f.rpt().hor_art67), QStringLiteral("3.00"));
}

// With limits of 1 and 2 hours, min is what the break lacks of the minimum and max what it has
// beyond the maximum: 12:00 to 12:30 lacks 0.50, 11:00 to 14:00 is 1.00 over. F charges the whole
// minimum as soon as part of it is missing, N only the missing part.
void TestReportRest::article71_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("interfixa");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::newRow("one hour") << "08:00-12:00 13:00-17:00" << "H" << "N" << "0.00" << "0.00";
    QTest::newRow("half an hour") << "08:00-12:00 12:30-17:00" << "H" << "N" << "0.50" << "0.00";
    QTest::newRow("half an hour, fixed") << "08:00-12:00 12:30-17:00" << "H" << "F" << "1.00" << "0.00";
    QTest::newRow("unset flag counts as N") << "08:00-12:00 12:30-17:00" << "H" << "" << "0.50" << "0.00";
    QTest::newRow("three hours") << "08:00-11:00 14:00-18:00" << "H" << "N" << "0.00" << "1.00";
    // Five worked hours owe a smaller minimum, 0.25 instead of the 1.0 in the report state. Seven
    // hours owe the full 1.00, and three or four hours owe nothing.
    QTest::newRow("one pair of 5 hours") << "08:00-13:00" << "H" << "N" << "0.25" << "0.00";
    QTest::newRow("one pair of 5 hours, fixed") << "08:00-13:00" << "H" << "F" << "0.25" << "0.00";
    QTest::newRow("one pair of 7 hours") << "08:00-15:00" << "H" << "N" << "1.00" << "0.00";
    QTest::newRow("one pair of 4 hours") << "08:00-12:00" << "H" << "N" << "0.00" << "0.00";
    QTest::newRow("one pair of 3 hours") << "08:00-11:00" << "H" << "N" << "0.00" << "0.00";
    // Ten minutes are 0.1667 hours, and 0.25 - 0.1667 = 0.0833. The fixed variant below charges
    // all of the 0.25.
    QTest::newRow("5 hours, 10 minutes' break") << "08:00-10:00 10:10-13:10" << "H" << "N" << "0.08" << "0.00";
    QTest::newRow("5 hours, 10 minutes' break, fixed") << "08:00-10:00 10:10-13:10" << "H" << "F" << "0.25" << "0.00";
    // Breaks are added up: 0.25 + 1.00 = 1.25 lies between the two limits, so both figures stay at
    // zero.
    QTest::newRow("three pairs") << "08:00-10:00 10:15-12:00 13:00-17:00" << "H" << "N" << "0.00" << "0.00";
    // The hour from 12:00 to 13:00 is not credited when an empty pair stands in between, so the
    // full 1.00 is missing.
    QTest::newRow("pair 2 empty") << "08:00-12:00 00:00-00:00 13:00-17:00" << "H" << "N" << "1.00" << "0.00";
    // In D notation the digits after the colon are hundredths of an hour: 12:50 is 12.5, a break
    // of 0.50. Read as minutes, only 0.17 would be missing.
    QTest::newRow("decimal notation") << "08:00-12:00 12:50-17:00" << "D" << "N" << "0.50" << "0.00";
    QTest::newRow("break across midnight") << "18:00-23:30 00:30-03:00" << "H" << "N" << "0.00" << "0.00";
    // Whole minutes are exact: 07:01 to 08:01 is one hour, not a hair less.
    QTest::newRow("one hour from odd minutes, fixed") << "03:01-07:01 08:01-12:00" << "H" << "F" << "0.00" << "0.00";
    // Three 20-minute breaks read to five decimals sum to 0.99999: the minimum is missed.
    QTest::newRow("three 20-minute breaks, fixed") << "08:00-10:00 10:20-12:00 12:20-14:00 14:20-17:00" << "H"
                                                   << "F" << "1.00" << "0.00";
}

void TestReportRest::article71()
{
    QFETCH(QString, pairs);
    QFETCH(QString, decimal);
    QFETCH(QString, interfixa);
    QFETCH(QString, min);
    QFETCH(QString, max);
    Folder f;
    f.card();
    PairsRow r{pairs};
    r.decimal = decimal;
    f.day(QDate(2009, 3, 3), r);
    f.compute();
    // The expected figures in the data rows are worked out against these two limits.
    f.rpt().intermin = 1.0;
    f.rpt().intermax = 2.0;
    f.rpt().interfixa = interfixa;
    f.step(1, {&CALCINTERV});
    QCOMPARE(two(f.rpt().hor_intemi), min);
    QCOMPARE(two(f.rpt().hor_intema), max);
}

// The figure is the number of whole blocks of intermin72 hours in the day, times intermax72, which
// the test sets to 0.167. For 8 hours, 8 / 1.667 is 4.8, so 4 blocks give 0.668.
void TestReportRest::article72_data()
{
    QTest::addColumn<double>("trabalho");
    QTest::addColumn<double>("intermin72");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<QString>("int72");
    QTest::newRow("8.00") << 8.0 << 1.667 << "N" << "0.67";
    QTest::newRow("5.00") << 5.0 << 1.667 << "N" << "0.33";
    // Six blocks would need 10.002 hours, a hair more than the day has, so five count: 5 x 0.167 =
    // 0.835.
    QTest::newRow("10.00: five blocks") << 10.0 << 1.667 << "N" << "0.84";
    QTest::newRow("16.67: ten blocks") << 16.67 << 1.667 << "N" << "1.67";
    QTest::newRow("day off") << 8.0 << 1.667 << "S" << "0.00";
    QTest::newRow("no hours") << 0.0 << 1.667 << "N" << "0.00";
    // A block length of zero must give 0.00 and not a division by zero.
    QTest::newRow("no block length") << 8.0 << 0.0 << "N" << "0.00";
}

void TestReportRest::article72()
{
    QFETCH(double, trabalho);
    QFETCH(double, intermin72);
    QFETCH(QString, folga);
    QFETCH(QString, int72);
    Folder f;
    f.card();
    PairsRow r;
    r.folga = folga;
    // The worked hours are stored directly, so a value such as 16.67 needs no matching pairs and
    // no compute() follows.
    f.storedDay(QDate(2009, 3, 3), StoredDay{trabalho, 0, 0, 0, 0, 0}, r);
    f.rpt().intermin72 = intermin72;
    f.rpt().intermax72 = 0.167;
    f.step(1, {&CALCINTE72});
    QCOMPARE(two(f.rpt().hor_int72), int72);
}

// Runs the three calculations side by side over three days. The first day has no day before it, so
// article 66 gets its 3.00 from the second and third only. Worked hours of 13, 15.5 and 10.5 hold
// 7, 9 and 6 blocks, and 22 x 0.167 = 3.674.
void TestReportRest::totalsGrowByTheDay()
{
    Folder f;
    f.card();
    f.day(QDate(2009, 3, 2), {QStringLiteral("08:00-12:00 13:00-22:00")});
    f.day(QDate(2009, 3, 3), {QStringLiteral("06:00-12:00 12:30-22:00")});
    f.day(QDate(2009, 3, 4), {QStringLiteral("06:00-12:01 12:31-17:00")});
    f.compute();
    ReportState& r = f.rpt();
    r.intermin = 1.0;
    r.intermax = 2.0;
    r.intermin72 = 1.667;
    r.intermax72 = 0.167;
    f.reset({&CALCART66, &CALCINTERV, &CALCINTE72});
    f.walk({&CALCART66, &CALCINTERV, &CALCINTE72});
    // Article 66: 3.00 and 3.00; article 71: 0.00, 0.50 and 0.50; article 72: 1.17, 1.50 and 1.00.
    QCOMPARE(two(r.tot_art66), QStringLiteral("6.00"));
    QCOMPARE(two(r.tot_intemi), QStringLiteral("1.00"));
    QCOMPARE(two(r.tot_int72), QStringLiteral("3.67"));
    f.reset({&CALCART66, &CALCINTERV, &CALCINTE72});
    QCOMPARE(r.tot_art66, 0.0);
    QCOMPARE(r.tot_intemi, 0.0);
    QCOMPARE(r.tot_int72, 0.0);
}

// Runs without a GUI application object. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestReportRest)
#include "tst_report_rest.moc"
