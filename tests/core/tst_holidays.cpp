// Holiday marking of a card's day file and the compensatory days off.

#include "tst_dayfile_fixture.h"

#include <QtTest>

using namespace dayfixture;

namespace {

// Joins the column from top to bottom, one character per day when the values are single digits or
// letters; an empty value adds nothing and would shift those after it. It leaves the table past
// its last row, so position checks have to come before a call.
QString columnText(ITable& t, const char* field)
{
    QString out;
    for (t.top(); !t.eof(); t.skip())
        out += t.trimmed(QString::fromLatin1(field));
    return out;
}

// A week pattern, one token per day from the first day: optional "*" (the row was a day
// off before), optional "H" (holiday), then the hours worked.
struct DayPattern {
    bool dayOff = false;
    bool holiday = false;
    double hours = 0;
};

QList<DayPattern> parseDays(const QString& pattern)
{
    QList<DayPattern> out;
    for (QString tok : pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        DayPattern d;
        if (tok.startsWith(QLatin1Char('*'))) {
            d.dayOff = true;
            tok.remove(0, 1);
        }
        if (tok.startsWith(QLatin1Char('H'))) {
            d.holiday = true;
            tok.remove(0, 1);
        }
        d.hours = tok.toDouble();
        out << d;
    }
    return out;
}

} // namespace

class TestHolidays : public QObject {
    Q_OBJECT

private slots:
    void weekday_data();
    void weekday();
    void fixedDates_data();
    void fixedDates();
    void whichDaysAreHolidays_data();
    void whichDaysAreHolidays();
    void sundayHolidayIsWeekdayEight();
    void earlierDaysOffAreCleared();
    void holidayTableStateIsLeftAlone();
    void compensatoryRest_data();
    void compensatoryRest();
    void compensatoryRestRefusedWhileFileInUse();
    void markingGoesOnPastARowInUse();
};

// Sunday is 1 and Saturday 7, unlike QDate::dayOfWeek(), where Monday is 1 and Sunday 7; an empty
// date gives 0. 29/02/2012 was a Wednesday, so 4.
void TestHolidays::weekday_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("number");
    QTest::newRow("Sunday") << QDate(2009, 3, 1) << 1;
    QTest::newRow("Monday") << QDate(2009, 3, 2) << 2;
    QTest::newRow("Saturday") << QDate(2009, 3, 7) << 7;
    QTest::newRow("leap day 2012") << QDate(2012, 2, 29) << 4;
    QTest::newRow("empty date") << QDate() << 0;
}

void TestHolidays::weekday()
{
    QFETCH(QDate, day);
    QFETCH(int, number);
    QCOMPARE(weekdayNumber(day), number);
}

// 21/04/2031 and 15/11/1999 are in the list to show that the year does not count. Days next to a
// fixed date, such as 20/04 and 01/11, have to be refused.
void TestHolidays::fixedDates_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("fixed");
    for (const QDate& d : {QDate(2009, 1, 1), QDate(2009, 4, 21), QDate(2009, 5, 1), QDate(2009, 9, 7),
                           QDate(2009, 10, 12), QDate(2009, 11, 2), QDate(2009, 11, 15), QDate(2009, 12, 25),
                           QDate(2031, 4, 21), QDate(1999, 11, 15)})
        QTest::newRow(qPrintable(d.toString(QStringLiteral("dd/MM/yyyy")))) << d << true;
    for (const QDate& d : {QDate(2009, 1, 2), QDate(2009, 4, 20), QDate(2009, 12, 24), QDate(2009, 8, 15),
                           QDate(2009, 11, 1)})
        QTest::newRow(qPrintable(d.toString(QStringLiteral("dd/MM/yyyy")))) << d << false;
    QTest::newRow("empty date") << QDate() << false;
}

void TestHolidays::fixedDates()
{
    QFETCH(QDate, day);
    QFETCH(bool, fixed);
    QCOMPARE(isFixedHoliday(day), fixed);
}

