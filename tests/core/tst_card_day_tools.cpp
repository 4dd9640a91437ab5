// The card tools of the editing window without their windows: card modification (blank days,
// notation, added months), the longer or shorter working day and night prorogation, days off,
// overtime limits per weekday and day, and lateness and absence marks, over the day file of a
// card of March 2008. Another workstation is a second process.
#include "tst_cards_fixture.h"

#include "LockHolder.h"

#include "cards/CardModify.h"
#include "cards/DaysOff.h"
#include "cards/Lateness.h"
#include "cards/OvertimeLimits.h"
#include "cards/WorkingDay.h"
#include "data/DayFile.h"
#include "lib/Holidays.h"

using cardfixture::Folder;

namespace {

// The whole suite relies on this month's calendar: Sundays fall on 2, 9, 16, 23 and 30, Saturdays
// on 1, 8, 15, 22 and 29. Counts such as 5 Sundays or 31 rows in the tests follow from it.
const QDate kFirst(2008, 3, 1);   // a Saturday
const QDate kLast(2008, 3, 31);

// One card of March 2008 with its day file, plus short ways to read and write a row by its date.
// Rows run one per day from kFirst, so a date gives its record number. The tools get f.s and
// dados(), while the checks read the table directly.
struct March {
    Folder f;
    // Refers to the table that makeCard returns from f; it is not deleted here and is meant for
    // use only while f lives.
    ITable* d = nullptr;
    // All arguments are optional. pairs maps a day to its times as text, such as "08:00-12:00
    // 13:00-17:00", and last shortens the card for the tests that add months.
    explicit March(const NamedValues& card = {}, const QList<QDate>& holidays = {},
                   const QMap<QDate, QString>& pairs = {}, const QDate& last = kLast)
    {
        d = &f.makeCard(kFirst, last, card, holidays, pairs);
    }
    ITable& dados() { return *d; }
    // Records count from 1, hence the + 1: 5 March is 4 days after kFirst, so row 5, and 10 April
    // is row 41. The number comes from the date alone and not from the stored "dia", so a row
    // whose date was overwritten is still found.
    int recnoOf(const QDate& day) const { return static_cast<int>(kFirst.daysTo(day)) + 1; }
    QString at(const QDate& day, const char* field) const { return cardfixture::rowText(*d, recnoOf(day), field); }
    double num(const QDate& day, const char* field) const { return cardfixture::rowNum(*d, recnoOf(day), field); }
    // Writes straight to the row without going through a tool, to set up a state that the tool
    // under test must then deal with.
    void setAt(const QDate& day, const char* field, const QVariant& v) { testsupport::setRowField(*d, recnoOf(day), field, v); }
    // Puts "calcular" at N on the rows, so that an S found later was set by the tool under test
    // and not by the making of the card.
    void unmarkAll() { testsupport::unmarkAllRows(*d); }
    QList<QDate> daysWith(const char* field, const QString& value) const { return cardfixture::daysWith(*d, field, value); }
    QList<QDate> daysTicked(const char* field) const
    {
        const QString name = QString::fromLatin1(field);
        return cardfixture::daysWhere(*d, [&](const ITable& t) { return t.logical(name); });
    }
    // Lists dates as stored in "dia", in contrast to recnoOf, so a wrongly dated row shows up
    // here. Without a predicate each row is kept; the !keep test comes first because calling an
    // empty std::function throws.
    QList<QDate> days(const std::function<bool(const QDate&)>& keep = {}) const
    {
        return cardfixture::daysWhere(*d, [&](const ITable& t) { return !keep || keep(t.date(QStringLiteral("dia"))); });
    }
    // Weekdays are numbered from 1 for Sunday to 7 for Saturday. The filter stays on the table
    // after this returns, so wd is captured by value. Some tools lift the filter and others
    // respect it, and the tests tell the two apart.
    void onlyWeekday(int wd)
    {
        d->setFilter([wd](const ITable& t) { return weekdayNumber(t.date(QStringLiteral("dia"))) == wd; });
    }
    // The second process opens the file by itself, so LockHolder needs its place on disk and not
    // the open table.
    QString path() const { return f.dir.filePath(dayFileName(1)); }
};

// Turns "08:00-12:00 13:00-17:00" into places 0 to 3, entry and exit in turn, with 00:00 in the
// other ten. The text may hold at most seven pairs, since the array has 14 places and the index is
// not checked.
std::array<QString, 14> pairsOf(const QString& text)
{
    std::array<QString, 14> t;
    t.fill(QStringLiteral("00:00"));
    int i = 0;
    // Skipping empty parts makes an empty text give no pair at all, which is the "no pair" case of
    // changeDay. It also drops a space before the first time.
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        t[static_cast<size_t>(i++)] = pair.section(QLatin1Char('-'), 0, 0);
        t[static_cast<size_t>(i++)] = pair.section(QLatin1Char('-'), 1, 1);
    }
    return t;
}

