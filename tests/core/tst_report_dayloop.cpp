// The card report's rules one by one: the hours text of a cell, the day label, the width
// splitter, the titles the options rewrite, the procedures a choice runs, the run-in, the
// month search, the report without work, wide footers and numbers, the wait box; and the
// regressions that only a second report in a row shows.
#include "tst_report_layout_fixture.h"

#include "report/CardDayLoop.h"
#include "report/ReportColumnTable.h"
#include "report/ReportLayout.h"
#include "report/ReportLines.h"
#include "report/ReportRows.h"
#include "table/TableError.h"

#include <QtTest>

using namespace layoutfixture;

namespace {

// Rows from `first` to `last`, each worked `hours` (0: none), Sundays off and not worked.
void days(LayoutFolder& f, const QDate& first, const QDate& last, double hours = 0.0, const QString& excsem = QStringLiteral("44:00"))
{
    // A Sunday is stored as an empty day with folga "S" whatever `hours` says. Tests that need
    // work on a Sunday store the day themselves, and single days are changed afterwards with
    // setDay.
    for (const QDate& d : testsupport::daysFrom(first, last)) {
        PairsRow r;
        r.excsem = excsem;
        // Qt counts Monday as 1 and Sunday as 7, unlike the diasem values in dayLabel_data, where
        // Sunday is 1 and Monday is 2.
        const bool sunday = d.dayOfWeek() == 7;
        if (sunday)
            r.folga = QStringLiteral("S");
        f.storedDay(d, sunday ? StoredDay{} : worked(hours), r);
    }
}

// The field `field` of the first cell record whose first field, without blanks around it,
// is `first` (the plain totals label is blank on a card of the day column alone).
QString cellOf(const Output& out, const QString& first, const QString& field)
{
    const int at = static_cast<int>(out.fieldNames.indexOf(field));
    for (const QString& rec : out.cells) {
        const QStringList f = rec.split(QLatin1Char('\t'));
        // Both sides are trimmed, so asking for QString() finds the first record with a blank
        // label. The first match wins, even when later records carry the same label.
        if (f.value(0).trimmed() == first.trimmed())
            return f.value(at).trimmed();
    }
    // Differs from a blank cell, so a missing row cannot pass for a row without a value.
    return QStringLiteral("<none>");
}

// The report lines that contain `text`, without the group.
QStringList linesWith(const Output& out, const QString& text)
{
    QStringList found;
    for (const QString& l : out.lines)
        if (l.contains(text))
            found << l.section(QLatin1Char('\t'), 1).trimmed();
    // Section 1 runs from after the first tab to the end of the line, which drops only the group;
    // the blanks used for alignment are trimmed as well.
    return found;
}

} // namespace

// A test that prints stores a card and its days in a LayoutFolder, sets the period, chooses
// columns by number and then reports; period and choice must be set before the layout is built
// from them. buildReportLayout alone is enough to check titles, procedures and flags, while report
// and RELATORIO go on to the output step. Tests with two reports keep the same folder on purpose,
// so that whatever the first one leaves in rpt() can show in the second.
class TestReportDayLoop : public QObject {
    Q_OBJECT
private slots:
    void hoursText_data();
    void hoursText();
    void dayLabel_data();
    void dayLabel();
    void widths();
    void rewrittenTitles_data();
    void rewrittenTitles();
    void titlesOfOneReportNeverReachTheNext();
    void allowanceTitleFromTheHours_data();
    void allowanceTitleFromTheHours();
    void intervalNotation_data();
    void intervalNotation();
    void procedureOrder_data();
    void procedureOrder();
    void flagsForTheDayStep();
    void runInCountsInTheFirstMonth();
    void monthLabelFromTheTwentyFirst();
    void monthStartingOnMonday();
    void nothingToPrint_data();
    void nothingToPrint();
    void wideFooterKeptWhole();
    void numberWiderThanItsCell();
    void waitBox();
    void errorInTheOutputStep();
    void lastMonthsWithoutWork();
    void movedProcedureStillRuns();
    void discountedTotalTwoReportsInARow();
    void runInMonthSkipped();
    void skippedFebruaryEndsTheWeek();
};

