// The weekly excess columns, the days-off and Saturday columns, lateness and absence, the
// month footer, and a second report after a first one in the same run.
#include "tst_report_fixture.h"

#include "report/DayColumns.h"
#include "report/OvertimeColumns.h"
#include "report/ReportFooter.h"
#include "report/WeeklyColumns.h"

#include <QtTest>

using namespace reportfixture;

namespace {

// Steps the weekly, day-off, Saturday, lateness and absence calculations over small sets of card
// days and checks the figures each leaves in the report state. The running sum acum_sem links the
// rows of a week, so they are stepped in date order. Two kinds of clearing are kept apart: reset()
// clears the columns' figures and totals but not the week's sum, while ZERASEMANA starts the week
// again. The footer test needs no table and works on a bare report state.
const QString kEight = QStringLiteral("08:00-12:00 13:00-17:00");
// Has to be a Monday: adding 0 to 6 days then gives Monday to Sunday, and rows 1 to 7 follow the
// weekdays.
const QDate kMonday(2009, 3, 2);

// Monday to Saturday with the given pairs and weekly limit, Sunday a day off.
void week(Folder& f, const QStringList& pairs, const QString& excsem)
{
    // Days beyond the end of the list get no pairs. The tests pass six entries, so Sunday is both
    // a day off and without hours.
    for (int i = 0; i < 7; ++i) {
        PairsRow r{i < pairs.size() ? pairs[i] : QString()};
        r.excsem = excsem;
        if (i == 6)
            r.folga = QStringLiteral("S");
        f.day(kMonday.addDays(i), r);
    }
    // Called once, after the seven rows are in and before a column is stepped over them.
    f.compute();
}

QString list(const QList<double>& v)
{
    QStringList out;
    for (double x : v)
        out << two(x);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestReportWeekly : public QObject {
    Q_OBJECT
private slots:
    void weeklyBesideDaily_data();
    void weeklyBesideDaily();
    void monthResetKeepsTheWeek();
    void weeklyAsOneFigure();
    void weeklyAlone();
    void weeklyAloneAfterAnotherReport();
    void daysOff();
    void saturdays_data();
    void saturdays();
    void latenessAndAbsence_data();
    void latenessAndAbsence();
    void footer_data();
    void footer();
};

// hacum_sem stops at the weekly limit. With 44:00, Friday ends at 40 and Saturday's 8 hours would
// make 48, so the sum shows 44.00 and the other 4.00 go to the excess.
void TestReportWeekly::weeklyBesideDaily_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("excsem");
    QTest::addColumn<QString>("sums");   // hacum_sem, Monday to Saturday
    QTest::addColumn<QString>("saturday");   // hacum_semdia hacum_semtdia hacum_semtot
    const QStringList six{kEight, kEight, kEight, kEight, kEight, kEight};
    QTest::newRow("limit 44") << six << "44:00" << "8.00 16.00 24.00 32.00 40.00 44.00" << "4.00 4.00 4.00";
    QStringList tenOnSaturday = six;
    tenOnSaturday[5] = QStringLiteral("08:00-12:00 13:00-19:00");
    // The ten hours would bring the week to 50, 6 past the limit. Four of them are weekly excess
    // in hacum_semdia; the other two show only in hacum_semtdia and hacum_semtot.
    QTest::newRow("a 10-hour Saturday") << tenOnSaturday << "44:00" << "8.00 16.00 24.00 32.00 40.00 44.00"
                                        << "4.00 6.00 6.00";
    // Friday already fills the 40 hours, so all 8 of Saturday's are excess and the sum does not
    // move.
    QTest::newRow("limit 40") << six << "40:00" << "8.00 16.00 24.00 32.00 40.00 40.00" << "8.00 8.00 8.00";
    QStringList offWednesday = six;
    // Without Wednesday the week ends at 40, below 44: the empty day repeats 16.00 and Saturday
    // has no excess.
    offWednesday[2] = QString();
    QTest::newRow("a day without hours") << offWednesday << "44:00" << "8.00 16.00 16.00 24.00 32.00 40.00"
                                         << "0.00 0.00 0.00";
}

// Steps the rows one by one instead of walking them, because each step overwrites the day's
// figures and they have to be read in between. Up to Friday the limits of 44 and 40 are not
// passed, so the weekly excess must be zero on each of those rows.
void TestReportWeekly::weeklyBesideDaily()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, excsem);
    QFETCH(QString, sums);
    QFETCH(QString, saturday);
    Folder f;
    f.card();
    week(f, pairs, excsem);
    ReportState& r = f.rpt();
    f.reset({&ACUMSEMADI});
    QList<double> seen;
    for (int row = 1; row <= 6; ++row) {
        f.step(row, {&ACUMSEMADI});
        seen << r.hacum_sem;
        if (row < 6)
            QCOMPARE(r.hacum_semdia + r.hacum_semnot, 0.0);
    }
    QCOMPARE(list(seen), sums);
    QCOMPARE(list({r.hacum_semdia, r.hacum_semtdia, r.hacum_semtot}), saturday);
    // Monday to Friday have no overtime, so the week's total is Saturday's.
    QCOMPARE(two(r.tot_hacum_semtot), two(r.hacum_semtot));
    // The day off adds nothing and leaves the week's sum.
    const double before = r.acum_sem;
    f.step(7, {&ACUMSEMADI});
    QCOMPARE(r.acum_sem, before);
    QCOMPARE(r.hacum_semtot, 0.0);
}