bool isWeekday(const QDate& d, int wd) { return weekdayNumber(d) == wd; }

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Tests that need a day file make their own March, so no state passes from
// one to the next.
class TestCardDayTools : public QObject {
    Q_OBJECT
private slots:
    // --- card modification ---
    void dayRowBuilderGivesTheRowOfOneDate()
    {
        DayRowDefaults d;
        // Index 0 is Sunday and 6 is Saturday, one less than the weekday number. 1 March 2008 has
        // "diasem" 7, so it takes index 6 and its limit must come out as 04:00.
        d.excdia = {QStringLiteral("00:00"), QStringLiteral("08:00"), QStringLiteral("08:00"), QStringLiteral("08:00"),
                    QStringLiteral("08:00"), QStringLiteral("08:00"), QStringLiteral("04:00")};
        d.excsem = QStringLiteral("44:00");
        d.decimal = QStringLiteral("D");
        d.prorroga = true;
        const NamedValues row = dayRowOf(QDate(2008, 3, 1), d);
        QCOMPARE(row.size(), dayFileFields().size());
        // A name not in the row gives an invalid QVariant, which turns into an empty text or a
        // null date, so those comparisons fail plainly when a field is missing.
        auto value = [&row](const char* name) {
            for (const auto& [n, v] : row)
                if (n == QLatin1String(name))
                    return v;
            return QVariant();
        };
        QCOMPARE(value("dia").toDate(), QDate(2008, 3, 1));
        QCOMPARE(value("diasem").toInt(), 7);
        QCOMPARE(value("excdia").toString(), QStringLiteral("04:00"));
        QCOMPARE(value("excsem").toString(), QStringLiteral("44:00"));
        QCOMPARE(value("decimal").toString(), QStringLiteral("D"));
        // The prorogation has no field of its own here: the flag is kept as a letter in "saida10",
        // the exit of the tenth pair, which therefore can't be read as a time.
        QCOMPARE(value("saida10").toString(), QStringLiteral("P"));
        QCOMPARE(value("folga").toString(), QStringLiteral("N"));
        QCOMPARE(value("ent1").toString(), QStringLiteral("00:00"));
        QCOMPARE(value("atestado").toBool(), false);
    }

    void blankDaysRedateOnlyTheWrongRowYetMarkEvery()
    {
        March m({}, {QDate(2008, 3, 21)});
        m.unmarkAll();
        // The fifth row (05/03, a Wednesday) holds a wrong date and Saturday's limit.
        m.setAt(QDate(2008, 3, 5), "dia", QDate(2008, 3, 1));
        m.setAt(QDate(2008, 3, 5), "excdia", QStringLiteral("04:00"));
        // Row 5 now carries a Saturday's date, so this filter hides it. The correction can reach
        // it only by going over the whole file.
        m.onlyWeekday(2);   // only Mondays shown
        const ToolOutcome out = cardmodify::correctBlankDays(m.f.s, m.dados(), kFirst,
                                                             cardDayRowDefaults(m.f.cartao()));
        // Only the record whose date was wrong counts as changed, though all 31 rows are marked
        // for calculation further down.
        QCOMPARE(out.changed, std::vector<int>{5});
        QCOMPARE(m.days().at(4), QDate(2008, 3, 5));
        QCOMPARE(m.num(QDate(2008, 3, 5), "diasem"), 4.0);
        // The limit is put right along with the date: 5 March is a Wednesday, so the 04:00 gives
        // way to the card's 08:00 for that weekday.
        QCOMPARE(m.at(QDate(2008, 3, 5), "excdia"), QStringLiteral("08:00"));
        QCOMPARE(m.daysWith("calcular", QStringLiteral("S")).size(), 31);
        QCOMPARE(m.daysWith("folga", QStringLiteral("S")), QList<QDate>{QDate(2008, 3, 21)});
        // The tool leaves the table without a filter and on its first row, whatever view was set
        // before the call.
        QVERIFY(!m.dados().hasFilter());
        QCOMPARE(m.dados().recno(), 1);
    }

    void addedMonths_data()
    {
        // The new rows start the day after the last one and run to the end of that day's month,
        // plus the months asked for. After 15/03 with 1 they start on 16/03 and end with April;
        // after 31/03 they start on 1 April, so 1 month more ends with May. With 0 only the month
        // of the first new day is filled.
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("end");
        QTest::newRow("15/03, 1") << QDate(2008, 3, 15) << 1 << QDate(2008, 3, 16) << QDate(2008, 4, 30);
        QTest::newRow("31/03, 1") << QDate(2008, 3, 31) << 1 << QDate(2008, 4, 1) << QDate(2008, 5, 31);
        QTest::newRow("15/03, 0") << QDate(2008, 3, 15) << 0 << QDate(2008, 3, 16) << QDate(2008, 3, 31);
        QTest::newRow("31/03, 0") << QDate(2008, 3, 31) << 0 << QDate(2008, 4, 1) << QDate(2008, 4, 30);
    }
    void addedMonths()
    {
        QFETCH(QDate, last);
        QFETCH(int, months);
        QFETCH(QDate, first);
        QFETCH(QDate, end);
        March m({}, {}, {}, last);
        DayRowDefaults rows = cardDayRowDefaults(m.f.cartao());
        // Index 2 is weekday 3, the Tuesday. A limit unlike the others shows that each new row
        // takes the box of its own weekday.
        rows.excdia[2] = QStringLiteral("07:20");   // Tuesdays
        const cardmodify::AddedMonths out = cardmodify::addMonths(m.f.s, m.dados(), m.f.cartao(), rows, months);
        QVERIFY(out.done);
        QCOMPARE(out.first, first);
        QCOMPARE(out.last, end);
        // One row per day without gaps or repeats: a card ending on 31 May must have 31 + 30 + 31
        // = 92 rows.
        QCOMPARE(m.dados().reccount(), static_cast<int>(kFirst.daysTo(end)) + 1);
        // The card's own final date has to move with the rows, or card and day file would disagree
        // on the period.
        QCOMPARE(m.f.cartao().date(QStringLiteral("dtfinal")), end);
        auto c = m.dados().cursor();
        c->go(m.dados().reccount());
        QCOMPARE(c->date(QStringLiteral("dia")), end);
        // Each new row has its weekday's box, and every row is marked by the holiday marking.
        for (QDate d = first; d <= end; d = d.addDays(1))
            if (isWeekday(d, 3))
                QCOMPARE(m.at(d, "excdia"), QStringLiteral("07:20"));
        QCOMPARE(m.daysWith("calcular", QStringLiteral("S")).size(), m.dados().reccount());
        // Of the four cases only the one ending on 31 May reaches 1 May, which must come out as a
        // day off although this card was given no holidays. The others check their first new day
        // instead; 16 March is a Sunday and still gets N, so the holiday marking does not touch
        // plain Sundays.
        QCOMPARE(m.at(QDate(2008, 5, 1) <= end ? QDate(2008, 5, 1) : first, "folga"),
                 QDate(2008, 5, 1) <= end ? QStringLiteral("S") : QStringLiteral("N"));
    }

