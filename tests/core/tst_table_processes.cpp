// Two processes on one table file: record and file locks refused while the other holds them,
// appends and edits of one seen by the other, appends from several processes never sharing a
// slot, and a process killed in the middle of a stream of appends leaving a readable file.
// The second process is this test program started again with "--child".
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {
FieldList rowFields()
{
    return {FieldDef::N(QStringLiteral("seq"), 9), FieldDef::C(QStringLiteral("who"), 8),
            FieldDef::C(QStringLiteral("texto"), 40), FieldDef::N(QStringLiteral("check"), 12)};
}

// A row that proves itself whole: `check` is derived from the other fields.
double checkOf(qint64 seq, const QString& who) { return static_cast<double>(seq * 7 + who.size()); }

void say(const char* line)
{
    std::cout << line << std::endl;
}

void waitForParent()
{
    std::string line;
    std::getline(std::cin, line);
}

int child(const QStringList& a)
{
    try {
        const QString mode = a.value(0);
        const QString path = a.value(1);
        Workspace ws;
        ITable& t = ws.open(path, QStringLiteral("t"));
        if (mode == QLatin1String("hold-record")) {
            if (!t.lockRecord(a.value(2).toInt()))
                return 3;
            say("ready");
            waitForParent();
            return 0;
        }
        if (mode == QLatin1String("hold-file")) {
            if (!t.lockFile())
                return 3;
            say("ready");
            waitForParent();
            return 0;
        }
        if (mode == QLatin1String("edit-and-append")) {
            t.go(1);
            t.set(QStringLiteral("texto"), QStringLiteral("EDITADO PELO OUTRO"));
            for (int i = 0; i < 5; ++i)
                t.append({{QStringLiteral("seq"), 1000 + i}, {QStringLiteral("who"), QStringLiteral("child")},
                          {QStringLiteral("check"), checkOf(1000 + i, QStringLiteral("child"))}});
            say("done");
            return 0;
        }
        if (mode == QLatin1String("append")) {
            const QString who = a.value(2);
            const int n = a.value(3).toInt();
            say("ready");
            for (int i = 1; i <= n; ++i)
                t.append({{QStringLiteral("seq"), i}, {QStringLiteral("who"), who},
                          {QStringLiteral("texto"), QStringLiteral("linha %1 de %2").arg(i).arg(who)},
                          {QStringLiteral("check"), checkOf(i, who)}});
            return 0;
        }
        if (mode == QLatin1String("next-number")) {
            const int n = a.value(2).toInt();
            for (int i = 0; i < n; ++i)
                t.appendNextNumber(QStringLiteral("seq"));
            return 0;
        }
        if (mode == QLatin1String("open")) {
            say("ready");
            waitForParent();
            return 0;
        }
    } catch (const TableError& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
    return 1;
}

class Child {
public:
    explicit Child(const QStringList& args)
    {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    }
    ~Child()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    bool waitLine(const QByteArray& line)
    {
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(10000))
                return false;
        return m_p.readLine().trimmed() == line;
    }
    int finish()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(60000))
            return -1;
        return m_p.exitStatus() == QProcess::NormalExit ? m_p.exitCode() : -1;
    }
    void kill()
    {
        ::kill(static_cast<pid_t>(m_p.processId()), SIGKILL);
        m_p.waitForFinished(5000);
    }

private:
    QProcess m_p;
};
} // namespace