// A month can end in the middle of a week, so clearing its totals must leave acum_sem alone.
// Thursday leaves 32, Friday makes 40 and Saturday 48, 4 past the limit; had the reset cleared the
// sum, Friday and Saturday would make only 16 and show no excess.
void TestReportWeekly::monthResetKeepsTheWeek()
{
    Folder f;
    f.card();
    week(f, {kEight, kEight, kEight, kEight, kEight, kEight}, QStringLiteral("44:00"));
    ReportState& r = f.rpt();
    f.reset({&ACUMSEMADI});
    for (int row = 1; row <= 4; ++row)
        f.step(row, {&ACUMSEMADI});
    f.reset({&ACUMSEMADI});   // a month's totals written on Thursday
    QCOMPARE(r.acum_sem, 32.0);
    QCOMPARE(r.hacum_sem, 0.0);
    f.step(5, {&ACUMSEMADI});
    f.step(6, {&ACUMSEMADI});
    QCOMPARE(two(r.hacum_semdia), QStringLiteral("4.00"));
    QCOMPARE(two(r.tot_hacum_semdia), QStringLiteral("4.00"));
    // The builder's week reset starts it again.
    ZERASEMANA(f.s);
    QCOMPARE(r.acum_sem, 0.0);
    QCOMPARE(r.tot_hacum_semdia, 0.0);
}

void TestReportWeekly::weeklyAsOneFigure()
{
    Folder f;
    f.card();
    // Saturday 20:00 to 24:00: two day hours and two night hours that count 2.29.
    week(f, {kEight, kEight, kEight, kEight, kEight, QStringLiteral("20:00-24:00")}, QStringLiteral("40:00"));
    ReportState& r = f.rpt();
    f.reset({&ACUMSEMADI});
    for (int row = 1; row <= 6; ++row)
        f.step(row, {&ACUMSEMADI});
    QCOMPARE(two(r.hacum_semdia), QStringLiteral("2.00"));
    QCOMPARE(two(r.hacum_semnot), QStringLiteral("2.29"));

    // A second Folder, so that the other calculation does not start from sums the first one left.
    Folder g;
    g.card();
    week(g, {kEight, kEight, kEight, kEight, kEight, QStringLiteral("20:00-24:00")}, QStringLiteral("40:00"));
    ReportState& t = g.rpt();
    g.reset({&ACUMTOTSEMANAL});
    for (int row = 1; row <= 6; ++row)
        g.step(row, {&ACUMTOTSEMANAL});
    QCOMPARE(two(t.hacum_semdia), QStringLiteral("4.29"));
    QCOMPARE(two(t.hacum_semnot), QStringLiteral("2.29"));
    // 4.29 hours are 257 minutes, 4:17 on the clock.
    QCOMPARE(hm(t.tot_hacum_semdia), QStringLiteral("4:17"));
    QCOMPARE(hm(t.tot_hacum_semnot), QStringLiteral("2:17"));
    QCOMPARE(two(t.hacum_semtot), QStringLiteral("4.29"));
}

