// The overtime columns computed at report time, the minute adjustment of the totals, the
// totals of the fixed columns and the table of column procedures by name.
#include "tst_report_fixture.h"

#include "report/ColumnProcedures.h"
#include "report/DayColumns.h"
#include "report/OvertimeColumns.h"
#include "report/ReportHours.h"
#include "report/RestColumns.h"
#include "report/WeeklyColumns.h"

#include <QtTest>

using namespace reportfixture;

namespace {

// Six decimals are needed because the corrections of AJUSTA start at the third decimal; with two,
// 1.016666 and 1.016674 would look the same.
QString six(double v) { return QString::number(v, 'f', 6); }
// Joins the figures into one string such as "2.00 0.00 1.00 0.00", so a data row can state a whole
// day's result in one column and a failure shows all its parts at once.
QString values(std::initializer_list<double> v)
{
    QStringList out;
    for (double x : v)
        out << two(x);
    return out.join(QLatin1Char(' '));
}

} // namespace

// The tests that need report state each build their own Folder, so no totals pass from one to the
// next. CALCUTOTAL and DESCFALTAS show how the procedures are called: with 0 they clear their
// totals, with 1 they compute.
class TestReportOvertime : public QObject {
    Q_OBJECT
private slots:
    void ajusta_data();
    void ajusta();
    void fixedColumnTotals();
    void saturdayLeftOut();
    void discountedTotal_data();
    void discountedTotal();
    void weekReset();
    void firstAndFollowing_data();
    void firstAndFollowing();
    void firstAndFollowingOfBothParts();
    void firstAndFollowingWithWeeklyExcess();
    void upToTheWeeklyLimit();
    void weeklyLimitWithBothParts();
    void mondayOffStartsTheWeek();
    void allowance_data();
    void allowance();
    void proceduresByName();
};

// The correction depends on the second decimal and brings the value close to a whole minute. A 1
// or 6 adds 0.006666, a 2 takes off 0.003326, a 3 adds 0.00339, a 4 or 9 takes off 0.00667, and 0
// and 5 change nothing. So 1.01 and 1.02 both come to about 1:01, and 1.03 and 1.04 to about 1:02.
void TestReportOvertime::ajusta_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("adjusted");
    QTest::newRow("1.01") << 1.01 << "1.016666";
    QTest::newRow("1.02") << 1.02 << "1.016674";
    QTest::newRow("1.03") << 1.03 << "1.033390";
    QTest::newRow("1.04") << 1.04 << "1.033330";
    QTest::newRow("1.05") << 1.05 << "1.050000";
    QTest::newRow("1.06") << 1.06 << "1.066666";
    QTest::newRow("1.09") << 1.09 << "1.083330";
    QTest::newRow("1.10") << 1.10 << "1.100000";
    QTest::newRow("0") << 0.0 << "0.000000";
    // The digit comes from the value rounded to 3.02, but the correction is applied to the
    // unrounded value: 3.017 - 0.003326 = 3.013674.
    QTest::newRow("more decimals: by the two-decimal digit") << 3.017 << "3.013674";
    // The double nearest to 1.015 lies just below the tie, so plain rounding of the stored value
    // would find the digit 1 and give 1.021666. The expected result needs the digit 2: 1.015 -
    // 0.003326.
    QTest::newRow("a tie of the third decimal goes up") << 1.015 << "1.011674";
}

void TestReportOvertime::ajusta()
{
    QFETCH(double, v);
    QFETCH(QString, adjusted);
    QCOMPARE(six(AJUSTA(v)), adjusted);
}

