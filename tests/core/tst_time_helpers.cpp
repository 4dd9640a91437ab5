// The time conversions, zero padding and decimal rounding shared by the whole system.
#include "lib/DecimalRound.h"
#include "lib/TimeHelpers.h"

#include <QtTest>

// Checks clock and decimal conversions between text and hours, plus zero padding and rounding,
// against tables of worked values. Qt Test pairs slots by name: a slot ending in _data fills a
// table, then the slot without that suffix runs once per row, fetches the columns and compares one
// result. The conversions differ mainly in whether the digits after the colon are minutes or a
// decimal fraction, so the same text has different expected values from table to table. No state
// passes between slots, so a case is added by adding a row.
class TestTimeHelpers : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void horaxdec_data();
    void horaxdec();
    void horaxdec5_data();
    void horaxdec5();
    void horaval_data();
    void horaval();
    void decxhora2_data();
    void decxhora2();
    void decxhoraatraso_data();
    void decxhoraatraso();
    void decxhora_data();
    void decxhora();
    void decxhoradec_data();
    void decxhoradec();
    void strzero_data();
    void strzero();
    void roundHalfAway_data();
    void roundHalfAway();
};

void TestTimeHelpers::leadingNumber_data()
{
    // Columns come before rows, and each row streams its values in column order. QFETCH looks a
    // column up by this name and type, so a change here must be matched in the test slot.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("digits") << "08" << 8.0;
    QTest::newRow("blanks first") << "   12.5x" << 12.5;
    QTest::newRow("stops at colon") << "08:30" << 8.0;
    QTest::newRow("one point only") << "1.2.3" << 1.2;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("no digits") << "ab" << 0.0;
    QTest::newRow("blank") << "     " << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Parsing ends at the minus, before a digit is seen, so the result is 0 and not -5.
    QTest::newRow("sign is not a digit") << "-5" << 0.0;
}

void TestTimeHelpers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The leading :: is required: inside the class the plain name finds the slot, which takes no
    // arguments.
    QCOMPARE(::leadingNumber(text), expected);
}

void TestTimeHelpers::horaxdec_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("08:30") << "08:30" << 8.5;
    // 8 + 1/60 = 8.01667, kept to three decimals.
    QTest::newRow("08:01") << "08:01" << 8.017;
    QTest::newRow("07:59") << "07:59" << 7.983;
    QTest::newRow("23:59") << "23:59" << 23.983;
    QTest::newRow("24:00") << "24:00" << 24.0;
    QTest::newRow("00:00") << "00:00" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blank") << "     " << 0.0;
    // A point separates hours from minutes just as a colon does: 1 + 30/60 = 1.5, not 1.3.
    QTest::newRow("number with leading blank") << " 1.30" << 1.5;
    QTest::newRow("decimal text read as clock") << "08:50" << 8.833;
    // Minutes are not limited to 59: 7 + 60/60 = 8.
    QTest::newRow("sixty minutes") << "07:60" << 8.0;
    QTest::newRow("22:08") << "22:08" << 22.133;
    QTest::newRow("06:58") << "06:58" << 6.967;
}

void TestTimeHelpers::horaxdec()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a tiny relative difference, far smaller than the gap between 8.017
    // and 8.01667, so the number of decimals kept is tested too.
    QCOMPARE(HORAXDEC(text), expected);
}

void TestTimeHelpers::horaxdec5_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Same input as in the HORAXDEC table, but kept to five decimals instead of three.
    QTest::newRow("08:01") << "08:01" << 8.01667;
    QTest::newRow("07:59") << "07:59" << 7.98333;
    QTest::newRow("00:01") << "00:01" << 0.01667;
    QTest::newRow("08:30") << "08:30" << 8.5;
    QTest::newRow("24:00") << "24:00" << 24.0;
}

void TestTimeHelpers::horaxdec5()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(HORAXDEC5(text), expected);
}

void TestTimeHelpers::horaval_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // The digits after the colon are a decimal fraction here, not minutes: 8.30, where HORAXDEC
    // gives 8.5.
    QTest::newRow("08:30") << "08:30" << 8.3;
    QTest::newRow("08:50 decimal") << "08:50" << 8.5;
    QTest::newRow("24:00") << "24:00" << 24.0;
    QTest::newRow("00:00") << "00:00" << 0.0;
    QTest::newRow("12:75") << "12:75" << 12.75;
    // A lone digit counts as tenths, and the trailing blanks add nothing.
    QTest::newRow("short") << "8:5  " << 8.5;
    QTest::newRow("two colons") << "1:2:3" << 1.2;
    QTest::newRow("empty") << "" << 0.0;
}

void TestTimeHelpers::horaval()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(HORAVAL(text), expected);
}

void TestTimeHelpers::decxhora2_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("expected");
    QTest::newRow("8.5") << 8.5 << "8:30";
    QTest::newRow("0.25") << 0.25 << "0:15";
    // The sign is dropped; DECXHORAATRASO is the variant that writes one.
    QTest::newRow("-1.5") << -1.5 << "1:30";
    QTest::newRow("12.75") << 12.75 << "12:45";
    // 0.999 * 60 = 59.94 rounds to 60 minutes, which must carry into the hour rather than print as
    // "7:60".
    QTest::newRow("7.999") << 7.999 << "8:00";
    QTest::newRow("0") << 0.0 << "0:00";
    QTest::newRow("8.017 rounds to 8:01") << 8.017 << "8:01";
    QTest::newRow("half a minute rounds up") << 8.0 + 1.0 / 120.0 << "8:01";
    QTest::newRow("just under half a minute") << 8.0 + 0.49 / 60.0 << "8:00";
    QTest::newRow("59.5 minutes") << 59.5 / 60.0 << "1:00";
    // Hours keep all their digits here, while DECXHORA cuts the same value to "23:15".
    QTest::newRow("long") << 123.25 << "123:15";
}