// A table holiday counts when its date matches in full and its city is the card's or 0, which
// applies to any card; the fixed dates need no row at all. An invalid holidayDate therefore means
// that none is added.
void TestHolidays::whichDaysAreHolidays_data()
{
    QTest::addColumn<QDate>("holidayDate");   // a FERIADO row, or none
    QTest::addColumn<int>("holidayCity");
    QTest::addColumn<int>("cardCity");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("marked");

    const QDate none;
    QTest::newRow("the card's city") << QDate(2009, 3, 10) << 5 << 5 << QDate(2009, 3, 10) << true;
    QTest::newRow("another city") << QDate(2009, 3, 10) << 9 << 5 << QDate(2009, 3, 10) << false;
    QTest::newRow("city 0 on a card of a city") << QDate(2009, 3, 10) << 0 << 5 << QDate(2009, 3, 10) << true;
    QTest::newRow("city 0 on a card without city") << QDate(2009, 3, 10) << 0 << 0 << QDate(2009, 3, 10) << true;
    QTest::newRow("a dated holiday of another year") << QDate(2008, 3, 10) << 0 << 0 << QDate(2009, 3, 10) << false;
    QTest::newRow("25/12 of any year") << none << 0 << 5 << QDate(2037, 12, 25) << true;
    for (const QDate& d : {QDate(2009, 1, 1), QDate(2009, 4, 21), QDate(2009, 5, 1), QDate(2009, 9, 7),
                           QDate(2009, 10, 12), QDate(2009, 11, 2), QDate(2009, 11, 15), QDate(2009, 12, 25)})
        QTest::newRow(qPrintable(QStringLiteral("fixed ") + d.toString(QStringLiteral("dd/MM")))) << none << 0 << 5 << d << true;
}

void TestHolidays::whichDaysAreHolidays()
{
    QFETCH(QDate, holidayDate);
    QFETCH(int, holidayCity);
    QFETCH(int, cardCity);
    QFETCH(QDate, day);
    QFETCH(bool, marked);

    Folder f;
    if (holidayDate.isValid())
        f.addHoliday(holidayDate, holidayCity);
    Card c;
    c.protocolo = 1;
    c.cidade = cardCity;
    // The card covers the day before and the day after as well, so the day in question is row
    // index 1 and its neighbours show that the mark does not spread.
    c.dtinicio = day.addDays(-1);
    c.dtfinal = day.addDays(1);
    f.addCard(c);
    f.writeDayFile(1, daysFrom(c.dtinicio, c.dtfinal));

    PEGAFERIADO(f.s);

    ITable& d = f.table("dados");
    // The marking leaves the file past its last row and without a filter; this has to be checked
    // before the loop moves the table.
    QVERIFY(d.eof());
    QVERIFY(!d.hasFilter());
    int k = 0;
    for (d.top(); !d.eof(); d.skip(), ++k) {
        const QDate dia = d.date(QStringLiteral("dia"));
        const bool holiday = (k == 1) && marked;
        // The neighbours of a fixed date are never holidays here; those of a dated one neither.
        QCOMPARE(int(d.num(QStringLiteral("diasem"))), holiday ? 8 : weekdayNumber(dia));
        QCOMPARE(d.trimmed(QStringLiteral("folga")), holiday ? QStringLiteral("S") : QStringLiteral("N"));
        QCOMPARE(d.trimmed(QStringLiteral("calcular")), QStringLiteral("S"));
    }
}

void TestHolidays::sundayHolidayIsWeekdayEight()
{
    Folder f;
    Card c;
    c.dtinicio = QDate(2009, 11, 14);
    c.dtfinal = QDate(2009, 11, 16);   // 15/11/2009 is a Sunday
    f.addCard(c);
    f.writeDayFile(1, daysFrom(c.dtinicio, c.dtfinal));
    PEGAFERIADO(f.s);
    ITable& d = f.table("dados");
    // Saturday is 7, the holiday 8 in place of Sunday's 1, and Monday 2.
    QCOMPARE(columnText(d, "diasem"), QStringLiteral("782"));
    QCOMPARE(columnText(d, "folga"), QStringLiteral("NSN"));
}