// Each day's figure is brought to the minute before it is added: 8.71 counts as 8:43 and 7.14 as
// 7:08, which makes 15:51 for the hours worked.
void TestReportOvertime::fixedColumnTotals()
{
    Folder f;
    f.card();
    // The values are, in order, hours worked, night hours, total overtime, its day part, its night
    // part and the rest-day hours.
    f.storedDay(QDate(2009, 3, 2), StoredDay{8.71, 5.71, 0.71, 0.0, 0.71, 0.0});
    PairsRow off;
    off.folga = QStringLiteral("S");
    f.storedDay(QDate(2009, 3, 8), StoredDay{7.14, 1.14, 7.14, 6.0, 1.14, 7.14}, off);
    ReportState& r = f.rpt();
    // The call with 0 comes before the first day so that the sums start from nothing; the calls
    // with 1 then add the row the table stands on.
    CALCUTOTAL(f.s, 0);
    f.dados().go(1);
    CALCUTOTAL(f.s, 1);
    // Night hours outside overtime are the night hours less the night overtime: 5.71 - 0.71 = 5.00
    // here, and 1.14 - 1.14 = 0 on the day off.
    QCOMPARE(two(r.hornotnor), QStringLiteral("5.00"));
    f.dados().go(2);
    CALCUTOTAL(f.s, 1);
    QCOMPARE(r.hornotnor, 0.0);
    QCOMPARE(hm(r.tot_traba), QStringLiteral("15:51"));     // 8:43 + 7:08
    QCOMPARE(hm(r.tot_adnotu), QStringLiteral("6:51"));     // 5:43 + 1:08
    QCOMPARE(hm(r.tot_rsrdia), QStringLiteral("7:08"));
    QCOMPARE(hm(r.tot_hextra), QStringLiteral("0:43"));     // the day off's overtime is not added
    QCOMPARE(hm(r.tot_hexnot), QStringLiteral("0:43"));
    QCOMPARE(r.tot_hexdia, 0.0);
    QCOMPARE(hm(r.tot_hornotnor), QStringLiteral("5:00"));
    // A second call with 0 must clear the sums again, or the next group of days would start with
    // this one's hours.
    CALCUTOTAL(f.s, 0);
    QCOMPARE(r.tot_traba, 0.0);
    QCOMPARE(r.tot_hornotnor, 0.0);
}

// Two days with the same hours, a Saturday in row 1 and a Friday in row 2, so a different result
// can only come from the weekday.
void TestReportOvertime::saturdayLeftOut()
{
    Folder f;
    f.card();
    f.storedDay(QDate(2009, 3, 7), StoredDay{10.0, 1.0, 2.0, 1.5, 0.5, 0.0});
    f.storedDay(QDate(2009, 3, 6), StoredDay{10.0, 1.0, 2.0, 1.5, 0.5, 0.0});
    ReportState& r = f.rpt();
    r.lsabado = true;
    CALCUTOTAL(f.s, 0);
    f.dados().go(1);
    CALCUTOTAL(f.s, 1);
    QCOMPARE(TESTASABADO(f.s, 2.0), 0.0);
    QCOMPARE(r.tot_hextra, 0.0);
    // Only the overtime is dropped on the Saturday; the normal night hours are still worked out,
    // 1.0 - 0.5.
    QCOMPARE(two(r.hornotnor), QStringLiteral("0.50"));
    f.dados().go(2);
    CALCUTOTAL(f.s, 1);
    QCOMPARE(TESTASABADO(f.s, 2.0), 2.0);
    QCOMPARE(hm(r.tot_hextra), QStringLiteral("2:00"));
    // With the option off, the same Saturday row lets its two hours through.
    r.lsabado = false;
    f.dados().go(1);
    QCOMPARE(TESTASABADO(f.s, 2.0), 2.0);
}

void TestReportOvertime::discountedTotal_data()
{
    QTest::addColumn<bool>("weekly");
    QTest::addColumn<QString>("liquida");
    QTest::newRow("daily overtime") << false << "5.00";
    QTest::newRow("column 44 or 46 printed") << true << "1.50";
}

void TestReportOvertime::discountedTotal()
{
    QFETCH(bool, weekly);
    QFETCH(QString, liquida);
    Folder f;
    ReportState& r = f.rpt();
    r.tot_hextra = 6.0;
    r.tot_hacum_semtot = 2.5;
    r.tot_hatrasos = -0.67;
    r.tot_hfaltas = -0.33;
    r.descFaltasSemanal = weekly;
    DESCFALTAS(f.s, 1);
    QCOMPARE(two(r.tot_liquida), liquida);
    DESCFALTAS(f.s, 0);
    QCOMPARE(r.tot_liquida, 0.0);
}

