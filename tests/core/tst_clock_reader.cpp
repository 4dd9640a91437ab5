// Reading a clock movement file by a layout: the entry codes and the marks, the punch cursor's
// fields, the items cut from their columns, line ends, blank lines, the end-of-file mark,
// malformed lines listed by number, midnight punches and the layout's faults. Every file is
// generated here from a layout.
#include "ClockLine.h"

#include "clock/ClockLayout.h"
#include "clock/ClockReader.h"
#include "table/ITable.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The layout of the layout window's example: the second at 26/2, the movement at 28/1.
ClockLayout exampleLayout()
{
    // Starts from the seed layout, so the items not set below, the entry codes among them, keep
    // their seed values.
    ClockLayout l = seedClockLayout();
    l.relogio = QStringLiteral("EXEMPLO");
    // The second takes columns 26 and 27. Column 26 holds the movement in the seed, so the
    // movement has to move to 28 along with this, or the two items would overlap.
    l.at(ClockItem::Segundo) = {26, 2};
    l.at(ClockItem::Movimento) = {28, 1};
    return l;
}

// Flattens the accepted punches to one string, such as "1 14/03/2009 08:00 E; 3 14/03/2009 13:00
// E", so that a single QCOMPARE checks line number, date, time, mark and order together.
QString times(const ClockRead& r)
{
    QStringList out;
    for (const ClockPunch& p : r.punches)
        out << QStringLiteral("%1 %2 %3 %4").arg(p.line).arg(p.date.toString(QStringLiteral("dd/MM/yyyy")), p.time, p.mark);
    return out.join(QStringLiteral("; "));
}

// A day above 12 makes a swap of day and month show up as an invalid date instead of passing
// unseen.
const QDate k14(2009, 3, 14);

} // namespace

// Most tests build lines with ClockLine, join them with clockFileBytes and pass the bytes to
// read(), which writes them to MOV.TXT and parses that. A test then checks the returned ClockRead
// (punches, bad lines, blank count) and often the punch cursor that the same read left in the
// workspace, reached through codin().
class TstClockReader : public QObject {
    Q_OBJECT
private:
    // Declared before the workspace so that it is destroyed after it: the workspace is gone before
    // the directory it works in is removed. The directory lasts for the whole run, shared by the
    // tests.
    QTemporaryDir m_dir;
    std::unique_ptr<Workspace> m_ws;

    // Writes under the same default name each time, so a later call replaces the earlier test's
    // MOV.TXT. Tests that need the path again build it from m_dir and that name.
    QString file(const QByteArray& bytes, const QString& name = QStringLiteral("MOV.TXT"))
    {
        const QString p = m_dir.filePath(name);
        // The QtTest check macros return without a value, which a function returning QString
        // cannot do, so a failed write ends the run here.
        if (!writeClockFile(p, bytes))
            qFatal("cannot write the clock file");
        return p;
    }
    // Leaves the punch cursor open in m_ws as well as returning the result, so codin() is to be
    // used after this call.
    ClockRead read(const QByteArray& bytes, const ClockLayout& l = seedClockLayout())
    {
        // Done before the read, so the input is kept even when the read throws.
        keepForTheFuzzer(bytes, l);
        return readClockFile(*m_ws, l, file(bytes));
    }
    // With ZEPRAN_CLOCK_CORPUS set, every file read here is also written there as an input of
    // the fuzz target fuzz_clock: the layout's twenty bytes, its thirty code characters, the file.
    static void keepForTheFuzzer(const QByteArray& bytes, const ClockLayout& l)
    {
        const QString folder = qEnvironmentVariable("ZEPRAN_CLOCK_CORPUS");
        if (folder.isEmpty())
            return;
        // Each of the ten items gives two bytes, its start and its width, which makes up the
        // twenty bytes at the head of the input.
        QByteArray input;
        for (const ClockItemPlace& p : l.items)
            input.append(char(p.start)).append(char(p.width));
        // The codes are padded with blanks or cut to exactly 30 characters, so the file's own
        // bytes begin at offset 50 whatever the length of codigoent.
        input += l.codigoent.toLatin1().leftJustified(30, ' ', true) + bytes;
        // Counts across the tests of one run. The next run starts again at seed_001 and reuses the
        // same names.
        static int n = 0;
        QDir().mkpath(folder);
        writeClockFile(QDir(folder).filePath(QStringLiteral("seed_%1").arg(++n, 3, 10, QLatin1Char('0'))), input);
    }
    ITable& codin() { return m_ws->get(QString::fromLatin1(kCodinAlias)); }
    // Three valid punches on two dates and two registrations. By the seed's codes they are marked
    // E, S and S: "2" is an exit because the code is "02", which begins with "0".
    QList<QByteArray> threeLines(const ClockLayout& l = seedClockLayout())
    {
        return {ClockLine(l).punch(1234, k14, "08:00", "0").bytes(), ClockLine(l).punch(1234, k14, "12:00", "1").bytes(),
                ClockLine(l).punch(99, k14.addDays(1), "13:00", "2").bytes()};
    }

private slots:
    // QtTest calls this before each test function and each data row, so no punch cursor from an
    // earlier case is still open when a test starts.
    void init() { m_ws = std::make_unique<Workspace>(m_dir.path()); }

