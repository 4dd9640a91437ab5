#pragma once
// Day rows written the way the cases are read: "08:00-12:00 13:00-18:00" fills pairs 1 and 2;
// a "_" stands for a blank inside a time text ("_8:00").
#include "engine/CardNight.h"
#include "engine/DayInput.h"

#include <QString>
#include <QStringList>
#include <QtTest>

namespace enginefixture {

inline DayInput dayOf(const QString& pairs, const QString& excdia = QStringLiteral("08:00"),
                      const QString& decimal = QStringLiteral("H"), const QString& folga = QStringLiteral("N"),
                      const QString& saida10 = QStringLiteral("N"))
{
    DayInput d;
    const QStringList list = pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int k = 0; k < list.size() && k < 5; ++k) {
        const QStringList io = list.at(k).split(QLatin1Char('-'));
        d.ent[k] = io.value(0).replace(QLatin1Char('_'), QLatin1Char(' '));
        d.saida[k] = io.value(1).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    d.excdia = excdia;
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
    QTest::newRow("b night uses the limit") << std << "22:00-06:00" << "08:00" << "H" << "N" << "N"
                                            << "9.00" << "8.00" << "1.00" << "1.00" << "0.00" << "0.00";
    QTest::newRow("c evening then night") << std << "19:00-03:00" << "08:00" << "H" << "N" << "N"
                                          << "8.71" << "5.71" << "0.71" << "0.00" << "0.71" << "0.00";
    QTest::newRow("d past the night end") << std << "22:00-07:00" << "08:00" << "H" << "N" << "N"
                                          << "10.00" << "8.00" << "2.00" << "2.00" << "0.00" << "0.00";
    QTest::newRow("e prorogation") << pro << "22:00-07:00" << "08:00" << "H" << "N" << "P"
                                   << "10.29" << "10.29" << "2.29" << "0.00" << "2.29" << "0.00";
    QTest::newRow("f two pairs into the night") << std << "14:00-18:00 19:00-02:00" << "08:00" << "H" << "N" << "N"
                                                << "11.57" << "4.57" << "3.57" << "0.00" << "3.57" << "0.00";
    QTest::newRow("g day off") << std << "08:00-12:00 20:00-23:00" << "00:00" << "H" << "S" << "N"
                               << "7.14" << "1.14" << "7.14" << "6.00" << "1.14" << "7.14";
    QTest::newRow("h no reduction") << "N N 22:00 05:00" << "22:00-06:00" << "08:00" << "H" << "N" << "N"
                                    << "8.00" << "7.00" << "0.00" << "0.00" << "0.00" << "0.00";
    QTest::newRow("i decimal notation") << std << "08:00-12:50" << "04:00" << "D" << "N" << "N"
                                        << "4.50" << "0.00" << "0.50" << "0.50" << "0.00" << "0.00";
    QTest::newRow("j exit 24:00") << std << "20:00-24:00" << "04:00" << "H" << "N" << "N"
                                  << "4.29" << "2.29" << "0.29" << "0.00" << "0.29" << "0.00";
    QTest::newRow("k limit equals the pair") << std << "22:00-05:00" << "07:00" << "H" << "N" << "N"
                                             << "8.00" << "8.00" << "1.00" << "0.00" << "1.00" << "0.00";
    QTest::newRow("l later pair all overtime") << std << "22:00-05:00 06:00-07:00" << "07:00" << "H" << "N" << "N"
                                               << "9.00" << "8.00" << "2.00" << "1.00" << "1.00" << "0.00";
    QTest::newRow("m first entry inside the moved night") << pro << "06:00-10:00 23:00-07:00" << "08:00" << "H" << "N" << "P"
                                                          << "13.14" << "9.14" << "5.14" << "0.00" << "5.14" << "0.00";
    // The listed edge cases.
    QTest::newRow("m with a short first pair") << pro << "06:00-06:30 23:00-07:00" << "08:00" << "H" << "N" << "P"
                                               << "9.64" << "9.14" << "1.64" << "0.00" << "1.64" << "0.00";
    QTest::newRow("night end 06:00, first entry after 05:00") << "S P 22:00 06:00" << "05:30-10:00 22:00-23:00"
                                                              << "08:00" << "H" << "N" << "P"
                                                              << "5.64" << "1.14" << "0.00" << "0.00" << "0.00" << "0.00";
    QTest::newRow("other folga: all day overtime") << std << "19:00-03:00" << "08:00" << "H" << "X" << "N"
                                                   << "8.71" << "5.71" << "0.71" << "0.71" << "0.00" << "0.00";
    QTest::newRow("empty row") << std << "" << "08:00" << "H" << "N" << "N"
                               << "0.00" << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
    QTest::newRow("entry equals exit") << std << "10:00-10:00" << "00:00" << "H" << "N" << "N"
                                       << "0.00" << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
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
    QTest::newRow("day off without overtime stays hours") << std << "08:00-10:00" << "04:00" << "H" << "S" << "N"
                                                          << "2.00" << "0.00" << "0.00" << "0.00" << "0.00" << "2.00";
    QTest::newRow("decimal notation limit") << std << "08:00-17:00" << "08:50" << "D" << "N" << "N"
                                            << "9.00" << "0.00" << "0.50" << "0.50" << "0.00" << "0.00";
    QTest::newRow("five pairs") << std << "06:00-07:00 08:00-09:00 10:00-11:00 12:00-13:00 14:00-15:00" << "04:00"
                                << "H" << "N" << "N" << "5.00" << "0.00" << "1.00" << "1.00" << "0.00" << "0.00";
}

inline QString two(double v) { return QString::number(v, 'f', 2); }

} // namespace enginefixture
