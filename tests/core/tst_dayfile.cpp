// The card day file: its fields, its name, building it for a new card and re-dating it.

#include "tst_dayfile_fixture.h"

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>


using namespace dayfixture;

namespace {

// The argument is the day file's weekday number, 1 for Sunday to 7 for Saturday, so 1 gives
// "01:00" and 7 gives "04:00". It indexes the array unchecked: pass the calendar weekday, not the
// 8 that a holiday row holds in diasem.
QString weekdayThreshold(int diasemOfDate)
{
    // Distinct thresholds per weekday, so that a row shows which one it took.
    static const char* const t[] = {"01:00", "08:00", "08:10", "08:20", "08:30", "08:40", "04:00"};
    return QString::fromLatin1(t[diasemOfDate - 1]);
}

// Starts from cardFor's card and replaces its seven daily limits, with excdia[0] for Sunday up to
// excdia[6] for Saturday. A row filled from the wrong weekday then shows a different text, which
// equal limits would hide.
Card distinctThresholdsCard(int protocolo, QDate from, QDate to)
{
    Card c = cardFor(protocolo, from, to);
    for (int i = 0; i < 7; ++i)
        c.excdia[static_cast<std::size_t>(i)] = weekdayThreshold(i + 1);
    return c;
}

// Collects one field from top to end as trimmed text, in the table's current order. The walk
// leaves the table past its last row, so a caller that reads a single row afterwards has to
// position it again.
QStringList column(ITable& t, const char* field)
{
    QStringList out;
    for (t.top(); !t.eof(); t.skip())
        out << t.trimmed(QString::fromLatin1(field));
    return out;
}

// A number field of every row, with two decimals.
QStringList hours(ITable& t, const char* field)
{
    // Two decimals make the comparison one of texts, so 50 minutes, stored as 0.83 of an hour,
    // needs no tolerance for floating point.
    QStringList out;
    for (t.top(); !t.eof(); t.skip())
        out << QString::number(t.num(QString::fromLatin1(field)), 'f', 2);
    return out;
}

} // namespace

// The tests that touch files each make their own Folder, so no card, message or day file carries
// over from one to the next. Most follow one path: add a card, run the routine on the session,
// then open the day file under the alias dados and read back its rows. A _data slot supplies the
// rows for the test slot of the same name.
class TestDayFile : public QObject {
    Q_OBJECT

private slots:
    void fieldsInOrder();
    void fileName_data();
    void fileName();
    void buildAcrossYearEndAndLeapDay();
    void buildTheWorkedExample();
    void prorogationFlag_data();
    void prorogationFlag();
    void oneDayCardFillsTheBarAtOnce();
    void readableByAnotherDbfReader();
    void refusedCards_data();
    void refusedCards();
    void existingDayFileIsNeverTakenOver();
    void failedBuildLeavesNoFile();
    void crPontoOpensSharedAsDados();
    void repairReDatesAndKeepsTimes();
    void repairGivesReDatedRowsTheirWeekdayLimitsAndDayOff();
    void repairLeavesAnOrderedFileAlone();
    void repairRefusesMissingOrForeignFile();
    void repairRefusesFileOpenElsewhere();
};

// Pins names, order, types and widths of the day file's fields together. Names and types are
// gathered in the same pass, so position n in one list describes position n in the other.
void TestDayFile::fieldsInOrder()
{
    QStringList expected{QStringLiteral("dia")};
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("ent%1").arg(i);
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("saida%1").arg(i);
    expected << QStringLiteral("excdia") << QStringLiteral("excsem") << QStringLiteral("decimal")
             << QStringLiteral("folga") << QStringLiteral("trabalho") << QStringLiteral("adnoturno")
             << QStringLiteral("hextra") << QStringLiteral("hextradia") << QStringLiteral("hextranot")
             << QStringLiteral("rsrdia") << QStringLiteral("diasem") << QStringLiteral("atestado")
             << QStringLiteral("atestadsr") << QStringLiteral("calcular");

    const FieldList f = dayFileFields();
    QStringList names;
    QString types;
    for (const FieldDef& d : f) {
        // Lower case on both sides keeps the comparison to spelling and order; the case in which a
        // name is stored does not matter here.
        names << d.name.toLower();
        types += QChar(static_cast<char>(d.type)) + QString::number(d.width) + QLatin1Char('.') +
                 QString::number(d.decimals) + QLatin1Char(' ');
    }
    QCOMPARE(names, expected);
    // Built in the same form as types, trailing spaces included. The 22 fields of width five are
    // the ten entries, the ten exits, excdia and excsem.
    QString want = QStringLiteral("D8.0 ");
    for (int i = 0; i < 22; ++i)
        want += QStringLiteral("C5.0 ");
    want += QStringLiteral("C1.0 C1.0 ");
    // The six numbers are trabalho, adnoturno, hextra, hextradia, hextranot and rsrdia; the two
    // one-character fields before them are decimal and folga.
    for (int i = 0; i < 6; ++i)
        want += QStringLiteral("N5.2 ");
    want += QStringLiteral("N1.0 L1.0 L1.0 C1.0 ");
    QCOMPARE(types, want);
}

