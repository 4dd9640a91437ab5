// The table files in their folder: what is not a regular file is refused without blocking (as
// a table or as its index file), a table someone has open is never replaced under them, a count
// the file cannot hold is refused at the next move, temporary files carry their marker and the
// start-up removes those of processes that no longer run, and names are found without regard
// to case without listing the folder at every look-up.
// Two workspaces in one process stand for two workstations: their locks belong to their opens.
#include "table/FolderNames.h"
#include "table/StaleTemporaries.h"
#include "table/TableError.h"
#include "table/TemporaryName.h"
#include "table/Workspace.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Each row takes 28 bytes on disk: one for the deletion mark, 7 for id and 20 for nome. The
// expected counts and sizes in the tests rest on this layout.
FieldList fields()
{
    return {FieldDef::N(QStringLiteral("id"), 7), FieldDef::C(QStringLiteral("nome"), 20)};
}

// A table NAME.DBF of n rows with a tag on id (NAME.CDX beside it).
void makeTable(const QString& dir, const QString& name, int n, bool withTag = true)
{
    // The workspace is local, so its hold on the table ends when the function returns. A test can
    // then open, rename or replace the file as if another program had made it.
    Workspace ws(dir);
    ITable& t = ws.create(name, fields(), QStringLiteral("t"));
    // The id equals the record number, so a test that reads id 2 knows it stands on row 2, and
    // order by id is the same as file order.
    for (int i = 1; i <= n; ++i)
        t.append({{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("N%1").arg(i)}});
    if (withTag)
        t.createTag(TagDef::on(QStringLiteral("ID"), QStringLiteral("id")));
}

// Overwrites the record count in bytes 4 to 7 of the DBF header behind the engine's back, leaving
// the rows and the file's length as they are.
void putCount(const QString& path, quint32 count)
{
    QFile f(path);
    // ReadWrite keeps the contents; WriteOnly alone would cut the file to nothing. A QVERIFY that
    // fails here marks the test as failed but returns only from this helper.
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(4);
    char b[4];
    // The header stores the count low byte first, whatever the machine's own order: 12 is written
    // as 0C 00 00 00, and 1000000000 as 00 CA 9A 3B.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    f.write(b, 4);
}

// Turns a refusal into text a test can compare. An empty result means that fn ended without a
// TableError; an exception of another type passes through and fails the test.
QString errorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const TableError& e) {
        return e.message();
    }
    return {};
}

QStringList temporariesIn(const QString& dir)
{
    QStringList out;
    for (const QString& n : QDir(dir).entryList(QDir::Files))
        if (TemporaryName::isTemporary(n))
            out << n;
    return out;
}
} // namespace

// Every test makes its own QTemporaryDir, so no files pass from one test, or from one data row, to
// the next and they can run in any order.
class TstTableFiles : public QObject {
    Q_OBJECT

private slots:
    void aCountPastTheEndOfTheFileIsRefusedAtTheNextMove_data()
    {
        QTest::addColumn<quint32>("count");
        // The table has 10 rows, so 12 claims two more than the file holds. The larger counts also
        // try the arithmetic: a billion rows of 28 bytes would need about 28 GB, more than a
        // 32-bit offset can reach.
        QTest::newRow("a few rows past") << quint32(12);
        QTest::newRow("a billion rows") << quint32(1000000000);
        QTest::newRow("beyond any count") << quint32(0xFFFFFFFFu);
    }
    void aCountPastTheEndOfTheFileIsRefusedAtTheNextMove()
    {
        QFETCH(quint32, count);
        QTemporaryDir dir;
        makeTable(dir.path(), QStringLiteral("T.DBF"), 10);
        Workspace ws(dir.path());
        ITable& t = ws.open(QStringLiteral("T"), QStringLiteral("t"));
        // The walk goes by the index, so the next keys are already known before the header is
        // spoilt. The refusal must therefore come from a look at the count at the move, not from
        // the opening or the building of keys.
        t.setOrder(QStringLiteral("ID"));
        t.top();
        t.skip();   // the keys are built
        QCOMPARE(t.num(QStringLiteral("id")), 2.0);
        putCount(t.filePath(), count);
        // The handle stays open across the change, so the move itself has to notice the new count.
        // The message must name the file as well as the damage.
        const QString msg = errorOf([&] { t.skip(); });
        QVERIFY2(msg.contains(t.filePath()) && msg.contains(QStringLiteral("danificado")), qPrintable(msg));
        // the same at every move while the header stays wrong, and right again once mended
        QVERIFY(!errorOf([&] { t.top(); }).isEmpty());
        // Only the count was wrong, so putting 10 back is enough: the same handle works again
        // without being reopened, and bottom() lands on id 10.
        putCount(t.filePath(), 10);
        t.bottom();
        QCOMPARE(t.num(QStringLiteral("id")), 10.0);
    }