void TestReportWeekly::weeklyAlone()
{
    Folder f;
    f.card();
    const QString nine = QStringLiteral("08:00-12:00 13:00-18:00");
    week(f, {nine, nine, nine, nine, nine, QStringLiteral("08:00-12:00")}, QStringLiteral("44:00"));
    ReportState& r = f.rpt();
    f.reset({&ACUMSEMANAL});
    QList<double> sums;
    QList<double> excess;
    for (int row = 1; row <= 6; ++row) {
        f.step(row, {&ACUMSEMANAL});
        sums << r.hacum_sem;
        excess << r.hacum_semtot;
    }
    QCOMPARE(list(sums), QStringLiteral("9.00 18.00 27.00 36.00 45.00 49.00"));
    QCOMPARE(list(excess), QStringLiteral("0.00 0.00 0.00 0.00 1.00 4.00"));
    QCOMPARE(two(r.tot_hacum_semtot), QStringLiteral("5.00"));
    // Set once the limit has been crossed. It is state that outlives the row, so the next week or
    // report must begin with it cleared.
    QVERIFY(r.temfolga);
}

// Guards against temfolga and the week's sum surviving into a second report. If the flag stayed
// set, the last row would count its whole 9 hours instead of 7.
void TestReportWeekly::weeklyAloneAfterAnotherReport()
{
    Folder f;
    f.card();
    const QString nine = QStringLiteral("08:00-12:00 13:00-18:00");
    week(f, {nine, nine, nine, nine, nine, QStringLiteral("08:00-12:00")}, QStringLiteral("44:00"));
    // The next week's Wednesday to Friday, with a weekly limit of 20 hours.
    for (int i = 7; i < 12; ++i) {
        // These become rows 8 to 12, Monday to Friday. The second report begins on row 10, so rows
        // 8 and 9 are never stepped.
        PairsRow r{nine};
        r.excsem = QStringLiteral("20:00");
        f.day(kMonday.addDays(i), r);
    }
    f.compute();
    ReportState& r = f.rpt();
    // The first report ends on Saturday, past the weekly limit.
    ZERASEMANA(f.s);
    f.reset({&ACUMSEMANAL});
    for (int row = 1; row <= 6; ++row)
        f.step(row, {&ACUMSEMANAL});
    QVERIFY(r.temfolga);
    // The second report starts on a Wednesday: the week starts afresh, so Friday's first crossing
    // counts only the hours past the limit (9 + 9 + 2), not the whole day.
    ZERASEMANA(f.s);
    f.reset({&ACUMSEMANAL});
    QVERIFY(!r.temfolga);
    // The sum is 9 after this row and 18 after the next, both below 20; row 12 makes it 27, 7 past
    // the limit.
    f.step(10, {&ACUMSEMANAL});
    f.step(11, {&ACUMSEMANAL});
    QCOMPARE(r.hacum_semtot, 0.0);
    f.step(12, {&ACUMSEMANAL});
    QCOMPARE(two(r.hacum_sem), QStringLiteral("27.00"));
    QCOMPARE(two(r.hacum_semtot), QStringLiteral("7.00"));
}