// The number is padded with zeros to six digits, which with the two letters fills the eight
// characters of a DOS file name. 123456 is the case where no padding is left to add.
void TestDayFile::fileName_data()
{
    QTest::addColumn<qint64>("protocolo");
    QTest::addColumn<QString>("name");
    QTest::newRow("42") << qint64(42) << QStringLiteral("CA000042.DBF");
    QTest::newRow("7") << qint64(7) << QStringLiteral("CA000007.DBF");
    QTest::newRow("six digits") << qint64(123456) << QStringLiteral("CA123456.DBF");
}

void TestDayFile::fileName()
{
    QFETCH(qint64, protocolo);
    QFETCH(QString, name);
    QCOMPARE(dayFileName(protocolo), name);
}

// The range crosses a year end and a 29 February, and the holidays are chosen so that city and
// year both matter: two apply to the card and two must leave its rows alone.
void TestDayFile::buildAcrossYearEndAndLeapDay()
{
    Folder f;
    const QDate from(2011, 12, 27), to(2012, 3, 2);
    Card c = distinctThresholdsCard(31, from, to);
    c.cidade = 5;
    c.excsemanal = QStringLiteral("40:00");
    f.addCard(c);
    f.addHoliday(QDate(2012, 1, 25), 5, QStringLiteral("ANIVERSARIO DA CIDADE"));   // the card's city
    f.addHoliday(QDate(2012, 2, 21), 0, QStringLiteral("CARNAVAL"));                // every card
    f.addHoliday(QDate(2012, 2, 10), 9, QStringLiteral("OUTRA CIDADE"));            // not this card's
    f.addHoliday(QDate(2011, 2, 28), 0, QStringLiteral("SO EM 2011"));              // another year

    // CRIAPONTO gets no card number: it works from the session, and the file it makes bears the
    // number of the card just added. It closes the day file when done, which is why the test opens
    // it itself below.
    QVERIFY(CRIAPONTO(f.s));
    QVERIFY(f.ui.messages.empty());
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
    QVERIFY(QFileInfo::exists(f.path(QStringLiteral("CA000031.DBF"))));

    ITable& d = f.s.ws.open(QStringLiteral("CA000031.DBF"), QStringLiteral("dados"));
    // Five days of December, 31 of January, 29 of February and two of March make 67; the added 1
    // counts the first day, which daysTo leaves out.
    QCOMPARE(d.reccount(), int(from.daysTo(to)) + 1);   // 67 days, 29/02/2012 among them
    // 1 January is expected although no addHoliday call above put it in the table: the build knows
    // it as a fixed holiday.
    const QSet<QDate> holidays{QDate(2012, 1, 1), QDate(2012, 1, 25), QDate(2012, 2, 21)};
    int k = 0;
    for (d.top(); !d.eof(); d.skip(), ++k) {
        const QDate day = from.addDays(k);
        QCOMPARE(d.date(QStringLiteral("dia")), day);
        // Qt counts Monday as 1 and Sunday as 7, the day file Sunday as 1 and Saturday as 7.
        // Sunday gives 7 % 7 + 1 = 1, Wednesday 3 % 7 + 1 = 4.
        const int wd = day.dayOfWeek() % 7 + 1;
        const bool holiday = holidays.contains(day);
        QCOMPARE(int(d.num(QStringLiteral("diasem"))), holiday ? 8 : wd);
        QCOMPARE(d.trimmed(QStringLiteral("folga")), holiday ? QStringLiteral("S") : QStringLiteral("N"));
        // The limit follows the calendar weekday even on a holiday, where diasem is 8; looking it
        // up by diasem would run past the seven limits of the card.
        QCOMPARE(d.trimmed(QStringLiteral("excdia")), weekdayThreshold(wd));
        QCOMPARE(d.trimmed(QStringLiteral("excsem")), QStringLiteral("40:00"));
        QCOMPARE(d.trimmed(QStringLiteral("decimal")), QStringLiteral("H"));
        // The last exit field holds the card's prorogation flag instead of a time, so it is "N"
        // here while ent10 and saida9 start at "00:00".
        QCOMPARE(d.trimmed(QStringLiteral("saida10")), QStringLiteral("N"));
        QCOMPARE(d.trimmed(QStringLiteral("calcular")), QStringLiteral("S"));
        QCOMPARE(d.trimmed(QStringLiteral("ent1")), QStringLiteral("00:00"));
        QCOMPARE(d.trimmed(QStringLiteral("ent10")), QStringLiteral("00:00"));
        QCOMPARE(d.trimmed(QStringLiteral("saida9")), QStringLiteral("00:00"));
        QCOMPARE(d.num(QStringLiteral("trabalho")), 0.0);
        QCOMPARE(d.num(QStringLiteral("rsrdia")), 0.0);
        QCOMPARE(d.logical(QStringLiteral("atestado")), false);
        QCOMPARE(d.logical(QStringLiteral("atestadsr")), false);
    }
    // 01/01/2012 is a Sunday and a fixed holiday: weekday 8, yet the Sunday threshold.
    QVERIFY(d.locate([](const ITable& t) { return t.date(QStringLiteral("dia")) == QDate(2012, 1, 1); }));
    QCOMPARE(int(d.num(QStringLiteral("diasem"))), 8);
    QCOMPARE(d.trimmed(QStringLiteral("excdia")), QStringLiteral("01:00"));
    // The leap day is an ordinary Wednesday.
    QVERIFY(d.locate([](const ITable& t) { return t.date(QStringLiteral("dia")) == QDate(2012, 2, 29); }));
    // Wednesday is 4, and the fourth limit is "08:20". A build that skipped the leap day would
    // have no such row for locate to find.
    QCOMPARE(int(d.num(QStringLiteral("diasem"))), 4);
    QCOMPARE(d.trimmed(QStringLiteral("excdia")), QStringLiteral("08:20"));

    // The wait box was opened with ">>>", grew to about forty characters and was closed.
    QCOMPARE(f.ui.waitOpenCount, 1);
    QVERIFY(!f.ui.waitIsOpen);
    QCOMPARE(f.ui.events.indexOf(QStringLiteral("waittext:3")), f.ui.events.indexOf(QStringLiteral("wait:AGUARDE")) + 1);
    // The bar ends at 40 characters for these 67 days, so its length follows the share of the work
    // done and not the number of rows.
    QCOMPARE(f.ui.lastWaitText, QString(40, QLatin1Char('>')));
}

