// The tools of the card editing window without their windows: the weekday filter, the fixed
// schedules (weekly and by day of the month, with the template's reset and the whole-file
// lock), the fixed column, the fixed lunch (fixed and mid-shift) and the column swap, over the
// day file of a card of 01/12/2008 .. 31/03/2009. Another workstation is a second process.
#include "tst_cards_fixture.h"

#include "LockHolder.h"

#include "cards/FixedSchedule.h"
#include "cards/PeriodTools.h"
#include "cards/WeekdayFilter.h"
#include "data/DayFile.h"
#include "lib/TimeHelpers.h"

using cardfixture::Folder;

namespace {

// The card's first day is a Monday. A one-day weekly copy over it therefore draws on template row
// 2, while a day-of-month copy over the same day draws on row 1.
const QDate kFirst(2008, 12, 1);

// A winter card with its day file open as `dados`; `jornafix` as created.
struct Winter {
    // `f` owns the table that `d` points to, so the pointer is good for as long as this struct
    // lives and must not be kept beyond it.
    Folder f;
    ITable* d = nullptr;
    explicit Winter(int colunas = 3, const NamedValues& extra = {})
    {
        // The caller's extra values go in after `colunas`, so a test can move the card's period,
        // as everyOtherMonthFromNovember does with `dtinicio` and `dtfinal`.
        NamedValues v{{QStringLiteral("colunas"), double(colunas)}};
        v.insert(v.end(), extra.begin(), extra.end());
        f.addWinterCardWithDays(1, v);
        d = &f.openDays(1);
        // Opening the card may leave entries in the recorded interface. They are wiped here so
        // that a test can assert exact numbers afterwards, such as one message or one wait box.
        f.ui.messages.clear();
        f.ui.events.clear();
        f.ui.waitOpenCount = 0;
        f.ui.lastWaitText.clear();
    }
    ITable& dados() { return *d; }
    ITable& jornafix() { return f.table("jornafix"); }
    // Reads the date by record number through a cursor. recnoOf relies on this for record 1, even
    // when a weekday filter is set on `dados`.
    QDate day(int recno) const
    {
        auto c = d->cursor();
        c->go(recno);
        return c->date(QStringLiteral("dia"));
    }
    // Turns a date into its record number by counting days from record 1, which holds as long as
    // the day file has one row per day in date order. For 05/01/2009 the distance from 01/12/2008
    // is 35 days, so the result is 36. The date is not checked against the card's period.
    int recnoOf(const QDate& day) const
    {
        return static_cast<int>(this->day(1).daysTo(day)) + 1;
    }
    QString at(const QDate& day, const char* field) const { return cardfixture::rowText(*d, recnoOf(day), field); }
    // Writes straight into the row, past the tools under test, so `calcular` is not marked by this
    // call unless the test names that field.
    void setAt(const QDate& day, const char* field, const QVariant& v) { testsupport::setRowField(*d, recnoOf(day), field, v); }
    // Every row's calcular "N", so that the tools' marks show.
    void unmarkAll() { testsupport::unmarkAllRows(*d); }
    // Sets one field of the template row whose `dia` matches. The QVERIFY leaves this helper
    // alone: a missing row is recorded as a failure, but the calling test goes on running.
    void setTemplate(int dia, const char* field, const QVariant& v)
    {
        auto c = jornafix().cursor();
        QVERIFY(c->locate([dia](const ITable& t) { return t.num(QStringLiteral("dia")) == dia; }));
        c->set(QString::fromLatin1(field), v);
    }
    // Looks the row up by `dia` and returns the field as text, so a logical field reads "true" or
    // "false". It also reaches rows hidden by the picker's filter, which
    // resetTemplateUnderThePicker depends on.
    QString templateAt(int dia, const char* field)
    {
        auto c = jornafix().cursor();
        c->locate([dia](const ITable& t) { return t.num(QStringLiteral("dia")) == dia; });
        return c->text(QString::fromLatin1(field));
    }
    // The days whose `field` holds `value`.
    QList<QDate> daysWith(const char* field, const QString& value) const { return cardfixture::daysWith(*d, field, value); }
    QString path() const { return f.dir.filePath(dayFileName(1)); }
};

// Builds the expected lists that daysWith is compared against. Both ends are included, an omitted
// `keep` takes each date, and a `from` later than `to` gives an empty list. The ascending order
// matters, because QCOMPARE on lists compares position by position.
QList<QDate> daysBetween(const QDate& from, const QDate& to, const std::function<bool(const QDate&)>& keep = {})
{
    QList<QDate> out;
    for (QDate x = from; x <= to; x = x.addDays(1))
        if (!keep || keep(x))
            out << x;
    return out;
}

// Walks the table itself, so it sees the rows its filter lets through and leaves the table at the
// end of file. A test that needs a position afterwards has to set it again.
QList<int> shownRecnos(ITable& t)
{
    QList<int> out;
    for (t.top(); !t.eof(); t.skip())
        out << t.recno();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and feeds it the rows of the slot with the same name
// plus `_data` when there is one. Tests that touch the day file build their own Winter, so none
// depends on what an earlier one wrote.
class TestCardTools : public QObject {
    Q_OBJECT
private slots:
    // --- weekday filter ---
    void tickedDigitsKeepTheirOrder()
    {
        // The string keeps the order of ticking, not numeric order: 7 then 1 gives "71". Ticking 7
        // again must neither repeat the digit nor move it, and unticking the last digit gives an
        // empty string, which apply takes as no filter.
        QString c = weekdayfilter::ticked(QString(), 7, true);
        c = weekdayfilter::ticked(c, 1, true);
        c = weekdayfilter::ticked(c, 7, true);
        QCOMPARE(c, QStringLiteral("71"));
        QCOMPARE(weekdayfilter::ticked(c, 7, false), QStringLiteral("1"));
        QCOMPARE(weekdayfilter::ticked(QStringLiteral("1"), 1, false), QString());
    }

    // The filter has to go by the stored `diasem` and not by the calendar, since a holiday carries
    // 8 there whatever its weekday.
    void saturdayHolidayShowsOnlyUnderFeriado()
    {
        Winter w;
        // 27/12/2008 is a Saturday; make it a holiday.
        w.setAt(QDate(2008, 12, 27), "diasem", 8);
        // The digits follow `diasem`: 7 is Saturday and 1 is Sunday. 27/12 now holds 8, so neither
        // digit lets it through, while 20/12 and 28/12 still show.
        weekdayfilter::apply(w.dados(), QStringLiteral("71"));
        QList<QDate> shown;
        for (w.dados().top(); !w.dados().eof(); w.dados().skip())
            shown << w.dados().date(QStringLiteral("dia"));
        QVERIFY(!shown.contains(QDate(2008, 12, 27)));
        QVERIFY(shown.contains(QDate(2008, 12, 28)));
        QVERIFY(shown.contains(QDate(2008, 12, 20)));
        // Qt numbers the week differently from `diasem`: here 6 is Saturday and 7 is Sunday.
        for (const QDate& x : shown)
            QVERIFY(x.dayOfWeek() == 6 || x.dayOfWeek() == 7);
        weekdayfilter::apply(w.dados(), QStringLiteral("718"));
        w.dados().top();
        QVERIFY(w.dados().locate([](const ITable& t) { return t.date(QStringLiteral("dia")) == QDate(2008, 12, 27); }));
        // The holidays come in too, whatever their weekday (25/12 is a Thursday).
        QVERIFY(w.dados().locate([](const ITable& t) { return t.date(QStringLiteral("dia")) == QDate(2008, 12, 25); }));
        // An empty choice must remove the filter altogether. Were it taken as a set with no
        // digits, the grid would show no row at all.
        weekdayfilter::apply(w.dados(), QString());
        QVERIFY(!w.dados().hasFilter());
        QCOMPARE(shownRecnos(w.dados()).size(), w.dados().reccount());
    }

    // --- week numbers ---
    void weekOfYear_data()
    {
        // Weeks run from Sunday to Saturday, and week 1 is the one holding 1 January, however
        // short. In 2009 it has three days, 1 to 3 January, so Sunday the 4th already opens week
        // 2.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("week");
        QTest::newRow("28/12/2008") << QDate(2008, 12, 28) << 53;
        QTest::newRow("01/01/2009") << QDate(2009, 1, 1) << 1;
        QTest::newRow("03/01/2009 Saturday") << QDate(2009, 1, 3) << 1;
        QTest::newRow("04/01/2009") << QDate(2009, 1, 4) << 2;
        // The highest number a year can reach. 01/01/2000 was a Saturday and made up week 1 alone;
        // in that leap year the last day, a Sunday, then stands alone in week 54.
        QTest::newRow("31/12/2000") << QDate(2000, 12, 31) << 54;
        QTest::newRow("11/03/2009") << QDate(2009, 3, 11) << 11;
        // When the year opens on a Sunday the first week is a full one, so 1 to 7 January are week
        // 1 and the 8th is week 2.
        QTest::newRow("01/01/2006 Sunday") << QDate(2006, 1, 1) << 1;
        QTest::newRow("08/01/2006 Sunday") << QDate(2006, 1, 8) << 2;
    }
    void weekOfYear()
    {
        QFETCH(QDate, day);
        QTEST(fixedschedule::weekOfYear(day), "week");
    }

    // --- the template ---
    void resetTemplateUnderThePicker()
    {
        Winter w;
        // Rows 2, 8 and 12 cover an ordinary weekday, the holiday row at the edge of the weekly
        // range, and a row that belongs to the day-of-month schedule alone.
        w.setTemplate(2, "ent1", QStringLiteral("07:00"));
        w.setTemplate(8, "saida3", QStringLiteral("18:00"));
        w.setTemplate(2, "fixar", true);
        w.setTemplate(2, "calcular", QStringLiteral("S"));
        w.setTemplate(12, "ent1", QStringLiteral("09:00"));
        weekdayfilter::apply(w.jornafix(), QStringLiteral("7"));   // the picker shows Saturday only
        // The picker's filter hides rows 2 and 8 at this moment. The reset must reach them all the
        // same, otherwise times the user cannot see would survive it and be copied later.
        fixedschedule::resetTemplate(w.jornafix(), 8);
        QCOMPARE(w.templateAt(2, "ent1"), QStringLiteral("00:00"));
        QCOMPARE(w.templateAt(8, "saida3"), QStringLiteral("00:00"));
        QCOMPARE(w.templateAt(2, "fixar"), QStringLiteral("false"));
        QCOMPARE(w.templateAt(2, "calcular"), QStringLiteral("N"));
        // A weekly row gets its own number back as `diasem`, which is what the picker filters on.
        // Row 12 below stands for a day of the month and gets 0 instead.
        QCOMPARE(w.templateAt(2, "diasem"), QStringLiteral("2"));
        QCOMPARE(w.templateAt(8, "diasem"), QStringLiteral("8"));
        QCOMPARE(w.templateAt(12, "ent1"), QStringLiteral("09:00"));   // past the weekly rows
        QVERIFY(w.jornafix().hasFilter());   // the picker's restriction stays
        // With a limit of 31 the reset goes on past the weekly rows and row 12 loses its time too.
        // The checks below pin the defaults such a row receives.
        fixedschedule::resetTemplate(w.jornafix(), 31);
        QCOMPARE(w.templateAt(12, "ent1"), QStringLiteral("00:00"));
        QCOMPARE(w.templateAt(12, "diasem"), QStringLiteral("0"));
        QCOMPARE(w.templateAt(12, "calcular"), QStringLiteral("S"));
        QCOMPARE(w.templateAt(12, "excdia"), QStringLiteral("08:00"));
        QCOMPARE(w.templateAt(12, "excsem"), QStringLiteral("44:00"));
        QCOMPARE(w.templateAt(12, "decimal"), QStringLiteral("H"));
    }

    void copiedFields_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("withSaida10");
        // The number of fields has two steps and does not follow the pairs one by one. Up to three
        // pairs copy pairs 1 to 3, which is 6 fields; from four on, all ten pairs go, which is 20
        // fields.
        QTest::newRow("1") << 1 << 6 << false;
        QTest::newRow("2") << 2 << 6 << false;
        QTest::newRow("3") << 3 << 6 << false;
        QTest::newRow("4") << 4 << 20 << true;
        QTest::newRow("10") << 10 << 20 << true;
    }
    void copiedFields()
    {
        QFETCH(int, colunas);
        const QStringList f = fixedschedule::copiedFields(colunas);
        QTEST(int(f.size()), "count");
        QTEST(f.contains(QStringLiteral("saida10")), "withSaida10");
        QVERIFY(f.contains(QStringLiteral("saida3")));
    }

    // --- weekly copy ---
    void openingPeriodChangesAtMostTheFirstDay()
    {
        Winter w;
        w.unmarkAll();
        for (int dia = 1; dia <= 8; ++dia)
            w.setTemplate(dia, "ent1", QStringLiteral("07:00"));
        weekdayfilter::apply(w.jornafix(), QString());
        // The weekly copy takes the template rows that the filter shows. Limiting it to `dia`
        // below 9 leaves rows 9 to 31, which serve the day-of-month schedule, out of it.
        w.jornafix().setFilter([](const ITable& t) { return t.num(QStringLiteral("dia")) < 9; });
        const ToolOutcome out = fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), {{kFirst, kFirst}, false, 3});
        QVERIFY(!out.refused);
        // Outcomes report record numbers, not dates. Record 1 is the card's first day.
        QCOMPARE(out.changed, std::vector<int>{1});
        QCOMPARE(w.daysWith("ent1", QStringLiteral("07:00")), QList<QDate>{kFirst});
        QCOMPARE(w.daysWith("calcular", QStringLiteral("S")), QList<QDate>{kFirst});
        // The copy locks the whole day file while it works. A lock left behind would shut other
        // workstations out of this card, so its release is checked after success, refusal and an
        // empty period.
        QVERIFY(!w.dados().holdsFileLock());
        QCOMPARE(w.dados().recno(), 1);   // on its first row shown
    }

    void weeklyCopyByPairs_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<QString>("ent3");
        QTest::addColumn<QString>("ent4");
        QTest::addColumn<QString>("saida10");
        // A card of two pairs still receives the third, as the six-field list demands, but not the
        // fourth. `saida10` keeps its initial flag, an "N" padded with blanks to five characters.
        QTest::newRow("2 pairs: pairs 1 to 3") << 2 << "13:00" << "00:00" << "N    ";
        QTest::newRow("4 pairs: all ten") << 4 << "13:00" << "19:00" << "23:00";
    }
    void weeklyCopyByPairs()
    {
        QFETCH(int, colunas);
        Winter w(colunas);
        // A Monday template: three pairs, a fourth and the tenth exit.
        w.setTemplate(2, "ent1", QStringLiteral("07:00"));
        w.setTemplate(2, "saida1", QStringLiteral("11:00"));
        w.setTemplate(2, "ent3", QStringLiteral("13:00"));
        w.setTemplate(2, "saida3", QStringLiteral("17:00"));
        w.setTemplate(2, "ent4", QStringLiteral("19:00"));
        w.setTemplate(2, "saida10", QStringLiteral("23:00"));
        w.jornafix().setFilter([](const ITable& t) { return t.num(QStringLiteral("dia")) < 9; });
        const QDate monday(2008, 12, 8);
        // Confirms the starting value first. Otherwise the two-pair row could not tell a field
        // that was left alone from one written with the same text.
        QCOMPARE(w.at(monday, "saida10"), QStringLiteral("N    "));
        fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), {{kFirst, QDate(2009, 3, 31)}, false, colunas});
        QCOMPARE(w.at(monday, "ent1"), QStringLiteral("07:00"));
        QCOMPARE(w.at(monday, "saida3"), QStringLiteral("17:00"));
        QTEST(w.at(monday, "ent3"), "ent3");
        QTEST(w.at(monday, "ent4"), "ent4");
        QTEST(w.at(monday, "saida10"), "saida10");
        // Every Monday of the card, and no other day.
        QCOMPARE(w.daysWith("ent1", QStringLiteral("07:00")),
                 daysBetween(kFirst, QDate(2009, 3, 31), [](const QDate& x) { return x.dayOfWeek() == 1; }));
    }

    // The copy picks the template row by the day's `diasem`, so a holiday takes row 8 and not its
    // weekday's row. Monday 23/02 gets 10:00, while the ordinary Monday a week earlier gets 07:00.
    void holidaysTakeTheHolidayRow()
    {
        Winter w;
        w.setAt(QDate(2009, 2, 23), "diasem", 8);   // a Monday holiday (carnival)
        w.setTemplate(2, "ent1", QStringLiteral("07:00"));   // "Seg"
        w.setTemplate(5, "ent1", QStringLiteral("08:00"));   // "Qui"
        w.setTemplate(8, "ent1", QStringLiteral("10:00"));   // "Fer"
        w.jornafix().setFilter([](const ITable& t) { return t.num(QStringLiteral("dia")) < 9; });
        fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), {{kFirst, QDate(2009, 3, 31)}, false, 3});
        QCOMPARE(w.at(QDate(2009, 2, 23), "ent1"), QStringLiteral("10:00"));
        QCOMPARE(w.at(QDate(2009, 2, 16), "ent1"), QStringLiteral("07:00"));
        QCOMPARE(w.at(QDate(2008, 12, 25), "ent1"), QStringLiteral("10:00"));   // a Thursday holiday
        QCOMPARE(w.at(QDate(2009, 1, 1), "ent1"), QStringLiteral("10:00"));
        QCOMPARE(w.at(QDate(2008, 12, 18), "ent1"), QStringLiteral("08:00"));
        // An exact list, so a holiday time that spilled onto an ordinary day would fail here.
        // 25/12 and 01/01 are already holidays in the fixture; 23/02 is the one added above.
        QCOMPARE(w.daysWith("ent1", QStringLiteral("10:00")),
                 (QList<QDate>{QDate(2008, 12, 25), QDate(2009, 1, 1), QDate(2009, 2, 23)}));
    }

    void everyOtherWeek_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<QDate>>("changed");
        // From Wednesday 11/03/2009 (week 11): weeks 11 and 13 only.
        QTest::newRow("odd weeks of March")
            << QDate(2009, 3, 11) << QDate(2009, 3, 31)
            << (daysBetween(QDate(2009, 3, 11), QDate(2009, 3, 14)) + daysBetween(QDate(2009, 3, 22), QDate(2009, 3, 28)));
        // From Sunday 28/12/2008 (week 53): the year's last week and week 1 of the new year, both
        // odd, then not week 2; the week of 1 January is split at the turn of the year.
        QTest::newRow("turn of the year")
            << QDate(2008, 12, 28) << QDate(2009, 1, 17)
            << (daysBetween(QDate(2008, 12, 28), QDate(2009, 1, 3)) + daysBetween(QDate(2009, 1, 11), QDate(2009, 1, 17)));
    }
    void everyOtherWeek()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<QDate>, changed);
        Winter w;
        // The holiday row is filled as well, because the period around the turn of the year
        // includes 01/01, which reads row 8. Left at its old value, that day would be missing from
        // the expected list.
        for (int dia = 1; dia <= 8; ++dia)
            w.setTemplate(dia, "ent2", QStringLiteral("13:00"));
        w.jornafix().setFilter([](const ITable& t) { return t.num(QStringLiteral("dia")) < 9; });
        fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), {{from, to}, true, 3});
        QCOMPARE(w.daysWith("ent2", QStringLiteral("13:00")), changed);
    }

    void pickerWithMondayOnly()
    {
        Winter w;
        for (int dia = 1; dia <= 8; ++dia)
            w.setTemplate(dia, "ent1", QStringLiteral("07:00"));
        weekdayfilter::apply(w.jornafix(), QStringLiteral("2"));
        // The alternating pass runs over days the first pass has already filled. It shows that no
        // other weekday is added in either mode, not which Mondays the second pass picks.
        for (const bool alternate : {false, true}) {
            fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), {{kFirst, QDate(2009, 3, 31)}, alternate, 3});
            for (const QDate& x : w.daysWith("ent1", QStringLiteral("07:00")))
                QCOMPARE(x.dayOfWeek(), 1);
        }
        // 01/12/2008 to 31/03/2009 has 5 Mondays in December, 4 in January, 4 in February and 5 in
        // March.
        QCOMPARE(w.daysWith("ent1", QStringLiteral("07:00")).size(), 18);   // every Monday of the card
    }

    void rowsTheDayFilterHidesStayAsTheyWere()
    {
        Winter w;
        w.unmarkAll();
        for (int dia = 1; dia <= 8; ++dia)
            w.setTemplate(dia, "ent1", QStringLiteral("07:00"));
        w.jornafix().setFilter([](const ITable& t) { return t.num(QStringLiteral("dia")) < 9; });
        // This filter is on the day file, not on the template: template rows for the whole week
        // are offered, but days hidden in the grid must be neither written nor marked for
        // calculation.
        weekdayfilter::apply(w.dados(), QStringLiteral("7"));   // the day grid shows Saturdays
        fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), {{kFirst, QDate(2009, 3, 31)}, false, 3});
        // The calendar can stand in for `diasem` here because the fixture's two holidays are both
        // Thursdays, so no Saturday is hidden by the filter.
        const QList<QDate> saturdays = daysBetween(kFirst, QDate(2009, 3, 31), [](const QDate& x) { return x.dayOfWeek() == 6; });
        QCOMPARE(w.daysWith("ent1", QStringLiteral("07:00")), saturdays);
        QCOMPARE(w.daysWith("calcular", QStringLiteral("S")), saturdays);
    }

    void wholeFileLockHeldElsewhere_data()
    {
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<QString>("message");
        // The two copies word the same refusal differently, with and without the accent in the
        // last word, so each text is pinned separately.
        QTest::newRow("weekly") << true << "Cartão sendo utilizado por outro usuaário";
        QTest::newRow("day of month") << false << "Cartão sendo utilizado por outro usuario";
    }
    void wholeFileLockHeldElsewhere()
    {
        QFETCH(bool, weekly);
        Winter w;
        w.unmarkAll();
        // One template serves both copies: the times fill whichever rows are read, and `fixar` is
        // needed by the day-of-month copy, which skips rows without it.
        for (int dia = 1; dia <= 31; ++dia) {
            w.setTemplate(dia, "ent1", QStringLiteral("07:00"));
            w.setTemplate(dia, "fixar", true);
        }
        {
            // Another workstation holds one row of the card.
            LockHolder other = LockHolder::row(w.path(), 5);
            // The other process must really have the lock before the copy starts. Without this
            // check a slow or failed helper would show up as a copy that wrongly went through.
            QVERIFY(other.holding());
            const fixedschedule::ScheduleCopy c{{kFirst, QDate(2009, 3, 31)}, false, 3};
            const ToolOutcome out = weekly ? fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), c)
                                           : fixedschedule::copyMonthly(w.f.s, w.dados(), w.jornafix(), c);
            // One row held elsewhere is enough to deny the whole-file lock, so the copy gives up
            // before writing anything, row 5 or not. fixLunch behaves differently: it locks by row
            // and leaves out just the busy one.
            QVERIFY(out.refused);
            QVERIFY(out.changed.empty());
            QCOMPARE(w.f.ui.messages.size(), std::size_t(1));
            QTEST(w.f.ui.messages[0].text, "message");
            QCOMPARE(w.f.ui.messages[0].title, QStringLiteral("Ação Cancelada"));
            QCOMPARE(w.f.ui.messages[0].icon, MsgIcon::Exclamation);
            QVERIFY(w.daysWith("ent1", QStringLiteral("07:00")).isEmpty());
            QVERIFY(w.daysWith("calcular", QStringLiteral("S")).isEmpty());
            // A refused attempt must not keep a lock of its own either, or the retry after this
            // block would start from a different state. The block's end destroys `other`, which
            // releases the row.
            QVERIFY(!w.dados().holdsFileLock());
        }
        // Once the other workstation lets go, the copy goes through.
        const ToolOutcome out = weekly ? fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), {{kFirst, kFirst}, false, 3})
                                       : fixedschedule::copyMonthly(w.f.s, w.dados(), w.jornafix(), {{kFirst, kFirst}, false, 3});
        QVERIFY(!out.refused);
        QCOMPARE(w.at(kFirst, "ent1"), QStringLiteral("07:00"));
    }

    // A reversed period counts as an empty one and not as a refusal: the call succeeds, changes no
    // row and still gives the lock back.
    void periodEndingBeforeItStartsChangesNothing()
    {
        Winter w;
        w.setTemplate(2, "ent1", QStringLiteral("07:00"));
        const ToolOutcome out =
            fixedschedule::copyWeekly(w.f.s, w.dados(), w.jornafix(), {{QDate(2009, 3, 1), QDate(2009, 2, 1)}, false, 3});
        QVERIFY(!out.refused);
        QVERIFY(out.changed.empty());
        QVERIFY(!w.dados().holdsFileLock());
    }

    // --- day-of-month copy ---
    void dayOfMonthCopy_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<QList<QDate>>("changed");
        // February has no 31st. The row is passed over for that month and is not moved to its last
        // day.
        QTest::newRow("row 31") << QList<int>{31} << kFirst << QDate(2009, 3, 31) << false
                                << QList<QDate>{QDate(2008, 12, 31), QDate(2009, 1, 31), QDate(2009, 3, 31)};
        QTest::newRow("February lacks 29 to 31") << QList<int>{29, 30, 31} << QDate(2009, 2, 1) << QDate(2009, 2, 28)
                                                 << false << QList<QDate>{};
        // Months alternate by the parity of their number. December is 12, so February (2) is
        // written, while January (1) and March (3) are skipped.
        QTest::newRow("every other month from December")
            << QList<int>{15} << QDate(2008, 12, 10) << QDate(2009, 3, 31) << true
            << QList<QDate>{QDate(2008, 12, 15), QDate(2009, 2, 15)};
        QTest::newRow("unticked rows are skipped") << QList<int>{} << kFirst << QDate(2009, 3, 31) << false << QList<QDate>{};
    }
    void dayOfMonthCopy()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, alternate);
        Winter w;
        // Each template row holds the same time, so the days found afterwards depend on `fixar`,
        // the period and the alternation, not on which rows have a time.
        for (int dia = 1; dia <= 31; ++dia)
            w.setTemplate(dia, "ent1", QStringLiteral("06:00"));
        for (int dia : ticked)
            w.setTemplate(dia, "fixar", true);
        fixedschedule::copyMonthly(w.f.s, w.dados(), w.jornafix(), {{from, to}, alternate, 3});
        QTEST(w.daysWith("ent1", QStringLiteral("06:00")), "changed");
    }

    void everyOtherMonthFromNovember()
    {
        // November and January are both odd months.
        Winter w(3, {{QStringLiteral("dtinicio"), QDate(2008, 11, 1)}, {QStringLiteral("dtfinal"), QDate(2009, 1, 31)}});
        w.setTemplate(10, "ent1", QStringLiteral("06:00"));
        w.setTemplate(10, "fixar", true);
        // Month parity carries over the year end: 11 and 1 are odd and December between them is
        // skipped. Weeks behave otherwise, since week 53 and week 1 are both odd and follow each
        // other directly.
        fixedschedule::copyMonthly(w.f.s, w.dados(), w.jornafix(), {{QDate(2008, 11, 3), QDate(2009, 1, 31)}, true, 3});
        QCOMPARE(w.daysWith("ent1", QStringLiteral("06:00")), (QList<QDate>{QDate(2008, 11, 10), QDate(2009, 1, 10)}));
    }

    void dayOfMonthCopyCarriesPairNine()
    {
        Winter w(9);
        w.setTemplate(20, "ent9", QStringLiteral("21:00"));
        w.setTemplate(20, "saida9", QStringLiteral("22:00"));
        w.setTemplate(20, "fixar", true);
        // Nine pairs is above three, so all twenty fields are copied, including pair 10, which
        // this card does not use. That is why the template's "00:00" replaces the flag in
        // `saida10` below.
        fixedschedule::copyMonthly(w.f.s, w.dados(), w.jornafix(), {{kFirst, QDate(2009, 3, 31)}, false, 9});
        QCOMPARE(w.at(QDate(2009, 1, 20), "ent9"), QStringLiteral("21:00"));
        QCOMPARE(w.at(QDate(2009, 1, 20), "saida9"), QStringLiteral("22:00"));
        QCOMPARE(w.at(QDate(2009, 1, 20), "saida10"), QStringLiteral("00:00"));   // the flag is replaced
        // One 20th in each of the four months, December to March.
        QCOMPARE(w.daysWith("ent9", QStringLiteral("21:00")).size(), 4);
    }

    // --- column choices and boxes ---
    void choiceFields_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("field");
        QTest::newRow("Ent 1") << "Ent 1" << "ent1";
        QTest::newRow("Ent 10") << "Ent 10" << "ent10";
        // The exit label is understood with and without its accent, because the fixed column list
        // itself mixes the two spellings.
        QTest::newRow("Saida 1") << "Saida 1" << "saida1";
        QTest::newRow("Saída 1") << "Saída 1" << "saida1";
        QTest::newRow("Saída 10") << "Saída 10" << "saida10";
        // A number past the tenth pair gives an empty name and is not cut down to "Ent 1" with the
        // last digit ignored.
        QTest::newRow("Ent 11") << "Ent 11" << "";
        QTest::newRow("blank") << "" << "";
    }
    void choiceFields()
    {
        QFETCH(QString, choice);
        QTEST(periodtools::choiceField(choice), "field");
    }

    void choiceLists()
    {
        const QStringList fixed = periodtools::fixedColumnChoices();
        QCOMPARE(fixed.size(), 20);
        // The fixed column list has the ten entries first and then the ten exits, so index 10 is
        // the first exit. The swap list below alternates entry and exit pair by pair.
        QCOMPARE(fixed.at(9), QStringLiteral("Ent 10"));
        QCOMPARE(fixed.at(10), QStringLiteral("Saida 1"));
        QCOMPARE(fixed.at(11), QStringLiteral("Saída 2"));
        QCOMPARE(fixed.last(), QStringLiteral("Saída 10"));
        const QStringList swap = periodtools::swapChoices();
        QCOMPARE(swap.size(), 20);
        QCOMPARE(swap.mid(0, 3), (QStringList{"Ent 1", "Saída 1", "Ent 2"}));
        QCOMPARE(swap.last(), QStringLiteral("Saída 10"));
        // The lists and choiceField must stay in step: a label it cannot translate would offer the
        // user a column with no field behind it.
        for (const QString& c : fixed + swap)
            QVERIFY(!periodtools::choiceField(c).isEmpty());
    }

    void timeBoxCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        // Both halves are out of range here, and the hour is the one reported. A box raises a
        // single message even when two things are wrong.
        QTest::newRow("99:99") << "99:99" << true << false << "Hora superior a 24";
        QTest::newRow("24:00") << "24:00" << true << true << "";
        QTest::newRow("12:75 H") << "12:75" << true << false << "Minuto superior a 59";
        // With `clock` false the digits after the colon are hundredths of an hour, so 75 is valid:
        // 12:75 stands for twelve and three quarters.
        QTest::newRow("12:75 D") << "12:75" << false << true << "";
    }
    void timeBoxCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, clock);
        Winter w;
        QTEST(periodtools::checkTimeBox(w.f.s, text, clock), "accepted");
        QFETCH(QString, message);
        if (message.isEmpty()) {
            QVERIFY(w.f.ui.messages.empty());
        } else {
            QCOMPARE(w.f.ui.messages.size(), std::size_t(1));
            QCOMPARE(w.f.ui.messages[0].text, message);
            QCOMPARE(w.f.ui.bells, 10);
        }
    }

    // --- fixed column ---
    void fixedColumnByWeekday()
    {
        Winter w;
        w.unmarkAll();
        std::array<QString, 8> times;
        times.fill(QStringLiteral("00:00"));
        // The boxes are indexed by `diasem` less one: Monday is 2 and sits at index 1, and the
        // holiday box is the last, at index 7.
        times[1] = QStringLiteral("13:30");   // "Segunda"
        w.setAt(QDate(2009, 1, 6), "ent3", QStringLiteral("14:00"));
        const DayPeriod p{QDate(2009, 1, 1), QDate(2009, 1, 31)};
        const ToolOutcome out = periodtools::fixColumn(w.f.s, w.dados(), p, QStringLiteral("ent3"), times);
        // Each day of January counts as changed, Mondays or not, because a box at "00:00" is
        // written like any other. That is how the 14:00 put on Tuesday 06/01 is wiped.
        QCOMPARE(out.changed.size(), std::size_t(31));
        QCOMPARE(w.daysWith("ent3", QStringLiteral("13:30")),
                 daysBetween(p.from, p.to, [](const QDate& x) { return x.dayOfWeek() == 1; }));
        QCOMPARE(w.at(QDate(2009, 1, 6), "ent3"), QStringLiteral("00:00"));
        QCOMPARE(w.daysWith("calcular", QStringLiteral("S")), daysBetween(p.from, p.to));
        QVERIFY(w.f.ui.messages.empty());
        QCOMPARE(w.dados().recno(), 1);
    }

    void fixedColumnHolidayBoxAndSaturdayFilter()
    {
        Winter w;
        std::array<QString, 8> times;
        // Box i receives the hour i + 1, so the time found in a row names the `diasem` that chose
        // it: 07:00 came from Saturday's box and 08:00 from the holiday box.
        for (int i = 0; i < 8; ++i)
            times[static_cast<size_t>(i)] = QStringLiteral("0%1:00").arg(i + 1);
        weekdayfilter::apply(w.dados(), QStringLiteral("78"));   // Saturdays and holidays shown
        periodtools::fixColumn(w.f.s, w.dados(), {kFirst, QDate(2009, 3, 31)}, QStringLiteral("saida10"), times);
        // Both dates are Thursdays, so taking the box by calendar weekday would have written 05:00
        // here.
        QCOMPARE(w.daysWith("saida10", QStringLiteral("08:00")), (QList<QDate>{QDate(2008, 12, 25), QDate(2009, 1, 1)}));
        QCOMPARE(w.daysWith("saida10", QStringLiteral("07:00")),
                 daysBetween(kFirst, QDate(2009, 3, 31), [](const QDate& x) { return x.dayOfWeek() == 6; }));
        QCOMPARE(w.at(QDate(2008, 12, 8), "saida10"), QStringLiteral("N    "));   // hidden: left
    }

    // --- fixed lunch ---
    void midShiftLunch_data()
    {
        QTest::addColumn<QString>("ent1");
        QTest::addColumn<QString>("saida2");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("start");   // empty: left alone
        QTest::addColumn<QString>("back");
        // The break is centred in the shift. The span is 10:00; less the 1:00 break that leaves
        // 9:00, half of it is 4:30, so the break starts at 07:00 + 4:30 = 11:30 and ends at 12:30.
        QTest::newRow("07:00-17:00") << "07:00" << "17:00" << false << "01:00" << "06:00" << "11:30" << "12:30";
        // An exit earlier than the entry belongs to the next day. The span is 8:00, half of the
        // remaining 7:00 is 3:30, and 22:00 + 3:30 passes midnight to 01:30.
        QTest::newRow("22:00-06:00") << "22:00" << "06:00" << false << "01:00" << "06:00" << "01:30" << "02:30";
        QTest::newRow("08:10-17:00") << "08:10" << "17:00" << false << "01:00" << "06:00" << "12:05" << "13:05";
        // The span is 5:59, one minute under the six hours asked for, so no break is given. The
        // row with 6:00 exactly shows that the limit itself qualifies.
        QTest::newRow("08:00-13:59 too short") << "08:00" << "13:59" << false << "01:00" << "06:00" << "" << "";
        // In decimal form 17:50 is 17.50 hours. The span is 9.50, less 1.00 is 8.50, half is 4.25,
        // and 8.00 + 4.25 is written 12:25, meaning a quarter past twelve.
        QTest::newRow("D 08:00-17:50") << "08:00" << "17:50" << true << "01:00" << "06:00" << "12:25" << "13:25";
        // Half of 7:57 is 3:58 and a half, which puts the start at 10:59 and a half. Rounding the
        // minutes gives 60, which must carry into the hour as 11:00 and never appear as 10:60.
        QTest::newRow("07:01-15:58 sixty carried") << "07:01" << "15:58" << false << "01:00" << "06:00" << "11:00" << "12:00";
        QTest::newRow("span equal to the hours") << "08:00" << "14:00" << false << "01:00" << "06:00" << "10:30" << "11:30";
        // A start that lands exactly on midnight stays "24:00", while the return, an hour past it,
        // wraps to "01:00".
        QTest::newRow("start exactly 24") << "20:00" << "05:00" << false << "01:00" << "06:00" << "24:00" << "01:00";
        // Decimal results below ten are padded with a blank and not with a zero, so the text keeps
        // its five characters.
        QTest::newRow("D start below ten") << "05:00" << "15:00" << true << "01:00" << "06:00" << " 9:50" << "10:50";
        // The two-hour span passes the one-hour minimum, but a three-hour break does not fit in
        // it. Centring it would put its start before the entry.
        QTest::newRow("break longer than the span") << "08:00" << "10:00" << false << "03:00" << "01:00" << "" << "";
    }
    void midShiftLunch()
    {
        QFETCH(QString, ent1);
        QFETCH(QString, saida2);
        QFETCH(bool, decimal);
        QFETCH(QString, interval);
        QFETCH(QString, hours);
        QFETCH(QString, start);
        QFETCH(QString, back);
        // The entry and exit go in as text, while the break and the minimum span are converted to
        // numbers first. An empty optional means the row is to be left as it is.
        const auto r = periodtools::midShiftLunch(ent1, saida2, decimal, HORAXDEC(interval), HORAXDEC(hours));
        if (start.isEmpty()) {
            QVERIFY(!r);
        } else {
            QVERIFY(r);
            QCOMPARE(r->first, start);
            QCOMPARE(r->second, back);
        }
    }

    void fixedLunchOverTheDayFile_data()
    {
        QTest::addColumn<bool>("midShift");
        QTest::newRow("fixed") << false;
        QTest::newRow("mid-shift") << true;
    }
    void fixedLunchOverTheDayFile()
    {
        QFETCH(bool, midShift);
        Winter w;
        w.unmarkAll();
        const QDate a(2009, 1, 5), b(2009, 1, 6), c(2009, 1, 7), dday(2009, 1, 8);
        w.setAt(a, "ent1", QStringLiteral("07:00"));
        w.setAt(a, "saida2", QStringLiteral("17:00"));
        // A day with an entry but no second exit has no complete shift to place a break in. It is
        // neither filled nor marked in either mode.
        w.setAt(b, "ent1", QStringLiteral("08:00"));   // saida2 "00:00": left alone
        w.setAt(c, "ent1", QStringLiteral("08:00"));
        w.setAt(c, "saida2", QStringLiteral("17:50"));
        // The format is a property of the row, so one run has to handle clock and decimal days
        // side by side.
        w.setAt(c, "decimal", QStringLiteral("D"));
        w.setAt(dday, "ent1", QStringLiteral("07:01"));
        w.setAt(dday, "saida2", QStringLiteral("15:58"));
        // The other members keep their defaults. The results below show them at work: 12:00 to
        // 14:00 for the fixed lunch, and a one-hour break for the mid-shift one.
        periodtools::LunchChoice lunch;
        lunch.midShift = midShift;
        const ToolOutcome out = periodtools::fixLunch(w.f.s, w.dados(), {QDate(2009, 1, 1), QDate(2009, 1, 31)}, lunch);
        QCOMPARE(out.changed.size(), std::size_t(3));
        QCOMPARE(w.at(b, "saida1"), QStringLiteral("00:00"));
        QCOMPARE(w.at(b, "calcular"), QStringLiteral("N"));
        if (midShift) {
            // Joining the two fields checks both ends of the break in one comparison. The values
            // are those of the matching rows in midShiftLunch_data.
            QCOMPARE(w.at(a, "saida1") + w.at(a, "ent2"), QStringLiteral("11:3012:30"));
            QCOMPARE(w.at(c, "saida1") + w.at(c, "ent2"), QStringLiteral("12:2513:25"));
            QCOMPARE(w.at(dday, "saida1") + w.at(dday, "ent2"), QStringLiteral("11:0012:00"));
        } else {
            for (const QDate& x : {a, c, dday})
                QCOMPARE(w.at(x, "saida1") + w.at(x, "ent2"), QStringLiteral("12:0014:00"));
        }
        QCOMPARE(w.daysWith("calcular", QStringLiteral("S")), (QList<QDate>{a, c, dday}));
        // The wait box grows its bar of ">" to 38 characters and is closed.
        QCOMPARE(w.f.ui.waitOpenCount, 1);
        QVERIFY(!w.f.ui.waitIsOpen);
        QCOMPARE(w.f.ui.lastWaitText, QString(38, QLatin1Char('>')));
    }

    void fixedLunchLeavesTheRowAnotherWorkstationHolds()
    {
        Winter w;
        w.unmarkAll();
        const QDate a(2009, 1, 5), b(2009, 1, 6);
        for (const QDate& x : {a, b}) {
            w.setAt(x, "ent1", QStringLiteral("07:00"));
            w.setAt(x, "saida2", QStringLiteral("17:00"));
        }
        // The other workstation holds one of the two days that qualify, so a single run shows both
        // outcomes: 05/01 is written and 06/01 is left.
        LockHolder other = LockHolder::row(w.path(), w.recnoOf(b));
        QVERIFY(other.holding());
        const ToolOutcome out = periodtools::fixLunch(w.f.s, w.dados(), {QDate(2009, 1, 1), QDate(2009, 1, 31)}, {});
        QCOMPARE(out.changed, std::vector<int>{w.recnoOf(a)});
        // A skipped day is reported back as dd/mm/yyyy text and also listed on a line of its own
        // in the message, so the user knows which days to do again.
        QCOMPARE(out.leftDays, QStringList{QStringLiteral("06/01/2009")});
        QCOMPARE(w.at(a, "saida1"), QStringLiteral("12:00"));
        QCOMPARE(w.at(b, "saida1"), QStringLiteral("00:00"));
        QCOMPARE(w.at(b, "calcular"), QStringLiteral("N"));
        QCOMPARE(w.f.ui.messages.size(), std::size_t(1));
        QVERIFY(w.f.ui.messages[0].text.contains(QStringLiteral("\n06/01/2009")));
        QCOMPARE(w.f.ui.messages[0].icon, MsgIcon::Exclamation);
        QVERIFY(!w.f.ui.waitIsOpen);
    }

    // --- column swap ---
    void swapColumns_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("ent5");
        QTest::addColumn<QString>("saida6");
        QTest::newRow("Ent 5 with Saída 6") << "ent5" << "saida6" << "16:00" << "09:00";
        // Swapping a field with itself must keep its value. A swap that cleared one side before
        // reading the other would lose the 09:00.
        QTest::newRow("the same field twice") << "ent5" << "ent5" << "09:00" << "16:00";
    }
    void swapColumns()
    {
        QFETCH(QString, origin);
        QFETCH(QString, destination);
        Winter w;
        w.unmarkAll();
        const QDate x(2009, 2, 10);
        w.setAt(x, "ent5", QStringLiteral("09:00"));
        w.setAt(x, "saida6", QStringLiteral("16:00"));
        const DayPeriod p{QDate(2009, 2, 1), QDate(2009, 2, 28)};
        periodtools::swapColumns(w.f.s, w.dados(), p, origin, destination);
        QTEST(w.at(x, "ent5"), "ent5");
        QTEST(w.at(x, "saida6"), "saida6");
        // The whole of February is marked for calculation, including days where both columns held
        // the same value, and also when origin and destination are one field.
        QCOMPARE(w.daysWith("calcular", QStringLiteral("S")), daysBetween(p.from, p.to));
    }

    void emptyPeriodMatchesNoDay()
    {
        Winter w;
        w.unmarkAll();
        // In Qt a null QDate sorts before any valid date, so a plain comparison would let this
        // period match each day up to 28/02. The tool has to treat a missing end as matching
        // nothing.
        const ToolOutcome out =
            periodtools::swapColumns(w.f.s, w.dados(), {QDate(), QDate(2009, 2, 28)}, QStringLiteral("ent1"), QStringLiteral("saida1"));
        QVERIFY(out.changed.empty());
        QVERIFY(w.daysWith("calcular", QStringLiteral("S")).isEmpty());
    }
};

int main(int argc, char** argv)
{
    // LockHolder starts this same program again as the other workstation. A result of zero or more
    // means this process was that helper and must end here; otherwise it would run the whole suite
    // itself instead of just holding a lock.
    if (const int rc = LockHolder::runIfAsked(argc, argv); rc >= 0)
        return rc;
    QCoreApplication app(argc, argv);
    TestCardTools t;
    // qExec returns zero when the tests pass, and that becomes the exit code of the process.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_card_tools.moc"