    // Pins the line generator to literal bytes, since the other tests trust what it writes. The
    // first line splits into 000000000001234, 14, 03, 09, 22, 00 and 0: fifteen columns of
    // registration, five items of two and one of movement, 26 in all.
    void generatedLinesMatchTheirLayout()
    {
        const ClockLayout l = seedClockLayout();
        QCOMPARE(ClockLine(l).punch(1234, k14, "22:00", "0").bytes(), QByteArray("00000000000123414030922000"));
        QCOMPARE(ClockLine(l).punch(1234, QDate(2009, 3, 15), "06:00", "1").bytes(), QByteArray("00000000000123415030906001"));
    }

    // A slot counts as a code when a slash follows it, so the final "10" of the seed text is
    // dropped. At most nine slots are taken, entirely blank ones are skipped, and the rest are cut
    // to two characters, trimmed and put in capitals.
    void entryCodes_data()
    {
        QTest::addColumn<QString>("codigoent");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("seed: the tenth is no code") << QStringLiteral("00/02/04/06/08/10")
                                                     << QStringList{"00", "02", "04", "06", "08"};
        QTest::newRow("two typed into the mask") << QStringLiteral("00/02/  /  /  /  /  /  /  /  /")
                                                 << QStringList{"00", "02"};
        QTest::newRow("ten slots give nine") << QStringLiteral("00/01/02/03/04/05/06/07/08/09/")
                                             << QStringList{"00", "01", "02", "03", "04", "05", "06", "07", "08"};
        QTest::newRow("blank") << QString(30, QLatin1Char(' ')) << QStringList{};
        QTest::newRow("only blank slots") << QStringLiteral("  /  /  /  /  /  /  /  /  /  /") << QStringList{};
        QTest::newRow("cut, trimmed, capitals") << QStringLiteral("abc/ x/") << QStringList{"AB", "X"};
        // The slot is not blank as a whole, so it is kept, but its first two characters are.
        // Cutting comes before trimming, and an empty code is what remains.
        QTest::newRow("text past two blanks is an empty code") << QStringLiteral("  z/") << QStringList{""};
    }
    void entryCodes()
    {
        QFETCH(QString, codigoent);
        QTEST(clockEntryCodes(codigoent), "codes");
    }