// A range short enough to check by hand: Tuesday 30/12/2008 is 3, Wednesday 4, Thursday 01/01/2009
// turns from 5 into 8 as a holiday, and Friday is 6.
void TestDayFile::buildTheWorkedExample()
{
    Folder f;
    Card c = cardFor(7, QDate(2008, 12, 30), QDate(2009, 1, 2));
    f.addCard(c);
    QVERIFY(CRIAPONTO(f.s));
    ITable& d = f.s.ws.open(QStringLiteral("CA000007.DBF"), QStringLiteral("dados"));
    QCOMPARE(d.reccount(), 4);
    QCOMPARE(column(d, "diasem"), (QStringList{"3", "4", "8", "6"}));
    QCOMPARE(column(d, "folga"), (QStringList{"N", "N", "S", "N"}));
    QCOMPARE(column(d, "calcular"), (QStringList{"S", "S", "S", "S"}));
}

// Only the flag "P" is carried over as such; a blank on the card becomes "N", so the day file
// holds a definite letter.
void TestDayFile::prorogationFlag_data()
{
    QTest::addColumn<QString>("prorroga");
    QTest::addColumn<QString>("saida10");
    QTest::newRow("P") << QStringLiteral("P") << QStringLiteral("P");
    QTest::newRow("N") << QStringLiteral("N") << QStringLiteral("N");
    QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral("N");
}