    void aWalkInFileOrderSeesRowsAddedAtItsEnd()
    {
        QTemporaryDir dir;
        makeTable(dir.path(), QStringLiteral("T.DBF"), 3, false);
        Workspace ws(dir.path());
        ITable& t = ws.open(QStringLiteral("T"), QStringLiteral("t"));
        Workspace other(dir.path());
        ITable& o = other.open(QStringLiteral("T"), QStringLiteral("o"));
        // Standing on row 2 makes this handle read from the file before the other workspace
        // changes anything, so it may already hold row 3 as it was.
        t.go(2);
        o.go(3);
        o.remove();   // the last row goes, and a new one comes after it
        o.append({{QStringLiteral("id"), 4}});
        t.skip();     // the row in the block read before is as it was; the new one is seen
        // Row 3 may still appear live from the earlier read, or be passed over as deleted. Both
        // are accepted; what must hold is that row 4 comes next.
        if (t.recno() == 3)
            t.skip();
        QCOMPARE(t.recno(), 4);
        QCOMPARE(t.num(QStringLiteral("id")), 4.0);
        t.skip();
        QVERIFY(t.eof());
        t.top();      // a jump takes in everything
        // Of the four rows in the file, row 3 is deleted, so a fresh walk from the top counts rows
        // 1, 2 and 4.
        int live = 0;
        for (; !t.eof(); t.skip())
            ++live;
        QCOMPARE(live, 3);
    }