void TestReportDayLoop::hoursText_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("text");
    QTest::newRow("8.5") << 8.5 << false << "8:30";
    QTest::newRow("0.25") << 0.25 << false << "0:15";
    // The hour part is 0 and cannot carry a sign, so the minus has to be written separately.
    QTest::newRow("-0.5") << -0.5 << false << "-0:30";
    QTest::newRow("-1.5") << -1.5 << false << "-1:30";
    // 0.9917 of an hour is 59.502 minutes, which rounds to 60. The hour must go up with it: 8:00,
    // not 7:60.
    QTest::newRow("7.9917") << 7.9917 << false << "8:00";
    // The hours are a sum, not a time of day, so they run past 24 and may take three digits.
    QTest::newRow("100") << 100.0 << false << "100:00";
    QTest::newRow("zero") << 0.0 << false << "0:00";
    // Sums of doubles can end a hair below zero; such a value must not print as "-0:00".
    QTest::newRow("noise below zero") << -1e-12 << false << "0:00";
    QTest::newRow("noise in decimals") << -1e-12 << true << "0.00";
    QTest::newRow("decimal") << 8.5 << true << "8.50";
    QTest::newRow("negative decimal") << -1.5 << true << "-1.50";
}

void TestReportDayLoop::hoursText()
{
    QFETCH(double, v);
    QFETCH(bool, decimal);
    QFETCH(QString, text);
    QCOMPARE(reportHoursText(v, decimal), text);
}

void TestReportDayLoop::dayLabel_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<int>("diasem");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("restDays");
    // The label has a fixed width of seven characters, the last one being a star or a blank.
    QTest::newRow("working Monday") << QDate(2009, 9, 7) << 2 << "N" << "07-SEG " << 0;
    QTest::newRow("Sunday off") << QDate(2009, 9, 13) << 1 << "S" << "13-DOM*" << 1;
    // diasem 8 gives FER in place of the weekday, although 21/05/2009 is a Thursday. The day
    // counts as a rest day but gets no star.
    QTest::newRow("Thursday holiday off") << QDate(2009, 5, 21) << 8 << "S" << "21-FER " << 1;
    // The other way round from the holiday: a Saturday off gets the star but is not counted in
    // diasfolgas.
    QTest::newRow("Saturday off") << QDate(2009, 3, 7) << 7 << "S" << "07-SAB*" << 0;
}

void TestReportDayLoop::dayLabel()
{
    QFETCH(QDate, dia);
    QFETCH(int, diasem);
    QFETCH(QString, folga);
    QFETCH(QString, label);
    QFETCH(int, restDays);
    LayoutFolder f;
    ReportDay d;
    d.dia = dia;
    d.diasem = diasem;
    d.folga = folga;
    // QUALDIA does more than build the label: it also adds to these two counters, so they start
    // from zero here and a second call for the same day would count it twice.
    f.rpt().diastraba = 0;
    f.rpt().diasfolgas = 0;
    QCOMPARE(QUALDIA(f.s, d), label);
    // The day is counted in diastraba in all four rows, days off included.
    QCOMPARE(f.rpt().diastraba, 1);
    QCOMPARE(f.rpt().diasfolgas, restDays);
}

void TestReportDayLoop::widths()
{
    // One width for each stretch between two bars, then a 0 that closes the list.
    QCOMPARE(TAM_DIV(QStringLiteral("|-------|-----|------|")), (std::vector<int>{7, 5, 6, 0}));
    // A plus sign separates as a bar does, and whatever stands between counts, blanks too: "
    // Decimal " is 9 characters wide.
    QCOMPARE(TAM_DIV(QStringLiteral("+ Decimal +===+")), (std::vector<int>{9, 3, 0}));
}

void TestReportDayLoop::rewrittenTitles_data()
{
    QTest::addColumn<QList<int>>("elements");
    QTest::addColumn<bool>("dailyAndWeekly");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("first hours") << QList<int>{34, 35, 36, 37} << false << 7 << "|02:00 PRIMEIRAS| SEGUINTES    |";
    QTest::newRow("first hours with the week") << QList<int>{34, 35, 36, 37, 44, 45, 46, 47, 48, 49} << true << 6
                                               << "|  HORAS EXTRAS DIARIAS+SEMANAL|";
    // Without 35 and 37 each half of the title has one column left, so the text must shrink to
    // "02:00" to fit the narrower cell.
    QTest::newRow("without the night split") << QList<int>{34, 36} << false << 7 << "| 02:00 |      |";
    QTest::newRow("weekly limit") << QList<int>{38, 39, 40, 41} << false << 6 << "|ATE   10-SEMANAL|APOS   10-SEMANAL|";
    QTest::newRow("allowance") << QList<int>{42, 43} << false << 7 << "|  10 MIN. |";
    QTest::newRow("interval") << QList<int>{31, 32} << false << 8 << "|1.00H-N |2.00H-N |";
    QTest::newRow("weekly excess alone") << QList<int>{44, 45, 46, 47, 48, 49, 50} << false << 6
                                         << "|       |EXCED. SEMANAL|       |";
}

