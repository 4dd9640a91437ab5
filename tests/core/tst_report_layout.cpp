// The card report laid out as text: small cards whose whole line cursor (and, for the first,
// cell cursor) is compared with the expected files under tests/fixtures/report/.
#include "tst_report_layout_fixture.h"

#include <QtTest>

using namespace layoutfixture;

namespace {

// Two pairs of four hours, which agree with worked(8). The hours are not computed from this text:
// storedDay marks the row "N" for calculation and stores the given values.
const QString kEight = QStringLiteral("08:00-12:00 13:00-17:00");

// Rows for every day from `first` to `last`, none worked, Sundays off.
void idleDays(LayoutFolder& f, const QDate& first, const QDate& last)
{
    // Each date in the range gets a row, because setDay only changes an existing one and fails on
    // a missing day. Qt numbers Sunday 7.
    for (const QDate& d : testsupport::daysFrom(first, last)) {
        PairsRow r;
        if (d.dayOfWeek() == 7)
            r.folga = QStringLiteral("S");
        f.storedDay(d, StoredDay{}, r);
    }
}

} // namespace

// Within each test period() comes before choose() and before single options such as ndiames,
// cartotal or embranco, since it resets those options and clears the whole column choice.
class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void twoDays();
    void runInFromTheTwentyFirst();
    void monthWithoutWorkSkipped();
    void totalsOnlyOverFourteenMonths();
    void tenPairs();
    void weeklyAndDailyAsOneTotal();
    void blankCard();
};

void TestReportLayout::twoDays()
{
    LayoutFolder f;
    f.lawsuitCard();
    f.storedDay(QDate(2009, 3, 2), worked(8), PairsRow{kEight});
    f.storedDay(QDate(2009, 3, 3), worked(8), PairsRow{kEight});
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 3));
    f.choose({1, 2, 3, 4, 5, 6, 22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    QCOMPARE(out.calls, 1);
    QVERIFY(!out.blank);
    compareWithFile(out.lines, QStringLiteral("two_days.txt"));
    compareWithFile(out.cells, QStringLiteral("two_days_cells.txt"));
    // C1, the day, has a field without being chosen. Elements 1 to 6 fill C2 to C7, so a pair
    // element sits one field further on, while element 22 keeps its own number.
    QCOMPARE(out.fieldNames, (QStringList{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C22"}));
    QCOMPARE(out.fieldWidths.first(), 43);   // the totals label in the first field
    QCOMPARE(f.rpt().tamanholinha, 86);
    // RELATORIO closes both working cursors before it returns, so a test can look at their
    // contents only through what the output step copied into `out`.
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("SAIDAREL")));
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("SAIDAEXCEL")));
}