class TstTableProcesses : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

    ITable& fresh(Workspace& ws, int rows = 3)
    {
        QFile::remove(m_path);
        QFile::remove(m_dir.filePath(QStringLiteral("ROWS.CDX")));
        ITable& t = ws.create(m_path, rowFields(), QStringLiteral("t"));
        for (int i = 1; i <= rows; ++i)
            t.append({{QStringLiteral("seq"), i}, {QStringLiteral("who"), QStringLiteral("parent")},
                      {QStringLiteral("texto"), QStringLiteral("ORIGINAL %1").arg(i)},
                      {QStringLiteral("check"), checkOf(i, QStringLiteral("parent"))}});
        return t;
    }

    // Every row whole, and no two rows of one writer with the same number.
    void verifyRows(ITable& t, QHash<QString, int>* perWriter = nullptr)
    {
        QSet<QString> seen;
        for (t.top(); !t.eof(); t.skip()) {
            const qint64 seq = static_cast<qint64>(t.num(QStringLiteral("seq")));
            const QString who = t.trimmed(QStringLiteral("who"));
            QCOMPARE(t.num(QStringLiteral("check")), checkOf(seq, who));
            const QString id = who + QLatin1Char('/') + QString::number(seq);
            QVERIFY2(!seen.contains(id), qPrintable(id));
            seen.insert(id);
            if (perWriter)
                (*perWriter)[who] += 1;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("ROWS.DBF"));
    }

    void recordLockRefusedWhileHeld()
    {
        Workspace ws;
        ITable& t = fresh(ws);
        Child c({QStringLiteral("hold-record"), m_path, QStringLiteral("2")});
        QVERIFY(c.waitLine("ready"));
        QVERIFY(!t.lockRecord(2));
        QVERIFY(t.lockRecord(1));
        QVERIFY(!t.lockFile());   // refused while another holds any record lock
        t.unlockAll();
        t.go(2);
        QVERIFY_THROWS_EXCEPTION(TableError, t.set(QStringLiteral("texto"), QStringLiteral("X")));
        t.go(2);
        QCOMPARE(t.trimmed(QStringLiteral("texto")), QStringLiteral("ORIGINAL 2"));
        QCOMPARE(c.finish(), 0);
        QVERIFY(t.lockRecord(2));   // the holder ended: its locks went with it
        QVERIFY(t.lockFile());
        t.unlockAll();
    }

    void fileLockRefusesRecordLocksButNotReaders()
    {
        Workspace ws;
        ITable& t = fresh(ws);
        Child c({QStringLiteral("hold-file"), m_path});
        QVERIFY(c.waitLine("ready"));
        QVERIFY(!t.lockRecord(1));
        QVERIFY(!t.lockFile());
        t.top();
        QCOMPARE(t.trimmed(QStringLiteral("texto")), QStringLiteral("ORIGINAL 1"));
        QCOMPARE(c.finish(), 0);
        QVERIFY(t.lockRecord(1));
        t.unlockAll();
    }

    void appendsAndEditsOfTheOtherAreSeen()
    {
        Workspace ws;
        ITable& t = fresh(ws);
        t.createTag(TagDef::on(QStringLiteral("seq"), QStringLiteral("seq")));
        t.setOrder(1);
        t.top();
        QCOMPARE(t.reccount(), 3);
        Child c({QStringLiteral("edit-and-append"), m_path});
        QVERIFY(c.waitLine("done"));
        QCOMPARE(c.finish(), 0);
        t.top();
        QCOMPARE(t.trimmed(QStringLiteral("texto")), QStringLiteral("EDITADO PELO OUTRO"));
        QCOMPARE(t.reccount(), 8);
        QVERIFY(t.seek(1003));
        QCOMPARE(t.trimmed(QStringLiteral("who")), QStringLiteral("child"));
        t.bottom();
        QCOMPARE(t.num(QStringLiteral("seq")), 1004.0);
    }

    void exclusiveOpenRefusedWhileTheOtherHasItOpen()
    {
        {
            Workspace ws;
            fresh(ws);
        }
        Child c({QStringLiteral("open"), m_path});
        QVERIFY(c.waitLine("ready"));
        Workspace ws;
        QVERIFY_THROWS_EXCEPTION(TableError, ws.open(m_path, QStringLiteral("x"), OpenMode::Exclusive));
        QVERIFY_THROWS_EXCEPTION(TableError, ws.removeTableFile(m_path));   // nor erased
        QCOMPARE(c.finish(), 0);
        ITable& x = ws.open(m_path, QStringLiteral("x"), OpenMode::Exclusive);
        QVERIFY(x.isExclusive());
        ws.close(QStringLiteral("x"));
        ws.removeTableFile(m_path);
        QVERIFY(!QFileInfo::exists(m_path));
    }

    void appendsOfSeveralProcessesNeverShareASlot()
    {
        {
            Workspace ws;
            fresh(ws, 0);
        }
        Child a({QStringLiteral("append"), m_path, QStringLiteral("A"), QStringLiteral("400")});
        Child b({QStringLiteral("append"), m_path, QStringLiteral("B"), QStringLiteral("400")});
        Workspace ws;
        ITable& t = ws.open(m_path, QStringLiteral("t"));
        for (int i = 0; i < 100; ++i)
            t.append({{QStringLiteral("seq"), i + 1}, {QStringLiteral("who"), QStringLiteral("P")},
                      {QStringLiteral("check"), checkOf(i + 1, QStringLiteral("P"))}});
        QCOMPARE(a.finish(), 0);
        QCOMPARE(b.finish(), 0);
        QCOMPARE(t.reccount(), 900);
        QHash<QString, int> per;
        verifyRows(t, &per);
        QCOMPARE(per.value(QStringLiteral("A")), 400);
        QCOMPARE(per.value(QStringLiteral("B")), 400);
        QCOMPARE(per.value(QStringLiteral("P")), 100);
    }

    void nextNumbersFromSeveralProcessesAreDistinct()
    {
        {
            Workspace ws;
            fresh(ws, 0);
        }
        Child a({QStringLiteral("next-number"), m_path, QStringLiteral("150")});
        Child b({QStringLiteral("next-number"), m_path, QStringLiteral("150")});
        QCOMPARE(a.finish(), 0);
        QCOMPARE(b.finish(), 0);
        Workspace ws;
        ITable& t = ws.open(m_path, QStringLiteral("t"));
        QSet<int> numbers;
        for (t.top(); !t.eof(); t.skip())
            numbers.insert(static_cast<int>(t.num(QStringLiteral("seq"))));
        QCOMPARE(t.reccount(), 300);
        QCOMPARE(numbers.size(), 300);
        QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), 300);
    }

    void killedInTheMiddleOfAppendsLeavesAReadableFile_data()
    {
        QTest::addColumn<int>("atLeast");
        QTest::newRow("early") << 1;
        QTest::newRow("later") << 300;
        QTest::newRow("much later") << 2000;
    }
    void killedInTheMiddleOfAppendsLeavesAReadableFile()
    {
        QFETCH(int, atLeast);
        {
            Workspace ws;
            fresh(ws, 0);
        }
        {
            Child c({QStringLiteral("append"), m_path, QStringLiteral("K"), QStringLiteral("100000000")});
            QVERIFY(c.waitLine("ready"));
            Workspace ws;
            ITable& watch = ws.open(m_path, QStringLiteral("w"), OpenMode::ReadOnly);
            for (int tries = 0; watch.reccount() < atLeast && tries < 20000; ++tries)
                QThread::usleep(500);
            c.kill();
        }
        Workspace ws;
        ITable& t = ws.open(m_path, QStringLiteral("t"));
        QVERIFY(t.reccount() >= atLeast);
        int expected = 1;
        for (t.top(); !t.eof(); t.skip(), ++expected) {
            QCOMPARE(t.num(QStringLiteral("seq")), double(expected));
            QCOMPARE(t.num(QStringLiteral("check")), checkOf(expected, QStringLiteral("K")));
        }
        QCOMPARE(expected - 1, t.reccount());
        // and the file takes new rows after what was finished
        const int n = t.appendBlank();
        QCOMPARE(n, expected);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(app.arguments().mid(2));
    TstTableProcesses tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_table_processes.moc"