void TestReportDayLoop::rewrittenTitles()
{
    QFETCH(QList<int>, elements);
    QFETCH(bool, dailyAndWeekly);
    QFETCH(int, line);
    QFETCH(QString, text);
    LayoutFolder f;
    f.lawsuitCard();
    f.day(QDate(2009, 3, 2));
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    // Supplies the "10 MIN." of the allowance row; the hours are not needed while a typed value is
    // there.
    f.rpt().valordaacomodacao = 10;
    f.rpt().cdupladiarasemanal = dailyAndWeekly;
    for (int e : elements)
        f.rpt().saida(e) = 1;
    const ReportLayout layout = buildReportLayout(f.s, f.rpt().saida);
    QVERIFY2(layout.acoluna(line).contains(text), qPrintable(layout.acoluna(line)));
    for (int k = 6; k <= 9; ++k)
        QCOMPARE(layout.acoluna(k).size(), layout.acoluna(9).size());
    QCOMPARE(f.rpt().saida(elements.first()), 1);   // the choice itself is never changed
}

void TestReportDayLoop::allowanceTitleFromTheHours_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("typed in this run") << 15 << 0.25 << "|  15 MIN. |";
    // 0.17 of an hour is 10.2 minutes, shown as 10. A typed value of 0 stands for nothing typed in
    // this run.
    QTest::newRow("reopened: from the hours") << 0 << 0.17 << "|  10 MIN. |";
    QTest::newRow("reopened, half an hour") << 0 << 0.5 << "|  30 MIN. |";
}

// The allowance column is titled with the minutes typed in this run, or, when the options came
// back from the option file (only the hours are kept there), with the hours in minutes.
void TestReportDayLoop::allowanceTitleFromTheHours()
{
    QFETCH(int, typed);
    QFETCH(double, hours);
    QFETCH(QString, text);
    LayoutFolder f;
    f.lawsuitCard();
    f.day(QDate(2009, 3, 2));
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    f.rpt().valordaacomodacao = typed;
    f.rpt().hacomodacao = hours;
    f.choose({42, 43});
    const ReportLayout layout = buildReportLayout(f.s, f.rpt().saida);
    QVERIFY2(layout.acoluna(7).contains(text), qPrintable(layout.acoluna(7)));
}

void TestReportDayLoop::titlesOfOneReportNeverReachTheNext()
{
    // Both reports share this folder. If a title were rewritten in the common table instead of in
    // a copy, the second report would start from the first one's text.
    LayoutFolder f;
    f.lawsuitCard();
    f.storedDay(QDate(2009, 3, 2), worked(8));
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    f.choose({34, 35, 36, 37});
    Output first;
    QCOMPARE(f.report(first), ReportResult::Written);
    QCOMPARE(linesWith(first, QStringLiteral("PRIMEIRAS")).size(), 1);
    QVERIFY(linesWith(first, QStringLiteral("PRIMEIRAS")).first().contains(QStringLiteral("02:00 PRIMEIRAS")));
    // Changes the figure in the title from 02:00 to 03:00, so a title left over from the first
    // report would be noticed.
    f.rpt().qualinterv = 3.0;
    Output second;
    QCOMPARE(f.report(second), ReportResult::Written);
    QVERIFY(linesWith(second, QStringLiteral("PRIMEIRAS")).first().contains(QStringLiteral("03:00 PRIMEIRAS")));
}

void TestReportDayLoop::intervalNotation_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<double>("intermax");
    // Under "H" the digits after the point are minutes: 1.30 is 1 hour 30, so 1 + 30/60 = 1.5.
    // Under "D" the same 1.30 is already decimal and stays 1.3.
    QTest::newRow("hours and minutes") << "H" << 1.5;
    QTest::newRow("decimal hours") << "D" << 1.3;
}