void TestHolidays::earlierDaysOffAreCleared()
{
    Folder f;
    Card c;
    c.dtinicio = QDate(2009, 12, 20);   // Sunday
    c.dtfinal = QDate(2009, 12, 27);    // Sunday
    f.addCard(c);
    ITable& d = f.writeDayFile(1, daysFrom(c.dtinicio, c.dtfinal));
    for (d.top(); !d.eof(); d.skip()) {   // every day a day off, weekdays scrambled
        d.set(QStringLiteral("folga"), QStringLiteral("S"));
        d.set(QStringLiteral("diasem"), 5.0);
    }
    PEGAFERIADO(f.s);
    // Christmas is the sixth row, a Friday: its 6 becomes 8 and it alone keeps "S". The other
    // weekdays come from the date again, not from the 5 written above.
    QCOMPARE(columnText(d, "folga"), QStringLiteral("NNNNNSNN"));
    QCOMPARE(columnText(d, "diasem"), QStringLiteral("12345871"));
    QCOMPARE(columnText(d, "calcular"), QString(8, QLatin1Char('S')));
}

void TestHolidays::holidayTableStateIsLeftAlone()
{
    Folder f;
    f.addHoliday(QDate(2009, 3, 10), 0, QStringLiteral("PADROEIRO"));
    f.addHoliday(QDate(2009, 3, 12), 0, QStringLiteral("OUTRO"));
    Card c;
    c.dtinicio = QDate(2009, 3, 9);
    c.dtfinal = QDate(2009, 3, 13);
    f.addCard(c);
    ITable& d = f.writeDayFile(1, daysFrom(c.dtinicio, c.dtfinal));
    // This filter would hide four of the five days; it has to be gone afterwards, and the marking
    // has to reach every row all the same.
    d.setFilter([](const ITable& t) { return t.num(QStringLiteral("diasem")) == 2; }, QStringLiteral("segundas"));

    ITable& feriado = f.table("feriado");
    // No description matches, so this filter hides both holidays. 10 and 12 March still have to be
    // found, so the lookup may neither depend on the table's own filter and row nor disturb them.
    feriado.setFilter([](const ITable& t) { return t.trimmed(QStringLiteral("descricao")) == QStringLiteral("NATAL"); });
    feriado.top();
    const int feriadoRow = feriado.recno();

    PEGAFERIADO(f.s);

    QVERIFY(feriado.hasFilter());
    QCOMPARE(feriado.recno(), feriadoRow);
    QVERIFY(!d.hasFilter());
    QVERIFY(d.eof());
    QCOMPARE(columnText(d, "folga"), QStringLiteral("NSNSN"));
}

