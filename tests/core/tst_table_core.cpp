// Table engine: opening, creating, navigation, writes, delete marks, tags and seek, filters,
// locate, relations, locks between two open handles, next-number appends and cursors.
#include "table/DbfTable.h"
#include "table/MemRowsBuilder.h"
#include "table/MemTable.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {
// The widths matter to later tests: id_cidade takes at most five digits, so 123456 is refused;
// cidade holds 20 characters, so a 21-character search text cannot match; area keeps two decimals,
// which the rounding test relies on.
FieldList cityFields()
{
    return {FieldDef::N(QStringLiteral("id_cidade"), 5), FieldDef::C(QStringLiteral("cidade"), 20),
            FieldDef::D(QStringLiteral("fundacao")), FieldDef::L(QStringLiteral("capital")),
            FieldDef::N(QStringLiteral("area"), 10, 2)};
}

// A city given without a date goes in with a null QDate, which the table stores as an empty date.
// Tests on blank dates depend on the three cities added that way.
void addCity(ITable& t, int id, const QString& name, QDate d = {}, bool cap = false, double area = 0)
{
    t.append({{QStringLiteral("id_cidade"), id}, {QStringLiteral("cidade"), name},
              {QStringLiteral("fundacao"), d}, {QStringLiteral("capital"), cap}, {QStringLiteral("area"), area}});
}

// Walks the table in its current order and under its current filter, so the result shows both at
// once. The walk moves the table and leaves it past the last row; a caller that needs a position
// must set it again afterwards.
QList<int> ids(ITable& t)
{
    QList<int> out;
    for (t.top(); !t.eof(); t.skip())
        out << static_cast<int>(t.num(QStringLiteral("id_cidade")));
    return out;
}
} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so a test starts
// with an empty directory and a new workspace. Tables are reached by reference through a workspace
// that owns them; such a reference must not be used once its table is closed.
class TstTableCore : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first: the workspace is gone before the temporary
    // directory is deleted.
    std::unique_ptr<Workspace> ws;

    // Makes the table most tests start from. The ids are appended out of order on purpose of the
    // expected results: records 1 to 5 hold ids 3, 1, 2, 5, 4. By name the ids run 1, 4, 5, 2, 3,
    // because the blank in SANTO ANDRÉ sorts before the S of SANTOS and Ã sorts after N. Changing
    // a row or the append order here changes expected values throughout the class.
    ITable& cities()
    {
        ITable& t = ws->create(QStringLiteral("CIDADE"), cityFields(), QStringLiteral("cidade"));
        addCity(t, 3, QStringLiteral("SÃO PAULO"), QDate(1554, 1, 25), true, 1521.11);
        addCity(t, 1, QStringLiteral("CAMPINAS"), QDate(1774, 7, 14));
        addCity(t, 2, QStringLiteral("SANTOS"), {}, false, 281.35);
        addCity(t, 5, QStringLiteral("SANTO ANDRÉ"));
        addCity(t, 4, QStringLiteral("CAMPO LIMPO"));
        // The order of creation gives the tags their numbers: idcidade becomes 1 and cidade
        // becomes 2. Tests that call setOrder(1) count on it.
        t.createTag(TagDef::on(QStringLiteral("idcidade"), QStringLiteral("id_cidade")));
        t.createTag(TagDef::on(QStringLiteral("cidade"), QStringLiteral("cidade")));
        t.setOrder(1);
        return t;
    }