    // A movement is an entry (E) when some entry code begins with it, an exit (S) when none does,
    // and N when there are no codes to compare with.
    void marks_data()
    {
        QTest::addColumn<QString>("codigoent");
        QTest::addColumn<QString>("movement");
        QTest::addColumn<QString>("mark");
        const QString seed = QStringLiteral("00/02/04/06/08/10");
        QTest::newRow("0 begins 00") << seed << "0" << "E";
        // These depend on the seed's final "10" not being a code: if it were, "1" would begin it
        // and come out as an entry.
        for (const char* m : {"1", "3", "5", "7", "9"})
            QTest::newRow(qPrintable(QStringLiteral("%1 is an exit").arg(QLatin1String(m)))) << seed << m << "S";
        QTest::newRow("2-wide 08") << seed << "08" << "E";
        QTest::newRow("2-wide 10 is not a code") << seed << "10" << "S";
        QTest::newRow("2-wide 01") << seed << "01" << "S";
        // A blank movement is expected to match as the beginning of any code, so it is an entry as
        // long as there is at least one code.
        QTest::newRow("blank is an entry") << seed << " " << "E";
        QTest::newRow("lower case") << QStringLiteral("EN/") << "en" << "E";
        QTest::newRow("no codes") << QString() << "0" << "N";
        QTest::newRow("blank slots only") << QStringLiteral("  /  /") << "1" << "N";
    }
    void marks()
    {
        QFETCH(QString, codigoent);
        QFETCH(QString, movement);
        // The mark is a single character, wrapped in a QString because QTEST needs the same type
        // as the "mark" column.
        QTEST(QString(clockMovementMark(movement, clockEntryCodes(codigoent))), "mark");
    }

    void cursorFieldsOfTheSeed()
    {
        const FieldList f = clockCursorFields(seedClockLayout());
        // Seven named items cover 15 + 5 x 2 + 1 = 26 columns. The other 54 columns of the 80 get
        // a field each, c11 to c64, so the number in such a name is not its column number.
        QCOMPARE(f.size(), std::size_t(7 + 54));
        QStringList names;
        int width = 0;
        for (const FieldDef& d : f) {
            names << d.name;
            width += d.width;
        }
        QCOMPARE(width, 80);
        QCOMPARE(names.mid(0, 8), (QStringList{"matricula", "dia", "mes", "ano", "hora", "minuto", "movimento", "c11"}));
        QCOMPARE(names.last(), QStringLiteral("c64"));
        QCOMPARE(f[0].width, 15);
    }