    void whatIsNotARegularFileIsRefusedWithoutBlocking_data()
    {
        // The mode travels as an int and is cast back in the test, so OpenMode needs no
        // registration with Qt's type system.
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only") << int(OpenMode::ReadOnly);
        QTest::newRow("shared") << int(OpenMode::Shared);
        QTest::newRow("exclusive") << int(OpenMode::Exclusive);
    }
    void whatIsNotARegularFileIsRefusedWithoutBlocking()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("FILA.DBF"));
        // A plain open of a FIFO for reading waits until someone opens it for writing. Nobody does
        // here, so an engine that opened it without care would hang the test instead of failing
        // it.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
        Workspace ws(dir.path());
        const QString msg = errorOf([&] { ws.open(QStringLiteral("FILA"), QStringLiteral("f"), OpenMode(mode)); });
        QVERIFY2(msg.contains(QStringLiteral("não é um arquivo comum")), qPrintable(msg));
        // Removal has to refuse it too: the name matches a table, but what stands there is not
        // one.
        QVERIFY(!errorOf([&] { ws.removeTableFile(QStringLiteral("FILA")); }).isEmpty());
    }

    void anIndexFileThatIsNotARegularFileCountsAsDamaged()
    {
        QTemporaryDir dir;
        // Made without a tag, so no T.CDX exists yet and the name is free for the FIFO.
        makeTable(dir.path(), QStringLiteral("T.DBF"), 3, false);
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("T.CDX"))).constData(), 0666), 0);
        for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::Shared}) {
            Workspace ws(dir.path());
            ITable& t = ws.open(QStringLiteral("T"), QStringLiteral("t"), mode);
            // A bad index does not stop the table from opening: the three rows can be read, and
            // the tag list is empty.
            QVERIFY(t.indexDamaged());
            QCOMPARE(t.reccount(), 3);
            QVERIFY(t.tags().empty());
        }
        // rebuilt in its place, as start-up does with a damaged index
        Workspace ws(dir.path());
        ITable& t = ws.open(QStringLiteral("T"), QStringLiteral("t"));
        t.createTag(TagDef::on(QStringLiteral("ID"), QStringLiteral("id")));
        // Closing and opening again makes the second check depend on what was written to disk, not
        // on what the first handle remembered. The reference t must not be used after this.
        ws.close(QStringLiteral("t"));
        ITable& again = ws.open(QStringLiteral("T"), QStringLiteral("t"));
        QVERIFY(!again.indexDamaged());
        QCOMPARE(again.order(), QStringLiteral("ID"));
    }

    void aTableOpenElsewhereIsNotReplaced_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("create over it") << false;
        QTest::newRow("copy over it") << true;
    }
    void aTableOpenElsewhereIsNotReplaced()
    {
        QFETCH(bool, byCopy);
        QTemporaryDir dir;
        makeTable(dir.path(), QStringLiteral("ALVO.DBF"), 3);
        makeTable(dir.path(), QStringLiteral("FONTE.DBF"), 1);
        Workspace other(dir.path());
        ITable& held = other.open(QStringLiteral("ALVO"), QStringLiteral("a"));
        Workspace ws(dir.path());
        // The same replacement is tried twice, first while the other workspace holds ALVO and then
        // after it has let go, so only the lock differs between the two results.
        auto replace = [&] {
            if (byCopy) {
                ITable& src = ws.open(QStringLiteral("FONTE"), QStringLiteral("s"));
                // The last argument allows the copy to overwrite an existing file. Without it the
                // copy would be refused because ALVO exists, and the lock would not be put to the
                // test.
                src.copyTo(dir.filePath(QStringLiteral("ALVO.DBF")), {}, {}, true);
            } else {
                ws.create(QStringLiteral("ALVO"), fields(), QStringLiteral("n"), false);
            }
        };
        const QString msg = errorOf(replace);
        QVERIFY2(msg.contains(QStringLiteral("em uso por outro usuário")), qPrintable(msg));
        // the other's rows and its next append are still in the one file
        QCOMPARE(held.append({{QStringLiteral("id"), 4}}), 4);
        // In the copy case the refused attempt had already opened FONTE, so that is closed before
        // the next steps.
        ws.closeAll();
        {
            // The inner block ends this open before the replacement is tried again; otherwise the
            // test itself could be the one keeping ALVO in use. The count of 4 is the 3 first rows
            // and the one just appended.
            Workspace check(dir.path());
            QCOMPARE(check.open(QStringLiteral("ALVO"), QStringLiteral("c"), OpenMode::ReadOnly).reccount(), 4);
        }
        QVERIFY(temporariesIn(dir.path()).isEmpty());
        // once the other has closed it, it is replaced
        other.closeAll();
        replace();
        ws.closeAll();
        Workspace check(dir.path());
        // The copy brings the single row of FONTE, while a newly created table starts with none.
        // Neither keeps any of the 4 old rows.
        QCOMPARE(check.open(QStringLiteral("ALVO"), QStringLiteral("c"), OpenMode::ReadOnly).reccount(), byCopy ? 1 : 0);
    }

    void temporariesOfDeadProcessesAreRemovedAtStartUp()
    {
        QTemporaryDir dir;
        makeTable(dir.path(), QStringLiteral("T.DBF"), 2);
        // a process that has ended, and one that still runs
        QProcess p;
        p.start(QStringLiteral("/bin/true"));
        QVERIFY(p.waitForFinished());
        // QProcess reports 0 once its process has ended, and then 999999 is used. The test needs a
        // number that belongs to no running process.
        const qint64 dead = p.processId() > 0 ? p.processId() : 999999;
        // The parent process is still running and is not this one, so its file must be kept for
        // being alive, not for being our own.
        const qint64 alive = ::getppid();
        const QString host = TemporaryName::thisHost();
        auto make = [&](const QString& name) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        };
        // A temporary's name is the target's name, the marker, the host, the process number and
        // eight hex digits, such as COPIA.DBF.zptmp-HOST-999999-0badcafe.tmp.
        const QString deadCopy = QStringLiteral("COPIA.DBF.zptmp-%1-%2-0badcafe.tmp").arg(host).arg(dead);
        const QString deadIndex = QStringLiteral("T.CDX.zptmp-%1-%2-00000001.tmp").arg(host).arg(dead);
        const QString living = QStringLiteral("T.DBF.zptmp-%1-%2-00000002.tmp").arg(host).arg(alive);
        // The added x makes this another host's file. Its process number is dead here, but that
        // says nothing about a process on the other machine, so the file must stay.
        const QString otherHost = QStringLiteral("T.DBF.zptmp-%1x-%2-00000003.tmp").arg(host).arg(dead);
        const QString mine = TemporaryName::beside(QStringLiteral("MEU.DBF"));
        for (const QString& n : {deadCopy, deadIndex, living, otherHost, mine})
            make(n);
        // It ends in .TMP but has no marker, so it is a user's file and not the engine's to
        // remove.
        make(QStringLiteral("NOTAS.TMP"));
        QVERIFY(TemporaryName::isTemporary(mine));
        QVERIFY(!TemporaryName::isTemporary(QStringLiteral("T.DBF")));

        // Just the two files of this host with the dead process number go: one beside a table and
        // one beside an index.
        QCOMPARE(StaleTemporaries::removeIn(dir.path()), 2);
        QVERIFY(!QFile::exists(dir.filePath(deadCopy)));
        QVERIFY(!QFile::exists(dir.filePath(deadIndex)));
        for (const QString& n : {living, otherHost, mine, QStringLiteral("NOTAS.TMP"), QStringLiteral("T.DBF"),
                                 QStringLiteral("T.CDX")})
            QVERIFY2(QFile::exists(dir.filePath(n)), qPrintable(n));
    }

    void writtenFilesLeaveNoTemporaryBehind()
    {
        QTemporaryDir dir;
        makeTable(dir.path(), QStringLiteral("T.DBF"), 5);
        Workspace ws(dir.path());
        ITable& t = ws.open(QStringLiteral("T"), QStringLiteral("t"));
        t.copyTo(dir.filePath(QStringLiteral("COPIA.DBF")));
        t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
        // COPIA.DBF exists by now and overwriting was not asked for, so this copy is refused. The
        // check below therefore covers a refused write as well as the finished ones.
        QVERIFY(!errorOf([&] { t.copyTo(dir.filePath(QStringLiteral("COPIA.DBF"))); }).isEmpty());
        QCOMPARE(temporariesIn(dir.path()), QStringList());
    }

    void namesAreFoundWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("asked");
        QTest::newRow("exact") << "Dias000123.DBF" << "Dias000123.DBF";
        // Asked without an extension, so the look-up has to supply .DBF as well as ignore the
        // case.
        QTest::newRow("upper on disk") << "DIAS000123.DBF" << "dias000123";
        QTest::newRow("lower on disk") << "dias000123.dbf" << "DIAS000123.DBF";
        QTest::newRow("mixed on disk") << "DiAs000123.dBf" << "dias000123.DBF";
    }
    void namesAreFoundWithoutRegardToCase()
    {
        QFETCH(QString, onDisk);
        QFETCH(QString, asked);
        QTemporaryDir dir;
        for (int i = 0; i < 500; ++i) {   // a folder of many files
            QFile f(dir.filePath(QStringLiteral("OUTRO%1.DBF").arg(i, 4, 10, QLatin1Char('0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        makeTable(dir.path(), onDisk, 2, false);
        Workspace ws(dir.path());
        const std::optional<QString> found = ws.findFile(asked);
        QVERIFY(found);
        // The path found carries the spelling on disk, not the one asked for; on a file system
        // that tells case apart, only that spelling opens the file.
        QCOMPARE(QFileInfo(*found).fileName(), onDisk);
        QCOMPARE(ws.open(asked, QStringLiteral("d")).reccount(), 2);
        // Differs from the table in its last digit only, so the match ignores case and nothing
        // else.
        QVERIFY(!ws.fileExists(QStringLiteral("dias000124")));
    }

    void aFolderIsListedOnlyWhenItChanged()
    {
        QTemporaryDir dir;
        makeTable(dir.path(), QStringLiteral("DiAs1.dBf"), 1, false);
        Workspace ws(dir.path());
        QVERIFY(ws.fileExists(QStringLiteral("dias1")));
        QVERIFY(!ws.fileExists(QStringLiteral("dias2")));
        // Two changes within one tick leave the folder with the same time, so a listing taken
        // right after a change cannot yet be relied on.
        QTest::qWait(30);   // past the folder clock's tick
        QVERIFY(!ws.fileExists(QStringLiteral("dias2")));
        // The counter is shared by the whole process, so only its growth counts. It is read after
        // the look-up above, which may still list the folder once.
        const quint64 before = FolderNames::listings();
        for (int i = 0; i < 20; ++i) {
            QVERIFY(ws.fileExists(QStringLiteral("DIAS1.DBF")));
            QVERIFY(!ws.fileExists(QStringLiteral("dias2")));
            // Opening also looks for an index that is not there. That miss, like the one for
            // dias2, must be answered without a new listing.
            QVERIFY(ws.open(QStringLiteral("dias1"), QStringLiteral("d")).tags().empty());
        }
        QCOMPARE(FolderNames::listings(), before);
        // a file made (by anyone) is seen at once, in any spelling
        makeTable(dir.path(), QStringLiteral("dIaS2.DbF"), 1, false);
        QVERIFY(ws.fileExists(QStringLiteral("dias2")));
        // Renamed through Qt and not the engine, so nothing tells the workspace: it has to see
        // that the folder changed, drop the old name and take in the new one.
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("dIaS2.DbF")), dir.filePath(QStringLiteral("dIaS3.DbF"))));
        QVERIFY(!ws.fileExists(QStringLiteral("dias2")));
        QVERIFY(ws.fileExists(QStringLiteral("DIAS3")));
    }

    void dayFilesOpenWithAndWithoutAnIndexBeside_data()
    {
        QTest::addColumn<QString>("indexName");
        QTest::newRow("none") << QString();
        QTest::newRow("same case") << "D123.CDX";
        QTest::newRow("lower case") << "d123.cdx";
        QTest::newRow("mixed case") << "D123.cDx";
    }
    void dayFilesOpenWithAndWithoutAnIndexBeside()
    {
        QFETCH(QString, indexName);
        QTemporaryDir dir;
        makeTable(dir.path(), QStringLiteral("D123.DBF"), 3, !indexName.isEmpty());
        // The engine writes the index as D123.CDX, so the other spellings are made by renaming it
        // afterwards.
        if (!indexName.isEmpty() && indexName != QLatin1String("D123.CDX"))
            QVERIFY(QFile::rename(dir.filePath(QStringLiteral("D123.CDX")), dir.filePath(indexName)));
        Workspace ws(dir.path());
        ITable& t = ws.open(QStringLiteral("d123"), QStringLiteral("d"));
        QCOMPARE(t.hasIndexFile(), !indexName.isEmpty());
        // No setOrder() is called: a table with an index opens already ordered by its tag, and one
        // without opens in file order with an empty order name.
        QCOMPARE(t.order(), indexName.isEmpty() ? QString() : QStringLiteral("ID"));
        t.bottom();
        QCOMPARE(t.num(QStringLiteral("id")), 3.0);
    }
};

// Runs without a GUI application object, so the tests need no display.
QTEST_GUILESS_MAIN(TstTableFiles)
#include "tst_table_files.moc"
