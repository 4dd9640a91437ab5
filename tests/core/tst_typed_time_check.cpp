// The check of a typed time: hours above 24, minutes above 59 in hours-and-minutes rows, the
// ten bells before the message, and the recalculation mark of the row typed into.
#include "FakeUi.h"

#include "app/Session.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "lib/TypedTimeCheck.h"
#include "platform/Clock.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A session over a temporary folder with one day file of two rows. Record 1 has notation "H" and
// record 2 "D"; both start with calcular "N", so an "S" found later can only come from the code
// under test.
class Folder {
public:
    Folder() : s(dir.path(), ui, clock)
    {
        ITable& dados = s.ws.create(QStringLiteral("CA000001.DBF"), dayFileFields(), QStringLiteral("dados"));
        dados.append({{QStringLiteral("dia"), QDate(2009, 3, 2)},
                      {QStringLiteral("decimal"), QStringLiteral("H")},
                      {QStringLiteral("calcular"), QStringLiteral("N")}});
        dados.append({{QStringLiteral("dia"), QDate(2009, 3, 3)},
                      {QStringLiteral("decimal"), QStringLiteral("D")},
                      {QStringLiteral("calcular"), QStringLiteral("N")}});
    }
    // Returns the table itself with its one shared current position, which is why the tests call
    // go() before each check or read.
    ITable& dados() { return s.ws.get(QStringLiteral("dados")); }

    // The order of these members matters: they are built in the order declared, and the session's
    // constructor uses dir, ui and clock, so s must stay last.
    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 4, 24)};
    Session s;
};

} // namespace

// The tests go from the bare rule (checkTypedTime) to VER25, which also shows the message and
// marks the row by setting calcular to "S", and to VER25FIX, which gives the verdict and message
// but marks nothing.
class TestTypedTimeCheck : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void ver25OnTheDayRow_data();
    void ver25OnTheDayRow();
    void ver25fixWritesNothing();
    void templateRowMarkedWithTheDayRowsNotation();
    void rowHeldElsewhereIsNotLeftUnmarked();
};

// The hour limit holds in both notations, while the minute limit holds only in clock notation.
// Hour 24 itself passes with any minutes the notation allows, so "24:59" is accepted. "99:99"
// breaks both limits and must report the hour, which fixes the order of the checks.
void TestTypedTimeCheck::check_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clockNotation");
    QTest::addColumn<int>("fault");
    QTest::newRow("25:00") << "25:00" << true << int(TypedTimeFault::HourOver24);
    QTest::newRow("25:00 decimal") << "25:00" << false << int(TypedTimeFault::HourOver24);
    QTest::newRow("24:30") << "24:30" << true << int(TypedTimeFault::None);
    QTest::newRow("24:59") << "24:59" << true << int(TypedTimeFault::None);
    QTest::newRow("24:99 decimal") << "24:99" << false << int(TypedTimeFault::None);
    QTest::newRow("08:75") << "08:75" << true << int(TypedTimeFault::MinuteOver59);
    QTest::newRow("08:75 decimal") << "08:75" << false << int(TypedTimeFault::None);
    QTest::newRow("08:59") << "08:59" << true << int(TypedTimeFault::None);
    QTest::newRow("99:99") << "99:99" << true << int(TypedTimeFault::HourOver24);
    // An empty time field still holds its colon, and it must pass, or the user could not leave a
    // time blank.
    QTest::newRow("blank") << "  :  " << true << int(TypedTimeFault::None);
}

void TestTypedTimeCheck::check()
{
    QFETCH(QString, text);
    QFETCH(bool, clockNotation);
    QFETCH(int, fault);
    QCOMPARE(int(checkTypedTime(text, clockNotation)), fault);
}

// "08:75" is refused on record 1 and accepted on record 2, so the notation has to come from the
// row and not from the text.
void TestTypedTimeCheck::ver25OnTheDayRow_data()
{
    QTest::addColumn<int>("recno");   // 1: notation "H", 2: notation "D"
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::newRow("25:00") << 1 << "25:00" << false << "Hora superior a 24";
    QTest::newRow("24:30 in H") << 1 << "24:30" << true << "";
    QTest::newRow("08:75 in H") << 1 << "08:75" << false << "Minuto superior a 59";
    QTest::newRow("08:75 in D") << 2 << "08:75" << true << "";
    QTest::newRow("25:00 in D") << 2 << "25:00" << false << "Hora superior a 24";
}