    // The line splits by the example layout into 000000000001234, 15, 06, 00, 08, 31, 31 and 1.
    // The year "00" reads as 2000, and the seconds reach the cursor but not the punch's time,
    // which stays "08:31".
    void exampleLine()
    {
        const ClockRead r = read("0000000000012341506000831311\r\n", exampleLayout());
        QCOMPARE(r.punches.size(), std::size_t(1));
        const ClockPunch& p = r.punches[0];
        QCOMPARE(p.registration, 1234.0);
        QCOMPARE(p.date, QDate(2000, 6, 15));
        QCOMPARE(p.time, QStringLiteral("08:31"));
        QCOMPARE(p.mark, QLatin1Char('S'));   // no seed code begins with "1"
        codin().top();
        QCOMPARE(codin().text(QStringLiteral("matricula")), QStringLiteral("000000000001234"));
        QCOMPARE(codin().text(QStringLiteral("segundo")), QStringLiteral("31"));
        // The cursor holds the computed mark in place of the "1" read from the file.
        QCOMPARE(codin().text(QStringLiteral("movimento")), QStringLiteral("S"));
        // Read by the seed layout, the same line's movement is the "3" of column 26.
        ClockLayout l = seedClockLayout();
        l.codigoent = QStringLiteral("3/");
        // The seed layout puts the minute at columns 24 and 25, so column 26 is the first digit of
        // the seconds "31". The remaining "11" falls in columns without a named item and does no
        // harm.
        QCOMPARE(read("0000000000012341506000831311\n", l).punches.at(0).mark, QLatin1Char('E'));
        // An entry code beginning with "1" makes the example an entry.
        ClockLayout e = exampleLayout();
        e.codigoent = QStringLiteral("10/");
        QCOMPARE(read("0000000000012341506000831311", e).punches.at(0).mark, QLatin1Char('E'));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("blank");
        const QList<QByteArray> l = threeLines();
        QTest::newRow("LF") << clockFileBytes(l, "\n") << 0;
        QTest::newRow("CRLF") << clockFileBytes(l, "\r\n") << 0;
        QTest::newRow("CR") << clockFileBytes(l, "\r") << 0;
        QTest::newRow("no end on the last line") << clockFileBytes(l, "\r\n", false) << 0;
        // The mark stands alone after the last line end and counts neither as a blank line nor as
        // a bad one.
        QTest::newRow("trailing ^Z") << clockFileBytes(l, "\r\n") + "\x1a" << 0;
        QTest::newRow("^Z ending the last line") << clockFileBytes(l, "\r\n", false) + "\x1a" << 0;
        QTest::newRow("trailing blank line") << clockFileBytes(l, "\r\n") + "\r\n" << 1;
        QTest::newRow("a line of blanks") << clockFileBytes({l[0], "          ", l[1], l[2]}, "\n") << 1;
        QTest::newRow("an empty line") << clockFileBytes({l[0], l[1], "", l[2]}, "\r\n") << 1;
        // The first line is filled to column 80 (26 + 54) before the extra text, so anything read
        // from that text would be past the limit. The sevens of the second line start at column
        // 27, after the seed's last item.
        QTest::newRow("long lines cut at 80") << clockFileBytes({l[0] + QByteArray(54, ' ') + "XYZ99/99/99", l[1] + QByteArray(200, '7'), l[2]}, "\n") << 0;
    }
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        const ClockRead r = read(bytes);
        // On failure the listed lines are printed, which tells more than a wrong count would.
        QVERIFY2(r.badLines.isEmpty(), qPrintable(r.badLines.join(QLatin1Char('|'))));
        QCOMPARE(r.punches.size(), std::size_t(3));
        QStringList t;
        for (const ClockPunch& p : r.punches)
            t << p.time + p.mark;
        QCOMPARE(t, (QStringList{"08:00E", "12:00S", "13:00S"}));
        QTEST(r.blankLines, "blank");
        int live = 0;
        for (codin().top(); !codin().eof(); codin().skip())
            ++live;
        QCOMPARE(live, 3);   // blank lines give no row
    }

    void textAfterTheEndMarkIsListed_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("listed");
        // The literal is split after \x1a because a hex escape takes in as many hex digits as
        // follow it, and the zeros of the registration would become part of it.
        QTest::newRow("on a line of its own") << QByteArray("\r\n\x1a" "00000000000123414030912000") << "Linha 3:";
        // Here the mark directly follows the second punch. That punch is still read, and its line
        // is listed as well because of the text after the mark.
        QTest::newRow("on the mark's line") << QByteArray("\x1a" "lixo") << "Linha 2:";
    }
    void textAfterTheEndMarkIsListed()
    {
        QFETCH(QByteArray, tail);
        const QList<QByteArray> l = threeLines();
        const ClockRead r = read(clockFileBytes({l[0], l[1]}, "\r\n", false) + tail);
        // The whole punch line after the mark in the first row must not be read as a third punch.
        QCOMPARE(r.punches.size(), std::size_t(2));
        QCOMPARE(r.badLines.size(), 1);
        QVERIFY(r.badLines[0].startsWith(QStringLiteral("Linha ")));
        QFETCH(QString, listed);
        QVERIFY2(r.badLines[0].startsWith(listed), qPrintable(r.badLines[0]));
        QVERIFY(r.badLines[0].contains(QStringLiteral("^Z")));
    }

    // set() overwrites single items after punch() has filled the line, which lets a test spoil one
    // item and leave the others valid.
    void badLinesAreListedAndTheOthersRead()
    {
        const ClockLayout l = seedClockLayout();
        QList<QByteArray> lines{
            ClockLine(l).punch(1234, k14, "08:00", "0").bytes(),
            ClockLine(l).punch(1234, k14, "12:00", "1").set(ClockItem::Dia, "31").set(ClockItem::Mes, "02").bytes(),
            ClockLine(l).punch(1234, k14, "13:00", "0").bytes(),
            ClockLine(l).punch(1234, k14, "2x:00", "1").bytes(),
            ClockLine(l).punch(1234, k14, "17:75", "1").bytes(),
            ClockLine(l).punch(1234, k14, "18:00", "1").bytes(),
        };
        const ClockRead r = read(clockFileBytes(lines));
        // Punches keep their line number in the file, so the accepted ones are 1, 3 and 6 and not
        // 1, 2 and 3.
        QCOMPARE(times(r), QStringLiteral("1 14/03/2009 08:00 E; 3 14/03/2009 13:00 E; 6 14/03/2009 18:00 S"));
        // Each bad line is listed once, with the item that failed and its text as read.
        QCOMPARE(r.badLines, (QStringList{QStringLiteral("Linha 2: data inválida (31/02/09)"),
                                          QStringLiteral("Linha 4: hora inválida (2x)"),
                                          QStringLiteral("Linha 5: minuto inválido (75)")}));
        const QString msg = clockBadLinesMessage(m_dir.filePath(QStringLiteral("MOV.TXT")), r.badLines);
        QVERIFY(msg.contains(QStringLiteral("MOV.TXT")));
        QVERIFY(msg.contains(QStringLiteral("\nLinha 2: data inválida (31/02/09)")));
        QVERIFY(msg.contains(QStringLiteral("\nLinha 5:")));
        // The bad lines stay in the cursor.
        int live = 0;
        for (codin().top(); !codin().eof(); codin().skip())
            ++live;
        QCOMPARE(live, 6);
        // With nothing to list the message is empty, without even the file name.
        QVERIFY(clockBadLinesMessage(QStringLiteral("X.TXT"), {}).isEmpty());
    }

    // The message shows the first fifteen lines and sums up the rest: 20 bad lines leave 20 - 15 =
    // 5 for the closing text. The list in ClockRead itself stays complete.
    void manyBadLinesAreCut()
    {
        QList<QByteArray> lines;
        for (int i = 0; i < 20; ++i)
            lines << ClockLine(seedClockLayout()).punch(1, k14, "08:00", "0").set(ClockItem::Mes, "13").bytes();
        const ClockRead r = read(clockFileBytes(lines));
        QCOMPARE(r.badLines.size(), 20);
        const QString msg = clockBadLinesMessage(QStringLiteral("/x/MOV.TXT"), r.badLines);
        QVERIFY(msg.contains(QStringLiteral("\nLinha 15:")));
        QVERIFY(!msg.contains(QStringLiteral("\nLinha 16:")));
        QVERIFY(msg.endsWith(QStringLiteral("\n... e mais 5 linha(s)")));
    }

    // Exactly 00:00 becomes 24:00 of the date written on the line, both in the punch and in the
    // cursor's hour. One minute field other than "00" is enough to leave the hour as "00".
    void midnight()
    {
        const ClockLayout l = seedClockLayout();
        const ClockRead r = read(clockFileBytes({ClockLine(l).punch(7, k14, "00:00", "1").bytes(),
                                                 ClockLine(l).punch(7, k14, "00:15", "1").bytes()}));
        QCOMPARE(r.punches.at(0).time, QStringLiteral("24:00"));
        QCOMPARE(r.punches.at(1).time, QStringLiteral("00:15"));
        codin().top();
        QCOMPARE(codin().text(QStringLiteral("hora")), QStringLiteral("24"));
        codin().skip();
        QCOMPARE(codin().text(QStringLiteral("hora")), QStringLiteral("00"));
    }

    void fourWideYearReadsNoDate()
    {
        ClockLayout l = seedClockLayout();
        // Two more columns for the year push the hour, the minute and the movement two places to
        // the right, otherwise they would overlap it.
        l.at(ClockItem::Ano) = {20, 4};
        l.at(ClockItem::Hora) = {24, 2};
        l.at(ClockItem::Minuto) = {26, 2};
        l.at(ClockItem::Movimento) = {28, 1};
        const ClockRead r = read(clockFileBytes({ClockLine(l).punch(7, k14, "08:00", "0").bytes()}), l);
        QVERIFY(r.punches.empty());
        // The date is printed with the four digits of the year, so the line was cut correctly and
        // it is the year's width that makes it unreadable.
        QCOMPARE(r.badLines, QStringList{QStringLiteral("Linha 1: data inválida (14/03/2009)")});
        // Pointing the year at its last two digits works.
        ClockLayout two = l;
        two.at(ClockItem::Ano) = {22, 2};
        two.at(ClockItem::Segundo) = {0, 0};
        // Reads again the MOV.TXT written by the read() above, now with the year at columns 22 and
        // 23, the "09" of "2009". Another file() call in between would replace it.
        QCOMPARE(readClockFile(*m_ws, two, m_dir.filePath(QStringLiteral("MOV.TXT"))).punches.at(0).date, k14);
    }

    // Registrations are compared by value and not by text: "  0001234" is the same as
    // 000000000001234, and a blank one counts as 0.
    void registrationsReadAsNumbers()
    {
        const ClockLayout l = seedClockLayout();
        const ClockRead r = read(clockFileBytes({ClockLine(l).punch(1234, k14, "08:00", "0").bytes(),
                                                 ClockLine(l).punch(7, k14, "09:00", "0").set(ClockItem::Matricula, "   ").bytes(),
                                                 ClockLine(l).punch(1234, k14, "12:00", "1").set(ClockItem::Matricula, "  0001234").bytes()}));
        QCOMPARE(r.punchesOf(1234).size(), std::size_t(2));
        QCOMPARE(r.punchesOf(1234).at(1).time, QStringLiteral("12:00"));
        QCOMPARE(r.punchesOf(0).size(), std::size_t(1));
        // An unknown registration gives an empty list and not an error.
        QVERIFY(r.punchesOf(55).empty());
    }

    // Lines that repeat or barely change their neighbours' movement, date and time: each one
    // gets its own mark, date and time, and the cursor its own mark and hour.
    void neighbouringLinesAreEachReadAsWritten()
    {
        const ClockLayout l = seedClockLayout();
        const QDate k15(2009, 3, 15);
        const ClockRead r = read(clockFileBytes({
            ClockLine(l).punch(5, k14, "08:00", "0").bytes(),
            ClockLine(l).punch(5, k14, "08:00", "0").set(ClockItem::Ano, "0a").bytes(),
            ClockLine(l).punch(5, k14, " 8:05", "1").bytes(),
            ClockLine(l).punch(5, k14, "8 :05", "a").bytes(),
            ClockLine(l).punch(5, k15, "00:00", "1").bytes(),
            ClockLine(l).punch(5, k15, "00:01", " ").bytes(),
            ClockLine(l).punch(5, k15, "08:5 ", "0").set(ClockItem::Dia, " 1").bytes(),
            ClockLine(l).punch(5, k15, "08:00", "0").set(ClockItem::Ano, " 9").bytes(),
            ClockLine(l).punch(5, k15, "25:00", "1").bytes(),
            ClockLine(l).punch(5, k15, "24:60", "1").bytes(),
            ClockLine(l).punch(5, k15, "24:00", "2").bytes(),
        }));
        // Hours, minutes and days may hold one digit with a blank on either side: " 8", "8 " and
        // "5 " read as 08, 08 and 05, and the day " 1" as 01. Hour 24 is accepted with minute 00
        // and keeps the line's date.
        QCOMPARE(times(r), QStringLiteral("1 14/03/2009 08:00 E; 3 14/03/2009 08:05 S; 4 14/03/2009 08:05 S; "
                                          "5 15/03/2009 24:00 S; 6 15/03/2009 00:01 E; 7 01/03/2009 08:05 E; "
                                          "11 15/03/2009 24:00 S"));
        QCOMPARE(r.badLines, (QStringList{QStringLiteral("Linha 2: data inválida (14/03/0a)"),
                                          QStringLiteral("Linha 8: data inválida (15/03/9)"),
                                          QStringLiteral("Linha 9: hora inválida (25)"),
                                          QStringLiteral("Linha 10: minuto inválido (60)")}));
        QStringList marks, hours;
        for (codin().top(); !codin().eof(); codin().skip()) {
            marks << codin().text(QStringLiteral("movimento"));
            hours << codin().text(QStringLiteral("hora"));
        }
        QCOMPARE(marks.join(QString()), QStringLiteral("EESSSEEESSS"));
        QCOMPARE(hours, (QStringList{"08", "08", " 8", "8 ", "24", "00", "08", "08", "25", "24", "24"}));
    }

    // A line that ends early is not an error in itself: the items past its end read as blank, and
    // what follows depends on whether the item may be blank. The first line has 25 columns and
    // lacks the movement, the second has 23 and lacks the minute too.
    void shortLineLeavesItemsBlank()
    {
        // The movement column missing: a blank movement, an entry.
        const ClockRead r = read("0000000000012341403092200\n");
        QCOMPARE(r.punches.at(0).mark, QLatin1Char('E'));
        // Without the minute the line is listed.
        QCOMPARE(read("00000000000123414030922\n").badLines, QStringList{QStringLiteral("Linha 1: minuto inválido ()")});
    }

    void twoWideMovementAndNoCodes()
    {
        ClockLayout l = seedClockLayout();
        // The movement now takes columns 26 and 27 and is compared with both characters: "08" is a
        // code, while "10" is not one in the seed.
        l.at(ClockItem::Movimento) = {26, 2};
        const ClockRead r = read(clockFileBytes({ClockLine(l).punch(1, k14, "08:00", "08").bytes(),
                                                 ClockLine(l).punch(1, k14, "09:00", "10").bytes()}), l);
        QCOMPARE(times(r), QStringLiteral("1 14/03/2009 08:00 E; 2 14/03/2009 09:00 S"));
        codin().top();
        // The mark is one character in a field as wide as the layout's movement, so it comes back
        // padded with a blank.
        QCOMPARE(codin().text(QStringLiteral("movimento")), QStringLiteral("E "));
        // Without codes neither entry nor exit can be told, and the punch is still read, with the
        // mark N.
        l.codigoent.clear();
        QCOMPARE(times(read(clockFileBytes({ClockLine(l).punch(1, k14, "08:00", "08").bytes()}), l)),
                 QStringLiteral("1 14/03/2009 08:00 N"));
    }

    void unreadableFile()
    {
        const QString missing = m_dir.filePath(QStringLiteral("NADA.TXT"));
        try {
            readClockFile(*m_ws, seedClockLayout(), missing);
            // Reached when nothing was thrown. QFAIL records the failure and returns from the
            // test, so the catch below plays no part in it.
            QFAIL("no error");
        } catch (const TableError& e) {
            QVERIFY(e.message().contains(missing));
        }
        // A failed read must not leave a punch cursor open. This holds as a check because init()
        // gave the test a new workspace.
        QVERIFY(!m_ws->isOpen(QString::fromLatin1(kCodinAlias)));
    }

    // Each row spoils one item of the seed layout and expects the problem text to name that item.
    // Start 0 means the item has no place, which is a fault for the registration and the movement.
    void layoutProblems_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("named");
        QTest::newRow("registration missing") << int(ClockItem::Matricula) << 0 << 15 << "Matrícula";
        QTest::newRow("movement missing") << int(ClockItem::Movimento) << 0 << 1 << "Movimento";
        QTest::newRow("width 0") << int(ClockItem::Hora) << 22 << 0 << "Hora";
        // Three columns from 79 end at 81, one past the limit.
        QTest::newRow("past column 80") << int(ClockItem::Campo1) << 79 << 3 << "Campo1";
        // Columns 25 and 26 already belong to the minute and the movement. The text has to name
        // the second, the item that was changed.
        QTest::newRow("overlap") << int(ClockItem::Segundo) << 25 << 2 << "Segundo";
        QTest::newRow("negative") << int(ClockItem::Campo2) << -1 << 2 << "Campo2";
    }
    void layoutProblems()
    {
        QFETCH(int, item);
        QFETCH(int, start);
        QFETCH(int, width);
        QFETCH(QString, named);
        // The two unspoiled layouts must pass first, otherwise a problem found below might not
        // come from the changed item.
        QVERIFY(clockLayoutProblem(seedClockLayout()).isEmpty());
        QVERIFY(clockLayoutProblem(exampleLayout()).isEmpty());
        ClockLayout l = seedClockLayout();
        l.at(static_cast<ClockItem>(item)) = {start, width};
        const QString p = clockLayoutProblem(l);
        QVERIFY2(p.contains(named), qPrintable(p));
        QVERIFY(p.contains(QStringLiteral("PONTO1")));
    }
};

// These tests need no windows, so a main without a GUI application is enough. The .moc include
// that follows is needed because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstClockReader)
#include "tst_clock_reader.moc"