void TestDayFile::prorogationFlag()
{
    QFETCH(QString, prorroga);
    QFETCH(QString, saida10);
    Folder f;
    Card c = cardFor(3, QDate(2009, 3, 1), QDate(2009, 3, 10));
    c.prorroga = prorroga;
    f.addCard(c);
    QVERIFY(CRIAPONTO(f.s));
    ITable& d = f.s.ws.open(QStringLiteral("CA000003.DBF"), QStringLiteral("dados"));
    // Ten rows, 1 to 10 March: the flag is repeated on each day and not kept on the first row
    // alone.
    QCOMPARE(column(d, "saida10"), QStringList(10, saida10));
}

// First and last day are equal, the shortest range that is accepted. A progress step worked out
// from the difference of the two dates would be zero here, yet the bar must still reach its full
// 40 characters.
void TestDayFile::oneDayCardFillsTheBarAtOnce()
{
    Folder f;
    Card c;
    c.protocolo = 4;
    c.dtinicio = c.dtfinal = QDate(2009, 3, 8);   // a Sunday
    // Index 0 is Sunday, the weekday of this card's only day; the other limits play no part in the
    // result.
    c.excdia[0] = QStringLiteral("02:00");
    f.addCard(c);
    QVERIFY(CRIAPONTO(f.s));
    QCOMPARE(f.ui.lastWaitText, QString(40, QLatin1Char('>')));
    ITable& d = f.s.ws.open(QStringLiteral("CA000004.DBF"), QStringLiteral("dados"));
    QCOMPARE(d.reccount(), 1);
    d.top();
    QCOMPARE(int(d.num(QStringLiteral("diasem"))), 1);
    // A Sunday alone is not marked as a day off: folga is set to "S" by the build for a holiday.
    QCOMPARE(d.trimmed(QStringLiteral("folga")), QStringLiteral("N"));
    QCOMPARE(d.trimmed(QStringLiteral("excdia")), QStringLiteral("02:00"));
}

// Reads the file with Python's dbfread instead of the program's own table code, so an error shared
// by its writer and its reader cannot cancel out. The test needs a Python that has that module.
void TestDayFile::readableByAnotherDbfReader()
{
    Folder f;
    Card c = cardFor(12, QDate(2009, 12, 24), QDate(2009, 12, 26));
    c.prorroga = QStringLiteral("P");
    f.addCard(c);
    QVERIFY(CRIAPONTO(f.s));
    const QString script = QStringLiteral(
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1])\n"
        "print(' '.join('%s:%s%d' % (x.name, x.type, x.length) for x in t.fields))\n"
        "for r in t:\n"
        "    print(r['DIA'].isoformat(), r['DIASEM'], r['FOLGA'], r['SAIDA10'], r['EXCDIA'], r['CALCULAR'])\n");
    // Starts at a failure value, so a run that never reports an exit code does not count as a
    // success.
    int rc = -1;
    const QStringList lines = testsupport::runPython(script, {f.path(QStringLiteral("CA000012.DBF"))}, &rc)
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rc, 0);
    // One line for the field list and one for each of the three days.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].startsWith(QStringLiteral("DIA:D8 ENT1:C5 ")), qPrintable(lines[0]));
    QVERIFY2(lines[0].endsWith(QStringLiteral("DIASEM:N1 ATESTADO:L1 ATESTADSR:L1 CALCULAR:C1")), qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("2009-12-24 5 N P 08:00 S"));
    // Christmas 2009 is a Friday: the weekday shows 8 and the day off "S", while the limit stays
    // the "08:00" of a Friday.
    QCOMPARE(lines[2], QStringLiteral("2009-12-25 8 S P 08:00 S"));
    QCOMPARE(lines[3], QStringLiteral("2009-12-26 7 N P 04:00 S"));
}