void TestTypedTimeCheck::ver25OnTheDayRow()
{
    QFETCH(int, recno);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    Folder f;
    f.dados().go(recno);
    QCOMPARE(VER25(f.s, text, f.dados()), accepted);
    // Positioned again so that the mark is read from the intended row even if the check moved the
    // table.
    f.dados().go(recno);
    // A refused time must leave the mark at "N": nothing changed, so there is nothing to
    // recalculate.
    QCOMPARE(f.dados().text(QStringLiteral("calcular")), accepted ? QStringLiteral("S") : QStringLiteral("N"));
    if (accepted) {
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(f.ui.bells, 0);
    } else {
        QCOMPARE(int(f.ui.messages.size()), 1);
        QCOMPARE(f.ui.messages.front().text, message);
        QCOMPARE(f.ui.messages.front().title, QStringLiteral("Tecle Algo"));
        QCOMPARE(f.ui.messages.front().icon, MsgIcon::None);
        QCOMPARE(f.ui.messages.front().buttons, MsgButtons::Ok);
        // The ten bells come before the message.
        QCOMPARE(f.ui.events, (QStringList{QStringLiteral("bell:10"), QStringLiteral("msg:") + message}));
    }
}

// VER25FIX is given no table and takes the notation from the current row of the open day file:
// "08:75" fails on record 1 and passes on record 2.
void TestTypedTimeCheck::ver25fixWritesNothing()
{
    Folder f;
    f.dados().go(1);
    QVERIFY(VER25FIX(f.s, QStringLiteral("24:30")));
    QVERIFY(!VER25FIX(f.s, QStringLiteral("08:75")));
    QCOMPARE(f.ui.messages.back().text, QStringLiteral("Minuto superior a 59"));
    f.dados().go(2);
    QVERIFY(VER25FIX(f.s, QStringLiteral("08:75")));
    for (int recno : {1, 2}) {
        f.dados().go(recno);
        QCOMPARE(f.dados().text(QStringLiteral("calcular")), QStringLiteral("N"));
    }
}

// In the form with two tables, the first is the one whose row gets marked and the second supplies
// the notation. The two rows are given different notations so that a mix-up shows.
void TestTypedTimeCheck::templateRowMarkedWithTheDayRowsNotation()
{
    Folder f;
    ITable& jornafix = f.s.ws.create(jornafixTable().fileName, jornafixTable().fields, jornafixTable().alias);
    jornafix.append({{QStringLiteral("dia"), 1.0},
                     {QStringLiteral("decimal"), QStringLiteral("D")},
                     {QStringLiteral("calcular"), QStringLiteral("N")}});
    jornafix.go(1);
    // The template row says "D", but the minutes check follows the day row (H): refused.
    f.dados().go(1);
    QVERIFY(!VER25(f.s, QStringLiteral("08:75"), jornafix, f.dados()));
    QCOMPARE(jornafix.text(QStringLiteral("calcular")), QStringLiteral("N"));
    // Accepted: the template row is marked, the day row is not.
    QVERIFY(VER25(f.s, QStringLiteral("08:30"), jornafix, f.dados()));
    jornafix.go(1);
    QCOMPARE(jornafix.text(QStringLiteral("calcular")), QStringLiteral("S"));
    // Reading the day row guards against the mark going to the table that only supplies the
    // notation.
    f.dados().go(1);
    QCOMPARE(f.dados().text(QStringLiteral("calcular")), QStringLiteral("N"));
}

void TestTypedTimeCheck::rowHeldElsewhereIsNotLeftUnmarked()
{
    Folder f;
    // A second workspace on the same folder plays the other workstation; its lock is on record 1,
    // the row that VER25 has to mark.
    Workspace elsewhere(f.dir.path());
    ITable& theirs = elsewhere.open(QStringLiteral("CA000001.DBF"), QStringLiteral("dados"));
    QVERIFY(theirs.lockRecord(1, 0));
    f.dados().go(1);
    // The time cannot be marked for recalculation: it is refused with a message, so the user
    // types it again instead of leaving a changed day with stale hours.
    QVERIFY(!VER25(f.s, QStringLiteral("08:30"), f.dados()));
    QCOMPARE(f.ui.messages.back().title, QStringLiteral("Atenção"));
    QVERIFY(f.ui.messages.back().text.contains(QStringLiteral("outro usuário")));
    theirs.unlockAll();
    // The same call succeeds once the lock is gone, which shows that the lock, not the typed time,
    // caused the refusal.
    QVERIFY(VER25(f.s, QStringLiteral("08:30"), f.dados()));
    f.dados().go(1);
    QCOMPARE(f.dados().text(QStringLiteral("calcular")), QStringLiteral("S"));
}

QTEST_GUILESS_MAIN(TestTypedTimeCheck)
#include "tst_typed_time_check.moc"
