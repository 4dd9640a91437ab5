// Changes of another process taken in by what changed: after it rewrites k rows (k = 1, 2, 50)
// and appends, a reader's moves, seeks and both tag orders show exactly the new state, with
// no tag rebuilt; after more rewrites than the journal holds the reader still sees everything
// (it rebuilds); a writer killed right after writing a row leaves a table that a new reader
// reads whole, and its change is told by the next writer. The other process is this test
// program started again with "--child".
#include "ChildProcess.h"
#include "table/ChangeJournal.h"
#include "table/DbfStore.h"
#include "table/TableCursor.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <iostream>
#include <unistd.h>

namespace {
constexpr int kRows = 2000;

FieldList rowFields()
{
    return {FieldDef::N(QStringLiteral("seq"), 9), FieldDef::C(QStringLiteral("texto"), 40)};
}

// The rows that a rewrite of k rows touches, spread over the file.
int touched(int i) { return 1 + (i * 397) % kRows; }

// This process ends (exit code 7) right after its n-th row write.
int g_writesLeft = 0;
void dieAfterRowWrites(int n)
{
    g_writesLeft = n;
    DbfStore::setAfterRowWriteForTests([] {
        if (--g_writesLeft == 0)
            ::_exit(7);
    });
}

QString rewritten(int recno, int round) { return QStringLiteral("R%1 %2").arg((recno * 31 + round * 7) % 1000, 3, 10, QLatin1Char('0')).arg(recno); }

int child(const QStringList& a)
{
    try {
        const QString mode = a.value(0);
        Workspace ws;
        ITable& t = ws.open(a.value(1), QStringLiteral("t"));
        const int texto = t.fieldIndex(QStringLiteral("texto"));
        if (mode == QLatin1String("rewrite")) {
            // k rows rewritten `rounds` times, then n rows appended
            const int k = a.value(2).toInt();
            const int rounds = a.value(3).toInt();
            const int n = a.value(4).toInt();
            for (int round = 1; round <= rounds; ++round)
                for (int i = 0; i < k; ++i) {
                    t.go(touched(i));
                    t.setFields({{texto, rewritten(t.recno(), round)}});
                }
            for (int i = 0; i < n; ++i)
                t.append({{QStringLiteral("seq"), 5000 + i}, {QStringLiteral("texto"), QStringLiteral("NOVO %1").arg(i)}});
            std::cout << "done" << std::endl;
            return 0;
        }
        if (mode == QLatin1String("die-after-row-write")) {
            dieAfterRowWrites(1);
            t.go(a.value(2).toInt());
            t.setFields({{texto, QStringLiteral("MORTO")}});
            return 0;
        }
        if (mode == QLatin1String("die-in-a-run-under-the-file-lock")) {
            // rows 10, 11, 12 rewritten one after the other; killed after the third is written
            if (!t.lockFile())
                return 3;
            dieAfterRowWrites(3);
            for (int r = 10; r <= 12; ++r) {
                t.go(r);
                t.setFields({{texto, QStringLiteral("CORRIDA %1").arg(r)}});
            }
            return 0;
        }
        if (mode == QLatin1String("die-in-a-block-under-the-file-lock")) {
            // row 8 in one call, then rows 10, 11, 12 in one block; killed once that is written
            if (!t.lockFile())
                return 3;
            dieAfterRowWrites(2);
            t.setFieldsOfRows({{8, {{texto, QStringLiteral("CORRIDA 8")}}}});
            std::vector<std::pair<int, FieldValues>> block;
            for (int r = 10; r <= 12; ++r)
                block.push_back({r, {{texto, QStringLiteral("CORRIDA %1").arg(r)}}});
            t.setFieldsOfRows(block);
            return 0;
        }
    } catch (const TableError& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
    return 1;
}

// (recno, text) in the order of `tag`, walked.
QList<QPair<int, QString>> walk(ITable& t, const QString& tag)
{
    t.setOrder(tag);
    QList<QPair<int, QString>> out;
    for (t.top(); !t.eof(); t.skip())
        out.append({t.recno(), t.trimmed(QStringLiteral("texto"))});
    return out;
}

// The same from a handle opened now, whose tags are built from every row.
QList<QPair<int, QString>> freshWalk(const QString& path, const QString& tag)
{
    Workspace ws;
    ITable& t = ws.open(path, QStringLiteral("f"), OpenMode::ReadOnly);
    return walk(t, tag);
}

quint64 builds(ITable& t) { return dynamic_cast<TableCursor&>(t).store().keyBuilds(); }
} // namespace

class TstTableChanges : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