// Every weekly counter, the day-off flag and the weekly totals get a nonzero start, so a field
// left out of the reset shows up. The overtime total belongs to the whole period and must survive
// the change of week.
void TestReportOvertime::weekReset()
{
    Folder f;
    ReportState& r = f.rpt();
    r.acum_sem = 40;
    r.acumulaex = 9;
    r.temfolga = true;
    r.hacum_semdia = r.hacum_semnot = r.hacum_semtdia = r.hacum_semtnot = 1;
    r.tot_hacum_semdia = r.tot_hacum_semnot = r.tot_hacum_semtdia = r.tot_hacum_semtnot = r.tot_hacum_semtot = 2;
    r.tot_hextra = 3;
    ZERASEMANA(f.s);
    QCOMPARE(r.acum_sem + r.acumulaex, 0.0);
    QVERIFY(!r.temfolga);
    QCOMPARE(r.hacum_semdia + r.hacum_semnot + r.hacum_semtdia + r.hacum_semtnot, 0.0);
    QCOMPARE(r.tot_hacum_semdia + r.tot_hacum_semnot + r.tot_hacum_semtdia + r.tot_hacum_semtnot + r.tot_hacum_semtot, 0.0);
    QCOMPARE(r.tot_hextra, 3.0);
}

// The first q hours of a day's overtime, two in these rows, go to the first pair of columns and
// the rest to the following pair: 3.00 gives 2.00 and 1.00. Exactly q leaves nothing over, and a
// day off places nothing.
void TestReportOvertime::firstAndFollowing_data()
{
    QTest::addColumn<double>("hextradia");
    QTest::addColumn<double>("hextranot");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<QString>("day");   // first day, first night, following day, following night
    QTest::newRow("3 hours of day overtime") << 3.0 << 0.0 << "N" << false << "2.00 0.00 1.00 0.00";
    QTest::newRow("1.5 hours") << 1.5 << 0.0 << "N" << false << "1.50 0.00 0.00 0.00";
    QTest::newRow("3 hours of night overtime") << 0.0 << 3.0 << "N" << false << "0.00 2.00 0.00 1.00";
    QTest::newRow("exactly q, both parts") << 1.0 << 1.0 << "N" << false << "1.00 1.00 0.00 0.00";
    // Without the split, the day and night columns both carry the figures of the whole overtime,
    // so they must not be added together.
    QTest::newRow("without the day and night split") << 0.0 << 3.0 << "N" << true << "2.00 2.00 1.00 1.00";
    QTest::newRow("a day off") << 3.0 << 0.0 << "S" << false << "0.00 0.00 0.00 0.00";
}

void TestReportOvertime::firstAndFollowing()
{
    QFETCH(double, hextradia);
    QFETCH(double, hextranot);
    QFETCH(QString, folga);
    QFETCH(bool, merged);
    QFETCH(QString, day);
    Folder f;
    f.card();
    PairsRow r;
    r.folga = folga;
    // Hours worked and total overtime are built from the two parts, so the stored day stays
    // consistent in every row of the table.
    f.storedDay(QDate(2009, 3, 3), StoredDay{8.0 + hextradia + hextranot, hextranot, hextradia + hextranot, hextradia, hextranot, 0}, r);
    ReportState& s = f.rpt();
    s.excDuplaSemDivisao = merged;
    f.reset({&CALCUEXCDUPLA});
    f.step(1, {&CALCUEXCDUPLA});
    QCOMPARE(values({s.hor_duaspridia, s.hor_duasprinot, s.hor_duassegdia, s.hor_duassegnot}), day);
}