private slots:
    // The directory is shared by all tests, so files of the previous one are removed first; a
    // CIDADE.DBF left behind would make create() throw in cities().
    void init()
    {
        QVERIFY(m_dir.isValid());
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(f));
        ws = std::make_unique<Workspace>(m_dir.path());
    }
    // Lets go of the tables before the next init() deletes their files. It runs after a failed
    // test as well, so a failure does not leave handles or locks to the next one.
    void cleanup() { ws.reset(); }

    void valuesRoundTripThroughTheFile()
    {
        cities();
        // Closing and opening again under another alias makes the checks below read what the files
        // hold, not what the first handle had in memory.
        ws->close(QStringLiteral("cidade"));
        ITable& t = ws->open(QStringLiteral("cidade.dbf"), QStringLiteral("CID"));
        // Record order puts SÃO PAULO, the first city appended, at the top; in tag order the first
        // row would be CAMPINAS.
        t.setOrder(0);
        t.top();
        QCOMPARE(t.recno(), 1);
        // text() gives the full field width, here 9 characters and 11 blanks, while trimmed()
        // drops the padding. The width counts characters, so the accented letter takes one place.
        QCOMPARE(t.text(QStringLiteral("cidade")), QStringLiteral("SÃO PAULO").leftJustified(20));
        QCOMPARE(t.trimmed(QStringLiteral("CIDADE")), QStringLiteral("SÃO PAULO"));
        QCOMPARE(t.date(QStringLiteral("fundacao")), QDate(1554, 1, 25));
        QCOMPARE(t.logical(QStringLiteral("capital")), true);
        QCOMPARE(t.num(QStringLiteral("area")), 1521.11);
        // Record 3 is SANTOS, added without a date and with the default false.
        t.go(3);
        QVERIFY(t.date(QStringLiteral("fundacao")).isNull());
        QCOMPARE(t.logical(QStringLiteral("capital")), false);
        QCOMPARE(t.reccount(), 5);
        QVERIFY(ws->isOpen(QStringLiteral("cid")));
        QCOMPARE(t.tags().size(), size_t(2));
    }

    // A reopened table with tags starts in order 1 on the first row of that order. That is id 1 in
    // record 2, not record 1, which holds id 3.
    void openingGivesTagOneAtTheFirstRow()
    {
        cities();
        ws->close(QStringLiteral("cidade"));
        ITable& t = ws->open(QStringLiteral("CIDADE"), QStringLiteral("cidade"));
        QCOMPARE(t.orderNumber(), 1);
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 1.0);
        QCOMPARE(ids(t), (QList<int>{1, 2, 3, 4, 5}));
    }

    // Past the end the record number is one more than the row count, 6 for five rows, and each
    // field type reads as its blank value. Reading there is allowed, writing throws because there
    // is no row to take the value.
    void pastTheEndReadsBlankValues()
    {
        ITable& t = cities();
        t.goEof();
        QVERIFY(t.eof());
        QCOMPARE(t.recno(), 6);
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 0.0);
        QCOMPARE(t.text(QStringLiteral("cidade")), QString(20, QLatin1Char(' ')));
        QVERIFY(t.date(QStringLiteral("fundacao")).isNull());
        QVERIFY(!t.logical(QStringLiteral("capital")));
        QVERIFY_THROWS_EXCEPTION(TableError, t.set(QStringLiteral("cidade"), QStringLiteral("X")));
    }

    void skipAndBofEof()
    {
        ITable& t = cities();
        t.setOrder(0);
        t.top();
        // Moving back from the first row sets bof() but stays on record 1. The next forward move
        // starts from there, so skip(2) lands on record 3 and clears the mark.
        t.skip(-1);
        QVERIFY(t.bof());
        QCOMPARE(t.recno(), 1);
        t.skip(2);
        QVERIFY(!t.bof());
        QCOMPARE(t.recno(), 3);
        t.bottom();
        QCOMPARE(t.recno(), 5);
        t.skip();
        QVERIFY(t.eof());
        // From past the end, one step back returns to the last row, record 5.
        t.skip(-1);
        QCOMPARE(t.recno(), 5);
        // Going to a number beyond the last record reports failure and also leaves the table past
        // the end, so the earlier position is lost.
        QVERIFY(!t.go(9));
        QVERIFY(t.eof());
    }

    // A delete mark hides a row from walks, seeks, locate and maxValue, but the row keeps its
    // record number and is still counted by reccount(). Id 3 sits in record 1, which is why go(1)
    // reaches it and recall() then brings it back into the walk.
    void deletedRowsAreHiddenEverywhere()
    {
        ITable& t = cities();
        QVERIFY(t.seek(3));
        t.remove();
        QVERIFY(t.isDeleted());   // it stays current until moved off
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 3.0);
        QCOMPARE(ids(t), (QList<int>{1, 2, 4, 5}));
        QVERIFY(!t.seek(3));
        QVERIFY(!t.locate([](const ITable& r) { return r.num(QStringLiteral("id_cidade")) == 3; }));
        QCOMPARE(t.maxValue(QStringLiteral("id_cidade")), 5.0);
        QCOMPARE(t.reccount(), 5);
        QVERIFY(t.go(1));   // going by number reaches it
        QVERIFY(t.isDeleted());
        t.recall();
        QCOMPARE(ids(t), (QList<int>{1, 2, 3, 4, 5}));
    }

    // The expected ids follow from the name order CAMPINAS, CAMPO LIMPO, SANTO ANDRÉ, SANTOS, SÃO
    // PAULO. With near on, a miss stops at the first key greater than the text sought; with near
    // off it ends past the last row.
    void seekPrefixAndNear_data()
    {
        QTest::addColumn<QString>("sought");
        QTest::addColumn<bool>("near");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("id");   // 0 = past the last row
        QTest::newRow("exact") << "SANTOS" << false << true << 2;
        // SANTO begins two keys. SANTO ANDRÉ (id 5) comes before SANTOS (id 2), and a prefix seek
        // stops at the first match.
        QTest::newRow("prefix finds first in key order") << "SANTO" << false << true << 5;
        // Keys are padded to the field width, so trailing blanks in the sought text match the
        // padding after SANTOS.
        QTest::newRow("prefix with blanks of the key") << "SANTOS    " << false << true << 2;
        QTest::newRow("empty matches the first key") << "" << false << true << 1;
        QTest::newRow("miss, near off") << "RIO" << false << false << 0;
        // No key begins with RIO, and the first one above it is SANTO ANDRÉ, id 5. The seek still
        // reports not found.
        QTest::newRow("miss, near on") << "RIO" << true << false << 5;
        QTest::newRow("miss after the last, near on") << "ZZZ" << true << false << 0;
        // Lower-case letters sort after the capitals, so no key is greater than santos and even a
        // near seek ends past the last row.
        QTest::newRow("case is not folded") << "santos" << true << false << 0;
        QTest::newRow("accented") << "SÃO" << false << true << 3;
        // The text has 21 characters and the key 20, so it must not be cut to the key's width and
        // then compared.
        QTest::newRow("longer than the key") << "SANTOS AND MORE TEXT!" << false << false << 0;
    }
    void seekPrefixAndNear()
    {
        QFETCH(QString, sought);
        QFETCH(bool, near);
        QFETCH(bool, found);
        QFETCH(int, id);
        ITable& t = cities();
        // The switch belongs to the workspace and affects the seeks of its tables, so it is set
        // after the table is made and before the seek.
        ws->setNearPositioning(near);
        t.setOrder(QStringLiteral("CIDADE"));
        QCOMPARE(t.seek(sought), found);
        // Past the end id_cidade reads as 0, which lets one expected id stand both for a row and
        // for no row.
        QCOMPARE(t.eof(), id == 0);
        QCOMPARE(static_cast<int>(t.num(QStringLiteral("id_cidade"))), id);
    }

    void seekNumbersAndDates()
    {
        ITable& t = cities();
        t.setOrder(1);
        QVERIFY(t.seek(4));
        QCOMPARE(t.trimmed(QStringLiteral("cidade")), QStringLiteral("CAMPO LIMPO"));
        QVERIFY(!t.seek(40));
        QVERIFY(t.eof());
        ws->setNearPositioning(true);
        // Ids 2 and 3 lie around 2.5, so the near seek reports a miss but stops on 3.
        QVERIFY(!t.seek(2.5));
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 3.0);
        // Three of the five cities have no date. Their empty keys come before 1774 and 1554, so
        // top() must land on one of them.
        t.createTag({QStringLiteral("fund"), {KeyPart::of(QStringLiteral("fundacao"))}});
        t.setOrder(QStringLiteral("fund"));
        t.top();
        QVERIFY(t.date(QStringLiteral("fundacao")).isNull());   // the empty date sorts first
        QVERIFY(t.seek(QDate(1774, 7, 14)));
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 1.0);
    }

    // Compares a tag on the number alone with one on number and date joined. In the first, rows
    // with equal keys keep record order; in the second, the date decides within one city.
    void equalKeysStayInRecordOrder()
    {
        ITable& t = ws->create(QStringLiteral("FERIADO"),
                               {FieldDef::D(QStringLiteral("data")), FieldDef::C(QStringLiteral("feriado"), 10),
                                FieldDef::N(QStringLiteral("id_cidade"), 5)},
                               QStringLiteral("feriado"));
        t.createTag(TagDef::on(QStringLiteral("idcidade"), QStringLiteral("id_cidade")));
        t.createTag({QStringLiteral("cidadedata"),
                     {KeyPart::numText10(QStringLiteral("id_cidade")), KeyPart::dateKey(QStringLiteral("data"))}});
        const int c[] = {7, 2, 7, 2, 7};
        // Dates run backwards as records go up: record 1 is 1 December and record 5 is 1 August.
        // Record order and date order therefore disagree within a city, and the two tags must give
        // different walks.
        for (int i = 0; i < 5; ++i)
            t.append({{QStringLiteral("id_cidade"), c[i]}, {QStringLiteral("feriado"), QString::number(i + 1)},
                      {QStringLiteral("data"), QDate(2020, 12 - i, 1)}});
        t.setOrder(1);
        QStringList seen;
        for (t.top(); !t.eof(); t.skip())
            seen << t.trimmed(QStringLiteral("feriado"));
        // City 2 is in records 2 and 4, city 7 in records 1, 3 and 5; within each city the record
        // number decides.
        QCOMPARE(seen, (QStringList{"2", "4", "1", "3", "5"}));
        t.setOrder(2);
        seen.clear();
        for (t.top(); !t.eof(); t.skip())
            seen << t.trimmed(QStringLiteral("feriado"));
        // City 2 has September in record 4 and November in record 2; city 7 has August, October
        // and December in records 5, 3 and 1.
        QCOMPARE(seen, (QStringList{"4", "2", "5", "3", "1"}));
        // The number part is text right-aligned in 10 places, so city 7 is nine blanks and a 7.
        // Used as a prefix without a date it finds the earliest date of that city, record 5.
        QVERIFY(t.seek(QStringLiteral("         7")));
        QCOMPARE(t.trimmed(QStringLiteral("feriado")), QStringLiteral("5"));
    }

    // Writing the field of the active tag moves the row within the order under the cursor.
    // CAMPINAS goes from first to last as VINHEDO, so the following skip() runs from the new place
    // and reaches the end at once.
    void keysFollowWrites()
    {
        ITable& t = cities();
        t.setOrder(QStringLiteral("cidade"));
        QVERIFY(t.seek(QStringLiteral("CAMPINAS")));
        t.set(QStringLiteral("cidade"), QStringLiteral("VINHEDO"));
        // The row moved in the order and stays current.
        QCOMPARE(t.trimmed(QStringLiteral("cidade")), QStringLiteral("VINHEDO"));
        t.skip();
        QVERIFY(t.eof());
        QVERIFY(!t.seek(QStringLiteral("CAMPINAS")));
        QVERIFY(t.seek(QStringLiteral("VIN")));
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 1.0);
        t.top();
        QCOMPARE(t.trimmed(QStringLiteral("cidade")), QStringLiteral("CAMPO LIMPO"));
    }

    void filterAndLocate()
    {
        ITable& t = cities();
        t.setFilter([](const ITable& r) { return r.trimmed(QStringLiteral("cidade")).startsWith(QLatin1String("SANT")); },
                    QStringLiteral("santos"));
        QVERIFY(t.hasFilter());
        QCOMPARE(ids(t), (QList<int>{2, 5}));
        t.setOrder(QStringLiteral("cidade"));
        // CAMPINAS exists in the table but fails the SANT condition, so the seek must miss.
        QVERIFY(!t.seek(QStringLiteral("CAMPINAS")));   // seeks respect the filter
        // In name order the filter leaves ids 5 and 2. Locate stops on 5; without the filter it
        // would have stopped earlier on CAMPO LIMPO, id 4. Continuing meets only id 2, which fails
        // the condition, and ends past the last row.
        QVERIFY(t.locate([](const ITable& r) { return r.num(QStringLiteral("id_cidade")) > 2; }));
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 5.0);
        QVERIFY(!t.continueLocate([](const ITable& r) { return r.num(QStringLiteral("id_cidade")) > 2; }));
        QVERIFY(t.eof());
        // the filter sees the record number of the row being tested
        t.setOrder(0);
        // A new filter replaces the old one instead of adding to it: odd records 1, 3 and 5 give
        // ids 3, 2 and 4, though 3 and 4 fail the SANT condition.
        t.setFilter([](const ITable& r) { return r.recno() % 2 == 1; });
        QCOMPARE(ids(t), (QList<int>{3, 2, 4}));
        t.clearFilter();
        QCOMPARE(ids(t).size(), 5);
    }

    void relationsPositionTheChild()
    {
        ITable& c = cities();
        ITable& h = ws->create(QStringLiteral("FERIADO"),
                               {FieldDef::D(QStringLiteral("data")), FieldDef::C(QStringLiteral("feriado"), 10),
                                FieldDef::N(QStringLiteral("id_cidade"), 5)},
                               QStringLiteral("feriado"));
        h.createTag(TagDef::on(QStringLiteral("idcidade"), QStringLiteral("id_cidade")));
        h.append({{QStringLiteral("id_cidade"), 2}, {QStringLiteral("feriado"), QStringLiteral("A")}});
        h.append({{QStringLiteral("id_cidade"), 4}, {QStringLiteral("feriado"), QStringLiteral("B")}});
        // The relation seeks in the child's active order, so the child must be on the tag whose
        // keys match what the parent's function returns, here the city id.
        h.setOrder(1);
        c.setOrder(1);
        c.setRelation(h, [](const ITable& p) { return p.value(QStringLiteral("id_cidade")); });
        ws->setNearPositioning(true);   // relations seek exactly whatever the switch says
        c.seek(2);
        QCOMPARE(h.trimmed(QStringLiteral("feriado")), QStringLiteral("A"));
        // The parent moves to id 3, which has no child row. A near seek would stop on row B with
        // id 4; the relation must instead leave the child past its end.
        c.skip();
        QVERIFY(h.eof());
        c.skip();
        QCOMPARE(h.trimmed(QStringLiteral("feriado")), QStringLiteral("B"));
        // a child's filter is respected
        h.setFilter([](const ITable& r) { return r.trimmed(QStringLiteral("feriado")) != QLatin1String("B"); });
        // Setting a filter on the child does not require the parent to move; this call seeks again
        // for the parent's present row, id 4, and now row B is hidden.
        c.refreshRelations();
        QVERIFY(h.eof());
        // a relation back into the parent does not loop
        h.setRelation(c, [](const ITable& r) { return r.value(QStringLiteral("id_cidade")); });
        // Parent and child now position each other. The parent must still end on the row it
        // sought, not be moved again by the child's relation.
        c.seek(2);
        QCOMPARE(c.num(QStringLiteral("id_cidade")), 2.0);
        // From here on h refers to a closed table and must not be used. The parent still had a
        // relation to it, and its next move must work without it.
        ws->close(QStringLiteral("feriado"));
        c.skip();   // the closed child is forgotten
        QCOMPARE(c.num(QStringLiteral("id_cidade")), 3.0);
    }

    void locksBetweenTwoHandles()
    {
        cities();
        ITable& a = ws->get(QStringLiteral("cidade"));
        // A second workspace on the same directory gives a second handle to the same file, so the
        // two compete for locks as separate users even within one process.
        Workspace other(m_dir.path());
        ITable& b = other.open(QStringLiteral("CIDADE"), QStringLiteral("cidade"));
        a.go(1);
        b.go(1);
        QVERIFY(a.lockRecord());
        QVERIFY(a.lockRecord());          // its own holder never blocks itself
        QVERIFY(!b.lockRecord());         // refused while held
        QVERIFY(b.lockRecord(2));
        // A file lock covers all records, so b's lock on record 2 alone is enough to refuse it,
        // although a holds record 1 itself.
        QVERIFY(!a.lockFile());           // refused while the other holds a record
        // b stands on record 1, which a has locked. The write throws, and the next line checks
        // that b does not go on showing the refused value.
        QVERIFY_THROWS_EXCEPTION(TableError, b.set(QStringLiteral("cidade"), QStringLiteral("X")));
        QCOMPARE(b.trimmed(QStringLiteral("cidade")), QStringLiteral("SÃO PAULO"));
        b.unlockAll();
        QVERIFY(a.lockFile());
        QVERIFY(!b.lockRecord(3));
        QVERIFY(a.lockRecord(3));
        // Releasing a single record does not open a gap in the file lock: record 3 stays refused
        // to b until a lets go of everything.
        a.unlockRecord(3);                // still covered by the file lock
        QVERIFY(!b.lockRecord(3));
        a.unlockAll();
        QVERIFY(b.lockRecord(3));
        // Locking record 3 by number did not move b, which still stands on record 1. The write
        // goes there, as a.go(1) shows below, and no lock on record 1 is left behind.
        b.set(QStringLiteral("cidade"), QStringLiteral("OUTRA"));   // its own lock, kept after the write
        QVERIFY(b.holdsRecordLock(1) == false);
        b.unlockAll();
        // a reader is never blocked, and sees the change at its next move
        QVERIFY(a.lockFile());
        a.go(1);
        QCOMPARE(a.trimmed(QStringLiteral("cidade")), QStringLiteral("OUTRA"));
        b.go(1);
        QCOMPARE(b.trimmed(QStringLiteral("cidade")), QStringLiteral("OUTRA"));
        a.unlockAll();
    }

    // POSIX record locks belong to the process and are dropped when it closes any descriptor of
    // the file, so a lock resting on them alone would vanish when w2 closes. The check uses a
    // third handle because the holder itself would be granted its own lock again.
    void closingOneHandleKeepsTheOthersLocks()
    {
        cities();
        ITable& a = ws->get(QStringLiteral("cidade"));
        QVERIFY(a.lockRecord(2));
        {
            Workspace w2(m_dir.path());
            w2.open(QStringLiteral("CIDADE"), QStringLiteral("x"));
            w2.closeAll();
        }
        Workspace w3(m_dir.path());
        ITable& c = w3.open(QStringLiteral("CIDADE"), QStringLiteral("x"));
        QVERIFY(!c.lockRecord(2));
    }

    // The refusal works both ways: an exclusive open fails while another handle is open, and an
    // ordinary open fails while the exclusive one lasts.
    void exclusiveOpenRefusedWhileOpenElsewhere()
    {
        cities();
        Workspace other(m_dir.path());
        QVERIFY_THROWS_EXCEPTION(TableError, other.open(QStringLiteral("CIDADE"), QStringLiteral("c"), OpenMode::Exclusive));
        ws->close(QStringLiteral("cidade"));
        ITable& x = other.open(QStringLiteral("CIDADE"), QStringLiteral("c"), OpenMode::Exclusive);
        QVERIFY(x.isExclusive());
        QVERIFY_THROWS_EXCEPTION(TableError, ws->open(QStringLiteral("CIDADE"), QStringLiteral("cidade")));
    }

    void readOnlyRefusesWrites()
    {
        cities();
        ws->close(QStringLiteral("cidade"));
        ITable& t = ws->open(QStringLiteral("CIDADE"), QStringLiteral("c"), OpenMode::ReadOnly);
        QVERIFY(t.isReadOnly());
        QVERIFY_THROWS_EXCEPTION(TableError, t.set(QStringLiteral("cidade"), QStringLiteral("X")));
        QVERIFY_THROWS_EXCEPTION(TableError, t.appendBlank());
        QCOMPARE(t.reccount(), 5);
    }

    // Handle b has its own order and position and must take in a's writes by itself, tag order
    // included. A new name comes first as AMERICANA, and once renamed to ZUMBI the same row must
    // be found at the other end.
    void changesOfAnotherHandleAreSeenAtTheNextMove()
    {
        ITable& a = cities();
        Workspace other(m_dir.path());
        ITable& b = other.open(QStringLiteral("CIDADE"), QStringLiteral("cidade"));
        b.setOrder(QStringLiteral("cidade"));
        addCity(a, 9, QStringLiteral("AMERICANA"));
        b.top();
        QCOMPARE(b.trimmed(QStringLiteral("cidade")), QStringLiteral("AMERICANA"));
        QCOMPARE(b.reccount(), 6);
        a.setOrder(1);
        QVERIFY(a.seek(9));
        a.set(QStringLiteral("cidade"), QStringLiteral("ZUMBI"));
        b.top();
        QCOMPARE(b.trimmed(QStringLiteral("cidade")), QStringLiteral("CAMPINAS"));
        QVERIFY(b.seek(QStringLiteral("ZUM")));
        QCOMPARE(b.num(QStringLiteral("id_cidade")), 9.0);
        // several changes at once are taken in too
        a.go(1);
        a.remove();
        a.go(2);
        a.set(QStringLiteral("cidade"), QStringLiteral("AAA"));
        addCity(a, 10, QStringLiteral("BBB"));
        QStringList names;
        for (b.top(); !b.eof(); b.skip())
            names << b.trimmed(QStringLiteral("cidade"));
        QCOMPARE(names, (QStringList{"AAA", "BBB", "CAMPO LIMPO", "SANTO ANDRÉ", "SANTOS", "ZUMBI"}));
    }

    void appendNextNumber()
    {
        ITable& t = cities();
        // The filter leaves only ids 1 and 2 visible. The next number must still come from the
        // largest id in the table, 5, giving 6; numbering from the visible rows would give 3,
        // which is taken.
        t.setFilter([](const ITable& r) { return r.num(QStringLiteral("id_cidade")) < 3; });
        const qint64 n = t.appendNextNumber(QStringLiteral("id_cidade"));
        QCOMPARE(n, qint64(6));
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 6.0);
        // The function receives the next free number and returns the one to store: after 6 it is
        // given 7 and returns 17.
        const qint64 m = t.appendNextNumber(QStringLiteral("id_cidade"), [](qint64 k) { return k + 10; });
        QCOMPARE(m, qint64(17));
        QCOMPARE(t.maxValue(QStringLiteral("id_cidade")), 17.0);
        // The row just appended is current, so this marks 17 as deleted. maxValue() then falls
        // back to 6, and passing true counts deleted rows again.
        t.remove();
        QCOMPARE(t.maxValue(QStringLiteral("id_cidade")), 6.0);
        QCOMPARE(t.maxValue(QStringLiteral("id_cidade"), true), 17.0);
    }

    void createFailsOnAnExistingFile()
    {
        cities();
        // The name differs from the existing file only in case and still counts as the same table.
        // The refused call must leave its five rows alone.
        QVERIFY_THROWS_EXCEPTION(TableError, ws->create(QStringLiteral("cidade.DBF"), cityFields(), QStringLiteral("x")));
        QCOMPARE(ws->get(QStringLiteral("cidade")).reccount(), 5);
        // With the last argument false the existing table is replaced, even though it is open. The
        // old index has to go too, as its keys would point to rows that no longer exist.
        ITable& t = ws->create(QStringLiteral("CIDADE"), cityFields(), QStringLiteral("cidade"), false);
        QCOMPARE(t.reccount(), 0);
        QVERIFY(!t.hasIndexFile());
    }

    void valuesThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("number too wide") << "id_cidade" << QVariant(123456);
        QTest::newRow("not a number") << "area" << QVariant(QStringLiteral("abc"));
        QTest::newRow("bad date") << "fundacao" << QVariant(QStringLiteral("31/02/2020"));
        QTest::newRow("unknown field") << "nada" << QVariant(1);
    }
    void valuesThatDoNotFitAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        ITable& t = cities();
        t.go(1);
        // Keeps a copy of the whole row, so that a refused value is shown to have changed no field
        // at all, not just the one written.
        const std::vector<QVariant> before = t.rowValues();
        QVERIFY_THROWS_EXCEPTION(TableError, t.set(field, value));
        t.go(1);
        QCOMPARE(t.rowValues(), before);
    }

    // The stored doubles for 1.005 and 2.675 lie slightly below the half, so rounding their exact
    // binary value would give 1.00 and 2.67. The expected results follow the decimal number as
    // written. 0.125 is an exact half, which rounding to even would turn into 0.12.
    void numbersRoundHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("1.005") << 1.005 << 1.01;
        QTest::newRow("2.675") << 2.675 << 2.68;
        QTest::newRow("-1.005") << -1.005 << -1.01;
        QTest::newRow("0.125") << 0.125 << 0.13;
        QTest::newRow("99.994") << 99.994 << 99.99;
    }
    void numbersRoundHalfAwayFromZero()
    {
        QFETCH(double, in);
        QFETCH(double, out);
        ITable& t = cities();
        t.go(1);
        t.set(QStringLiteral("area"), in);
        t.go(1);
        QCOMPARE(t.num(QStringLiteral("area")), out);
    }

    void cursorsAreIndependent()
    {
        ITable& t = cities();
        t.setFilter([](const ITable& r) { return r.num(QStringLiteral("id_cidade")) == 1; });
        t.top();
        // The cursor reads the same rows with its own position, order and filter. It starts in
        // record order without a filter and counts all five rows, while t stays on id 1 under its
        // own filter.
        auto c = t.cursor();
        QCOMPARE(c->orderNumber(), 0);
        QVERIFY(!c->hasFilter());
        int n = 0;
        for (c->top(); !c->eof(); c->skip())
            ++n;
        QCOMPARE(n, 5);
        QCOMPARE(t.num(QStringLiteral("id_cidade")), 1.0);
    }

    void memTableHoldsWideText()
    {
        // A DBF character field ends at 254 characters, so a width of 430 is only possible for a
        // table in memory. The text below fills it exactly, with the accented letter in the last
        // place, so a cut or a count in bytes would show.
        ITable& m = ws->createCursor(QStringLiteral("saidarel"),
                                     {FieldDef::C(QStringLiteral("mesano"), 10), FieldDef::C(QStringLiteral("linharel"), 430)});
        const QString line = QString(429, QLatin1Char('x')) + QStringLiteral("é");
        m.append({{QStringLiteral("linharel"), line}});
        m.appendBlank();
        // Goes to the blank row just appended, record 2. Record 1 keeps an empty mesano and so
        // comes first in the tag.
        m.set(QStringLiteral("mesano"), QStringLiteral("01/2020"));
        m.top();
        QCOMPARE(m.text(QStringLiteral("linharel")), line);
        QCOMPARE(m.reccount(), 2);
        QVERIFY(m.filePath().isEmpty());
        // There is no file to lock, yet the call succeeds, so code written for file tables can use
        // a cursor unchanged.
        QVERIFY(m.lockFile());
        m.createTag(TagDef::on(QStringLiteral("mes"), QStringLiteral("mesano")));
        m.setOrder(1);
        m.top();
        QCOMPARE(m.recno(), 1);   // blanks sort first
        QVERIFY(m.seek(QStringLiteral("01/")));
        QCOMPARE(m.recno(), 2);
        ws->close(QStringLiteral("saidarel"));
        QVERIFY(!ws->isOpen(QStringLiteral("SAIDAREL")));
    }

    // Rows of text appended in one step hold what row-by-row appends hold, keep their tags,
    // and a fill that fails appends none of its rows.
    void memTableAppendsTextRowsInOneStep()
    {
        const FieldList fields{FieldDef::C(QStringLiteral("mesano"), 10), FieldDef::C(QStringLiteral("linharel"), 300),
                               FieldDef::C(QStringLiteral("c3"), 4)};
        // The texts cover accents, a text longer than its 300-character field, an empty one,
        // leading blanks and the euro sign. Both tables receive them, and the row-by-row one
        // serves as the reference.
        const QStringList texts{QStringLiteral("ACOMODAÇÃO"), QString(310, QLatin1Char('y')), QString(),
                                QStringLiteral("  8:30"), QStringLiteral("€ ok")};
        ITable& one = ws->createCursor(QStringLiteral("um"), fields);
        for (const QString& t : texts)
            one.append({{QStringLiteral("mesano"), t.left(12)}, {QStringLiteral("linharel"), t}, {QStringLiteral("c3"), t}});
        auto* bulk = dynamic_cast<MemTable*>(&ws->createCursor(QStringLiteral("todos"), fields));
        QVERIFY(bulk);
        // The tag exists before the rows arrive, so the append in one step has to add the keys
        // itself; the seek further down checks that.
        bulk->createTag(TagDef::on(QStringLiteral("linha"), QStringLiteral("linharel")));
        bulk->reserveRows(static_cast<int>(texts.size()));
        // The function is called with k counted from 0, while record numbers start at 1: texts[0]
        // ends up in record 1.
        bulk->appendTextRows(static_cast<int>(texts.size()), [&](int k, MemTable::RowTexts& row) {
            const QString& t = texts[k];
            row.set(0, QStringView(t).left(12));
            row.set(1, t);
            row.set(2, t);
        });
        QCOMPARE(bulk->reccount(), static_cast<int>(texts.size()));
        QCOMPARE(bulk->recno(), static_cast<int>(texts.size()));   // on the last new row, as an append
        for (int r = 1; r <= one.reccount(); ++r) {
            one.go(r);
            bulk->go(r);
            for (int f = 0; f < 3; ++f)
                QCOMPARE(bulk->text(f), one.text(f));
        }
        bulk->setOrder(1);
        QVERIFY(bulk->seek(QStringLiteral("ACOMODAÇÃO")));
        QCOMPARE(bulk->recno(), 1);
        bulk->setOrder(0);

        // The fill fails in its second row, because field 7 does not exist among three. By then
        // the first row is filled and the second begun, and neither may remain in the count.
        QVERIFY_THROWS_EXCEPTION(TableError, bulk->appendTextRows(3, [&](int k, MemTable::RowTexts& row) {
            row.set(1, QStringLiteral("meio"));
            if (k == 1)
                row.set(7, QStringLiteral("fora"));
        }));
        QCOMPARE(bulk->reccount(), static_cast<int>(texts.size()));
        bulk->appendTextRows(1, [](int, MemTable::RowTexts& row) { row.set(1, QStringLiteral("depois")); });
        QCOMPARE(bulk->reccount(), static_cast<int>(texts.size()) + 1);
        bulk->go(bulk->reccount());
        QCOMPARE(bulk->text(1).trimmed(), QStringLiteral("depois"));
        // Field 0 was not set in this row, so it must read as blanks, with nothing left over from
        // the failed fill.
        QCOMPARE(bulk->text(0), QString(10, QLatin1Char(' ')));
    }

    // Rows built before their cursor: fields as wide as their longest text, the rows handed
    // over as written when nothing grew or shrank, laid out again otherwise.
    void memRowsAreSizedToTheirLongestText_data()
    {
        // A column ends up as wide as the longest length noted or kept for it, but not below its
        // minimum. For A with minimum 2, a note of 3 gives width 3 although only two characters
        // were written; for B, a kept text of 10 widens the column from 6 to 10.
        QTest::addColumn<int>("noteA");        // a text length noted for field A (width 4, at least 2)
        QTest::addColumn<int>("noteB");        // and for field B (width 6, at least 3)
        QTest::addColumn<QString>("longB");    // a text kept for field B (width 6, at least 3) in row 2
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("rowTexts");   // A|B of each row
        QTest::newRow("as written") << 4 << 6 << QString() << QList<int>{4, 6}
                                    << QStringList{QStringLiteral("ab  |xyz   "), QStringLiteral("    |      ")};
        QTest::newRow("narrower") << 0 << 0 << QString() << QList<int>{2, 3}
                                  << QStringList{QStringLiteral("ab|xyz"), QStringLiteral("  |   ")};
        QTest::newRow("wider") << 4 << 0 << QStringLiteral("0123456789") << QList<int>{4, 10}
                               << QStringList{QStringLiteral("ab  |xyz       "), QStringLiteral("    |0123456789")};
        QTest::newRow("short kept") << 3 << 0 << QStringLiteral("12345") << QList<int>{3, 5}
                                    << QStringList{QStringLiteral("ab |xyz  "), QStringLiteral("   |12345")};
    }

    void memRowsAreSizedToTheirLongestText()
    {
        QFETCH(int, noteA);
        QFETCH(int, noteB);
        QFETCH(QString, longB);
        QFETCH(QList<int>, widths);
        QFETCH(QStringList, rowTexts);
        MemRowsBuilder rows({FieldDef::C(QStringLiteral("a"), 4), FieldDef::C(QStringLiteral("b"), 6)}, {2, 3}, 2);
        const std::string blank(static_cast<std::size_t>(rows.recordLength()), ' ');
        // append() returns the bytes of the new row, and fields are written at their offsets. The
        // texts are not terminated; the blanks copied in beforehand serve as padding. Lengths are
        // reported separately through noteLength().
        char* row = rows.append(blank.data());
        std::memcpy(row + rows.offset(0), "ab", 2);
        std::memcpy(row + rows.offset(1), "xyz", 3);
        if (noteA > 0)
            rows.noteLength(0, noteA);
        if (noteB > 0)
            rows.noteLength(1, noteB);
        rows.append(blank.data());
        // Belongs to the row appended last, the second. A text of 10 does not fit the 6 bytes laid
        // out for B, so it is handed over apart from the row and put in place when the cursor is
        // made.
        if (!longB.isEmpty())
            rows.keepLong(1, longB.toLatin1().constData(), static_cast<int>(longB.size()));
        ITable& t = rows.createCursor(*ws, QStringLiteral("linhas"));
        // The rows have passed to the cursor and the builder is empty again. Unlike after an
        // append, the cursor stands on the first row.
        QCOMPARE(rows.rows(), 0);
        QCOMPARE(t.fields().at(0).width, widths.at(0));
        QCOMPARE(t.fields().at(1).width, widths.at(1));
        QCOMPARE(t.reccount(), 2);
        QCOMPARE(t.recno(), 1);
        for (int r = 1; r <= 2; ++r) {
            t.go(r);
            QCOMPARE(t.text(0) + QLatin1Char('|') + t.text(1), rowTexts.at(r - 1));
        }
        // A cursor takes rows only while it is empty, and only whole rows.
        auto* m = dynamic_cast<MemTable*>(&t);
        QVERIFY(m);
        // The buffer has the right length for one row, so the refusal comes only from the cursor
        // already holding two.
        QVERIFY_THROWS_EXCEPTION(TableError, m->adoptRows(std::vector<char>(static_cast<std::size_t>(m->store().layout().recordLength()), ' '), 1));
        auto* empty = dynamic_cast<MemTable*>(&ws->createCursor(QStringLiteral("vazio"), t.fields()));
        QVERIFY(empty);
        // Here the cursor is empty but three bytes are less than one row, so the length is what is
        // refused. The count must stay at 0.
        QVERIFY_THROWS_EXCEPTION(TableError, empty->adoptRows(std::vector<char>(3, ' '), 1));
        QCOMPARE(empty->reccount(), 0);
    }

    void indexFileMissingOrDamaged()
    {
        cities();
        ws->close(QStringLiteral("cidade"));
        QVERIFY(ws->fileExists(QStringLiteral("cidade.cdx")));
        {
            QFile f(m_dir.filePath(QStringLiteral("CIDADE.CDX")));
            // ReadWrite keeps the existing content, so a single byte is changed and the rest of
            // the index stays. The block ends before the table is opened, which closes the file
            // and writes the byte out.
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(25);
            f.write("X");
        }
        // A damaged index does not stop the table from opening: it comes up in record order
        // without tags and reports the damage. Creating a tag makes a usable index again, and
        // deleting the last tags removes the file.
        ITable& t = ws->open(QStringLiteral("CIDADE"), QStringLiteral("cidade"));
        QVERIFY(t.indexDamaged());
        QVERIFY(t.tags().empty());
        QCOMPARE(t.orderNumber(), 0);
        t.createTag(TagDef::on(QStringLiteral("idcidade"), QStringLiteral("id_cidade")));
        QVERIFY(!t.indexDamaged());
        t.deleteAllTags();
        QVERIFY(!t.hasIndexFile());
        QVERIFY(!ws->fileExists(QStringLiteral("CIDADE.CDX")));
        QVERIFY_THROWS_EXCEPTION(TableError, t.setOrder(QStringLiteral("idcidade")));
    }

    void fileNamesMatchWithoutCase()
    {
        cities();
        QVERIFY(ws->fileExists(QStringLiteral("Cidade")));
        // The result carries the name as it is on disk, in capitals, and not as it was asked for.
        QCOMPARE(QFileInfo(*ws->findFile(QStringLiteral("cidade.dbf"))).fileName(), QStringLiteral("CIDADE.DBF"));
        QVERIFY(!ws->fileExists(QStringLiteral("NADA")));
        QVERIFY_THROWS_EXCEPTION(TableError, ws->open(QStringLiteral("NADA"), QStringLiteral("n")));
    }
};

// Runs the tests with a QCoreApplication and no display. The moc file has to be included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstTableCore)
#include "tst_table_core.moc"