void TestReportDayLoop::intervalNotation()
{
    QFETCH(QString, notation);
    QFETCH(double, intermax);
    LayoutFolder f;
    f.lawsuitCard();
    PairsRow r;
    r.decimal = notation;
    // This day lies before the period and carries the default notation. Reading the first record
    // of the card instead of the first day of the period would pick up the wrong one.
    f.day(QDate(2009, 3, 1), PairsRow{});
    f.day(QDate(2009, 3, 2), r);   // the notation of the first day of the period counts
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    f.rpt().tintermax = 1.30;
    f.rpt().nremitetodos = 1;
    f.choose({32});
    buildReportLayout(f.s, f.rpt().saida);
    QCOMPARE(f.rpt().intermax, intermax);
    // The table is left on record 1, not on record 2, where the notation was read.
    QCOMPARE(f.dados().recno(), 1);
}

void TestReportDayLoop::procedureOrder_data()
{
    QTest::addColumn<QList<int>>("elements");
    QTest::addColumn<bool>("dailyAndWeekly");
    QTest::addColumn<bool>("weeklyLimit");
    QTest::addColumn<QStringList>("procedures");
    // Four columns give two procedures: one that fills several columns is listed, and so run, only
    // once.
    QTest::newRow("articles 66 and 67, 71 both") << QList<int>{29, 30, 31, 32} << false << false
                                                 << QStringList{"CALCART66", "CALCINTERV"};
    // The week comes first although its columns have the higher numbers, so the order cannot be
    // taken from the column numbers alone.
    QTest::newRow("week before the first hours")
        << QList<int>{34, 35, 36, 37, 44, 45, 46, 47, 48, 49} << true << false << QStringList{"ACUMSEMADI", "CALCUEXCDUPLA"};
    QTest::newRow("both flags") << QList<int>{34, 35, 36, 37, 38, 39, 40, 41, 44, 45, 46, 47, 48, 49} << true << true
                                << QStringList{"ACUMSEMADI", "CALCUEXCDUPLA", "CALCEXC10"};
    QTest::newRow("one total with a flag: one week procedure")
        << QList<int>{34, 35, 36, 37, 53} << true << false << QStringList{"ACUMTOTSEMANAL", "CALCUEXCDUPLA"};
    QTest::newRow("weekly excess alone with a flag")
        << QList<int>{34, 35, 36, 37, 44, 45, 46, 47, 48, 49, 50} << true << false
        << QStringList{"ACUMSEMANAL", "CALCUEXCDUPLA"};
    // Columns 51 and 52 are not chosen, yet their procedures run, and before DESCFALTAS, because
    // the discounted total takes lateness and absences off.
    QTest::newRow("discounted total runs lateness and absences") << QList<int>{54} << false << false
                                                                 << QStringList{"ATRASOS", "FALTAS", "DESCFALTAS"};
}

void TestReportDayLoop::procedureOrder()
{
    QFETCH(QList<int>, elements);
    QFETCH(bool, dailyAndWeekly);
    QFETCH(bool, weeklyLimit);
    QFETCH(QStringList, procedures);
    LayoutFolder f;
    f.lawsuitCard();
    f.day(QDate(2009, 3, 2));
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    f.rpt().cdupladiarasemanal = dailyAndWeekly;
    f.rpt().cduplasemanal = weeklyLimit;
    for (int e : elements)
        f.rpt().saida(e) = 1;
    const ReportLayout layout = buildReportLayout(f.s, f.rpt().saida);
    // Compared as a list, so the order counts as well as the names.
    QCOMPARE(QStringList(layout.procedureNames.begin(), layout.procedureNames.end()), procedures);
    // The names and the function pointers are separate lists; a name without a function would pass
    // the comparison above and fail only when the report calls it.
    for (ColumnProcedure p : layout.procedures)
        QVERIFY(p != nullptr);
}

