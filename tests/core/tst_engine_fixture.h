/*
 * Builds engine inputs from short case texts and fills QtTest data tables with cases and their
 * expected results. A test's _data slot calls one of the table functions; the test then fetches
 * the columns by name, makes the row with dayOf and the card with cardOf, and runs the engine on
 * them. Results are compared as the text that two gives, so expected hours are strings with two
 * decimals. The values streamed into a row must follow the order and the types of the addColumn
 * calls. The helpers keep no state, so a case can't affect the next one.
 */
#pragma once
// Day rows written the way the cases are read: "08:00-12:00 13:00-18:00" fills pairs 1 and 2;
// a "_" stands for a blank inside a time text ("_8:00"), in the pairs and in the limit.
#include "engine/CardNight.h"
#include "engine/DayInput.h"

#include <QString>
#include <QStringList>
#include <QtTest>

namespace enginefixture {

// A case's text with its "_" turned into the blanks they stand for.
inline QString blanks(QString text) { return text.replace(QLatin1Char('_'), QLatin1Char(' ')); }

// The defaults describe a plain working day: limit of eight hours, clock notation, not a day off,
// no prorogation. A case names only what differs from that, and in this parameter order.
inline DayInput dayOf(const QString& pairs, const QString& excdia = QStringLiteral("08:00"),
                      const QString& decimal = QStringLiteral("H"), const QString& folga = QStringLiteral("N"),
                      const QString& saida10 = QStringLiteral("N"))
{
    DayInput d;
    // Empty parts are dropped, so an empty text leaves all five pairs as DayInput makes them, and
    // doubled blanks do not shift a pair to a later slot.
    const QStringList list = pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int k = 0; k < list.size() && k < 5; ++k) {
        // The dash separates entry from exit, so a time with a minus sign can't be written in
        // pairs: "-1:30-12:00" would give an empty entry and "1:30" as the exit. The limit is not
        // split and may carry a sign.
        const QStringList io = list.at(k).split(QLatin1Char('-'));
        d.ent[k] = blanks(io.value(0));
        // value(1) gives an empty text when the part has no dash, where at(1) would be out of
        // range.
        d.saida[k] = blanks(io.value(1));
    }
    d.excdia = blanks(excdia);
    // These three settings are passed on untouched: a "_" in them stays a "_", and a blank has to
    // be written as a real blank.
    d.decimal = decimal;
    d.folga = folga;
    d.saida10 = saida10;
    return d;
}

// The card of the worked examples: night 22:00 to 05:00, reduced night hour, no prorogation.
inline CardNight cardOf(const QString& ininoturno = QStringLiteral("22:00"),
                        const QString& fimnoturno = QStringLiteral("05:00"),
                        const QString& reducao = QStringLiteral("S"), const QString& prorroga = QStringLiteral("N"))
{
    return CardNight::fromCard(ininoturno, fimnoturno, reducao, prorroga);
}