void TestReportOvertime::firstAndFollowingOfBothParts()
{
    // 22:00-05:00 and 06:00-07:00 over a limit of 7 hours: the first overtime hour is the night
    // surplus, the next is the day hour after 06:00.
    Folder f;
    f.card();
    PairsRow r{QStringLiteral("22:00-05:00 06:00-07:00")};
    r.excdia = QStringLiteral("07:00");
    f.day(QDate(2009, 3, 3), r);
    f.compute();
    ReportState& s = f.rpt();
    // With q at one hour the two parts compete for the same place. The night hour came first in
    // time and fills it, which pushes the day hour to the following columns; placing the day part
    // first would give 1.00 0.00 0.00 1.00.
    s.qualinterv = 1.0;
    f.reset({&CALCUEXCDUPLA});
    f.step(1, {&CALCUEXCDUPLA});
    QCOMPARE(values({s.hor_duaspridia, s.hor_duasprinot, s.hor_duassegdia, s.hor_duassegnot}),
             QStringLiteral("0.00 1.00 1.00 0.00"));
    QCOMPARE(s.vtexcdia, 8.0);
    QCOMPARE(hm(s.tot_duasprinot), QStringLiteral("1:00"));
    QCOMPARE(hm(s.tot_duassegdia), QStringLiteral("1:00"));
}

// With the option on, the weekly excess joins the day's own overtime before the split at two
// hours. The day part is 0.50 + 1.00 = 1.50, the night part fills the remaining 0.50, and its
// other 0.50 goes to the following columns.
void TestReportOvertime::firstAndFollowingWithWeeklyExcess()
{
    Folder f;
    f.card();
    f.storedDay(QDate(2009, 3, 7), StoredDay{8.5, 0, 0.5, 0.5, 0, 0});
    ReportState& s = f.rpt();
    s.cdupladiarasemanal = true;
    // The weekly excess of the day, as the weekly column computed it earlier in the step.
    s.hacum_semdia = 1.0;
    s.hacum_semnot = 1.0;
    f.reset({&CALCUEXCDUPLA});
    f.step(1, {&CALCUEXCDUPLA});
    QCOMPARE(values({s.hor_duaspridia, s.hor_duasprinot, s.hor_duassegdia, s.hor_duassegnot}),
             QStringLiteral("1.50 0.50 0.00 0.50"));
    // Without the option the weekly excess stays out.
    s.cdupladiarasemanal = false;
    f.reset({&CALCUEXCDUPLA});
    // The excess is set again after the reset, so the smaller result comes from the option and not
    // from an excess that is no longer there.
    s.hacum_semdia = 1.0;
    s.hacum_semnot = 1.0;
    f.step(1, {&CALCUEXCDUPLA});
    QCOMPARE(values({s.hor_duaspridia, s.hor_duasprinot, s.hor_duassegdia, s.hor_duassegnot}),
             QStringLiteral("0.50 0.00 0.00 0.00"));
}

// Eight days from a Monday, three overtime hours on each weekday, against a limit of ten.
// Wednesday ends at 9, so Thursday has one hour under the limit and two over it, and Friday is
// wholly over. The next Monday starts again from zero.
void TestReportOvertime::upToTheWeeklyLimit()
{
    Folder f;
    f.card();
    for (int i = 0; i < 8; ++i) {
        PairsRow r;
        const QDate d = QDate(2009, 3, 2).addDays(i);
        const bool weekend = d.dayOfWeek() >= 6;
        if (weekend)
            r.folga = QStringLiteral("S");
        f.storedDay(d, weekend ? StoredDay{} : StoredDay{11, 0, 3, 3, 0, 0}, r);
    }
    ReportState& s = f.rpt();
    f.reset({&CALCEXC10});
    QStringList seen;
    for (int row = 1; row <= 8; ++row) {
        f.step(row, {&CALCEXC10});
        // This reset clears the printed totals but must keep the running week. If it cleared that
        // too, Thursday would show 3.00 0.00. It also explains the totals below, which count only
        // the days after Wednesday.
        if (row == 3)
            f.reset({&CALCEXC10});   // a month's totals on Wednesday: the week runs on
        // The two names are easy to swap: hexdia10 holds the hours up to the limit and hex10dia
        // those beyond it.
        seen << values({s.hexdia10, s.hex10dia});
    }
    QCOMPARE(seen.at(3), QStringLiteral("1.00 2.00"));   // Thursday
    QCOMPARE(seen.at(4), QStringLiteral("0.00 3.00"));   // Friday
    QCOMPARE(seen.at(7), QStringLiteral("3.00 0.00"));   // the next Monday
    QCOMPARE(hm(s.tot_exd10), QStringLiteral("4:00"));   // Thursday's 1 and Monday's 3
    QCOMPARE(hm(s.tot_ex10d), QStringLiteral("5:00"));
}