void TestReportDayLoop::flagsForTheDayStep()
{
    LayoutFolder f;
    f.lawsuitCard();
    f.day(QDate(2009, 3, 2));
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    // Columns 34 and 36 come without 35 and 37, which sets excDuplaSemDivisao; descFaltasSemanal
    // is set with the weekly column 44 in the choice.
    f.choose({34, 36, 44});
    buildReportLayout(f.s, f.rpt().saida);
    QVERIFY(f.rpt().descFaltasSemanal);
    QVERIFY(f.rpt().excDuplaSemDivisao);
    // Takes the first choice away, so that the second layout is built from 34, 35 and 22 alone.
    f.rpt().saida.fill(0);
    f.choose({34, 35, 22});
    buildReportLayout(f.s, f.rpt().saida);
    // Both flags were true a moment ago, so building a layout has to clear them too and not just
    // set them.
    QVERIFY(!f.rpt().descFaltasSemanal);
    QVERIFY(!f.rpt().excDuplaSemDivisao);
}

void TestReportDayLoop::runInCountsInTheFirstMonth()
{
    LayoutFolder f;
    f.lawsuitCard();
    // The stored days begin well before the period, so that there are earlier days for the run-in
    // to read.
    days(f, QDate(2009, 2, 1), QDate(2009, 3, 6));
    f.setDay(QDate(2009, 2, 23), worked(5));   // run-in, February: weekly sums only
    f.setDay(QDate(2009, 3, 3), worked(8));    // run-in, March: in March's totals
    f.setDay(QDate(2009, 3, 5), worked(8));
    f.period(QDate(2009, 3, 5), QDate(2009, 3, 6));
    f.choose({22, 44});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    QCOMPARE(out.lines.at(3).section(QLatin1Char('\t'), 1).trimmed(), QStringLiteral("Mes      : 03/2009"));
    QCOMPARE(linesWith(out, QStringLiteral("-QUI")).size(), 1);   // only 05/03 and 06/03 printed
    // 03/03/2009 is a Tuesday: its hours are counted below, but its line is not printed.
    QCOMPARE(linesWith(out, QStringLiteral("-TER")).size(), 0);
    // 8 hours from Tuesday 03/03 and 8 from Thursday 05/03. The 5 hours of 23/02 belong to an
    // earlier week.
    QCOMPARE(cellOf(out, QStringLiteral("05-QUI"), QStringLiteral("C44")), QStringLiteral("16:00"));
    // The month's total also holds the 8 hours of 03/03, a day before the period, but not
    // February's 5 hours.
    QCOMPARE(cellOf(out, QString(), QStringLiteral("C22")), QStringLiteral("16:00"));
}

void TestReportDayLoop::monthLabelFromTheTwentyFirst()
{
    // With a month that starts on the 21st, 21/03 already belongs to April; with a start on the
    // 1st, as on the next line, it stays in March.
    QCOMPARE(reportMonthKey(QDate(2008, 3, 21), 21), QStringLiteral("04/2008"));
    QCOMPARE(reportMonthKey(QDate(2008, 3, 21), 1), QStringLiteral("03/2008"));
    // An invalid date gives an empty key instead of a made-up month.
    QCOMPARE(reportMonthKey(QDate(), 21), QString());
}

void TestReportDayLoop::monthStartingOnMonday()
{
    LayoutFolder f;
    f.lawsuitCard();
    days(f, QDate(2009, 5, 29), QDate(2009, 6, 2), 8);   // 01/06/2009 is a Monday
    f.period(QDate(2009, 5, 29), QDate(2009, 6, 2));
    f.choose({1, 2, 3, 4, 5, 6, 22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    // The loop does not stop at the first match, since the same day may appear in more than one
    // group of lines; the place after the last one is checked.
    int last = -1;
    for (int i = 0; i < out.lines.size(); ++i)
        if (out.lines[i].contains(QStringLiteral("31-DOM")))
            last = i;
    QVERIFY(last > 0);
    // 31/05/2009 ends the week and the month at once. Only the closing rule may follow, 50 signs
    // between two bars, and then the totals; a week's rule in between would shift both.
    QCOMPARE(out.lines.at(last + 1).section(QLatin1Char('\t'), 1).trimmed(), QLatin1Char('|') + QString(50, QLatin1Char('=')) + QLatin1Char('|'));
    QVERIFY(out.lines.at(last + 2).contains(QStringLiteral("T O T A I S")));
}

void TestReportDayLoop::nothingToPrint_data()
{
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QDate>("from");
    // The days exist from 01/03 to 10/03, but none of them has hours.
    QTest::newRow("no worked day") << false << QDate(2009, 3, 2);
    QTest::newRow("after the card's last day") << false << QDate(2009, 4, 2);
    // A card printed blank needs no hours, but it still needs days, and the stored ones end on
    // 10/03.
    QTest::newRow("blank card after the card's last day") << true << QDate(2009, 4, 2);
}

void TestReportDayLoop::nothingToPrint()
{
    QFETCH(bool, blank);
    QFETCH(QDate, from);
    LayoutFolder f;
    f.lawsuitCard();
    days(f, QDate(2009, 3, 1), QDate(2009, 3, 10));
    f.period(from, from.addDays(5));
    f.rpt().embranco = blank;
    f.choose({22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::NothingToPrint);
    // The output step is not called at all, so nobody gets an empty report.
    QCOMPARE(out.calls, 0);
    // Leaving early must clean up as a full run does: both work tables closed and, below, the wait
    // box gone.
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("SAIDAREL")));
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("SAIDAEXCEL")));
    QVERIFY(!f.ui.waitIsOpen);
}

