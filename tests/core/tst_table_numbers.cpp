// Numbers as a table file stores them: right-aligned text of the field's width and decimals,
// rounded half away from zero once the binary noise is gone (1.005 is "1.01"), for every value
// the same text as the plain rounding of the library gives, and refused when too wide.
#include "table/FieldCodec.h"

#include <QtTest>

#include <cmath>
#include <random>

namespace {

// The text by the library's rounding: the reference the codec must give byte for byte.
QByteArray byLibraryRounding(double v, int width, int decimals, bool* fits)
{
    double scaled = v * std::pow(10.0, decimals);
    if (std::fabs(scaled) < 1e11)
        scaled = std::round(scaled * 1e6) / 1e6;
    const long long n = static_cast<long long>(std::round(scaled));
    QByteArray digits = QByteArray::number(n < 0 ? -n : n).rightJustified(decimals + 1, '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, '.');
    if (n < 0)
        digits.prepend('-');
    *fits = digits.size() <= width;
    return *fits ? digits.rightJustified(width, ' ') : QByteArray(width, ' ');
}

QByteArray byCodec(double v, int width, int decimals, bool* fits)
{
    char out[64];
    *fits = FieldCodec::formatNumber(v, width, decimals, out);
    return *fits ? QByteArray(out, width) : QByteArray(width, ' ');
}

} // namespace

class TstTableNumbers : public QObject {
    Q_OBJECT

private slots:
    void writtenAsText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("hours") << 7.75 << 5 << 2 << QByteArray(" 7.75");
        QTest::newRow("binary noise up") << 1.005 << 5 << 2 << QByteArray(" 1.01");
        QTest::newRow("binary noise, 2.675") << 2.675 << 5 << 2 << QByteArray(" 2.68");
        QTest::newRow("half away below zero") << -0.005 << 5 << 2 << QByteArray("-0.01");
        QTest::newRow("a small negative is zero") << -0.001 << 5 << 2 << QByteArray(" 0.00");
        QTest::newRow("zero") << 0.0 << 5 << 2 << QByteArray(" 0.00");
        QTest::newRow("widest") << 99.99 << 5 << 2 << QByteArray("99.99");
        QTest::newRow("whole") << 7.0 << 1 << 0 << QByteArray("7");
        QTest::newRow("half up, no decimals") << 2.5 << 3 << 0 << QByteArray("  3");
        QTest::newRow("half away, no decimals") << -2.5 << 3 << 0 << QByteArray(" -3");
        QTest::newRow("large") << 123456789.125 << 14 << 2 << QByteArray("  123456789.13");
        QTest::newRow("too wide") << 100.0 << 5 << 2 << QByteArray();
        QTest::newRow("too wide below zero") << -10.0 << 5 << 2 << QByteArray();
    }
    void writtenAsText()
    {
        QFETCH(double, value);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QByteArray, text);
        char out[64];
        const bool fits = FieldCodec::formatNumber(value, width, decimals, out);
        QCOMPARE(fits, !text.isEmpty());
        if (fits)
            QCOMPARE(QByteArray(out, width), text);
    }

    // Every hundredth from -9.99 to 99.99 as computed (sums and differences of thirds and
    // sixtieths of an hour), and values at random, give the library rounding's text.
    void sameTextAsTheLibraryRounding()
    {
        int checked = 0;
        auto check = [&](double v, int width, int decimals) {
            bool fitsA = false;
            bool fitsB = false;
            const QByteArray a = byCodec(v, width, decimals, &fitsA);
            const QByteArray b = byLibraryRounding(v, width, decimals, &fitsB);
            if (fitsA != fitsB || a != b)
                QFAIL(qPrintable(QStringLiteral("%1 (%2,%3): \"%4\" instead of \"%5\"")
                                     .arg(v, 0, 'g', 17).arg(width).arg(decimals)
                                     .arg(QString::fromLatin1(a), QString::fromLatin1(b))));
            ++checked;
        };
        for (int minutes = -600; minutes <= 6000; ++minutes) {
            const double h = minutes / 60.0;
            check(h, 5, 2);
            check(h * (8.0 / 7.0), 5, 2);
            check(h - 8.0, 5, 2);
            check(std::round(h * 100.0) / 100.0, 5, 2);
        }
        for (int c = -999; c <= 9999; ++c) {
            check(c / 100.0, 5, 2);
            check(c * 0.01, 5, 2);
            check(c / 100.0 + 0.005, 6, 2);
            check(c / 1000.0, 6, 3);
        }
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> any(-1e9, 1e9);
        for (int i = 0; i < 200000; ++i) {
            const double v = any(random);
            check(v, 14, 2);
            check(v / 1e6, 8, 4);
            check(v, 11, 0);
        }
        QVERIFY(checked > 300000);
    }
};

QTEST_GUILESS_MAIN(TstTableNumbers)
#include "tst_table_numbers.moc"