// Covers a worked day off, a normal day and an idle day off in turn, to show that the day's
// figures are renewed on each row while the totals keep the worked day's hours.
void TestReportWeekly::daysOff()
{
    Folder f;
    f.card();
    PairsRow worked{QStringLiteral("08:00-12:00 20:00-23:00")};
    worked.folga = QStringLiteral("S");
    // With a daily limit of zero the whole day is excess: 08:00-12:00 and 20:00-22:00 make 6.00
    // day hours, and the clock hour from 22:00 counts 1.14 at night.
    worked.excdia = QStringLiteral("00:00");
    f.day(QDate(2009, 3, 1), worked);
    f.day(QDate(2009, 3, 2), {kEight});
    PairsRow idle;
    idle.folga = QStringLiteral("S");
    f.day(QDate(2009, 3, 8), idle);
    f.compute();
    ReportState& r = f.rpt();
    f.reset({&DOMINGOS});
    f.step(1, {&DOMINGOS});
    QCOMPARE(two(r.hor_ferdia), QStringLiteral("6.00"));
    QCOMPARE(two(r.hor_fernot), QStringLiteral("1.14"));
    f.step(2, {&DOMINGOS});
    QCOMPARE(r.hor_ferdia, 0.0);
    // A day off without work shows nothing, not the last worked day off.
    f.step(3, {&DOMINGOS});
    QCOMPARE(r.hor_ferdia, 0.0);
    QCOMPARE(r.hor_fernot, 0.0);
    QCOMPARE(hm(r.tot_hor_ferdia), QStringLiteral("6:00"));
    QCOMPARE(hm(r.tot_hor_fernot), QStringLiteral("1:08"));

    // A second report of the run, starting on that idle day off: nothing of the first shows.
    const QString optionsBefore = r.mrsr;
    r.mrsr = QStringLiteral("M");
    // The new report is prepared by clearing in steps, the general totals, the week and then the
    // column. The options in the report state, such as mrsr, must come through all three.
    CALCUTOTAL(f.s, 0);
    ZERASEMANA(f.s);
    f.reset({&DOMINGOS});
    QCOMPARE(r.tot_hor_ferdia, 0.0);
    f.step(3, {&DOMINGOS});
    QCOMPARE(r.hor_ferdia, 0.0);
    QCOMPARE(r.tot_hor_ferdia, 0.0);
    QCOMPARE(r.mrsr, QStringLiteral("M"));   // the options carry over
    // Confirms that mrsr was not already M at the start; otherwise the check before it would prove
    // nothing.
    QVERIFY(optionsBefore != r.mrsr);
}

// The columns fill only on a Saturday that is not a day off. The other two cases store the same
// hours and change just the folga mark or the date.
void TestReportWeekly::saturdays_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("totals");
    QTest::newRow("working Saturday") << QDate(2009, 3, 7) << "N" << "1.00 1.29 2.29" << "1:00 1:17 2:17";
    QTest::newRow("Saturday off") << QDate(2009, 3, 7) << "S" << "0.00 0.00 0.00" << "0:00 0:00 0:00";
    QTest::newRow("Friday") << QDate(2009, 3, 6) << "N" << "0.00 0.00 0.00" << "0:00 0:00 0:00";
}

void TestReportWeekly::saturdays()
{
    QFETCH(QDate, dia);
    QFETCH(QString, folga);
    QFETCH(QString, values);
    QFETCH(QString, totals);
    Folder f;
    f.card();
    PairsRow r{QStringLiteral("14:00-18:00 19:00-02:00")};
    r.folga = folga;
    r.excdia = QStringLiteral("08:00");
    // The stored figures feed the column directly, with no compute(). The fourth and fifth, 1.00
    // and 1.29, are the day and night values expected, and 2.29 is their sum.
    f.storedDay(dia, StoredDay{11.57, 4.57, 2.29, 1.00, 1.29, 0.0}, r);
    f.reset({&SABADOS});
    f.step(1, {&SABADOS});
    const ReportState& s = f.rpt();
    QCOMPARE(list({s.hor_sabdia, s.hor_sabnot, s.hor_sabtot}), values);
    QCOMPARE(QStringList({hm(s.tot_hor_sabdia), hm(s.tot_hor_sabnot), hm(s.tot_hor_sabtot)}).join(' '), totals);
}