void TestReportDayLoop::wideFooterKeptWhole()
{
    LayoutFolder f;
    // 7 + 92 + 1 = 100 characters. The Z at the end shows a cut: without it, a footer that lost
    // its tail would be harder to tell from a whole one.
    const QString footer = QStringLiteral("RODAPE ") + QString(92, QLatin1Char('X')) + QLatin1Char('Z');
    f.lawsuitCard({{QStringLiteral("roda1"), footer}});
    f.storedDay(QDate(2009, 3, 2), worked(8));
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 2));
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);   // the day column alone: a narrow card
    const QStringList found = linesWith(out, QStringLiteral("RODAPE X"));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first(), footer);
    // The line must grow with the footer, to 177 characters or more, although the card itself is
    // narrow.
    QVERIFY(out.lineWidth >= 86 - 9 + 100);
}

void TestReportDayLoop::numberWiderThanItsCell()
{
    LayoutFolder f;
    f.lawsuitCard();
    // Twelve days of 99.5 hours make 1194. storedDay is called directly because days() would leave
    // out Sunday 08/03 and change the sum.
    for (int d = 2; d <= 13; ++d)
        f.storedDay(QDate(2009, 3, d), worked(99.5));
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 13));
    f.choose({1, 2, 3, 4, 5, 6, 22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    QVERIFY(!linesWith(out, QStringLiteral("T O T A I S")).isEmpty());
    // "1194:00" takes 7 characters and the cell has 6, so stars are printed instead of a number
    // cut short.
    QCOMPARE(linesWith(out, QStringLiteral("|******|")).size(), 4);   // plain and with share, twice
    // The cell records are not bound to the printed width, so each of the four starred totals must
    // be found there in full, as hours and minutes or as decimals.
    int full = 0;
    for (const QString& rec : out.cells)
        full += rec.endsWith(QStringLiteral("\t1194:00")) || rec.endsWith(QStringLiteral("\t1194.00")) ? 1 : 0;
    QCOMPARE(full, 4);
}

void TestReportDayLoop::waitBox()
{
    LayoutFolder f;
    f.lawsuitCard();
    days(f, QDate(2009, 3, 1), QDate(2009, 3, 10), 8);
    f.period(QDate(2009, 3, 1), QDate(2009, 3, 10));
    f.choose({22});
    bool openDuringOutput = false;
    // RELATORIO is called directly, with an output step of the test's own, because the state of
    // the wait box has to be read while that step runs.
    RELATORIO(f.s, f.rpt().saida, [&](ITable&, ITable&, bool) { openDuringOutput = f.ui.waitIsOpen; });
    QVERIFY(openDuringOutput);
    QVERIFY(!f.ui.waitIsOpen);
    QCOMPARE(f.ui.waitCaptions, QStringList{QStringLiteral("AGUARDE")});
    QVERIFY(f.ui.events.contains(QStringLiteral("waittext:38")));
    const int done = static_cast<int>(f.ui.events.indexOf(QStringLiteral("waittext:48")));
    // indexOf gives -1 when the text was never shown, so this also guards the lookup on the next
    // line.
    QVERIFY(done > 0);
    // The box closes straight after its last text, with no other event in between.
    QCOMPARE(f.ui.events.at(done + 1), QStringLiteral("waitclose"));
}

void TestReportDayLoop::errorInTheOutputStep()
{
    LayoutFolder f;
    f.lawsuitCard();
    days(f, QDate(2009, 3, 1), QDate(2009, 3, 3), 8);
    f.period(QDate(2009, 3, 1), QDate(2009, 3, 3));
    f.choose({22});
    bool thrown = false;
    try {
        // The output step fails while the wait box and both work tables are in use. RELATORIO has
        // to release them and still let the error through to its caller.
        RELATORIO(f.s, f.rpt().saida, [](ITable&, ITable&, bool) { throw TableError(QStringLiteral("falha")); });
    } catch (const TableError&) {
        thrown = true;
    }
    QVERIFY(thrown);
    QVERIFY(!f.ui.waitIsOpen);
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("SAIDAREL")));
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("SAIDAEXCEL")));
}