// The first case misses by a single day, next to the one-day card that is accepted. In the other
// two a null date stands at one end, and both give the same message.
void TestDayFile::refusedCards_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("says");
    QTest::newRow("ends before it starts") << QDate(2009, 3, 10) << QDate(2009, 3, 9)
                                          << QStringLiteral("A data final do cartão (09/03/2009) é anterior à data inicial (10/03/2009)");
    QTest::newRow("no first day") << QDate() << QDate(2009, 3, 9) << QStringLiteral("não tem data inicial ou data final");
    QTest::newRow("no last day") << QDate(2009, 3, 9) << QDate() << QStringLiteral("não tem data inicial ou data final");
}

void TestDayFile::refusedCards()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, says);
    Folder f;
    Card c = cardFor(5, from, to);
    f.addCard(c);
    QVERIFY(!CRIAPONTO(f.s));
    QCOMPARE(f.ui.messages.size(), std::size_t(1));
    QVERIFY2(f.ui.messages[0].text.contains(says), qPrintable(f.ui.messages[0].text));
    QVERIFY(f.ui.messages[0].text.contains(QStringLiteral("o arquivo de dias não foi criado")));
    // The dates are checked before any work begins: the wait box never opens and no file is made,
    // so there is nothing to clean up.
    QCOMPARE(f.ui.waitOpenCount, 0);
    QVERIFY(!f.s.ws.fileExists(QStringLiteral("CA000005.DBF")));
}

// The file on disk has three days of January and the card 31 of March, so overwriting or extending
// it would show in the row count, the first date or the typed time.
void TestDayFile::existingDayFileIsNeverTakenOver()
{
    Folder f;
    ITable& old = f.writeDayFile(6, daysFrom(QDate(2009, 1, 1), QDate(2009, 1, 3)));
    old.set(QStringLiteral("ent1"), QStringLiteral("07:00"));
    // Closed first, so that the refusal comes from the file in the folder and not from an alias
    // still in use.
    f.s.ws.close(QStringLiteral("dados"));

    Card c = cardFor(6, QDate(2009, 3, 1), QDate(2009, 3, 31));
    f.addCard(c);
    QVERIFY(!CRIAPONTO(f.s));
    QCOMPARE(f.ui.messages.size(), std::size_t(1));
    QVERIFY(f.ui.messages[0].text.contains(QStringLiteral("CA000006.DBF já existe")));

    ITable& d = f.s.ws.open(QStringLiteral("CA000006.DBF"), QStringLiteral("dados"));
    QCOMPARE(d.reccount(), 3);
    d.top();
    QCOMPARE(d.date(QStringLiteral("dia")), QDate(2009, 1, 1));
    QCOMPARE(d.trimmed(QStringLiteral("ent1")), QStringLiteral("07:00"));
}

// The build fails once it is under way, and three things must be undone: the wait box, the open
// alias dados and the half-made file. A file left behind would make the next attempt stop with the
// message that it already exists.
void TestDayFile::failedBuildLeavesNoFile()
{
    Folder f;
    Card c = cardFor(8, QDate(2009, 3, 1), QDate(2009, 3, 31));
    f.addCard(c);
    f.s.ws.close(QStringLiteral("feriado"));   // the holiday marking cannot run
    QVERIFY(!CRIAPONTO(f.s));
    QCOMPARE(f.ui.messages.size(), std::size_t(1));
    QVERIFY(f.ui.messages[0].text.startsWith(QStringLiteral("Não foi possível criar o arquivo de dias CA000008.DBF")));
    QCOMPARE(f.ui.messages[0].icon, MsgIcon::Stop);
    QVERIFY(!f.ui.waitIsOpen);
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
    QVERIFY(!f.s.ws.fileExists(QStringLiteral("CA000008.DBF")));
}

