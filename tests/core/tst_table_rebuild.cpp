// Rebuilding every tag of an open table in place: the table object, its cursors (each on its
// order, by tag name, and on its row) and its relations stay; the new definitions are in the
// index file; it is refused, changing nothing, while another handle has the file open or holds
// a lock; the open lock is shared again afterwards; and a process killed in the middle leaves
// the old index file whole. The other processes are this test program started again with
// "--child".
#include "ChildProcess.h"
#include "table/AtomicFile.h"
#include "table/CdxFile.h"
#include "table/StaleTemporaries.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <iostream>
#include <string>

namespace {

FieldList pessoaFields()
{
    return {FieldDef::N(QStringLiteral("id"), 6), FieldDef::C(QStringLiteral("nome"), 20),
            FieldDef::N(QStringLiteral("cidade"), 4)};
}

TagList pessoaTags()
{
    return {TagDef::on(QStringLiteral("id"), QStringLiteral("id")), TagDef::on(QStringLiteral("nome"), QStringLiteral("nome"))};
}

QStringList names(const TagList& tags)
{
    QStringList out;
    for (const TagDef& t : tags)
        out << t.name.toLower();
    return out;
}

TagList tagsNamed(const QStringList& order)
{
    TagList out;
    for (const QString& n : order)
        out.push_back(TagDef::on(n, n == QLatin1String("porcidade") ? QStringLiteral("cidade") : n));
    return out;
}

// Ten people: ids 1..10 in file order, names in the reverse order of the ids, cities 1 and 2.
ITable& people(Workspace& ws, const QString& file)
{
    ITable& t = ws.create(file, pessoaFields(), QStringLiteral("pessoa"), false);
    for (const TagDef& tag : pessoaTags())
        t.createTag(tag);
    for (int i = 1; i <= 10; ++i)
        t.append({{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("NOME %1").arg(QChar(u'Z' - i))},
                  {QStringLiteral("cidade"), i % 2 + 1}});
    t.setOrder(QStringLiteral("id"));
    t.top();
    return t;
}

// The ids from the current row to the end, in the current order.
QList<int> idsFromHere(ITable& t)
{
    QList<int> out;
    for (; !t.eof(); t.skip())
        out << static_cast<int>(t.num(QStringLiteral("id")));
    return out;
}

void say(const char* line)
{
    std::cout << line << std::endl;
}

void killNow()
{
    ::raise(SIGKILL);
}

int child(const QStringList& a)
{
    try {
        const QString mode = a.value(0);
        const QFileInfo file(a.value(1));
        Workspace ws(file.absolutePath());
        ITable& t = ws.open(file.fileName(), QStringLiteral("t"));
        if (mode == QLatin1String("hold-open")) {
            say("ready");
            std::string line;
            std::getline(std::cin, line);
            return 0;
        }
        if (mode == QLatin1String("hold-row")) {
            if (!t.lockRecord(1))
                return 3;
            say("ready");
            std::string line;
            std::getline(std::cin, line);
            return 0;
        }
        if (mode == QLatin1String("killed-rebuild")) {
            // Killed with the new index file complete beside the old one, before the move.
            AtomicFile::setBeforeMoveForTests(&killNow);
            t.rebuildTagsInPlace(tagsNamed({QStringLiteral("nome")}));
            return 4;   // not reached
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
    return 1;
}

} // namespace

class TstTableRebuild : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString pathOf(const QString& file) const { return m_dir.filePath(file); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cursorsOrdersPositionsAndRelationsStay_data()
    {
        QTest::addColumn<QStringList>("newTags");
        QTest::newRow("the same tags") << QStringList{QStringLiteral("id"), QStringLiteral("nome")};
        QTest::newRow("the other way round") << QStringList{QStringLiteral("nome"), QStringLiteral("id")};
        QTest::newRow("one more in front") << QStringList{QStringLiteral("porcidade"), QStringLiteral("id"), QStringLiteral("nome")};
    }
    void cursorsOrdersPositionsAndRelationsStay()
    {
        QFETCH(QStringList, newTags);
        Workspace ws(m_dir.path());
        ITable& t = people(ws, QStringLiteral("PESSOA.DBF"));
        ITable& city = ws.create(QStringLiteral("CIDADE.DBF"), {FieldDef::N(QStringLiteral("codigo"), 4)}, QStringLiteral("cidade"), false);
        city.append({{QStringLiteral("codigo"), 1}});
        city.append({{QStringLiteral("codigo"), 2}});
        // The city moves the people table: by key on its tag, by record number in file order.
        city.setRelation(t, [](const ITable& c) { return c.value(QStringLiteral("codigo")); });

        // The table on id 4 in the id order; a cursor on the name order on id 7; one in file order on id 9.
        t.go(4);
        auto byName = t.cursor();
        byName->setOrder(QStringLiteral("nome"));
        byName->go(7);
        auto byFile = t.cursor();
        byFile->go(9);
        ITable* before = &ws.get(QStringLiteral("pessoa"));
        t.rebuildTagsInPlace(tagsNamed(newTags));
        QCOMPARE(&ws.get(QStringLiteral("pessoa")), before);
        QCOMPARE(names(t.tags()), newTags);
        QVERIFY(!t.holdsFileLock());   // taken for the call only

        QCOMPARE(t.order().toLower(), QStringLiteral("id"));
        QCOMPARE(t.orderNumber(), newTags.indexOf(QStringLiteral("id")) + 1);
        QCOMPARE(t.recno(), 4);
        QCOMPARE(byName->order().toLower(), QStringLiteral("nome"));
        QCOMPARE(byName->recno(), 7);
        QCOMPARE(byFile->order(), QString());
        QCOMPARE(byFile->recno(), 9);

        QCOMPARE(idsFromHere(t), (QList<int>{4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(idsFromHere(*byName), (QList<int>{7, 6, 5, 4, 3, 2, 1}));   // names run against the ids
        QCOMPARE(idsFromHere(*byFile), (QList<int>{9, 10}));
        t.setOrder(QStringLiteral("id"));
        QVERIFY(t.seek(6));
        QCOMPARE(t.recno(), 6);

        // The relation still moves the same child table.
        t.setOrder(0);
        city.go(2);
        QVERIFY(!t.eof());
        QCOMPARE(t.recno(), 2);

        // The index file holds the new definitions; another open of the file finds them.
        const CdxFile::Contents c = CdxFile::read(pathOf(QStringLiteral("PESSOA.CDX")), RecordLayout::fromFields(pessoaFields()));
        QCOMPARE(c.status, CdxFile::Status::Ok);
        QCOMPARE(names(c.tags), newTags);
        ws.closeAll();
        Workspace again(m_dir.path());
        ITable& reopened = again.open(QStringLiteral("PESSOA.DBF"), QStringLiteral("p"));
        QCOMPARE(names(reopened.tags()), newTags);
        reopened.setOrder(QStringLiteral("nome"));
        reopened.top();
        QCOMPARE(idsFromHere(reopened), (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    }

    void keysFollowRowsChangedAfterTheRebuild()
    {
        Workspace ws(m_dir.path());
        ITable& t = people(ws, QStringLiteral("CHANGED.DBF"));
        t.setOrder(QStringLiteral("nome"));
        t.rebuildTagsInPlace(pessoaTags());
        QVERIFY(t.go(10));
        t.set(QStringLiteral("nome"), QStringLiteral("ZZZ"));
        t.bottom();
        QCOMPARE(t.recno(), 10);
        t.top();
        QCOMPARE(t.recno(), 9);   // "NOME Q" now first
    }

    void refusedWhileAnotherHandleHasTheFileOpen_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("another process, open without locks") << QStringLiteral("hold-open");
        QTest::newRow("another process holding a row") << QStringLiteral("hold-row");
        QTest::newRow("another open in this process") << QStringLiteral("here");
    }
    void refusedWhileAnotherHandleHasTheFileOpen()
    {
        QFETCH(QString, other);
        static int round = 0;
        const QString file = QStringLiteral("BUSY%1.DBF").arg(++round);
        Workspace ws(m_dir.path());
        ITable& t = people(ws, file);
        t.setOrder(QStringLiteral("nome"));
        t.go(3);
        const QByteArray cdxBefore = [&] {
            QFile f(pathOf(file.left(file.size() - 4) + QStringLiteral(".CDX")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!cdxBefore.isEmpty());

        std::unique_ptr<testsupport::ChildProcess> proc;
        std::unique_ptr<Workspace> second;
        if (other == QLatin1String("here")) {
            second = std::make_unique<Workspace>(m_dir.path());
            second->open(file, QStringLiteral("outra"));
        } else {
            proc = std::make_unique<testsupport::ChildProcess>(QStringList{other, pathOf(file)});
            QVERIFY(proc->waitLine("ready"));
        }

        QVERIFY_THROWS_EXCEPTION(TableError, t.rebuildTagsInPlace(tagsNamed({QStringLiteral("nome")})));
        QCOMPARE(names(t.tags()), (QStringList{QStringLiteral("id"), QStringLiteral("nome")}));
        QCOMPARE(t.order().toLower(), QStringLiteral("nome"));
        QCOMPARE(t.recno(), 3);
        QVERIFY(!t.holdsFileLock());
        QFile f(pathOf(file.left(file.size() - 4) + QStringLiteral(".CDX")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), cdxBefore);
        // The table goes on working.
        t.skip();
        QCOMPARE(t.recno(), 2);

        // Refused with the caller's own file lock held too, which it keeps.
        if (other != QLatin1String("hold-row")) {
            QVERIFY(t.lockFile());
            QVERIFY_THROWS_EXCEPTION(TableError, t.rebuildTagsInPlace(pessoaTags()));
            QVERIFY(t.holdsFileLock());
            t.unlockAll();
        }

        if (proc)
            QCOMPARE(proc->finish(), 0);
        second.reset();
        t.rebuildTagsInPlace(tagsNamed({QStringLiteral("nome")}));   // alone with the file now
        QCOMPARE(names(t.tags()), QStringList{QStringLiteral("nome")});
    }

    void theOpenLockIsSharedAgainAfterwards()
    {
        Workspace ws(m_dir.path());
        ITable& t = people(ws, QStringLiteral("AFTER.DBF"));
        QVERIFY(t.lockFile());
        t.rebuildTagsInPlace(pessoaTags());
        QVERIFY(t.holdsFileLock());   // the caller's lock stays the caller's
        t.unlockAll();
        // Another workstation can open the table while this one keeps it open.
        testsupport::ChildProcess other({QStringLiteral("hold-open"), pathOf(QStringLiteral("AFTER.DBF"))});
        QVERIFY(other.waitLine("ready"));
        QCOMPARE(other.finish(), 0);
        // And another open here, shared, is let in.
        Workspace second(m_dir.path());
        QVERIFY(second.open(QStringLiteral("AFTER.DBF"), QStringLiteral("outra")).reccount() == 10);
    }

    void aTagOfAnUnknownFieldChangesNothing()
    {
        Workspace ws(m_dir.path());
        ITable& t = people(ws, QStringLiteral("BAD.DBF"));
        t.setOrder(QStringLiteral("nome"));
        QVERIFY_THROWS_EXCEPTION(TableError, t.rebuildTagsInPlace({TagDef::on(QStringLiteral("x"), QStringLiteral("semcampo"))}));
        QVERIFY_THROWS_EXCEPTION(TableError, t.rebuildTagsInPlace({TagDef::on(QStringLiteral("id"), QStringLiteral("id")),
                                                                   TagDef::on(QStringLiteral("ID"), QStringLiteral("nome"))}));
        QCOMPARE(names(t.tags()), (QStringList{QStringLiteral("id"), QStringLiteral("nome")}));
        QCOMPARE(t.order().toLower(), QStringLiteral("nome"));
        QVERIFY(!t.holdsFileLock());
        ws.closeAll();
        Workspace again(m_dir.path());
        QCOMPARE(names(again.open(QStringLiteral("BAD.DBF"), QStringLiteral("b")).tags()),
                 (QStringList{QStringLiteral("id"), QStringLiteral("nome")}));
    }

    void aKilledRebuildLeavesTheOldIndexWhole()
    {
        {
            Workspace ws(m_dir.path());
            people(ws, QStringLiteral("KILLED.DBF"));
        }
        testsupport::ChildProcess killed({QStringLiteral("killed-rebuild"), pathOf(QStringLiteral("KILLED.DBF"))});
        QCOMPARE(killed.finish(), -1);   // died by the signal, before the move

        Workspace ws(m_dir.path());
        ITable& t = ws.open(QStringLiteral("KILLED.DBF"), QStringLiteral("k"));
        QVERIFY(!t.indexDamaged());
        QCOMPARE(names(t.tags()), (QStringList{QStringLiteral("id"), QStringLiteral("nome")}));
        t.setOrder(QStringLiteral("nome"));
        t.top();
        QCOMPARE(idsFromHere(t), (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
        // Its half-done file beside is the start-up clean-up's.
        ws.closeAll();
        QCOMPARE(StaleTemporaries::removeIn(m_dir.path()), 1);
        QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("KILLED*")}, QDir::Files).size() <= 3);   // table, index, journal
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(app.arguments().mid(2));
    TstTableRebuild tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_table_rebuild.moc"