// The report ends after the footer of the last month with work.
void TestReportDayLoop::lastMonthsWithoutWork()
{
    LayoutFolder f;
    f.lawsuitCard();
    days(f, QDate(2009, 1, 28), QDate(2009, 3, 3));
    // The only worked day of the whole period, so February and March have nothing to show.
    f.setDay(QDate(2009, 1, 29), worked(8));
    f.period(QDate(2009, 1, 28), QDate(2009, 3, 3));
    f.choose({22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    // One footer and one month heading: the months without work must not add a page of their own.
    QCOMPARE(linesWith(out, QStringLiteral("(*)-FOLGA")).size(), 1);
    QCOMPARE(linesWith(out, QStringLiteral("Mes      :")).size(), 1);
    QCOMPARE(out.lines.last().section(QLatin1Char('\t'), 1).trimmed(), QStringLiteral("RODAPE DOIS"));
}

// A flag left set by a box that was then unticked: the first hours' procedure, moved onto the
// unchosen weekly column, still runs, so its columns never show another report's values.
void TestReportDayLoop::movedProcedureStillRuns()
{
    LayoutFolder f;
    f.lawsuitCard();
    // 3 extra hours: the first 2 go to C34 and the third to C36. The next day has only 1, so C34
    // gets 1:00 and C36 stays at 0:00.
    f.storedDay(QDate(2009, 3, 2), worked(11, 3));
    f.storedDay(QDate(2009, 3, 3), worked(9, 1));
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 3));
    f.choose({34, 35, 36, 37});
    Output first;
    QCOMPARE(f.report(first), ReportResult::Written);
    QCOMPARE(cellOf(first, QStringLiteral("02-SEG"), QStringLiteral("C34")), QStringLiteral("2:00"));
    // The flag is on, but no weekly column is chosen. The second report must still give the first
    // one's figures, for both days.
    f.rpt().cdupladiarasemanal = true;   // box 25 ticked, box 28 ticked and unticked
    Output second;
    QCOMPARE(f.report(second), ReportResult::Written);
    QCOMPARE(cellOf(second, QStringLiteral("02-SEG"), QStringLiteral("C34")), QStringLiteral("2:00"));
    QCOMPARE(cellOf(second, QStringLiteral("02-SEG"), QStringLiteral("C36")), QStringLiteral("1:00"));
    QCOMPARE(cellOf(second, QStringLiteral("03-TER"), QStringLiteral("C34")), QStringLiteral("1:00"));
    QCOMPARE(cellOf(second, QStringLiteral("03-TER"), QStringLiteral("C36")), QStringLiteral("0:00"));
}