// The worked examples of the day computation, as a QtTest data table: the card's night
// settings, the row's texts and the six values stored for the day.
inline void addWorkedExamples()
{
    // The test splits this text at single blanks and picks the parts by position, so none of the
    // four settings can itself be blank. Their order differs from cardOf, which takes the two
    // times first.
    QTest::addColumn<QString>("card");       // "reducao prorroga ininoturno fimnoturno"
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("folga");
    QTest::addColumn<QString>("saida10");
    QTest::addColumn<QString>("trabalho");
    QTest::addColumn<QString>("adnoturno");
    QTest::addColumn<QString>("hextra");
    QTest::addColumn<QString>("hextradia");
    QTest::addColumn<QString>("hextranot");
    QTest::addColumn<QString>("rsrdia");

    const QString std = QStringLiteral("S N 22:00 05:00");
    const QString pro = QStringLiteral("S P 22:00 05:00");
    // Rows a to m of the engine's worked examples.
    QTest::newRow("a day work") << std << "08:00-12:00 13:00-18:00" << "08:00" << "H" << "N" << "N"
                                << "9.00" << "0.00" << "1.00" << "1.00" << "0.00" << "0.00";
    // From 22:00 to 05:00 are 7 clock hours, counted as 7 x 8/7 = 8.00; with the hour up to 06:00
    // that makes 9.00. The hour beyond the limit is the last one, after the night end, so it is
    // day overtime.
    QTest::newRow("b night uses the limit") << std << "22:00-06:00" << "08:00" << "H" << "N" << "N"
                                            << "9.00" << "8.00" << "1.00" << "1.00" << "0.00" << "0.00";
    // 3 day hours and 5 x 8/7 = 5.71 night hours make 8.71. The 0.71 over the limit falls at the
    // end of the interval, still in the night.
    QTest::newRow("c evening then night") << std << "19:00-03:00" << "08:00" << "H" << "N" << "N"
                                          << "8.71" << "5.71" << "0.71" << "0.00" << "0.71" << "0.00";
    QTest::newRow("d past the night end") << std << "22:00-07:00" << "08:00" << "H" << "N" << "N"
                                          << "10.00" << "8.00" << "2.00" << "2.00" << "0.00" << "0.00";
    // Card and row both ask for prorogation, so the night end moves to the exit at 07:00: 9 x 8/7
    // = 10.29, all of it night, and the 2.29 of overtime too.
    QTest::newRow("e prorogation") << pro << "22:00-07:00" << "08:00" << "H" << "N" << "P"
                                   << "10.29" << "10.29" << "2.29" << "0.00" << "2.29" << "0.00";
    QTest::newRow("f two pairs into the night") << std << "14:00-18:00 19:00-02:00" << "08:00" << "H" << "N" << "N"
                                                << "11.57" << "4.57" << "3.57" << "0.00" << "3.57" << "0.00";
    // A limit of 00:00 makes all hours overtime: 4 + 2 by day and 1 x 8/7 = 1.14 by night. On a
    // day off the 7.14 hours also go to rsrdia.
    QTest::newRow("g day off") << std << "08:00-12:00 20:00-23:00" << "00:00" << "H" << "S" << "N"
                               << "7.14" << "1.14" << "7.14" << "6.00" << "1.14" << "7.14";
    QTest::newRow("h no reduction") << "N N 22:00 05:00" << "22:00-06:00" << "08:00" << "H" << "N" << "N"
                                    << "8.00" << "7.00" << "0.00" << "0.00" << "0.00" << "0.00";
    // In decimal notation "12:50" is 12.50 hours, not ten to one: 12.50 - 8.00 = 4.50.
    QTest::newRow("i decimal notation") << std << "08:00-12:50" << "04:00" << "D" << "N" << "N"
                                        << "4.50" << "0.00" << "0.50" << "0.50" << "0.00" << "0.00";
    QTest::newRow("j exit 24:00") << std << "20:00-24:00" << "04:00" << "H" << "N" << "N"
                                  << "4.29" << "2.29" << "0.29" << "0.00" << "0.29" << "0.00";
    // The limit equals the 7 clock hours of the pair, but it is compared with the reduced hours:
    // 8.00 - 7.00 leaves one hour, at night.
    QTest::newRow("k limit equals the pair") << std << "22:00-05:00" << "07:00" << "H" << "N" << "N"
                                             << "8.00" << "8.00" << "1.00" << "0.00" << "1.00" << "0.00";
    // The first pair already passes the limit by 1.00 at night; the second then adds its whole
    // hour as day overtime.
    QTest::newRow("l later pair all overtime") << std << "22:00-05:00 06:00-07:00" << "07:00" << "H" << "N" << "N"
                                               << "9.00" << "8.00" << "2.00" << "1.00" << "1.00" << "0.00";
    // The morning pair counts as 4.00 plain hours although 06:00 lies before the moved night end
    // of 07:00. Only 23:00-07:00 is night: 8 x 8/7 = 9.14, and 4.00 + 9.14 - 8.00 = 5.14.
    QTest::newRow("m first entry inside the moved night") << pro << "06:00-10:00 23:00-07:00" << "08:00" << "H" << "N" << "P"
                                                          << "13.14" << "9.14" << "5.14" << "0.00" << "5.14" << "0.00";
    // The listed edge cases.
    QTest::newRow("m with a short first pair") << pro << "06:00-06:30 23:00-07:00" << "08:00" << "H" << "N" << "P"
                                               << "9.64" << "9.14" << "1.64" << "0.00" << "1.64" << "0.00";
    // The half hour from 05:30 to 06:00 gets no night increase: 4.50 + 1.14 = 5.64, with only the
    // hour after 22:00 in adnoturno.
    QTest::newRow("night end 06:00, first entry after 05:00") << "S P 22:00 06:00" << "05:30-10:00 22:00-23:00"
                                                              << "08:00" << "H" << "N" << "P"
                                                              << "5.64" << "1.14" << "0.00" << "0.00" << "0.00" << "0.00";
    // Same times as row c, but a folga that is neither S nor N puts the 0.71 under day overtime
    // and leaves rsrdia at zero.
    QTest::newRow("other folga: all day overtime") << std << "19:00-03:00" << "08:00" << "H" << "X" << "N"
                                                   << "8.71" << "5.71" << "0.71" << "0.71" << "0.00" << "0.00";
    QTest::newRow("empty row") << std << "" << "08:00" << "H" << "N" << "N"
                               << "0.00" << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
    // Equal times mean no work, not a full turn of 24 hours; the zero limit would show any hour
    // counted by mistake as overtime.
    QTest::newRow("entry equals exit") << std << "10:00-10:00" << "00:00" << "H" << "N" << "N"
                                       << "0.00" << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
    // Prorogation needs both card and row. With one of them alone, in this case and the next, the
    // night still ends at 05:00 and the result is that of row d.
    QTest::newRow("prorogation on the row only") << std << "22:00-07:00" << "08:00" << "H" << "N" << "P"
                                                 << "10.00" << "8.00" << "2.00" << "2.00" << "0.00" << "0.00";
    QTest::newRow("prorogation on the card only") << pro << "22:00-07:00" << "08:00" << "H" << "N" << "N"
                                                  << "10.00" << "8.00" << "2.00" << "2.00" << "0.00" << "0.00";
    // 9.815 exactly in decimals, whose double is 9.81499999...: the tie goes up.
    QTest::newRow("tie 22:08-06:58") << std << "22:08-06:58" << "08:00" << "H" << "N" << "N"
                                     << "9.82" << "7.85" << "1.82" << "1.82" << "0.00" << "0.00";
    QTest::newRow("tie 19:01-03:23") << std << "19:01-03:23" << "08:00" << "H" << "N" << "N"
                                     << "9.14" << "6.15" << "1.14" << "0.00" << "1.14" << "0.00";
    QTest::newRow("tie 19:01-00:35 day off") << std << "19:01-00:35" << "08:00" << "H" << "S" << "N"
                                             << "5.94" << "2.95" << "0.00" << "0.00" << "0.00" << "5.94";
    QTest::newRow("tie in two pairs") << std << "08:00-12:00 19:01-03:23" << "08:00" << "H" << "N" << "N"
                                      << "13.14" << "6.15" << "5.14" << "0.00" << "5.14" << "0.00";
    // rsrdia takes the hours worked on a day off even when they stay below the limit.
    QTest::newRow("day off without overtime stays hours") << std << "08:00-10:00" << "04:00" << "H" << "S" << "N"
                                                          << "2.00" << "0.00" << "0.00" << "0.00" << "0.00" << "2.00";
    // The notation applies to the limit as well: "08:50" is 8.50, which leaves 0.50. Read as a
    // clock time it would leave 0.17.
    QTest::newRow("decimal notation limit") << std << "08:00-17:00" << "08:50" << "D" << "N" << "N"
                                            << "9.00" << "0.00" << "0.50" << "0.50" << "0.00" << "0.00";
    QTest::newRow("five pairs") << std << "06:00-07:00 08:00-09:00 10:00-11:00 12:00-13:00 14:00-15:00" << "04:00"
                                << "H" << "N" << "N" << "5.00" << "0.00" << "1.00" << "1.00" << "0.00" << "0.00";
}

