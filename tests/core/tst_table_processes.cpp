// Two processes on one table file: record and file locks refused while the other holds them,
// appends and edits of one seen by the other, appends from several processes never sharing a
// slot, rows rewritten under the whole-file lock seen by the others at their next move, a
// watcher's rows and keys kept right while others rewrite and append at once, and a process
// killed in the middle of a stream of appends or rewrites leaving a readable file.
// The other processes are this test program started again with "--child".
#include "ChildProcess.h"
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
// Runs a table file through several real processes: the tests in the class act as one process, and
// each child they start is this same program, steered by a mode word into one branch of `child`.
// Parent and child meet only through the table on disk, short lines over standard input and
// output, and the child's exit code. A child announces itself once its table is open and its lock,
// if it takes one, is held, so the parent's checks after that line do not depend on timing. Rows
// carry a `check` number computed from `seq` and `who`, which lets either side tell a whole row
// from a mixed one.
FieldList rowFields()
{
    return {FieldDef::N(QStringLiteral("seq"), 9), FieldDef::C(QStringLiteral("who"), 8),
            FieldDef::C(QStringLiteral("texto"), 40), FieldDef::N(QStringLiteral("check"), 12)};
}

// A row that proves itself whole: `check` is derived from the other fields.
double checkOf(qint64 seq, const QString& who) { return static_cast<double>(seq * 7 + who.size()); }

// What the rewriters write: a key that moves the row elsewhere in key order at each round.
QString rewrittenText(int recno, int round, const QString& who)
{
    // 37 shares no factor with 1000, so up to 1000 consecutive rows get different places within
    // one round, and adding 11 per round shifts them all. Row 2 in round 3 for "A" gives 74 + 33 =
    // 107, hence "R000003 107 A". The zero padding makes text order agree with number order.
    const int place = (recno * 37 + round * 11) % 1000;
    return QStringLiteral("R%1 %2 %3").arg(round, 6, 10, QLatin1Char('0')).arg(place, 3, 10, QLatin1Char('0')).arg(who);
}

void say(const char* line)
{
    // `std::endl` is needed for its flush: into a pipe the text could otherwise stay in the buffer
    // while the parent waits for it.
    std::cout << line << std::endl;
}

// Blocks until a line arrives or standard input is closed; the content is ignored. Whatever the
// child holds stays held meanwhile.
void waitForParent()
{
    std::string line;
    std::getline(std::cin, line);
}