// The limit is eight here. Monday uses 4, Tuesday's two parts bring the count to exactly 8, and
// all of Wednesday falls beyond it.
void TestReportOvertime::weeklyLimitWithBothParts()
{
    Folder f;
    f.card();
    f.storedDay(QDate(2009, 3, 2), StoredDay{12, 0, 4, 4, 0, 0});
    f.storedDay(QDate(2009, 3, 3), StoredDay{12, 4, 4, 2, 2, 0});
    f.storedDay(QDate(2009, 3, 4), StoredDay{10, 0, 2, 2, 0, 0});
    ReportState& s = f.rpt();
    s.vqtde10 = 8.0;
    s.cduplasemanal = true;
    f.reset({&CALCEXC10});
    f.step(1, {&CALCEXC10});
    f.step(2, {&CALCEXC10});
    // Day part 2 fits under 8 (4 + 2); night part 2 after it.
    QCOMPARE(values({s.hexdia10, s.hexnot10, s.hex10dia, s.hex10not}), QStringLiteral("2.00 2.00 0.00 0.00"));
    // The counter does not stop at the limit: it stands at 8 now and goes on to 11 after the next
    // day.
    QCOMPARE(s.acumulaex, 8.0);
    // The weekly excess of the day is placed as well, after the day's own overtime.
    s.hacum_semdia = 1.0;
    f.step(3, {&CALCEXC10});
    QCOMPARE(values({s.hexdia10, s.hexnot10, s.hex10dia, s.hex10not}), QStringLiteral("0.00 0.00 3.00 0.00"));
    QCOMPARE(s.acumulaex, 11.0);
}

void TestReportOvertime::mondayOffStartsTheWeek()
{
    // A Monday holiday (diasem 8, a day off): the week starts by the date, before the day off
    // is seen.
    Folder f;
    f.card();
    PairsRow holiday;
    holiday.folga = QStringLiteral("S");
    holiday.diasem = 8;
    f.storedDay(QDate(2009, 4, 20), StoredDay{}, holiday);
    f.storedDay(QDate(2009, 4, 21), StoredDay{11, 0, 3, 3, 0, 0});
    ReportState& s = f.rpt();
    // Left over from the week before. If the 9 were carried on, only one of Tuesday's three hours
    // would fit under the limit of ten and the result would be 1.00 2.00.
    s.acumulaex = 9.0;
    s.acum_sem = 40.0;
    f.reset({&CALCEXC10, &ACUMSEMADI});
    f.step(1, {&CALCEXC10, &ACUMSEMADI});
    QCOMPARE(s.acumulaex, 0.0);
    QCOMPARE(s.acum_sem, 0.0);
    f.step(2, {&CALCEXC10});
    QCOMPARE(values({s.hexdia10, s.hex10dia}), QStringLiteral("3.00 0.00"));
}

// The fixed kind takes up to 0.17 hour off any overtime: 0.50 splits into 0.17 and 0.33. The
// conditional kind takes all or nothing: 0.15 is absorbed whole, while 0.50 is over the tolerance
// and stays overtime in full.
void TestReportOvertime::allowance_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<double>("hextra");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<QString>("day");
    QTest::newRow("fixed") << 2 << 0.5 << "N" << "0.17 0.33";
    QTest::newRow("conditional, over") << 1 << 0.5 << "N" << "0.00 0.50";
    QTest::newRow("conditional, within") << 1 << 0.15 << "N" << "0.15 0.00";
    QTest::newRow("fixed, within") << 2 << 0.1 << "N" << "0.10 0.00";
    QTest::newRow("day off") << 2 << 0.5 << "S" << "0.00 0.00";
}

