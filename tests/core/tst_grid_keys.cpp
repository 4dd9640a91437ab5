// The "+" and "-" keys of the time cells, the wrap column and the keyboard buffer.

#include "tst_dayfile_fixture.h"

#include "app/Globals.h"
#include "lib/GridKeys.h"
#include "lib/KeyBuffer.h"

#include <QtTest>

using namespace dayfixture;

namespace {

// Every time field of pairs 1 to 10 in the order ent1, saida1, ..., ent10, saida10.
QStringList pairFields()
{
    // Even positions are entries and odd ones exits: pair n sits at 2(n-1) and 2(n-1)+1, so saida3
    // is number 5. fillRow() and rowShape() both count on this order.
    QStringList out;
    for (int i = 1; i <= 10; ++i)
        out << QStringLiteral("ent%1").arg(i) << QStringLiteral("saida%1").arg(i);
    return out;
}

// Fills every pair field of the current row with a time that names the row and the field.
void fillRow(ITable& t, int row)
{
    const QStringList names = pairFields();
    // Row 2 gets "02:00" in ent1 and "02:14" in ent8. Rows count from 1, so no filled field reads
    // "00:00", which rowShape() takes for a cleared one.
    for (int i = 0; i < names.size(); ++i)
        t.set(names[i], QStringLiteral("%1:%2").arg(row, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0')));
}

// A letter per pair field of the current row: "p" when it holds the previous row's time,
// "c" when it keeps its own, "0" when it is "00:00".
QString rowShape(const ITable& t, int row)
{
    QString out;
    const QStringList names = pairFields();
    for (int i = 0; i < names.size(); ++i) {
        const QString v = t.trimmed(names[i]);
        const QString suffix = QStringLiteral(":%1").arg(i, 2, 10, QLatin1Char('0'));
        // Tested first, since on row 1 the previous row's text for ent1 would also be "00:00". On
        // row 2, field 0, "01:00" gives "p" and "02:00" gives "c"; anything else gives "?", which
        // no expected shape contains.
        if (v == QStringLiteral("00:00"))
            out += QLatin1Char('0');
        else if (v == QStringLiteral("%1").arg(row - 1, 2, 10, QLatin1Char('0')) + suffix)
            out += QLatin1Char('p');
        else if (v == QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0')) + suffix)
            out += QLatin1Char('c');
        else
            out += QLatin1Char('?');
    }
    return out;
}

// Flags from two strings of '1'/'0', pair 1 first.
Globals flags(const QString& entries, const QString& exits)
{
    // Pairs beyond the end of a string keep what a new Globals holds: "110" sets pairs 1 and 2 to
    // 1 and pair 3 to 0, and leaves the rest alone.
    Globals g;
    for (int i = 0; i < entries.size(); ++i)
        g.entrada(i + 1) = entries.at(i) == QLatin1Char('1') ? 1 : 0;
    for (int i = 0; i < exits.size(); ++i)
        g.asaida(i + 1) = exits.at(i) == QLatin1Char('1') ? 1 : 0;
    return g;
}

// A day file of three days, every pair filled, nothing marked; left on row 2.
ITable& threeDays(Folder& f)
{
    ITable& d = f.writeDayFile(1, daysFrom(QDate(2009, 3, 2), QDate(2009, 3, 4)));
    int row = 1;
    // The counter runs beside the record number, so the first half of a time is also its record;
    // the loop ends past the last row, hence the go(2) after it.
    for (d.top(); !d.eof(); d.skip(), ++row)
        fillRow(d, row);
    d.go(2);
    return d;
}

} // namespace

class TestGridKeys : public QObject {
    Q_OBJECT

private slots:
    void plusCopiesFlaggedFields_data();
    void plusCopiesFlaggedFields();
    void minusClearsFlaggedFields_data();
    void minusClearsFlaggedFields();
    void plusOnTheFirstRowChangesNothing();
    void plusFollowsTheWeekdayFilter();
    void keysWorkOnTheTemplateTable();
    void saltaPutsRightThenDown();
    void keyBufferKeepsOrder();
};

// The shape lists entry and exit by turns. Entries "110" with exits "100" flag ent1, saida1 and
// ent2, which gives "ppp" and seventeen "c". The keys reach seven pairs, so ten flagged pairs give
// fourteen "p", and a flag on pair 8 alone leaves calcular at "N".
void TestGridKeys::plusCopiesFlaggedFields_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("asaida");
    QTest::addColumn<QString>("shape");     // ent1 saida1 ent2 saida2 ... ent10 saida10
    QTest::addColumn<QString>("calcular");

    QTest::newRow("entries 1,2 and exit 1") << "110" << "100" << "pppccccccccccccccccc" << "S";
    QTest::newRow("ten pairs flagged: pairs 8 to 10 untouched")
        << "1111111111" << "1111111111" << "ppppppppppppppcccccc" << "S";
    QTest::newRow("exits only") << "0000000" << "1111111" << "cpcpcpcpcpcpcpcccccc" << "S";
    QTest::newRow("nothing flagged") << "" << "" << "cccccccccccccccccccc" << "N";
    QTest::newRow("only pair 8 flagged") << "00000001" << "00000001" << "cccccccccccccccccccc" << "N";
}

void TestGridKeys::plusCopiesFlaggedFields()
{
    QFETCH(QString, entrada);
    QFETCH(QString, asaida);
    QFETCH(QString, shape);
    QFETCH(QString, calcular);
    Folder f;
    ITable& d = threeDays(f);
    REPETEDIA(d, flags(entrada, asaida));
    // The values come from another row, so the way back to row 2 and, below, the release of the
    // record lock have to be checked.
    QCOMPARE(d.recno(), 2);
    QCOMPARE(rowShape(d, 2), shape);
    QCOMPARE(d.trimmed(QStringLiteral("calcular")), calcular);
    QVERIFY(!d.holdsRecordLock());
    d.go(1);
    QCOMPARE(rowShape(d, 1), QString(20, QLatin1Char('c')));   // the row copied from is unchanged
}

void TestGridKeys::minusClearsFlaggedFields_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("asaida");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("calcular");

    QTest::newRow("entries 1,2 and exit 1") << "110" << "100" << "000ccccccccccccccccc" << "S";
    QTest::newRow("ten pairs flagged: pairs 8 to 10 untouched")
        << "1111111111" << "1111111111" << "00000000000000cccccc" << "S";
    QTest::newRow("nothing flagged") << "" << "" << "cccccccccccccccccccc" << "N";
}

// The same flags choose the fields as for "+", but no source row plays a part: flagged fields
// become "00:00", and calcular turns to "S" only if a field was flagged in pairs 1 to 7.
void TestGridKeys::minusClearsFlaggedFields()
{
    QFETCH(QString, entrada);
    QFETCH(QString, asaida);
    QFETCH(QString, shape);
    QFETCH(QString, calcular);
    Folder f;
    ITable& d = threeDays(f);
    APAGADIA(d, flags(entrada, asaida));
    QCOMPARE(d.recno(), 2);
    QCOMPARE(rowShape(d, 2), shape);
    QCOMPARE(d.trimmed(QStringLiteral("calcular")), calcular);
    QVERIFY(!d.holdsRecordLock());
}

// There is no row to copy from, so calcular stays at "N" even with seven pairs flagged.
void TestGridKeys::plusOnTheFirstRowChangesNothing()
{
    Folder f;
    ITable& d = threeDays(f);
    d.top();
    REPETEDIA(d, flags(QStringLiteral("1111111"), QStringLiteral("1111111")));
    QCOMPARE(d.recno(), 1);
    QCOMPARE(rowShape(d, 1), QString(20, QLatin1Char('c')));
    QCOMPARE(d.trimmed(QStringLiteral("calcular")), QStringLiteral("N"));
}

void TestGridKeys::plusFollowsTheWeekdayFilter()
{
    Folder f;
    ITable& d = f.writeDayFile(1, daysFrom(QDate(2009, 3, 2), QDate(2009, 3, 16)));   // three Mondays
    int row = 1;
    for (d.top(); !d.eof(); d.skip(), ++row)
        fillRow(d, row);
    // Mondays only, which leaves rows 1, 8 and 15. The previous row has to be the one before under
    // the filter: from row 8 that is row 1 ("01:00"), not row 7, the Sunday ("07:00").
    d.setFilter([](const ITable& t) { return t.num(QStringLiteral("diasem")) == 2; }, QStringLiteral("2"));
    d.top();
    d.skip();   // the second Monday, row 8
    QCOMPARE(d.recno(), 8);
    REPETEDIA(d, flags(QStringLiteral("1"), QStringLiteral("1")));
    QCOMPARE(d.recno(), 8);
    QCOMPARE(d.trimmed(QStringLiteral("ent1")), QStringLiteral("01:00"));   // the first Monday's
    QCOMPARE(d.trimmed(QStringLiteral("saida1")), QStringLiteral("01:01"));
    QCOMPARE(d.trimmed(QStringLiteral("ent2")), QStringLiteral("08:02"));

    // Under the filter the first Monday has no row before it.
    d.top();
    REPETEDIA(d, flags(QStringLiteral("1"), QStringLiteral("1")));
    QCOMPARE(d.trimmed(QStringLiteral("ent1")), QStringLiteral("01:00"));
    QCOMPARE(d.trimmed(QStringLiteral("calcular")), QStringLiteral("N"));
}

// The table has nothing but a day number, the pair fields and calcular, so the keys may rely on no
// other column. Row 3 copies from row 2 before row 2 is cleared; the other way round row 3 would
// receive "00:00".
void TestGridKeys::keysWorkOnTheTemplateTable()
{
    Folder f;
    FieldList fields{FieldDef::N("dia", 2)};
    for (const QString& n : pairFields())
        fields.push_back(FieldDef::C(n, 5));
    fields.push_back(FieldDef::C("calcular", 1));
    ITable& t = f.s.ws.create(QStringLiteral("JORNAFIX.DBF"), fields, QStringLiteral("jornafix"));
    for (int i = 1; i <= 3; ++i) {
        t.append({{QStringLiteral("dia"), double(i)}, {QStringLiteral("calcular"), QStringLiteral("N")}});
        fillRow(t, i);
    }
    t.go(3);
    const Globals g = flags(QStringLiteral("1"), QStringLiteral("1"));
    REPETEDIA(t, g);
    QCOMPARE(rowShape(t, 3).left(3), QStringLiteral("ppc"));
    QCOMPARE(t.trimmed(QStringLiteral("calcular")), QStringLiteral("S"));
    t.go(2);
    APAGADIA(t, g);
    QCOMPARE(rowShape(t, 2).left(3), QStringLiteral("00c"));
}

void TestGridKeys::saltaPutsRightThenDown()
{
    KeyBuffer keys;
    QVERIFY(SALTA(keys));
    QCOMPARE(keys.drain(), (QList<int>{Qt::Key_Right, Qt::Key_Down}));
    QVERIFY(keys.isEmpty());
}

void TestGridKeys::keyBufferKeepsOrder()
{
    KeyBuffer keys;
    keys.put(Qt::Key_A);
    keys.put({Qt::Key_Space, Qt::Key_B, Qt::Key_Space});
    QCOMPARE(keys.size(), 4);
    // takeKey() removes the first match even when other keys stand before it: A, Space, B, Space
    // becomes A, B, Space.
    QVERIFY(keys.takeKey(Qt::Key_Space));           // the batch stop sees the first Space
    QCOMPARE(keys.take(), int(Qt::Key_A));
    QCOMPARE(keys.drain(), (QList<int>{Qt::Key_B, Qt::Key_Space}));
    // An empty buffer gives 0 from take() and false from takeKey(), so 0 cannot stand for a real
    // key.
    QCOMPARE(keys.take(), 0);
    QVERIFY(!keys.takeKey(Qt::Key_Space));
}

QTEST_GUILESS_MAIN(TestGridKeys)
#include "tst_grid_keys.moc"