    void addedMonthsCarryTheCardsProrrogation_data()
    {
        QTest::addColumn<QString>("prorroga");
        QTest::newRow("P") << "P";
        QTest::newRow("N") << "N";
    }
    void addedMonthsCarryTheCardsProrrogation()
    {
        QFETCH(QString, prorroga);
        March m({{QStringLiteral("prorroga"), prorroga}});
        // With 0 months a card ending on 31 March still gains the whole of April, so 10 April
        // exists as row 41.
        cardmodify::addMonths(m.f.s, m.dados(), m.f.cartao(), cardDayRowDefaults(m.f.cartao()), 0);
        // The field is wider than the letter and comes back padded with spaces, hence only its
        // first character is compared.
        QCOMPARE(m.at(QDate(2008, 4, 10), "saida10").left(1), prorroga);
    }

    void addedMonthsRefusedWithoutADatedLastRow()
    {
        March m;
        // The new rows are dated from the last one, so without a date there the tool has nowhere
        // to start.
        m.setAt(kLast, "dia", QDate());
        const int rows = m.dados().reccount();
        const cardmodify::AddedMonths out =
            cardmodify::addMonths(m.f.s, m.dados(), m.f.cartao(), cardDayRowDefaults(m.f.cartao()), 1);
        QVERIFY(!out.done);
        QCOMPARE(m.dados().reccount(), rows);
        QCOMPARE(m.f.ui.messages.size(), std::size_t(1));
        // The message sends the user to the blank days correction, which can give the last row its
        // date back. Until then rows and final date stay as they were.
        QVERIFY(m.f.ui.messages[0].text.contains(QStringLiteral("Corrige Dias em Branco")));
        QCOMPARE(m.f.cartao().date(QStringLiteral("dtfinal")), kLast);
    }

    void notationChangesNoTime()
    {
        March m({}, {}, {{QDate(2008, 3, 31), QStringLiteral("08:30-12:00")}});
        m.unmarkAll();
        // Both ends of the period are included, so two rows get the letter and only those two are
        // marked for calculation. The stored 08:30 is not converted to 08:50.
        cardmodify::setNotation(m.f.s, m.dados(), {QDate(2008, 3, 30), kLast}, QStringLiteral("D"));
        QCOMPARE(m.daysWith("decimal", QStringLiteral("D")), (QList<QDate>{QDate(2008, 3, 30), kLast}));
        QCOMPARE(m.at(kLast, "ent1"), QStringLiteral("08:30"));
        QCOMPARE(m.daysWith("calcular", QStringLiteral("S")).size(), 2);
        // The letter box then opens with the card's letter, read from the last row shown.
        m.f.cartao().set(QStringLiteral("decimal"), QStringLiteral("D"));
        QCOMPARE(cardmodify::notationAtOpening(m.dados(), m.f.cartao()), QStringLiteral("D"));
    }