// Unlike CRIAPONTO, CR_PONTO makes an empty day file and leaves it open, shared, for its caller to
// use and close.
void TestDayFile::crPontoOpensSharedAsDados()
{
    Folder f;
    QVERIFY(CR_PONTO(f.s, QStringLiteral("CA000020.DBF")));
    ITable& d = f.s.ws.get(QStringLiteral("dados"));
    QVERIFY(!d.isExclusive());
    QVERIFY(isDayFile(d));
    QCOMPARE(d.reccount(), 0);
    f.s.ws.close(QStringLiteral("dados"));
    QVERIFY(!CR_PONTO(f.s, QStringLiteral("CA000020.DBF")));
    QVERIFY(f.ui.messages.back().text.contains(QStringLiteral("já existe")));
}

// Rows are put right by position: row n gets the first day plus n - 1, and the typed times stay in
// their row. Row 5 holds 4 March and has to move to 5 March too, so the last three rows are
// re-dated.
void TestDayFile::repairReDatesAndKeepsTimes()
{
    Folder f;
    Card c = cardFor(9, QDate(2009, 3, 1), QDate(2009, 3, 6));
    f.addCard(c);
    // Rows 3 and 4 carry the same date, row 6 lost its date.
    const QList<QDate> damaged{QDate(2009, 3, 1), QDate(2009, 3, 2), QDate(2009, 3, 3),
                               QDate(2009, 3, 3), QDate(2009, 3, 4), QDate()};
    ITable& d = f.writeDayFile(9, damaged);
    int k = 0;
    for (d.top(); !d.eof(); d.skip(), ++k) {
        // The minutes carry the row number, so a time that moved to another row would show. Entry
        // and exit shift alike, from 08:03 to 12:03 for k = 3, which keeps each pair at four
        // hours. Pair 7 has an entry only: it must survive but adds no hours.
        d.set(QStringLiteral("ent1"), QStringLiteral("08:0%1").arg(k));
        d.set(QStringLiteral("saida1"), QStringLiteral("12:0%1").arg(k));
        d.set(QStringLiteral("ent7"), QStringLiteral("13:0%1").arg(k));
    }
    // The repair opens the file exclusively, so it must not remain open here.
    f.s.ws.close(QStringLiteral("dados"));

    QVERIFY(REVISACARTAO(f.s));
    QVERIFY(f.ui.messages.empty());
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
    QVERIFY(!f.ui.waitIsOpen);

    ITable& r = f.s.ws.open(QStringLiteral("CA000009.DBF"), QStringLiteral("dados"));
    QCOMPARE(r.reccount(), 6);
    k = 0;
    for (r.top(); !r.eof(); r.skip(), ++k) {
        QCOMPARE(r.date(QStringLiteral("dia")), QDate(2009, 3, 1).addDays(k));
        QCOMPARE(r.trimmed(QStringLiteral("ent1")), QStringLiteral("08:0%1").arg(k));
        QCOMPARE(r.trimmed(QStringLiteral("saida1")), QStringLiteral("12:0%1").arg(k));
        QCOMPARE(r.trimmed(QStringLiteral("ent7")), QStringLiteral("13:0%1").arg(k));
        // The re-dated rows were recomputed (four hours in pair 1); the others were not marked.
        QCOMPARE(r.trimmed(QStringLiteral("calcular")), QStringLiteral("N"));
        // The first three rows hold times as well, yet stay at 0: a row whose date was right is
        // not recomputed.
        QCOMPARE(r.num(QStringLiteral("trabalho")), k >= 3 ? 4.0 : 0.0);
    }
}