// Lateness and absences are in the discounted total, the last day of the month too, and a
// second report does not add the first one's.
void TestReportDayLoop::discountedTotalTwoReportsInARow()
{
    LayoutFolder f;
    f.lawsuitCard();
    PairsRow late;
    late.atestado = true;
    PairsRow absent;
    absent.atestadsr = true;
    f.storedDay(QDate(2009, 3, 2), worked(9, 1), PairsRow{});
    // 6 hours on a row with atestado set take 2 off the total; the empty day with atestadsr below
    // takes off 8.
    f.storedDay(QDate(2009, 3, 3), worked(6), late);
    f.storedDay(QDate(2009, 3, 4), StoredDay{}, absent);
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 4));
    f.choose({51, 52, 54});
    Output first;
    QCOMPARE(f.report(first), ReportResult::Written);
    QCOMPARE(cellOf(first, QString(), QStringLiteral("C54")), QStringLiteral("-9:00"));   // 1 - 2 - 8
    // The second report: the discounted total alone, and the absence taken back.
    f.rpt().saida(51) = f.rpt().saida(52) = 0;
    // Record 3 is 04/03, the third day stored. With atestadsr cleared, its 8 hours are no longer
    // taken off.
    f.dados().go(3);
    f.dados().set(QStringLiteral("atestadsr"), false);
    Output second;
    QCOMPARE(f.report(second), ReportResult::Written);
    // 1 - 2 = -1. Had the first report's -9 been carried along, the total would be -10:00.
    QCOMPARE(cellOf(second, QString(), QStringLiteral("C54")), QStringLiteral("-1:00"));
}

// The run-in lies in February and the report goes on in March: March's totals hold March
// only and March's weekly paid rest rate.
void TestReportDayLoop::runInMonthSkipped()
{
    LayoutFolder f;
    f.lawsuitCard();
    // The two months get different rates, so the label checked at the end tells which one was
    // used: 25 and 6 are March's, 20 and 8 February's.
    f.addResere(QStringLiteral("02/2009"), QStringLiteral("20/08"));
    f.addResere(QStringLiteral("03/2009"), QStringLiteral("25/06"));
    days(f, QDate(2009, 2, 1), QDate(2009, 3, 3));
    // Six days of 8 hours, 48 in all, before the period begins on 20/02. They must not reach
    // March's total, which is the 8 hours of 02/03 alone.
    for (int d = 9; d <= 14; ++d)
        f.setDay(QDate(2009, 2, d), worked(8));
    f.setDay(QDate(2009, 3, 2), worked(8));
    f.period(QDate(2009, 2, 20), QDate(2009, 3, 3));
    f.rpt().mrsr = QStringLiteral("M");
    f.choose({1, 2, 3, 4, 5, 6, 22});
    // The second round repeats the report on the same folder, so totals or a rate left over from
    // the first would show.
    for (int round = 0; round < 2; ++round) {
        Output out;
        QCOMPARE(f.report(out), ReportResult::Written);
        // The first heading printed is March's, because February has no work from the 20th on.
        QCOMPARE(out.lines.at(3).section(QLatin1Char('\t'), 1).trimmed(), QStringLiteral("Mes      : 03/2009"));
        QCOMPARE(cellOf(out, QStringLiteral("T O T A I S  ---->"), QStringLiteral("C22")), QStringLiteral("8:00"));
        QCOMPARE(linesWith(out, QStringLiteral("TOTAIS COM R.S.R(DU =25/RS = 6)-->")).size(), 2);
    }
}

// January's last week is not carried over a February without work into March.
void TestReportDayLoop::skippedFebruaryEndsTheWeek()
{
    LayoutFolder f;
    f.lawsuitCard();
    // A weekly limit of 16:00, low enough for January's two worked days to use it up.
    days(f, QDate(2013, 1, 28), QDate(2013, 3, 1), 0, QStringLiteral("16:00"));
    f.setDay(QDate(2013, 1, 30), worked(8));
    f.setDay(QDate(2013, 1, 31), worked(8));   // a Thursday
    // With February skipped, a Friday follows a Thursday directly, so the weekdays alone give no
    // sign that a new week has begun.
    f.setDay(QDate(2013, 3, 1), worked(8));    // a Friday
    f.period(QDate(2013, 1, 28), QDate(2013, 3, 1));
    f.choose({22, 44});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    QCOMPARE(cellOf(out, QStringLiteral("31-QUI"), QStringLiteral("C44")), QStringLiteral("16:00"));
    // Had January's 16 hours been carried over, the limit would be used up already and these 8
    // hours would count as excess in C45 instead of 0:00.
    QCOMPARE(cellOf(out, QStringLiteral("01-SEX"), QStringLiteral("C44")), QStringLiteral("8:00"));
    QCOMPARE(cellOf(out, QStringLiteral("01-SEX"), QStringLiteral("C45")), QStringLiteral("0:00"));
}

QTEST_GUILESS_MAIN(TestReportDayLoop)
#include "tst_report_dayloop.moc"