    void notationPeriodBounds_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("changed");
        // The two missing ends are not alike. A null QDate sorts before any valid one, so no day
        // is on or before a missing end and nothing changes, while each day is after a missing
        // start and the ten days up to 10 March change.
        QTest::newRow("no end") << kFirst << QDate() << 0;
        QTest::newRow("no start") << QDate() << QDate(2008, 3, 10) << 10;
    }
    void notationPeriodBounds()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        March m;
        const ToolOutcome out = cardmodify::setNotation(m.f.s, m.dados(), {from, to}, QStringLiteral("D"));
        QTEST(static_cast<int>(out.changed.size()), "changed");
    }

    void notationLetters_data()
    {
        // Only capital H and D are tried as good letters; a blank is refused like a wrong letter
        // and is not taken as a default.
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("H") << "H" << true;
        QTest::newRow("D") << "D" << true;
        QTest::newRow("X") << "X" << false;
        QTest::newRow("blank") << "" << false;
    }
    void notationLetters()
    {
        QFETCH(QString, letter);
        QTEST(cardmodify::isNotationLetter(letter), "accepted");
    }

    // --- working day ---
    void changeDay_data()
    {
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QStringList>("amounts");   // add entry, add exit, reduce entry, reduce exit
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("ent1");
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("exit");
        const QStringList none{"00:00", "00:00", "00:00", "00:00"};
        const int changed = int(workingday::DayChange::Status::Changed);
        // Adding to the entry makes it earlier and reducing the exit makes it earlier too: 08:00
        // less 00:30 is 07:30, and 17:00 less 01:00 is 16:00. The entry moved is that of pair 1,
        // the exit that of the last pair filled, here pair 2.
        QTest::newRow("add entry, reduce exit")
            << "08:00-12:00 13:00-17:00" << QStringList{"00:30", "00:00", "00:00", "01:00"} << changed << "07:30" << 2
            << "16:00";
        QTest::newRow("add exit") << "08:00-12:00 13:00-17:00" << QStringList{"00:00", "02:00", "00:00", "00:00"}
                                  << changed << "08:00" << 2 << "19:00";
        // Times wrap round the clock: 00:30 less 01:00 gives 23:30 of the day before, and the day
        // becomes a night shift.
        QTest::newRow("entry before midnight") << "00:30-06:00" << QStringList{"01:00", "00:00", "00:00", "00:00"}
                                               << changed << "23:30" << 1 << "06:00";
        // An exit smaller than the entry is a night shift and valid as it stands, so the order of
        // the two times alone does not make a day out of range.
        QTest::newRow("night exit later") << "22:00-06:00" << QStringList{"00:00", "01:00", "00:00", "00:00"} << changed
                                          << "22:00" << 1 << "07:00";
        // Both entry amounts apply together: 07:02 less 4 minutes plus 2 minutes is 07:00.
        QTest::newRow("minutes carried") << "07:02-12:00" << QStringList{"00:04", "00:00", "00:02", "00:00"} << changed
                                         << "07:00" << 1 << "12:00";
        QTest::newRow("last pair 3") << "08:00-10:00 10:30-12:00 13:00-17:00" << QStringList{"00:00", "00:30", "00:00", "00:00"}
                                     << changed << "08:00" << 3 << "17:30";
        // Amounts of zero still give Changed with the same times, so this status does not mean
        // that a time differs.
        QTest::newRow("amounts zero") << "08:00-12:00" << none << changed << "08:00" << 1 << "12:00";
        // The entry would move from 08:00 to 13:00, past the exit at 12:00. Read as a night shift
        // that would count 23 hours, so the day is refused; the pair is still named but both times
        // come back empty.
        QTest::newRow("turned round") << "08:00-12:00" << QStringList{"00:00", "00:00", "05:00", "00:00"}
                                      << int(workingday::DayChange::Status::OutOfRange) << "" << 1 << "";
        QTest::newRow("no pair") << "" << none << int(workingday::DayChange::Status::NoPair) << "" << 0 << "";
    }
    void changeDay()
    {
        QFETCH(QString, pairs);
        QFETCH(QStringList, amounts);
        // The order matters, as the four texts look alike: add to entry, add to exit, reduce
        // entry, reduce exit.
        const workingday::Amounts a{amounts[0], amounts[1], amounts[2], amounts[3]};
        const workingday::DayChange c = workingday::changeDay(pairsOf(pairs), false, a);
        QTEST(int(c.status), "status");
        QTEST(c.ent1, "ent1");
        QTEST(c.pair, "pair");
        QTEST(c.exit, "exit");
    }

    void decimalDayWrittenInDecimals()
    {
        // The day's times are in hundredths of an hour but the amounts stay in hours and minutes.
        // 00:30 is half an hour, so 8.00 less 0.50 is 7.50, written " 7:50" with a space for the
        // missing digit. The untouched exit 12:50 means half past twelve and stays as it is.
        const workingday::DayChange c =
            workingday::changeDay(pairsOf(QStringLiteral(" 8:00-12:50")), true,
                                  {QStringLiteral("00:30"), QStringLiteral("00:00"), QStringLiteral("00:00"),
                                   QStringLiteral("00:00")});
        QCOMPARE(c.ent1, QStringLiteral(" 7:50"));
        QCOMPARE(c.exit, QStringLiteral("12:50"));
    }

    void workingDayOverTheFile()
    {
        const QDate mon(2008, 3, 3), tue(2008, 3, 4), sun(2008, 3, 2), wed(2008, 3, 5), thu(2008, 3, 6);
        March m({}, {},
                {{mon, QStringLiteral("08:00-12:00 13:00-17:00")},
                 {tue, QStringLiteral("08:00-12:00")},
                 {sun, QStringLiteral("08:00-12:00")},
                 {thu, QStringLiteral("08:00-08:30")},
                 {wed, QStringLiteral("00:00-00:00 00:00-00:00 00:00-00:00 00:00-00:00 00:00-00:00 08:00-12:00")}});
        // The times in pair 6 count for no hours when the first five pairs are zero. This is
        // checked first, because the later check that the day is left alone rests on it.
        QCOMPARE(m.num(wed, "trabalho"), 0.0);
        m.onlyWeekday(1);   // only Sundays shown: the engine lifts that
        const workingday::Outcome out = workingday::changeWorkingDay(
            m.f.s, m.dados(), {kFirst, kLast},
            {QStringLiteral("00:30"), QStringLiteral("00:00"), QStringLiteral("00:00"), QStringLiteral("01:00")});
        QVERIFY(!out.cancelled);
        QCOMPARE(m.at(mon, "ent1"), QStringLiteral("07:30"));
        QCOMPARE(m.at(mon, "saida2"), QStringLiteral("16:00"));
        // With a single pair the new entry and the new exit both fall in pair 1, so Tuesday
        // becomes 07:30-11:00.
        QCOMPARE(m.at(tue, "saida1"), QStringLiteral("11:00"));
        QCOMPARE(m.at(sun, "ent1"), QStringLiteral("07:30"));
        // 07:30-07:30 would count no hours: left and reported.
        QCOMPARE(out.outOfRange, QStringList{QStringLiteral("06/03/2008")});
        QCOMPARE(m.at(thu, "ent1"), QStringLiteral("08:00"));
        QVERIFY(m.f.messageTexts().join(QLatin1Char('\n')).contains(QStringLiteral("06/03/2008")));
        // A day with no hours worked is left, whatever pair 6 holds.
        QCOMPARE(m.at(wed, "ent6"), QStringLiteral("08:00"));
        QCOMPARE(m.at(wed, "ent1"), QStringLiteral("00:00"));
        // Sunday, Monday and Tuesday. Thursday was refused and Wednesday has no hours, so neither
        // is counted.
        QCOMPARE(out.tool.changed.size(), std::size_t(3));
        // The engine ran again afterwards.
        QCOMPARE(m.num(mon, "trabalho"), 7.5);
        // The calculation takes the marks away again, so a row still at S here would be one it had
        // not dealt with.
        QVERIFY(m.daysWith("calcular", QStringLiteral("S")).isEmpty());
    }

    void prorrogationShownRowsOnly()
    {
        March m({{QStringLiteral("prorroga"), QStringLiteral("P")}});
        // Unlike the change of the working day, this tool keeps to the rows shown: of the 31 days
        // in the period only the five Sundays may change.
        m.onlyWeekday(1);
        const ToolOutcome out = workingday::setProrrogation(m.f.s, m.dados(), {kFirst, kLast}, false);
        QCOMPARE(out.changed.size(), std::size_t(5));
        // The value is compared with its padding, one letter and four spaces, as it stands in the
        // five-character time field.
        QCOMPARE(m.daysWith("saida10", QStringLiteral("N    ")), m.days([](const QDate& d) { return isWeekday(d, 1); }));
        // The filter is still the test's own and must go, or the second call would again reach
        // only the Sundays.
        m.dados().clearFilter();
        workingday::setProrrogation(m.f.s, m.dados(), {kFirst, kLast}, true);
        QCOMPARE(m.daysWith("saida10", QStringLiteral("P    ")).size(), 31);
    }

    void rowHeldElsewhereIsLeftAndNamed_data()
    {
        // The number picks the tool in the switch below. All four must treat a locked row alike:
        // go past it, finish the others and name the day.
        QTest::addColumn<int>("tool");
        QTest::newRow("prorrogation") << 0;
        QTest::newRow("limits") << 1;
        QTest::newRow("days off by weekday") << 2;
        QTest::newRow("lateness") << 3;
    }
    void rowHeldElsewhereIsLeftAndNamed()
    {
        QFETCH(int, tool);
        const QDate held(2008, 3, 8);   // a Saturday
        March m({{QStringLiteral("prorroga"), QStringLiteral("P")}});
        m.unmarkAll();
        ToolOutcome out;
        {
            LockHolder other = LockHolder::row(m.path(), m.recnoOf(held));
            QVERIFY(other.holding());
            overtimelimits::Limits l;
            // The same new limit for all seven weekdays, so that each row of the month has
            // something to change.
            l.fill(QStringLiteral("02:00"));
            switch (tool) {
            case 0: out = workingday::setProrrogation(m.f.s, m.dados(), {kFirst, kLast}, false); break;
            case 1: out = overtimelimits::changeLimits(m.f.s, m.dados(), {kFirst, kLast}, l); break;
            // Days off by weekday also writes the rows of the other weekdays, so here too 30 rows
            // count as changed and not just the Saturdays.
            case 2: out = daysoff::fixedWeekday(m.f.s, m.dados(), 7); break;
            default: out = lateness::markPeriod(m.f.s, m.dados(), {kFirst, kLast}, lateness::Marking::MarkAbsent); break;
            }
        }
        QCOMPARE(out.leftDays, QStringList{QStringLiteral("08/03/2008")});
        QCOMPARE(static_cast<int>(out.changed.size()), 30);
        QVERIFY(!out.changed.empty() && std::find(out.changed.begin(), out.changed.end(), m.recnoOf(held)) == out.changed.end());
        QVERIFY(m.f.messageTexts().join(QLatin1Char('\n')).contains(QStringLiteral("08/03/2008")));
        // The first three tools mark a row for calculation when they change it. The held row was
        // not changed, so it must keep the N it was given before.
        if (tool != 3)
            QCOMPARE(m.at(held, "calcular"), QStringLiteral("N"));
    }

    void declinedEngineChangesNothing()
    {
        const QDate mon(2008, 3, 3);
        March m({}, {}, {{mon, QStringLiteral("08:00-12:00")}});
        LockHolder other = LockHolder::wholeFile(m.path());
        QVERIFY(other.holding());
        // The answer is set before the call, because the question comes up during it, when the
        // calculation finds the file held by the other process.
        m.f.ui.answers = {MsgResult::Cancel};
        const workingday::Outcome out = workingday::changeWorkingDay(
            m.f.s, m.dados(), {kFirst, kLast},
            {QStringLiteral("01:00"), QStringLiteral("00:00"), QStringLiteral("00:00"), QStringLiteral("00:00")});
        // The tool needs up-to-date hours to know which days were worked, so a declined
        // calculation ends it before any row is written.
        QVERIFY(out.cancelled);
        QVERIFY(out.tool.changed.empty());
        QCOMPARE(m.at(mon, "ent1"), QStringLiteral("08:00"));
    }

    // --- days off ---
    void sundaysRuleKeepsHolidaysWeekday()
    {
        const QDate holiday(2008, 3, 21);   // a Friday
        March m({}, {holiday});
        const ToolOutcome out = daysoff::markWholeFile(m.f.s, m.dados(), daysoff::WholeFileRule::SundaysAndHolidays);
        QVERIFY(!out.refused);
        QVERIFY(m.daysWith("folga", QStringLiteral("S")).contains(holiday));
        // This rule clears the holiday as well as the Sundays, so the next step starts from a file
        // without days off.
        daysoff::markWholeFile(m.f.s, m.dados(), daysoff::WholeFileRule::ClearAll);
        QVERIFY(m.daysWith("folga", QStringLiteral("S")).isEmpty());
        // "Domingos" of the fixed weekdays goes by date: the holiday is a working day again.
        daysoff::fixedWeekday(m.f.s, m.dados(), 1);
        QCOMPARE(m.daysWith("folga", QStringLiteral("S")), m.days([](const QDate& d) { return isWeekday(d, 1); }));
        // A holiday is stored as weekday 8, though 21 March is a Friday and would be 6. Marking by
        // fixed weekday takes away its day off but not this number.
        QCOMPARE(m.num(holiday, "diasem"), 8.0);
        QCOMPARE(m.f.ui.messages.back().text, QStringLiteral("Remarcadas as folgas"));
        QCOMPARE(m.f.ui.messages.back().title, QStringLiteral("Terminou"));
    }

    void saturdaysRuleAndHolidaysOnly()
    {
        const QDate holiday(2008, 3, 21);
        const QDate sat(2008, 3, 8);
        const QDate sun(2008, 3, 9);
        March m({}, {holiday}, {{sun, QStringLiteral("08:00-12:00")}});
        daysoff::markWholeFile(m.f.s, m.dados(), daysoff::WholeFileRule::SaturdaysSundaysAndHolidays);
        QCOMPARE(m.at(sat, "folga"), QStringLiteral("S"));
        // The four hours worked from 08:00 to 12:00 land in "rsrdia" because the Sunday is now a
        // day off. They leave it again below, once the Sunday is a working day.
        QCOMPARE(m.num(sun, "rsrdia"), 4.0);
        // The marks of the first rule are cleared so that the N on the Saturday below proves the
        // second tool did not touch that row.
        m.unmarkAll();
        daysoff::holidaysOnly(m.f.s, m.dados());
        QCOMPARE(m.at(sat, "folga"), QStringLiteral("S"));   // left as it was
        QCOMPARE(m.at(sat, "calcular"), QStringLiteral("N"));
        QCOMPARE(m.at(sun, "folga"), QStringLiteral("N"));
        QCOMPARE(m.num(sun, "rsrdia"), 0.0);
        QCOMPARE(m.at(holiday, "folga"), QStringLiteral("S"));
    }

    void wholeFileRuleRefusedWhileAnotherWorkstationHasTheFile()
    {
        March m;
        LockHolder other = LockHolder::wholeFile(m.path());
        QVERIFY(other.holding());
        const ToolOutcome out = daysoff::markWholeFile(m.f.s, m.dados(), daysoff::WholeFileRule::SundaysAndHolidays);
        // A rule for the whole file is all or nothing: with the file held elsewhere it gives one
        // message and leaves no row changed or marked, where the tools working row by row go on
        // past a held row.
        QVERIFY(out.refused);
        QCOMPARE(m.f.ui.messages.size(), std::size_t(1));
        QCOMPARE(m.f.ui.messages[0].text, QStringLiteral("Atenção tem outra pessoa usando este arquivo"));
        QCOMPARE(m.f.ui.messages[0].title, QStringLiteral("Função Bloqueada"));
        QVERIFY(m.daysWith("folga", QStringLiteral("S")).isEmpty());
        QVERIFY(m.daysWith("calcular", QStringLiteral("S")).isEmpty());
    }

    void compensatoryInAFullyWorkedWeek()
    {
        // Monday 3 to Sunday 9 March, worked on all seven days. The day off must fall on the
        // Sunday, and Monday to Saturday must stay working days.
        QMap<QDate, QString> week;
        for (QDate d(2008, 3, 3); d <= QDate(2008, 3, 9); d = d.addDays(1))
            week.insert(d, QStringLiteral("08:00-12:00"));
        March m({}, {}, week);
        QVERIFY(daysoff::compensatory(m.f.s, m.dados()));
        const QList<QDate> off = m.daysWith("folga", QStringLiteral("S"));
        QVERIFY(off.contains(QDate(2008, 3, 9)));
        for (QDate d(2008, 3, 3); d <= QDate(2008, 3, 8); d = d.addDays(1))
            QVERIFY(!off.contains(d));
        QCOMPARE(m.f.ui.messages.back().text, QStringLiteral("Marcadas as folgas compensatórias"));
    }

    void compensatoryStopsWhenTheEngineIsDeclined()
    {
        March m;
        LockHolder other = LockHolder::wholeFile(m.path());
        QVERIFY(other.holding());
        m.f.ui.answers = {MsgResult::Cancel};
        // The false return and the missing closing message belong together: the user must not read
        // that the days off were marked when the calculation was refused.
        QVERIFY(!daysoff::compensatory(m.f.s, m.dados()));
        QVERIFY(!m.f.messageTexts().contains(QStringLiteral("Marcadas as folgas compensatórias")));
    }

    void markCell_data()
    {
        // The typed text is passed by reference and may come back changed: "s" is stored as "S",
        // while a refused text returns just as it was typed.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("s") << "s" << true << "S";
        QTest::newRow("N") << "N" << true << "N";
        QTest::newRow("x") << "x" << false << "x";
        QTest::newRow("blank") << " " << false << " ";
    }
    void markCell()
    {
        QFETCH(QString, typed);
        March m;
        m.unmarkAll();
        QString text = typed;
        QTEST(daysoff::acceptMarkCell(m.f.s, m.dados(), 3, text), "accepted");
        QTEST(text, "stored");
        QFETCH(bool, accepted);
        // Only an accepted letter marks the row for calculation; a refused one must leave it at N.
        QCOMPARE(cardfixture::rowText(m.dados(), 3, "calcular"), accepted ? QStringLiteral("S") : QStringLiteral("N"));
        if (!accepted) {
            QCOMPARE(m.f.ui.messages.size(), std::size_t(1));
            QCOMPARE(m.f.ui.messages[0].text, QStringLiteral("Atençao digite S ou N"));
            QCOMPARE(m.f.ui.messages[0].title, QString());
        }
    }

    // --- overtime limits ---
    void saturdayLimitChangesExactlySaturdays()
    {
        March m({{QStringLiteral("domingo"), QStringLiteral("00:00")},
                 {QStringLiteral("sabado"), QStringLiteral("04:00")},
                 {QStringLiteral("excsemanal"), QStringLiteral("44:00")}},
                {QDate(2008, 3, 22)});   // a Saturday holiday
        m.unmarkAll();
        overtimelimits::Limits l = overtimelimits::cardLimits(m.f.cartao());
        QCOMPARE(l[1], QStringLiteral("08:00"));
        // Index 6 is Saturday. The other six limits go back as read from the card, so their rows
        // already hold the same value and must be neither changed nor marked.
        l[6] = QStringLiteral("00:00");
        const ToolOutcome out = overtimelimits::changeLimits(m.f.s, m.dados(), {kFirst, kLast}, l);
        const QList<QDate> saturdays = m.days([](const QDate& d) { return isWeekday(d, 7); });
        // Five Saturdays, with 22 March among them: being a holiday does not take a day out of its
        // weekday's limit.
        QCOMPARE(static_cast<int>(out.changed.size()), saturdays.size());
        QCOMPARE(m.daysWith("calcular", QStringLiteral("S")), saturdays);
        // The Sundays had 00:00 from the card already, so they count here, five and five, but not
        // among the changed rows.
        QCOMPARE(m.daysWith("excdia", QStringLiteral("00:00")).size(), saturdays.size() + 5);   // and the Sundays
    }

    void limitsOverAReversedPeriodChangeNothing()
    {
        March m;
        m.unmarkAll();
        overtimelimits::Limits l;
        l.fill(QStringLiteral("01:00"));
        const ToolOutcome out = overtimelimits::changeLimits(m.f.s, m.dados(), {QDate(2008, 3, 5), QDate(2008, 3, 4)}, l);
        QVERIFY(out.changed.empty());
        QVERIFY(m.daysWith("calcular", QStringLiteral("S")).isEmpty());
    }

    void limitCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("marked");
        QTest::newRow("07:20") << "07:20" << true << true;
        // Row 3 already holds 08:00. Typing a value into the cell marks the row even when it is
        // the same, whereas the change over a period leaves equal rows alone.
        QTest::newRow("same") << "08:00" << true << true;
        // This is the time mask with no digits in it. It counts as a valid entry, unlike a blank
        // typed into the day off cell.
        QTest::newRow("cleared") << "  :  " << true << true;
        // The hour is too large here and the minutes in the next row; either refuses the entry and
        // leaves the row unmarked.
        QTest::newRow("25:00") << "25:00" << false << false;
        QTest::newRow("08:75") << "08:75" << false << false;
    }
    void limitCell()
    {
        QFETCH(QString, typed);
        March m;
        m.unmarkAll();
        QString text = typed;
        QTEST(overtimelimits::acceptLimitCell(m.f.s, m.dados(), 3, QStringLiteral("excdia"), text), "accepted");
        QFETCH(bool, marked);
        QCOMPARE(cardfixture::rowText(m.dados(), 3, "calcular"), marked ? QStringLiteral("S") : QStringLiteral("N"));
    }

    // --- lateness and absence ---
    void differences_data()
    {
        // Late needs some hours worked but fewer than the limit; absent needs none at all on a
        // working day whose limit is above zero. So one row never gets both marks.
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QString>("folga");
        QTest::addColumn<QString>("dif");
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("absent");
        QTest::newRow("7h30") << "08:00" << "08:00-12:00 13:00-16:30" << "N" << "-0:30" << true << false;
        // The minus sign is part of the text even when nothing is missing, so "-0:00" must not be
        // taken for lateness.
        QTest::newRow("8h") << "08:00" << "08:00-12:00 13:00-17:00" << "N" << "-0:00" << false << false;
        QTest::newRow("0h working") << "08:00" << "" << "N" << "-8:00" << false << true;
        // The text still shows the full eight hours missing, but a day off gives no absence.
        QTest::newRow("0h day off") << "08:00" << "" << "S" << "-8:00" << false << false;
        // Four hours and 4:36 make 8:36, which is 0:12 short of 8:48. The difference is in
        // minutes, not in hundredths.
        QTest::newRow("08:48") << "08:48" << "08:00-12:00 13:00-17:36" << "N" << "-0:12" << true << false;
        QTest::newRow("Sunday 00:00") << "00:00" << "" << "N" << "-0:00" << false << false;
    }
    void differences()
    {
        QFETCH(QString, limit);
        QFETCH(QString, pairs);
        QFETCH(QString, folga);
        const QDate day(2008, 3, 4);
        March m({}, {}, {{day, pairs}});
        m.setAt(day, "excdia", limit);
        m.setAt(day, "folga", folga);
        auto c = m.dados().cursor();
        c->go(m.recnoOf(day));
        QTEST(lateness::differenceText(*c), "dif");
        const DayPeriod p{day, day};
        // Both markings run over the same row, and each must choose by the hours for itself: the
        // second must not undo or add to the first.
        lateness::markPeriod(m.f.s, m.dados(), p, lateness::Marking::MarkLate);
        lateness::markPeriod(m.f.s, m.dados(), p, lateness::Marking::MarkAbsent);
        c->go(m.recnoOf(day));
        QTEST(c->logical(QStringLiteral("atestado")), "late");
        QTEST(c->logical(QStringLiteral("atestadsr")), "absent");
        // These marks do not alter the hours, so the row is not put up for a new calculation.
        QCOMPARE(c->text(QStringLiteral("calcular")), QStringLiteral("N"));
        lateness::markPeriod(m.f.s, m.dados(), p, lateness::Marking::ClearLate);
        lateness::markPeriod(m.f.s, m.dados(), p, lateness::Marking::ClearAbsent);
        c->go(m.recnoOf(day));
        QVERIFY(!c->logical(QStringLiteral("atestado")));
        QVERIFY(!c->logical(QStringLiteral("atestadsr")));
    }

    void markingLiftsTheViewAndKeepsToThePeriod()
    {
        March m;
        // The view works through a filter on the table. Marking has to lift it, or it could not
        // reach the rows the view leaves out.
        lateness::showView(m.dados(), lateness::View::Absent);
        QVERIFY(m.dados().hasFilter());
        const ToolOutcome out =
            lateness::markPeriod(m.f.s, m.dados(), {QDate(2008, 3, 3), QDate(2008, 3, 7)}, lateness::Marking::MarkAbsent);
        QVERIFY(!m.dados().hasFilter());
        QCOMPARE(out.changed.size(), std::size_t(5));
        QCOMPARE(m.daysTicked("atestadsr").size(), 5);
        // The table ends up on the first day of the period, so the user sees the rows just marked.
        QCOMPARE(m.dados().date(QStringLiteral("dia")), QDate(2008, 3, 3));
    }

    void markingPeriods_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("reversed") << QDate(2008, 3, 5) << QDate(2008, 3, 4);
        // Here a start before the card's first day marks nothing, although 1 to 10 March lie
        // within the period. The notation tool differs: without a start it begins at the first
        // row.
        QTest::newRow("start not on the card") << QDate(2008, 2, 20) << QDate(2008, 3, 10);
    }
    void markingPeriods()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        March m;
        const ToolOutcome out = lateness::markPeriod(m.f.s, m.dados(), {from, to}, lateness::Marking::MarkAbsent);
        QVERIFY(out.changed.empty());
        QVERIFY(m.daysTicked("atestadsr").isEmpty());
    }
};

int main(int argc, char** argv)
{
    // The second process is this same program started with other arguments. A result of 0 or more
    // means it ran as lock holder and must end with that code; a negative one means a normal test
    // run. The check comes first, or the holder would run the whole suite itself.
    if (const int rc = LockHolder::runIfAsked(argc, argv); rc >= 0)
        return rc;
    QCoreApplication app(argc, argv);
    TestCardDayTools t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_card_day_tools.moc"