// Moving a row to another date also changes what depends on that date: weekday, daily limit and
// day off are set anew, the weekly limit comes from the card, and the hours are then computed from
// those values.
void TestDayFile::repairGivesReDatedRowsTheirWeekdayLimitsAndDayOff()
{
    Folder f;
    // Friday 06/03/2009 to Tuesday 10/03/2009; the Tuesday is a holiday of the card's city.
    Card c = distinctThresholdsCard(11, QDate(2009, 3, 6), QDate(2009, 3, 10));
    c.cidade = 5;
    f.addCard(c);
    f.addHoliday(QDate(2009, 3, 10), 5);
    // If the city were ignored, the fourth row, which becomes this Monday, would show 8 and a day
    // off instead of 2 and "N".
    f.addHoliday(QDate(2009, 3, 9), 6);   // another city's: not the card's
    // From the third row on, each row holds the day before the one it stands for, with that
    // day's weekday, limits and day off.
    const QList<QDate> damaged{QDate(2009, 3, 6), QDate(2009, 3, 7), QDate(2009, 3, 7), QDate(2009, 3, 8),
                               QDate(2009, 3, 9)};
    ITable& d = f.writeDayFile(11, damaged);
    for (d.top(); !d.eof(); d.skip()) {
        // Taken from the wrong date the row holds at this point, so the fourth row gets Sunday's
        // "01:00" and must end with Monday's "08:00".
        const int wd = weekdayNumber(d.date(QStringLiteral("dia")));
        d.setFields({{d.fieldIndex(QStringLiteral("excdia")), weekdayThreshold(wd)},
                     {d.fieldIndex(QStringLiteral("excsem")), QStringLiteral("40:00")},
                     {d.fieldIndex(QStringLiteral("folga")), wd == 1 || d.recno() == 2 ? "S" : "N"},
                     {d.fieldIndex(QStringLiteral("ent1")), QStringLiteral("08:00")},
                     {d.fieldIndex(QStringLiteral("saida1")), QStringLiteral("12:00")},
                     {d.fieldIndex(QStringLiteral("ent2")), QStringLiteral("13:00")},
                     {d.fieldIndex(QStringLiteral("saida2")), QStringLiteral("18:00")}});
    }
    f.s.ws.close(QStringLiteral("dados"));

    QVERIFY(REVISACARTAO(f.s));
    QVERIFY(f.ui.messages.empty());

    ITable& r = f.s.ws.open(QStringLiteral("CA000011.DBF"), QStringLiteral("dados"));
    QCOMPARE(r.reccount(), 5);
    int k = 0;
    for (r.top(); !r.eof(); r.skip(), ++k)
        QCOMPARE(r.date(QStringLiteral("dia")), QDate(2009, 3, 6).addDays(k));
    // Rows 1 and 2 kept their date and everything else (the day off typed on the Saturday too).
    QCOMPARE(hours(r, "diasem"), QStringList({"6.00", "7.00", "1.00", "2.00", "8.00"}));
    QCOMPARE(column(r, "excdia"), QStringList({"08:40", "04:00", "01:00", "08:00", "08:10"}));
    // The "40:00" written above differs from the card's "44:00", which tells the rows left alone
    // from those filled again.
    QCOMPARE(column(r, "excsem"), QStringList({"40:00", "40:00", "44:00", "44:00", "44:00"}));
    // The day off moves both ways: the fourth row loses the "S" it had as a Sunday, and the fifth
    // gains one as the holiday.
    QCOMPARE(column(r, "folga"), QStringList({"N", "S", "N", "N", "S"}));
    QCOMPARE(column(r, "calcular"), QStringList(5, QStringLiteral("N")));
    // The nine hours of each re-dated row computed against its own limit: the Sunday's one
    // hour, the Monday's eight, the Tuesday holiday's 08:10 as a day off.
    QStringList times;
    for (r.top(); !r.eof(); r.skip())
        times << r.trimmed(QStringLiteral("ent1")) + r.trimmed(QStringLiteral("saida2"));
    QCOMPARE(times, QStringList(5, QStringLiteral("08:0018:00")));
    QCOMPARE(hours(r, "trabalho"), QStringList({"0.00", "0.00", "9.00", "9.00", "9.00"}));
    // Nine hours less the limit: 9 - 1 = 8, 9 - 8 = 1, and 9:00 - 8:10 = 0:50, which is 0.83 of an
    // hour.
    QCOMPARE(hours(r, "hextra"), QStringList({"0.00", "0.00", "8.00", "1.00", "0.83"}));
    QCOMPARE(hours(r, "hextradia"), QStringList({"0.00", "0.00", "8.00", "1.00", "0.83"}));
    // On the day off the whole nine hours count here, beside the 0.83 of extra time; the re-dated
    // Sunday, with folga "N", gets none.
    QCOMPARE(hours(r, "rsrdia"), QStringList({"0.00", "0.00", "0.00", "0.00", "9.00"}));
}