void TestReportOvertime::allowance()
{
    QFETCH(int, tipo);
    QFETCH(double, hextra);
    QFETCH(QString, folga);
    QFETCH(QString, day);
    Folder f;
    f.card();
    PairsRow r;
    r.folga = folga;
    f.storedDay(QDate(2009, 3, 3), StoredDay{8 + hextra, 0, hextra, hextra, 0, 0}, r);
    ReportState& s = f.rpt();
    s.tipoacomodacao = tipo;
    f.reset({&CALCUACOMODA});
    f.step(1, {&CALCUACOMODA});
    QCOMPARE(values({s.hvlracomodacao, s.hextraacomodacao}), day);
    // With one day only, each total must equal that day's figure after the minute adjustment, so
    // the expected value goes through AJUSTA too.
    QCOMPARE(hm(s.tot_hextraacomodacao), hm(AJUSTA(s.hextraacomodacao)));
    QCOMPARE(hm(s.tot_acomodacao), hm(AJUSTA(s.hvlracomodacao)));
}

void TestReportOvertime::proceduresByName()
{
    const QStringList names{"CALCART66", "CALCINTERV", "CALCINTE72", "ACUMSEMADI", "ACUMTOTSEMANAL",
                            "ACUMSEMANAL", "DOMINGOS", "SABADOS", "ATRASOS", "FALTAS", "DESCFALTAS",
                            "CALCUEXCDUPLA", "CALCEXC10", "CALCUACOMODA"};
    // The count together with the fourteen lookups catches a procedure added to the table but not
    // to this list.
    QCOMPARE(static_cast<int>(columnProcedures().size()), 14);
    for (const QString& n : names)
        QVERIFY2(columnProcedure(n), qPrintable(n));
    // Lookup ignores case and surrounding blanks, and an unknown name gives a null pointer, which
    // a caller must test before calling.
    QVERIFY(columnProcedure(u"calcart66") == &CALCART66);
    QVERIFY(columnProcedure(u" ACUMSEMANAL ") == &ACUMSEMANAL);
    QVERIFY(columnProcedure(u"ACUMSEMADI") == &ACUMSEMADI);
    QVERIFY(columnProcedure(u"CALCUTOTAL") == nullptr);   // run by the day loop, not by a column
    QVERIFY(columnProcedure(u"RODAPE") == nullptr);

    // Every procedure runs its reset and a day step on a worked day.
    Folder f;
    f.card();
    f.day(QDate(2009, 3, 2), {QStringLiteral("08:00-12:00 13:00-19:00")});
    f.day(QDate(2009, 3, 3), {QStringLiteral("08:00-12:00 13:00-19:00")});
    f.compute();
    f.rpt().intermin = 1.0;
    f.rpt().intermin72 = 1.667;
    f.rpt().intermax72 = 0.167;
    // All the resets run before the first day; a reset placed inside the row loop would wipe what
    // the earlier days had added.
    for (const NamedColumnProcedure& p : columnProcedures())
        p.run(f.s, 0);
    for (int row = 1; row <= 2; ++row) {
        f.dados().go(row);
        for (const NamedColumnProcedure& p : columnProcedures())
            p.run(f.s, 1);
    }
    // The table must still stand on the row of the last step, since the procedures of a step share
    // its position.
    QCOMPARE(f.dados().recno(), 2);
    // Each of the two days has ten hours worked and gives two hours of first overtime.
    QCOMPARE(hm(f.rpt().tot_duaspridia), QStringLiteral("4:00"));
    QCOMPARE(hm(f.rpt().tot_int72), QStringLiteral("1:40"));
}

// The test needs no display, only a core application. The moc include must follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestReportOvertime)
#include "tst_report_overtime.moc"
