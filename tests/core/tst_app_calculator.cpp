// The desk calculator's arithmetic, typed key by key.

#include "app/CalculatorEngine.h"

#include <QtTest>

// Feeds keys one at a time to a fresh CalculatorEngine and compares the display text. keys() runs
// the table of key sequences and requires that each key is accepted; editing() takes one engine
// through backspace, sign change and both kinds of clearing, so each step there depends on the
// state left by the one before.
class TestCalculator : public QObject {
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::newRow("nothing") << "" << "0";
        QTest::newRow("typing") << "123" << "123";
        QTest::newRow("decimal comma") << "8,5" << "8,5";
        QTest::newRow("dot is a comma") << "8.5" << "8,5";
        QTest::newRow("sum") << "8,5+1,25=" << "9,75";
        // There is no precedence: 2+3 is 5, and 5 times 4 gives 20, not 14.
        QTest::newRow("chain left to right") << "2+3*4=" << "20";
        QTest::newRow("division") << "7/2=" << "3,5";
        QTest::newRow("division by zero") << "7/0=" << "Erro";
        // Keys typed after an error are still accepted, but the display does not change.
        QTest::newRow("error stays") << "7/0=5+" << "Erro";
        // After a plus the percentage is taken of the left operand, 200 + 20; after a times, in
        // the next row, it is a plain 0,1.
        QTest::newRow("percent of a sum") << "200+10%=" << "220";
        QTest::newRow("percent of a product") << "200*10%=" << "20";
        QTest::newRow("new number after equals") << "2+2=7" << "7";
        QTest::newRow("operation on the result") << "2+2=*3=" << "12";
        QTest::newRow("one comma only") << "1,,5" << "1,5";
        QTest::newRow("leading comma") << ",5" << "0,5";
        QTest::newRow("no binary noise") << "0,1+0,2=" << "0,3";
        QTest::newRow("hours") << "44/6=" << "7,33333333333";
    }
    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        CalculatorEngine c;
        for (QChar k : keys)
            QVERIFY(c.key(k));
        QCOMPARE(c.display(), display);
    }

    void editing()
    {
        CalculatorEngine c;
        for (QChar k : QStringLiteral("125"))
            c.key(k);
        c.backspace();
        QCOMPARE(c.display(), QStringLiteral("12"));
        c.negate();
        QCOMPARE(c.display(), QStringLiteral("-12"));
        c.key(QLatin1Char('+'));
        c.key(QLatin1Char('5'));
        // Drops just the 5 being typed; -12 and the pending plus stay, so the 2 gives -10.
        c.clearEntry();
        c.key(QLatin1Char('2'));
        c.equals();
        QCOMPARE(c.display(), QStringLiteral("-10"));
        QCOMPARE(c.value(), -10.0);
        c.clear();
        QCOMPARE(c.display(), QStringLiteral("0"));
        QVERIFY(!c.key(QLatin1Char('x')));
    }
};

QTEST_GUILESS_MAIN(TestCalculator)
#include "tst_app_calculator.moc"
