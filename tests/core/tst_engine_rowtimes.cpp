// The day engine reads a row's times in place (DayRowReader::readTimes): for every text a day
// row may hold, in either notation and read again from row to row, what it reads is what the
// row's texts read as (readDayTimes over DayRowReader::read), and so is every day computed.

#include "tst_dayfile_fixture.h"

#include "engine/DayComputation.h"
#include "engine/DayRowReader.h"

#include <QtTest>

using namespace dayfixture;

namespace {

// Mixes valid times with partly typed, short, empty and out-of-range ones. The list has 23
// entries, and the test steps through it by 7 and by 3: a length divisible by either would keep
// some texts from reaching some fields. "ç" takes two bytes in UTF-8, so the texts must be
// converted with fromUtf8.
const char* const kTexts[] = {"07:00", "17:45", "00:00", "24:00", "99:99", "8 :3 ", ":00  ", "0800 ", "  :  ",
                              "12:3",  "1x:00", "5",     "",      "23:59", "22:08", "06:58", "12.50", "ç8:00",
                              "08:00", "-1:00", "00:01", "9:300", "13:00"};

} // namespace

// Compares two ways of reading the same record and holds no expected hours of its own: a
// misreading shared by both ways would pass, and the fixed results in the day tests have to catch
// it.
class TestEngineRowTimes : public QObject {
    Q_OBJECT

private slots:
    void readInPlaceAsTheTexts_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::newRow("clock") << "H";
        QTest::newRow("decimal") << "D";
        QTest::newRow("blank notation") << " ";
    }
    void readInPlaceAsTheTexts()
    {
        QFETCH(QString, decimal);
        Folder f;
        QList<QDate> days;
        const int n = int(std::size(kTexts));
        // Three rounds of the list give 69 rows. As 3 and 23 share no factor, each text meets each
        // of the three folga values in every time field.
        for (int k = 0; k < 3 * n; ++k)
            days << QDate(2009, 1, 1).addDays(k);
        ITable& d = f.writeDayFile(7, days);
        const DayRowReader rd(d);
        // The writes below address the fields through the numbers held by rd, so the lookup has to
        // be complete before they are used.
        QVERIFY(rd.missingField().isEmpty());
        for (int r = 1; r <= d.reccount(); ++r) {
            QVERIFY(d.go(r));
            FieldValues v;
            for (int k = 0; k < 5; ++k) {
                v.emplace_back(rd.ent[k], QString::fromUtf8(kTexts[(r + 2 * k) % n]));
                v.emplace_back(rd.saida[k], QString::fromUtf8(kTexts[(r * 7 + k) % n]));
            }
            v.emplace_back(rd.excdia, QString::fromUtf8(kTexts[(r * 3) % n]));
            v.emplace_back(rd.decimal, decimal);
            // Day off, working day and blank take turns; the prorogation mark alternates with odd
            // and even rows.
            v.emplace_back(rd.folga, QString::fromLatin1(r % 3 == 0 ? "S" : r % 3 == 1 ? "N" : " "));
            v.emplace_back(rd.saida10, QString::fromLatin1(r % 2 ? "P" : "N"));
            d.setFields(v);
        }
        // The card allows prorogation, so the mark of the row can change hora05, and a difference
        // in reading it shows up in the computed day.
        const CardNight night = CardNight::fromCard(QStringLiteral("22:00"), QStringLiteral("05:00"), QStringLiteral("S"),
                                                    QStringLiteral("P"));
        // A second pass, after all rows are written, with the same reader: anything it carried
        // over from the previous row would differ from the texts of the current one.
        for (int r = 1; r <= d.reccount(); ++r) {
            QVERIFY(d.go(r));
            const DayTimes inPlace = rd.readTimes(d);
            const DayTimes texts = readDayTimes(rd.read(d));
            for (int k = 0; k < 5; ++k) {
                QCOMPARE(inPlace.ent[k], texts.ent[k]);
                QCOMPARE(inPlace.sai[k], texts.sai[k]);
            }
            QCOMPARE(inPlace.limit, texts.limit);
            QCOMPARE(inPlace.dayOff, texts.dayOff);
            QCOMPARE(inPlace.workingDay, texts.workingDay);
            QCOMPARE(inPlace.prorogues, texts.prorogues);
            // computeDay takes either the times already read or the row's texts. Both must agree
            // on refused rows too, so status and fault are compared before the values.
            const DayResult a = computeDay(night, inPlace);
            const DayResult b = computeDay(night, rd.read(d));
            QCOMPARE(a.status, b.status);
            QCOMPARE(a.fault, b.fault);
            // The first element names std::pair, which fixes the type that the other braces are
            // converted to.
            for (const auto& [x, y] : {std::pair{a.trabalho, b.trabalho}, {a.adnoturno, b.adnoturno},
                                       {a.hextra, b.hextra}, {a.hextradia, b.hextradia},
                                       {a.hextranot, b.hextranot}, {a.rsrdia, b.rsrdia}, {a.hora05, b.hora05}})
                QCOMPARE(x, y);
            // Only a leading N unmarks a row; an empty or blank text counts as marked. The loop
            // above does not write this field, so it holds what writeDayFile left in it.
            QCOMPARE(rd.marked(d), !d.text(rd.calcular).startsWith(QLatin1Char('N')));
        }
    }
};

QTEST_GUILESS_MAIN(TestEngineRowTimes)
#include "tst_engine_rowtimes.moc"