// Texts that the program's own boxes and tools leave in day rows, and texts of foreign files:
// each time and limit is read by its leading numbers (the hours from the first two characters,
// the minutes from the last two; in decimal notation the number up to the first other
// character), a text without digits as 0. Times are written as the five characters stored.
inline void addLeadingNumberReadings()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("trabalho");
    QTest::addColumn<QString>("hextra");
    // The second pair has no leading digits in its hours and blanks for minutes, so it reads as 0
    // to 0 and adds nothing.
    QTest::newRow("cleared cells (:00)") << "08:00-12:00 :00__-:00__" << "08:00" << "H" << "4.00" << "0.00";
    // The last two characters are "3 ", so the minutes are 3 and not 30: 12.00 - 8.05 = 3.95.
    QTest::newRow("partly typed minutes (08:3 )") << "08:3_-12:00" << "08:00" << "H" << "3.95" << "0.00";
    QTest::newRow("hour and a blank (8:00 )") << "8:00_-12:00" << "08:00" << "H" << "4.00" << "0.00";
    QTest::newRow("digits without a colon (0800 )") << "0800_-1200_" << "08:00" << "H" << "4.00" << "0.00";
    // Clock notation looks only at the first two and the last two characters: "8." gives 8 and the
    // blanks give 0, so the 5 is lost. The next case reads the same text as 8.5.
    QTest::newRow("a point in clock notation (8.5  )") << "8.5__-12:00" << "08:00" << "H" << "4.00" << "0.00";
    QTest::newRow("a point in decimal notation (8.5  )") << "8.5__-12:00" << "04:00" << "D" << "3.50" << "0.00";
    QTest::newRow("decimal with two points (12:5.5)") << "08:00-12:5.5" << "04:00" << "D" << "4.50" << "0.50";
    // Sixty minutes carry into the hour: the exit is 25.00, so 2 day hours and 3 x 8/7 = 3.43 make
    // 5.43.
    QTest::newRow("sixty minutes (24:60)") << "20:00-24:60" << "04:00" << "H" << "5.43" << "1.43";
    // The exit 02:00 lies before 25.00 and becomes 26.00, which leaves one night hour, 1.14.
    QTest::newRow("hour 25 (25:00)") << "25:00-02:00" << "00:00" << "H" << "1.14" << "1.14";
    // One day is added to the exit, giving 24.50, still before the entry at 24.83. The negative
    // night hours are kept, -0.33 x 8/7 = -0.38, while overtime stays at zero.
    QTest::newRow("entry past midnight after its exit (24:50-00:30)") << "24:50-00:30" << "00:00" << "H"
                                                                      << "-0.38" << "0.00";
    QTest::newRow("letters after the hour (1x:00)") << "00:00-1x:00" << "08:00" << "H" << "1.14" << "0.00";
    QTest::newRow("limit typed as 8 on the card") << "08:00-12:00 13:00-18:00" << "8____" << "H" << "9.00" << "1.00";
    QTest::newRow("limit with blank places (8 :  )") << "08:00-12:00 13:00-18:00" << "8_:__" << "H" << "9.00"
                                                      << "1.00";
    // The expected 3.50 out of 4.00 hours means that this text works as a limit of half an hour.
    QTest::newRow("limit with a sign (-1:30)") << "08:00-12:00" << "-1:30" << "H" << "4.00" << "3.50";
    // Without digits the limit is 0, so the whole day is overtime; the blank limit that follows
    // gives the same.
    QTest::newRow("limit without digits") << "08:00-12:00" << "ab:cd" << "H" << "4.00" << "4.00";
    QTest::newRow("blank limit") << "08:00-12:00" << "_____" << "H" << "4.00" << "4.00";
}

// Formatting rounds the binary value of the double, so a decimal tie may go down. Values not yet
// rounded to two decimals should pass through roundHalfAway first, as the slot tests do.
inline QString two(double v) { return QString::number(v, 'f', 2); }

} // namespace enginefixture