void TestTimeHelpers::decxhora2()
{
    QFETCH(double, hours);
    QFETCH(QString, expected);
    QCOMPARE(DECXHORA2(hours), expected);
}

void TestTimeHelpers::decxhoraatraso_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("expected");
    // The minus is written whatever the sign of the input, even for zero.
    QTest::newRow("0.5") << 0.5 << "-0:30";
    QTest::newRow("0") << 0.0 << "-0:00";
    QTest::newRow("-0.993") << -0.993 << "-1:00";
    QTest::newRow("-8") << -8.0 << "-8:00";
}

void TestTimeHelpers::decxhoraatraso()
{
    QFETCH(double, hours);
    QFETCH(QString, expected);
    QCOMPARE(DECXHORAATRASO(hours), expected);
}

void TestTimeHelpers::decxhora_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2") << 2.0 << "02:00";
    QTest::newRow("12.5") << 12.5 << "12:30";
    QTest::newRow("1.75") << 1.75 << "01:45";
    QTest::newRow("0") << 0.0 << "00:00";
    QTest::newRow("60 minutes carried") << 1.9999 << "02:00";
    // The midpoint less half an hour is 10 h 59.5 min, a tie that must round up and carry to 11:00
    // even though the sum is built from inexact fractions.
    QTest::newRow("mid-shift lunch start 07:01-15:58") << (7.0 + 1.0 / 60 + 15.0 + 58.0 / 60) / 2 - 0.5 << "11:00";
    QTest::newRow("above 99 keeps two digits") << 123.25 << "23:15";
    QTest::newRow("24") << 24.0 << "24:00";
}

void TestTimeHelpers::decxhora()
{
    QFETCH(double, hours);
    QFETCH(QString, expected);
    QCOMPARE(DECXHORA(hours), expected);
}

void TestTimeHelpers::decxhoradec_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("expected");
    // Hours are padded with a blank, not a zero, and the digits after the colon are hundredths of
    // an hour.
    QTest::newRow("9.25") << 9.25 << " 9:25";
    QTest::newRow("12.5") << 12.5 << "12:50";
    QTest::newRow("0") << 0.0 << " 0:00";
    QTest::newRow("24") << 24.0 << "24:00";
    QTest::newRow("two decimals, half up") << 13.255 << "13:26";
    // HORAVAL gives 17.5, and 17.5 - 5.25 = 12.25.
    QTest::newRow("read back by HORAVAL") << HORAVAL(QStringLiteral("17:50")) - 5.25 << "12:25";
}

void TestTimeHelpers::decxhoradec()
{
    QFETCH(double, hours);
    QFETCH(QString, expected);
    QCOMPARE(DECXHORADEC(hours), expected);
    // Reading the text back must give the input rounded to two decimals: 13.255 becomes "13:26",
    // then 13.26.
    QCOMPARE(HORAVAL(DECXHORADEC(hours)), ::roundHalfAway(hours, 2));
}

void TestTimeHelpers::strzero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("5,2") << 5.0 << 2 << "05";
    // Rounding comes before padding, so 59.6 gives "60".
    QTest::newRow("59.6,2") << 59.6 << 2 << "60";
    // Text wider than the field loses its leading digits.
    QTest::newRow("123,2") << 123.0 << 2 << "23";
    QTest::newRow("42,6") << 42.0 << 6 << "000042";
    QTest::newRow("half rounds up") << 2.5 << 2 << "03";
    QTest::newRow("0.5") << 0.5 << 2 << "01";
    QTest::newRow("0.49") << 0.49 << 2 << "00";
    QTest::newRow("minutes from a fraction") << 0.25 * 60.0 << 2 << "15";
    QTest::newRow("zero width") << 7.0 << 0 << "";
}

void TestTimeHelpers::strzero()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(STRZERO(value, width), expected);
}

void TestTimeHelpers::roundHalfAway_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // Each of these doubles lies just below its decimal tie.
    QTest::newRow("9.815") << 9.815 << 2 << "9.82";
    QTest::newRow("1.815") << 1.815 << 2 << "1.82";
    QTest::newRow("2.675") << 2.675 << 2 << "2.68";
    QTest::newRow("1.005") << 1.005 << 2 << "1.01";
    QTest::newRow("-2.675") << -2.675 << 2 << "-2.68";
    // 8.834 + 0.981 = 9.815, reached by arithmetic, so the tie must survive accumulated
    // floating-point error as well as the error of a literal.
    QTest::newRow("computed 9.815") << (30.967 - 22.133) + (6.867 * 1.1428571428571428 - 6.867) << 2 << "9.82";
    QTest::newRow("0.125") << 0.125 << 2 << "0.13";
    // Guards the other side: whatever lifts 9.815 must not lift a value 0.0001 under the tie.
    QTest::newRow("below the tie") << 9.8149 << 2 << "9.81";
    QTest::newRow("8.0166666 to 3") << 8.0 + 1.0 / 60.0 << 3 << "8.017";
    QTest::newRow("0.5 to 0") << 0.5 << 0 << "1";
    QTest::newRow("-0.5 to 0") << -0.5 << 0 << "-1";
    // The expected text carries no minus sign.
    QTest::newRow("tiny negative is zero") << -1e-17 << 2 << "0.00";
    QTest::newRow("99.995") << 99.995 << 2 << "100.00";
}

void TestTimeHelpers::roundHalfAway()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    const double r = ::roundHalfAway(value, decimals);
    QCOMPARE(QString::number(r, 'f', decimals), expected);
    QCOMPARE(r, expected.toDouble());   // the nearest double to the decimal, no residue
}

// Runs without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestTimeHelpers)
#include "tst_time_helpers.moc"