// The rows fit one sum: days worked from Monday to Sunday, plus holidays from Monday to Saturday,
// less 6, is the number of days off to give. They go to the worked Sunday first, then to the
// latest worked holiday, and rsrdia takes that day's hours.
void TestHolidays::compensatoryRest_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<QString>("rsrdia");   // one digit per row: whole hours

    const QDate monday(2009, 3, 2);
    // Monday .. Sunday, then the next Monday that weighs the week.
    QTest::newRow("seven days worked: the Sunday")
        << monday << "8 8 8 8 8 8 4 8" << "NNNNNNSN" << "00000040";
    QTest::newRow("worked holiday on Wednesday: Sunday and Wednesday")
        << monday << "8 8 H8 8 8 8 4 8" << "NNSNNNSN" << "00800040";
    // Six days worked plus the holiday make 7, so the Sunday is given; the Tuesday has its "S"
    // from the reset, which marks an unworked holiday, and therefore no hours.
    QTest::newRow("holiday on Tuesday not worked: the Sunday")
        << monday << "8 H0 8 8 8 8 4 8" << "NSNNNNSN" << "00000040";
    // Six days worked leave nothing to compensate. The reset alone sets "S" on a Sunday without
    // hours, so rsrdia stays 0.
    QTest::newRow("Sunday not worked: only the reset's day off")
        << monday << "8 8 8 8 8 4 0 8" << "NNNNNNSN" << "00000000";
    // Six worked days and two holidays make 8: two days off, the Sunday and the later holiday,
    // while the worked Tuesday stays at "N".
    QTest::newRow("latest first: Sunday and Thursday, not Tuesday")
        << monday << "8 H8 8 H8 8 0 4 8" << "NNNSNNSN" << "00080040";
    QTest::newRow("six days worked, Sunday among them: nothing")
        << monday << "8 8 8 8 8 0 4 8" << "NNNNNNNN" << "00000000";
    QTest::newRow("a holiday on the Sunday is not a weekday holiday")
        << monday << "8 8 8 8 8 0 H4 8" << "NNNNNNNN" << "00000000";
    QTest::newRow("holiday on the Sunday counts as the Sunday")
        << monday << "8 8 8 8 8 8 H4 8" << "NNNNNNSN" << "00000040";
    QTest::newRow("two weeks, each compensated")
        << monday << "8 8 8 8 8 8 4 8 8 8 8 8 8 3 8" << "NNNNNNSNNNNNNSN" << "000000400000030";
    QTest::newRow("earlier days off are reset")
        << monday << "8 *8 8 8 8 *0 0 8" << "NNNNNNSN" << "00000000";
    // A week is weighed on reaching the Monday after it, and this card has no such row.
    QTest::newRow("a card ending on a Sunday: its last week is not examined")
        << monday << "8 8 8 8 8 8 4" << "NNNNNNN" << "0000000";
    QTest::newRow("a card starting on a Thursday: the short week cannot reach 7")
        << QDate(2009, 3, 5) << "8 8 8 4 8" << "NNNNN" << "00000";
}

void TestHolidays::compensatoryRest()
{
    QFETCH(QDate, first);
    QFETCH(QString, days);
    QFETCH(QString, folga);
    QFETCH(QString, rsrdia);

    const QList<DayPattern> pattern = parseDays(days);
    Folder f;
    Card c;
    c.dtinicio = first;
    c.dtfinal = first.addDays(pattern.size() - 1);
    f.addCard(c);
    ITable& d = f.writeDayFile(1, daysFrom(c.dtinicio, c.dtfinal));
    int k = 0;
    for (d.top(); !d.eof(); d.skip(), ++k) {
        const DayPattern& s = pattern[k];
        d.set(QStringLiteral("trabalho"), s.hours);
        // The day file marks a holiday by weekday number 8, the value PEGAFERIADO writes; here it
        // is set by hand so that any weekday can be a holiday.
        if (s.holiday)
            d.set(QStringLiteral("diasem"), 8.0);
        if (s.dayOff) {
            d.set(QStringLiteral("folga"), QStringLiteral("S"));
            // Leftover hours, as from an earlier run: if the reset missed them, a 5 would show up
            // in the rsrdia string.
            d.set(QStringLiteral("rsrdia"), 5.0);
        }
    }

    QVERIFY(FOLGACOMPENSA(f.s));
    QVERIFY(f.ui.messages.empty());
    QVERIFY(!f.ui.waitIsOpen);
    QVERIFY(!d.holdsFileLock());

    QCOMPARE(columnText(d, "folga"), folga);
    QString hours;
    for (d.top(); !d.eof(); d.skip()) {
        hours += QString::number(int(d.num(QStringLiteral("rsrdia"))));
        const bool touched = d.num(QStringLiteral("rsrdia")) > 0;
        if (touched) {
            QCOMPARE(d.num(QStringLiteral("rsrdia")), d.num(QStringLiteral("trabalho")));
            QCOMPARE(d.trimmed(QStringLiteral("calcular")), QStringLiteral("S"));
        }
    }
    QCOMPARE(hours, rsrdia);
    // A day off that was reset is marked for recalculation.
    k = 0;
    for (d.top(); !d.eof(); d.skip(), ++k)
        if (pattern[k].dayOff)
            QCOMPARE(d.trimmed(QStringLiteral("calcular")), QStringLiteral("S"));
}