// Runs one mode and returns the process exit code: 0 when the work is done, 1 for an unknown mode,
// 2 for a TableError, 3 when the opening lock is refused, 4 when a row lock is refused in the
// middle of a rewrite loop. The parent's tests compare that code with 0, so a child that failed
// cannot pass for one that finished. Arguments are the mode, the table path, then what the mode
// needs.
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
            // Said only after the lock is granted; the parent tries its own locks as soon as it
            // reads this.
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
            // `set` works on the current row, so the move comes first. Only `texto` changes, which
            // `check` does not cover, so row 1 still proves itself whole.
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
            // Announced before the loop, so the parent goes on while rows are still being added.
            // Numbers start at 1 and rise by one, so in a table with this single writer, row k has
            // `seq` k; the killed-append test relies on that.
            say("ready");
            for (int i = 1; i <= n; ++i)
                t.append({{QStringLiteral("seq"), i}, {QStringLiteral("who"), who},
                          {QStringLiteral("texto"), QStringLiteral("linha %1 de %2").arg(i).arg(who)},
                          {QStringLiteral("check"), checkOf(i, who)}});
            return 0;
        }
        if (mode == QLatin1String("next-number")) {
            const int n = a.value(2).toInt();
            // No "ready" here: the parent just waits for the exit. The numbers are chosen by the
            // table, not by the loop, so two children running together compete for the next one.
            for (int i = 0; i < n; ++i)
                t.appendNextNumber(QStringLiteral("seq"));
            return 0;
        }
        if (mode == QLatin1String("rewrite-on-command")) {
            // Holds the whole file and rewrites the rows it is told to, one line at a time.
            if (!t.lockFile())
                return 3;
            const int texto = t.fieldIndex(QStringLiteral("texto"));
            say("ready");
            std::string line;
            // Ends when the parent closes the input, which also ends the hold on the file. Each
            // command gets exactly one line back, so the parent can send, wait and then look.
            while (std::getline(std::cin, line)) {
                const QStringList w = QString::fromStdString(line).split(QLatin1Char(' '));
                // The line is cut at spaces and only the third piece is written, so "set 2 ZZZ-1"
                // works but a text with spaces would be cut short. A row that `go` can't reach is
                // answered with "?".
                if (w.value(0) == QLatin1String("set") && t.go(w.value(1).toInt())) {
                    t.setFields({{texto, w.value(2)}});
                    say("ok");
                } else if (w.value(0) == QLatin1String("count")) {
                    std::cout << t.reccount() << std::endl;
                } else {
                    say("?");
                }
            }
            return 0;
        }
        if (mode == QLatin1String("rewrite-loop")) {
            // Rewrites rows first..last, round after round, under the whole file or row by row;
            // each row stays whole (its check follows its writer).
            const QString who = a.value(2);
            const bool wholeFile = a.value(3) == QLatin1String("file");
            const int first = a.value(4).toInt();
            const int last = a.value(5).toInt();
            const int rounds = a.value(6).toInt();
            const int fWho = t.fieldIndex(QStringLiteral("who"));
            const int fTexto = t.fieldIndex(QStringLiteral("texto"));
            const int fCheck = t.fieldIndex(QStringLiteral("check"));
            if (wholeFile && !t.lockFile(10000))
                return 3;
            // The whole-file lock, if asked for, is already held here, but no row has been
            // touched: rewriting begins at the parent's line, so several children can be let go
            // together.
            say("ready");
            waitForParent();
            for (int round = 1; round <= rounds; ++round) {
                for (int r = first; r <= last; ++r) {
                    // Locked before the move and the read, so that the `seq` used for the new
                    // `check` belongs to the row as it stands under the lock.
                    if (!wholeFile && !t.lockRecord(r, 10000))
                        return 4;
                    t.go(r);
                    const auto seq = static_cast<qint64>(t.num(QStringLiteral("seq")));
                    // `who` and `check` go in one call because each is wrong without the other:
                    // row 5 has check 35 + 6 = 41 under "parent" and 35 + 1 = 36 under "A".
                    t.setFields({{fWho, who}, {fTexto, rewrittenText(r, round, who)}, {fCheck, checkOf(seq, who)}});
                    if (!wholeFile)
                        t.unlockRecord(r);
                }
            }
            return 0;
        }
        if (mode == QLatin1String("append-on-go")) {
            const QString who = a.value(2);
            const int n = a.value(3).toInt();
            say("ready");
            waitForParent();
            // These texts start with "N", which sorts before the "R" of the rewritten rows, so in
            // `texto` order the new rows pile up at the front while the rewriters move keys about
            // behind them.
            for (int i = 1; i <= n; ++i)
                t.append({{QStringLiteral("seq"), 100000 + i}, {QStringLiteral("who"), who},
                          {QStringLiteral("texto"), QStringLiteral("N%1 %2").arg(i, 6, 10, QLatin1Char('0')).arg(who)},
                          {QStringLiteral("check"), checkOf(100000 + i, who)}});
            return 0;
        }
        if (mode == QLatin1String("open")) {
            // Takes no record or file lock; merely having the table open is what the parent tests
            // against.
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

using Child = testsupport::ChildProcess;
} // namespace