// Each row already holds its right date, so the repair succeeds without leaving a row marked for
// calculation, and the wait box is shown even though there is nothing to correct.
void TestDayFile::repairLeavesAnOrderedFileAlone()
{
    Folder f;
    Card c = cardFor(10, QDate(2009, 3, 1), QDate(2009, 3, 5));
    f.addCard(c);
    f.writeDayFile(10, daysFrom(c.dtinicio, c.dtfinal));
    f.s.ws.close(QStringLiteral("dados"));
    QVERIFY(REVISACARTAO(f.s));
    ITable& r = f.s.ws.open(QStringLiteral("CA000010.DBF"), QStringLiteral("dados"));
    QCOMPARE(column(r, "calcular"), QStringList(5, QStringLiteral("N")));
    QCOMPARE(column(r, "dia").size(), 5);
    QCOMPARE(f.ui.waitOpenCount >= 1, true);
}

// Two refusals in turn on the same card, so the messages add up: first no file at all, then a
// table of that name with other fields.
void TestDayFile::repairRefusesMissingOrForeignFile()
{
    Folder f;
    Card c = cardFor(11, QDate(2009, 3, 1), QDate(2009, 3, 5));
    f.addCard(c);
    QVERIFY(!REVISACARTAO(f.s));
    QCOMPARE(f.ui.messages.size(), std::size_t(1));
    QCOMPARE(f.ui.messages[0].text, QStringLiteral("Não existe o arquivo de dias CA000011.DBF deste cartão."));

    ITable& other = f.s.ws.create(QStringLiteral("CA000011.DBF"), {FieldDef::C("nome", 10)}, QStringLiteral("outro"));
    other.append({{QStringLiteral("nome"), QStringLiteral("ABC")}});
    f.s.ws.close(QStringLiteral("outro"));
    QVERIFY(!REVISACARTAO(f.s));
    QCOMPARE(f.ui.messages.size(), std::size_t(2));
    QCOMPARE(f.ui.messages[1].text, QStringLiteral("O arquivo CA000011.DBF não é um arquivo de dias de cartão."));
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
    // Opened under another alias to see that the refused table still has its one row.
    ITable& again = f.s.ws.open(QStringLiteral("CA000011.DBF"), QStringLiteral("outro"));
    QCOMPARE(again.reccount(), 1);
}

// Two rows lack their date, so a repair that went ahead would have something to write; the refusal
// has to come before the first change.
void TestDayFile::repairRefusesFileOpenElsewhere()
{
    Folder f;
    Card c = cardFor(13, QDate(2009, 3, 1), QDate(2009, 3, 3));
    f.addCard(c);
    f.writeDayFile(13, {QDate(2009, 3, 1), QDate(), QDate()});
    f.s.ws.close(QStringLiteral("dados"));

    // Another workstation has the card open for typing.
    FakeUi otherUi;
    FixedClock otherClock(QDate(2009, 4, 24));
    // A second session on the same folder has its own workspace and so its own hold on the file.
    // With its own FakeUi, its messages stay out of the count below.
    Session other(f.dir.path(), otherUi, otherClock);
    other.ws.open(QStringLiteral("CA000013.DBF"), QStringLiteral("dados"));

    // The failure goes to the error handler, installed as in a running program.
    f.s.err.install();
    QVERIFY(!REVISACARTAO(f.s));
    QCOMPARE(f.ui.messages.size(), std::size_t(1));
    const FakeUi::Message& m = f.ui.messages[0];
    QVERIFY2(m.text.startsWith(QStringLiteral("Não foi possível abrir o arquivo de dias CA000013.DBF com exclusividade")),
             qPrintable(m.text));
    QVERIFY(m.text.contains(QStringLiteral("Rotina:    REVISACARTAO")));
    QCOMPARE(m.icon, MsgIcon::Stop);
    // The routine's name in the text and the OK and Cancel buttons show that the message came
    // through the installed error handler, not from a plain notice like those of the refusals
    // above.
    QCOMPARE(m.buttons, MsgButtons::OkCancel);
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));

    ITable& seen = other.ws.get(QStringLiteral("dados"));
    // Row 2 would hold 2 March after a repair; read through the other session, its date is still
    // empty.
    seen.go(2);
    QVERIFY(seen.date(QStringLiteral("dia")).isNull());   // nothing was changed
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDayFile)
#include "tst_dayfile.moc"