    void makeTable()
    {
        QFile::remove(m_path);
        QFile::remove(m_dir.filePath(QStringLiteral("ROWS.CDX")));
        Workspace ws;
        ITable& t = ws.create(m_path, rowFields(), QStringLiteral("t"));
        for (int i = 1; i <= kRows; ++i)
            t.append({{QStringLiteral("seq"), i}, {QStringLiteral("texto"), QStringLiteral("ORIGINAL %1").arg(i, 5, 10, QLatin1Char('0'))}});
        t.createTag(TagDef::on(QStringLiteral("TEXTO"), QStringLiteral("texto")));
        t.createTag(TagDef::on(QStringLiteral("SEQ"), QStringLiteral("seq")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("ROWS.DBF"));
    }

    // A journal file left beside the table by an earlier one of that name, of any length, is
    // made new by the first rewrite (written over where it lies and cut to a journal's size),
    // and the rewrites after it are taken in by a reader one by one.
    void aJournalLeftByAnEarlierTableIsMadeNew_data()
    {
        QTest::addColumn<int>("leftBytes");
        QTest::newRow("empty") << 0;
        QTest::newRow("shorter than a journal") << 100;
        QTest::newRow("longer than a journal") << 20000;
    }
    void aJournalLeftByAnEarlierTableIsMadeNew()
    {
        QFETCH(int, leftBytes);
        makeTable();
        const QString journal = ChangeJournal::pathFor(m_path);
        {
            QFile f(journal);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray left(leftBytes, '\x5a');
            if (leftBytes >= 4)
                left.replace(0, 4, "ZPJ1");
            f.write(left);
        }
        Workspace ws;
        ITable& t = ws.open(m_path, QStringLiteral("t"));
        walk(t, QStringLiteral("TEXTO"));
        const quint64 before = builds(t);
        testsupport::ChildProcess c({QStringLiteral("rewrite"), m_path, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0")});
        QVERIFY(c.waitLine("done"));
        QCOMPARE(c.finish(), 0);
        QCOMPARE(QFileInfo(journal).size(), qint64(16 + 8 * ChangeJournal::kSlots));
        QCOMPARE(walk(t, QStringLiteral("TEXTO")), freshWalk(m_path, QStringLiteral("TEXTO")));
        // the journal the first rewrite made names all three
        QCOMPARE(builds(t), before);
        t.go(touched(2));
        QCOMPARE(t.trimmed(QStringLiteral("texto")), rewritten(touched(2), 1));
    }

    void rewritesAndAppendsAreTakenInRowByRow_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("appended");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("one row") << 1 << 1 << 0 << false;
        QTest::newRow("two rows") << 2 << 1 << 0 << false;
        QTest::newRow("fifty rows and appends") << 50 << 1 << 30 << false;
        QTest::newRow("appends only") << 0 << 0 << 5000 << false;
        QTest::newRow("more than the journal holds") << 50 << 25 << 3 << true;
    }
    void rewritesAndAppendsAreTakenInRowByRow()
    {
        QFETCH(int, k);
        QFETCH(int, rounds);
        QFETCH(int, appended);
        QFETCH(bool, rebuilt);
        makeTable();
        // the journal is made by a first rewrite
        {
            testsupport::ChildProcess c({QStringLiteral("rewrite"), m_path, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")});
            QVERIFY(c.waitLine("done"));
            QCOMPARE(c.finish(), 0);
        }
        Workspace ws;
        ITable& t = ws.open(m_path, QStringLiteral("t"));
        QCOMPARE(walk(t, QStringLiteral("TEXTO")), freshWalk(m_path, QStringLiteral("TEXTO")));
        walk(t, QStringLiteral("SEQ"));
        t.setOrder(QStringLiteral("TEXTO"));
        t.go(touched(0));
        const quint64 before = builds(t);
        QCOMPARE(before, quint64(2));

        testsupport::ChildProcess c({QStringLiteral("rewrite"), m_path, QString::number(k), QString::number(rounds),
                                     QString::number(appended)});
        QVERIFY(c.waitLine("done"));
        QCOMPARE(c.finish(), 0);

        // the next move sees the row it stands on as rewritten
        t.skip(0);
        if (k > 0)
            QCOMPARE(t.trimmed(QStringLiteral("texto")), rewritten(touched(0), rounds));
        QCOMPARE(t.reccount(), kRows + appended);
        // every order as a handle opened now sees it
        QCOMPARE(walk(t, QStringLiteral("TEXTO")), freshWalk(m_path, QStringLiteral("TEXTO")));
        QCOMPARE(walk(t, QStringLiteral("SEQ")), freshWalk(m_path, QStringLiteral("SEQ")));
        if (rebuilt)
            QVERIFY(builds(t) > before);
        else
            QCOMPARE(builds(t), before);
        // and seeks find the new keys, not the old
        t.setOrder(QStringLiteral("TEXTO"));
        for (int i = 0; i < k; ++i) {
            QVERIFY(t.seek(rewritten(touched(i), rounds)));
            QCOMPARE(t.recno(), touched(i));
        }
        if (k > 0)
            QVERIFY(!t.seek(QStringLiteral("ORIGINAL %1").arg(touched(k - 1), 5, 10, QLatin1Char('0'))));
        if (appended > 0) {
            QVERIFY(t.seek(QStringLiteral("NOVO %1").arg(appended - 1)));
            QCOMPARE(t.recno(), kRows + appended);
        }
    }

    void aWriterKilledAfterItsRowWriteLeavesEveryRowReadable()
    {
        makeTable();
        {
            testsupport::ChildProcess c({QStringLiteral("rewrite"), m_path, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")});
            QVERIFY(c.waitLine("done"));
            QCOMPARE(c.finish(), 0);
        }
        Workspace ws;
        ITable& watch = ws.open(m_path, QStringLiteral("w"));
        walk(watch, QStringLiteral("TEXTO"));
        {
            testsupport::ChildProcess c({QStringLiteral("die-after-row-write"), m_path, QStringLiteral("5")});
            QCOMPARE(c.finish(), 7);
        }
        // a reader opened now reads the row whole, as written
        {
            Workspace fresh;
            ITable& f = fresh.open(m_path, QStringLiteral("f"), OpenMode::ReadOnly);
            f.go(5);
            QCOMPARE(f.trimmed(QStringLiteral("texto")), QStringLiteral("MORTO"));
            QCOMPARE(f.num(QStringLiteral("seq")), 5.0);
        }
        // the next writer tells of it, so the watcher's keys follow as well
        {
            testsupport::ChildProcess c({QStringLiteral("rewrite"), m_path, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")});
            QVERIFY(c.waitLine("done"));
            QCOMPARE(c.finish(), 0);
        }
        QCOMPARE(walk(watch, QStringLiteral("TEXTO")), freshWalk(m_path, QStringLiteral("TEXTO")));
        watch.setOrder(QStringLiteral("TEXTO"));
        QVERIFY(watch.seek(QStringLiteral("MORTO")));
        QCOMPARE(watch.recno(), 5);
    }

    void aWriterKilledInARunUnderTheFileLockLeavesReadersRight_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("rows one by one") << QStringLiteral("die-in-a-run-under-the-file-lock");
        QTest::newRow("rows in one block") << QStringLiteral("die-in-a-block-under-the-file-lock");
    }
    void aWriterKilledInARunUnderTheFileLockLeavesReadersRight()
    {
        QFETCH(QString, mode);
        makeTable();
        {
            testsupport::ChildProcess c({QStringLiteral("rewrite"), m_path, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")});
            QVERIFY(c.waitLine("done"));
            QCOMPARE(c.finish(), 0);
        }
        Workspace ws;
        ITable& watch = ws.open(m_path, QStringLiteral("w"));
        walk(watch, QStringLiteral("TEXTO"));
        {
            testsupport::ChildProcess c({mode, m_path});
            QCOMPARE(c.finish(), 7);
        }
        {
            Workspace fresh;
            ITable& f = fresh.open(m_path, QStringLiteral("f"), OpenMode::ReadOnly);
            if (mode.contains(QStringLiteral("block"))) {
                f.go(8);
                QCOMPARE(f.trimmed(QStringLiteral("texto")), QStringLiteral("CORRIDA 8"));
            }
            for (int r = 10; r <= 12; ++r) {
                f.go(r);
                QCOMPARE(f.trimmed(QStringLiteral("texto")), QStringLiteral("CORRIDA %1").arg(r));
            }
        }
        // the next writer tells that any row may have changed: the watcher reads afresh
        const quint64 before = builds(watch);
        {
            testsupport::ChildProcess c({QStringLiteral("rewrite"), m_path, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")});
            QVERIFY(c.waitLine("done"));
            QCOMPARE(c.finish(), 0);
        }
        QCOMPARE(walk(watch, QStringLiteral("TEXTO")), freshWalk(m_path, QStringLiteral("TEXTO")));
        QVERIFY(builds(watch) > before);
        watch.setOrder(QStringLiteral("TEXTO"));
        QVERIFY(watch.seek(QStringLiteral("CORRIDA 12")));
        QCOMPARE(watch.recno(), 12);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(app.arguments().mid(2));
    TstTableChanges tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_table_changes.moc"