// Every test works on the same path but starts by rebuilding the table through `fresh`, so none
// depends on the rows another left. Workspaces are local to each test or to an inner block, and a
// block that closes before a child starts leaves that child's handle without a rival from the
// setup.
class TstTableProcesses : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set in `initTestCase`, once the temporary directory is known to be valid; Qt Test runs that
    // slot before the others.
    QString m_path;

    ITable& fresh(Workspace& ws, int rows = 3)
    {
        // The index file goes too, or tags made by an earlier test could meet the new table. A
        // file that isn't there makes `remove` return false, which does not matter here. The
        // returned table belongs to `ws`, which must outlive its use.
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
        // Writer and number together make the identity: "A/17" and "B/17" may both exist, a second
        // "A/17" may not. A failed check leaves only this method, with the failure recorded, and
        // the caller goes on to its counts.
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
        // Row 2 is the child's, row 1 is free. The whole-file lock must fail although this process
        // itself got a record lock, and `unlockAll` then drops row 1 so that it plays no part in
        // what follows.
        QVERIFY(!t.lockRecord(2));
        QVERIFY(t.lockRecord(1));
        QVERIFY(!t.lockFile());   // refused while another holds any record lock
        t.unlockAll();
        t.go(2);
        // No lock is asked for here: the edit itself must be refused while the child has the row.
        // Moving to the row again before comparing checks what the table holds, not what was
        // attempted.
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
        // Reading needs no lock, so row 1 comes back while both kinds of lock are refused.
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
        // The tag exists before the child opens the table, and this handle has already moved in
        // that order. The later seek for 1003 and the move to the bottom therefore succeed only if
        // the child's new keys reach this handle: 3 + 5 = 8 rows, numbers 1 to 3 and 1000 to 1004.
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
            // Closed at the end of the block, so the child is the only other holder when the
            // exclusive open is tried.
            Workspace ws;
            fresh(ws);
        }
        Child c({QStringLiteral("open"), m_path});
        QVERIFY(c.waitLine("ready"));
        Workspace ws;
        QVERIFY_THROWS_EXCEPTION(TableError, ws.open(m_path, QStringLiteral("x"), OpenMode::Exclusive));
        QVERIFY_THROWS_EXCEPTION(TableError, ws.removeTableFile(m_path));   // nor erased
        QCOMPARE(c.finish(), 0);
        // The same open that was refused above must work once the child has ended. The table is
        // closed before its file is removed.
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
        // 400 + 400 + 100. If two processes had written to the same slot, a row would be missing
        // from this total or from one writer's count below.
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
        // 300 rows with 300 different values means no number was handed out twice; a highest value
        // of 300 means, counting from 1, that none was skipped.
        QCOMPARE(t.reccount(), 300);
        QCOMPARE(numbers.size(), 300);
        QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), 300);
    }

    void rewritesUnderTheWholeFileLockAreSeenAtTheNextMove()
    {
        Workspace ws;
        ITable& t = fresh(ws, 5);
        t.createTag(TagDef::on(QStringLiteral("texto"), QStringLiteral("texto")));
        t.setOrder(1);
        t.top();   // keys built, rows read
        Child c({QStringLiteral("rewrite-on-command"), m_path});
        QVERIFY(c.waitLine("ready"));
        QVERIFY(!t.lockRecord(2));
        for (int k = 1; k <= 3; ++k) {
            // "ZZZ-" sorts after "ORIGINAL", so row 2 must jump to the bottom. Finding the new
            // key, missing the old one and landing on row 2 at the bottom together show that the
            // key was moved, not just added.
            const QString text = QStringLiteral("ZZZ-%1").arg(k);
            c.send("set 2 " + text.toLatin1());
            QVERIFY(c.waitLine("ok"));
            QVERIFY(t.seek(text));
            QCOMPARE(t.recno(), 2);
            QVERIFY(!t.seek(QStringLiteral("ORIGINAL 2")));
            t.bottom();
            QCOMPARE(t.trimmed(QStringLiteral("texto")), text);
        }
        // Rows are still appended beside the whole-file lock, and the holder sees them.
        t.append({{QStringLiteral("seq"), 6}, {QStringLiteral("who"), QStringLiteral("parent")},
                  {QStringLiteral("texto"), QStringLiteral("ORIGINAL 6")},
                  {QStringLiteral("check"), checkOf(6, QStringLiteral("parent"))}});
        c.send("count");
        QVERIFY(c.waitLine("6"));
        c.send("set 6 AAA");
        QVERIFY(c.waitLine("ok"));
        c.send("set 1 ABB");
        QVERIFY(c.waitLine("ok"));
        QStringList order;
        for (t.top(); !t.eof(); t.skip())
            order << t.trimmed(QStringLiteral("texto"));
        // Record numbers in this order are 6, 1, 3, 4, 5, 2: both ends were rewritten by the
        // child, row 6 having been appended by this process.
        QCOMPARE(order, (QStringList{"AAA", "ABB", "ORIGINAL 3", "ORIGINAL 4", "ORIGINAL 5", "ZZZ-3"}));
        QCOMPARE(c.finish(), 0);
        QVERIFY(t.lockFile());
        t.unlockAll();
    }

    // Rewriters (under the whole-file lock, or row by row) and an appender at once, while this
    // process keeps walking the table in key order: at the end its rows and keys are those of
    // a table opened afresh, and nothing was lost.
    void watcherStaysRightWhileOthersRewriteAndAppend_data()
    {
        QTest::addColumn<bool>("wholeFile");
        QTest::newRow("rewriter holding the whole file") << true;
        QTest::newRow("rewriters row by row") << false;
    }
    void watcherStaysRightWhileOthersRewriteAndAppend()
    {
        QFETCH(bool, wholeFile);
        const int rows = 200;
        const int rounds = 40;
        const int appended = 300;
        {
            Workspace ws;
            ITable& t = fresh(ws, rows);
            t.createTag(TagDef::on(QStringLiteral("texto"), QStringLiteral("texto")));
        }
        std::vector<std::unique_ptr<Child>> children;
        const auto start = [&](const QStringList& args) { children.push_back(std::make_unique<Child>(args)); };
        const QString n = QString::number(rounds);
        // With 200 rows the split is 1 to 100 for "A" and 101 to 200 for "C". The ranges don't
        // overlap, so the last writer of each row is known at the end.
        const QString half = QString::number(rows / 2);
        if (wholeFile) {
            start({QStringLiteral("rewrite-loop"), m_path, QStringLiteral("A"), QStringLiteral("file"), QStringLiteral("1"),
                   QString::number(rows), n});
        } else {
            start({QStringLiteral("rewrite-loop"), m_path, QStringLiteral("A"), QStringLiteral("rows"), QStringLiteral("1"), half, n});
            start({QStringLiteral("rewrite-loop"), m_path, QStringLiteral("C"), QStringLiteral("rows"),
                   QString::number(rows / 2 + 1), QString::number(rows), n});
        }
        start({QStringLiteral("append-on-go"), m_path, QStringLiteral("B"), QString::number(appended)});
        Workspace ws;
        ITable& w = ws.open(m_path, QStringLiteral("w"));
        w.setOrder(1);
        w.top();
        // All children are ready before any is told to go; otherwise one could finish before the
        // next had started, and nothing would overlap.
        for (auto& c : children)
            QVERIFY(c->waitLine("ready"));
        for (auto& c : children)
            c->send("go");
        int walks = 0;
        // The children are checked after each full walk, so there is at least one walk. The count
        // passes 1 only if some child was still running after the first, which is what the check
        // below asks for.
        for (bool any = true; any; ++walks) {
            for (w.top(); !w.eof(); w.skip())
                (void)w.text(QStringLiteral("texto"));
            any = false;
            for (auto& c : children)
                any = any || c->running();
        }
        for (auto& c : children)
            QCOMPARE(c->finish(), 0);
        QVERIFY(walks > 1);

        Workspace fresher;
        ITable& f = fresher.open(m_path, QStringLiteral("f"));
        f.setOrder(1);
        QCOMPARE(w.reccount(), rows + appended);
        QCOMPARE(f.reccount(), rows + appended);
        QStringList seen;
        QStringList truth;
        for (w.top(); !w.eof(); w.skip()) {
            const QString who = w.trimmed(QStringLiteral("who"));
            QCOMPARE(w.num(QStringLiteral("check")), checkOf(static_cast<qint64>(w.num(QStringLiteral("seq"))), who));
            // The record number is part of the entry, so the comparison covers which row stands
            // where, not only the texts.
            seen << QStringLiteral("%1 %2").arg(w.recno()).arg(w.trimmed(QStringLiteral("texto")));
        }
        for (f.top(); !f.eof(); f.skip())
            truth << QStringLiteral("%1 %2").arg(f.recno()).arg(f.trimmed(QStringLiteral("texto")));
        QCOMPARE(seen, truth);
        for (int r = 1; r <= rows; ++r) {
            QVERIFY(w.go(r));
            const QString who = wholeFile || r <= rows / 2 ? QStringLiteral("A") : QStringLiteral("C");
            // Each row must show the last round: row 5 gives 185 + 440 = 625, so "R000040 625 A";
            // row 150 gives 5550 + 440 = 5990, so "R000040 990 C".
            QCOMPARE(w.trimmed(QStringLiteral("texto")), rewrittenText(r, rounds, who));
        }
    }

    void killedWhileRewritingUnderTheWholeFileLockLeavesEveryRowWhole()
    {
        const int rows = 300;
        {
            Workspace ws;
            fresh(ws, rows);
        }
        Workspace ws;
        // Opened before the rewriting starts, so this handle has older rows behind it when it is
        // compared with a fresh open at the end.
        ITable& w = ws.open(m_path, QStringLiteral("w"));
        w.top();
        {
            Child c({QStringLiteral("rewrite-loop"), m_path, QStringLiteral("K"), QStringLiteral("file"), QStringLiteral("1"),
                     QString::number(rows), QStringLiteral("1000000")});
            QVERIFY(c.waitLine("ready"));
            c.send("go");
            // Rows are rewritten from first to last, so round 2 showing in the last row means two
            // full rounds are done and the kill falls in a later one. The huge round count keeps
            // the child busy until then, and the limit on tries bounds the wait.
            for (int tries = 0; tries < 20000; ++tries) {
                w.go(rows);
                if (w.trimmed(QStringLiteral("texto")).startsWith(QLatin1String("R000002")))
                    break;
                QThread::usleep(500);
            }
            c.kill();
        }
        QVERIFY(w.lockFile());   // the lock went with the process
        Workspace fresher;
        ITable& f = fresher.open(m_path, QStringLiteral("f"));
        QCOMPARE(f.reccount(), rows);
        // Both tables step together: the fresh one shows whether each row is whole, and the
        // watcher must agree with it on row and text.
        for (w.top(), f.top(); !f.eof(); w.skip(), f.skip()) {
            const QString who = f.trimmed(QStringLiteral("who"));
            QCOMPARE(f.num(QStringLiteral("check")), checkOf(static_cast<qint64>(f.num(QStringLiteral("seq"))), who));
            QCOMPARE(w.recno(), f.recno());
            QCOMPARE(w.text(QStringLiteral("texto")), f.text(QStringLiteral("texto")));
        }
        w.unlockAll();
    }

    void killedInTheMiddleOfAppendsLeavesAReadableFile_data()
    {
        // How many rows must be visible before the kill, so that it falls at different sizes of
        // the file.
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
            // Sleeps at most 20000 times 500 microseconds, about 10 seconds. If the rows haven't
            // come by then, the row count check after the kill fails.
            for (int tries = 0; watch.reccount() < atLeast && tries < 20000; ++tries)
                QThread::usleep(500);
            c.kill();
        }
        Workspace ws;
        ITable& t = ws.open(m_path, QStringLiteral("t"));
        QVERIFY(t.reccount() >= atLeast);
        int expected = 1;
        // One writer counting from 1 means position and `seq` must match, so a gap or a
        // half-written row shows at once. After 300 rows `expected` is 301, which is also the
        // number the next blank row must get.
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
    // Must come before the tests are run, or each child would start the whole suite again.
    // `mid(2)` drops the program name and "--child", leaving the mode first.
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(app.arguments().mid(2));
    TstTableProcesses tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_table_processes.moc"