void TestHolidays::compensatoryRestRefusedWhileFileInUse()
{
    Folder f;
    Card c;
    c.dtinicio = QDate(2009, 3, 2);
    c.dtfinal = QDate(2009, 3, 9);
    f.addCard(c);
    ITable& d = f.writeDayFile(1, daysFrom(c.dtinicio, c.dtfinal));
    for (d.top(); !d.eof(); d.skip())
        d.set(QStringLiteral("trabalho"), 8.0);
    d.go(3);
    d.set(QStringLiteral("folga"), QStringLiteral("S"));

    // Another workstation is changing one of the rows.
    FakeUi otherUi;
    FixedClock otherClock(QDate(2009, 4, 24));
    // A second session over the same folder stands in for the other workstation. It opens the file
    // for itself, and its lock on row 5 alone has the lock on the whole file refused.
    Session other(f.dir.path(), otherUi, otherClock);
    ITable& theirs = other.ws.open(dayFileName(1), QStringLiteral("dados"));
    theirs.go(5);
    QVERIFY(theirs.lockRecord());

    QVERIFY(!FOLGACOMPENSA(f.s));
    QCOMPARE(f.ui.messages.size(), std::size_t(1));
    QCOMPARE(f.ui.messages[0].text, QStringLiteral("Atenção tem outra pessoa usando este arquivo"));
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("Função Bloqueada"));
    QCOMPARE(f.ui.messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(f.ui.messages[0].buttons, MsgButtons::Ok);
    // The "S" set on row 3 is still there and no row is marked for recalculation, so the refusal
    // comes before the reset writes anything.
    QCOMPARE(columnText(d, "folga"), QStringLiteral("NNSNNNNN"));
    QCOMPARE(columnText(d, "calcular"), QString(8, QLatin1Char('N')));
    theirs.unlockAll();
}

void TestHolidays::markingGoesOnPastARowInUse()
{
    Folder f;
    Card c;
    c.dtinicio = QDate(2009, 11, 14);
    c.dtfinal = QDate(2009, 11, 16);   // 15/11/2009 is a Sunday and a fixed holiday
    f.addCard(c);
    ITable& d = f.writeDayFile(1, daysFrom(c.dtinicio, c.dtfinal));

    // Another workstation holds the last row.
    FakeUi otherUi;
    FixedClock otherClock(QDate(2009, 11, 20));
    Session other(f.dir.path(), otherUi, otherClock);
    ITable& theirs = other.ws.open(dayFileName(1), QStringLiteral("dados"));
    theirs.go(3);
    QVERIFY(theirs.lockRecord());
    // The value is read before the run, since row 3 has to keep what it holds; -1 would show that
    // the row could not be reached.
    const QString lastBefore = QString::number(d.go(3) ? int(d.num(QStringLiteral("diasem"))) : -1);

    PEGAFERIADO(f.s);
    QCOMPARE(columnText(d, "diasem").left(2), QStringLiteral("78"));
    QCOMPARE(columnText(d, "diasem").mid(2), lastBefore);
    QCOMPARE(columnText(d, "calcular").left(2), QStringLiteral("SS"));
    // One locked row gives one message, which names the skipped row by its date at the end of the
    // text.
    QCOMPARE(f.ui.messages.size(), std::size_t(1));
    QVERIFY(f.ui.messages[0].text.endsWith(QStringLiteral("\n16/11/2009")));
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("Atenção"));
    theirs.unlockAll();
}

QTEST_GUILESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