// Both figures are worked hours less the daily limit of 8, so they come out negative: 7.33 - 8 =
// -0.67, and a day without work gives -8.00. The late mark selects hatrasos and the absent mark
// hfaltas; without a mark nothing is shown, however short the day.
void TestReportWeekly::latenessAndAbsence_data()
{
    QTest::addColumn<double>("trabalho");
    QTest::addColumn<bool>("late");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<QString>("values");   // hatrasos hfaltas
    QTest::newRow("late") << 7.33 << true << false << "N" << "-0.67 0.00";
    QTest::newRow("absent") << 0.0 << false << true << "N" << "0.00 -8.00";
    QTest::newRow("late on a day off counts too") << 7.33 << true << false << "S" << "-0.67 0.00";
    QTest::newRow("not marked") << 7.33 << false << false << "N" << "0.00 0.00";
    // Both marks are set, but 8 - 8 leaves nothing to report.
    QTest::newRow("marked, the limit reached") << 8.0 << true << true << "N" << "0.00 0.00";
}

void TestReportWeekly::latenessAndAbsence()
{
    QFETCH(double, trabalho);
    QFETCH(bool, late);
    QFETCH(bool, absent);
    QFETCH(QString, folga);
    QFETCH(QString, values);
    Folder f;
    f.card();
    PairsRow r;
    r.atestado = late;
    r.atestadsr = absent;
    r.folga = folga;
    f.storedDay(QDate(2009, 3, 3), StoredDay{trabalho, 0, 0, 0, 0, 0}, r);
    // A second day equal to the first: after the walk the day fields hold the last row's values
    // and the totals twice that, which is why they are halved below.
    f.storedDay(QDate(2009, 3, 4), StoredDay{trabalho, 0, 0, 0, 0, 0}, r);
    f.reset({&ATRASOS, &FALTAS});
    f.walk({&ATRASOS, &FALTAS});
    const ReportState& s = f.rpt();
    QCOMPARE(list({s.hatrasos, s.hfaltas}), values);
    QCOMPARE(list({s.tot_hatrasos / 2, s.tot_hfaltas / 2}), values);
}

// The indent is the line width less the template width, 100 - 60 = 40, and at least 1. Equal
// widths would give 0 and a wider template -40, and both fall back to 1.
void TestReportWeekly::footer_data()
{
    QTest::addColumn<int>("tamanholinha");
    QTest::addColumn<int>("ptamanho");
    QTest::addColumn<int>("indent");
    QTest::newRow("narrower template") << 100 << 60 << 40;
    QTest::newRow("as wide") << 80 << 80 << 1;
    QTest::newRow("wider template") << 80 << 120 << 1;
}

void TestReportWeekly::footer()
{
    QFETCH(int, tamanholinha);
    QFETCH(int, ptamanho);
    QFETCH(int, indent);
    ReportState r;
    r.tamanholinha = tamanholinha;
    r.rodape1 = QStringLiteral("CALCULO CONFORME SENTENÇA");
    r.rodape2 = QStringLiteral("PERITO: A. SOUZA");
    QStringList lines;
    // RODAPE hands each finished line to the callback, so the test can collect them and compare
    // order and indent together: the day-off legend first, then the two footer texts.
    RODAPE(r, ptamanho, [&](const QString& l) { lines << l; });
    const QString pad(indent, QLatin1Char(' '));
    QCOMPARE(lines, QStringList({pad + "(*)-FOLGA", pad + r.rodape1, pad + r.rodape2}));
}

// No GUI application object is created; the moc include below supplies the meta-object code of the
// class above.
QTEST_GUILESS_MAIN(TestReportWeekly)
#include "tst_report_weekly.moc"