void TestReportLayout::runInFromTheTwentyFirst()
{
    LayoutFolder f;
    f.lawsuitCard();
    // The rows begin well before the period so that there are days to run in from.
    idleDays(f, QDate(2008, 3, 1), QDate(2008, 3, 30));
    f.setDay(QDate(2008, 3, 18), worked(3));   // run-in, the month before: not in the totals
    f.setDay(QDate(2008, 3, 22), worked(2));   // run-in, the printed month: in its totals
    f.setDay(QDate(2008, 3, 25), worked(8));
    f.setDay(QDate(2008, 3, 26), worked(8));
    f.period(QDate(2008, 3, 25), QDate(2008, 3, 26));
    // Months now begin on the 21st. The 18th therefore belongs to the month ending on 20 March,
    // and the printed month has 2 + 8 + 8 = 18 hours worked, without the 3.
    f.rpt().ndiames = 21;
    f.choose({22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    compareWithFile(out.lines, QStringLiteral("run_in_day21.txt"));
}

void TestReportLayout::monthWithoutWorkSkipped()
{
    LayoutFolder f;
    f.lawsuitCard();
    // February lies wholly inside the period and has a row for each day, all without hours. It is
    // skipped for lack of work, not for lack of rows.
    idleDays(f, QDate(2009, 1, 29), QDate(2009, 3, 2));
    f.setDay(QDate(2009, 1, 30), worked(4));
    f.setDay(QDate(2009, 3, 2), worked(6));
    f.period(QDate(2009, 1, 29), QDate(2009, 3, 2));
    f.choose({22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    compareWithFile(out.lines, QStringLiteral("skipped_month.txt"));
}

void TestReportLayout::totalsOnlyOverFourteenMonths()
{
    LayoutFolder f;
    f.lawsuitCard();
    idleDays(f, QDate(2008, 1, 1), QDate(2009, 2, 28));
    // Month m works m hours on its 10th, from 1 in January 2008 to 14 in February 2009, so totals
    // put under the wrong month show up in the comparison.
    for (int m = 1; m <= 14; ++m)
        f.setDay(QDate(2008, 1, 10).addMonths(m - 1), worked(m));
    f.period(QDate(2008, 1, 1), QDate(2009, 2, 28));
    f.rpt().cartotal = QStringLiteral("S");
    f.choose({1, 2, 3, 4, 5, 6, 22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    compareWithFile(out.lines, QStringLiteral("totals_only_14_months.txt"));
    // Every day line and totals line still has its cells: 425 days and 6 lines a month.
    QCOMPARE(out.cells.size(), 425 + 14 * 6);
}

void TestReportLayout::tenPairs()
{
    LayoutFolder f;
    f.lawsuitCard({{QStringLiteral("colunas"), 10.0}});
    QStringList pairs;
    // The pairs run from 01:00-02:00 (k = 0) to 19:00-20:00 (k = 9), one hour each, which gives
    // the ten hours stored below.
    for (int k = 0; k < 10; ++k)
        pairs << QStringLiteral("%1:00-%2:00").arg(2 * k + 1, 2, 10, QLatin1Char('0')).arg(2 * k + 2, 2, 10, QLatin1Char('0'));
    PairsRow r{pairs.join(QLatin1Char(' '))};
    r.saida10 = QStringLiteral("P");
    f.storedDay(QDate(2009, 3, 2), worked(10), r);
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    // choose() only sets elements and clears none, so the calls add up to 1 to 20, and then 22.
    for (int e = 1; e <= 20; ++e)
        f.choose({e});
    f.choose({22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    compareWithFile(out.lines, QStringLiteral("ten_pairs.txt"));
    // Elements 1 to 20 would fill C2 to C21. With the tenth pair marked "P" its first field, C20,
    // is dropped, leaving 22 - 1 = 21 fields.
    QVERIFY(!out.fieldNames.contains(QStringLiteral("C20")));
    QCOMPARE(out.fieldNames.size(), 21);   // the day, nine pairs, prorogation, hours worked
}

void TestReportLayout::weeklyAndDailyAsOneTotal()
{
    LayoutFolder f;
    f.lawsuitCard();
    PairsRow r;
    r.excdia = QStringLiteral("06:00");
    // Eight hours worked with two of day overtime, so worked() also sets the overtime total to 2.
    f.storedDay(QDate(2009, 3, 2), worked(8, 2), r);
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    f.choose({22, 53});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    compareWithFile(out.lines, QStringLiteral("column_53.txt"));
    // Element 53 gets no field of its own number; choosing it brings in C44, C45 and C49.
    QCOMPARE(out.fieldNames, (QStringList{"C1", "C22", "C44", "C45", "C49"}));
}

void TestReportLayout::blankCard()
{
    LayoutFolder f;
    f.lawsuitCard();
    // The rows reach one day beyond the period on either side, so a card that ran past its dates
    // would find rows there.
    idleDays(f, QDate(2009, 3, 27), QDate(2009, 4, 2));
    f.setDay(QDate(2009, 3, 30), worked(8));   // a blank card shows no values
    f.period(QDate(2009, 3, 28), QDate(2009, 4, 1));
    f.rpt().embranco = true;
    f.choose({1, 2, 3, 4, 5, 6, 22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    QVERIFY(out.blank);
    compareWithFile(out.lines, QStringLiteral("blank_card.txt"));
    // A blank card still writes report lines but no cell records, even though 30 March has stored
    // hours.
    QVERIFY(out.cells.isEmpty());
}

QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
