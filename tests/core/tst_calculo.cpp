// The day engine over a card's day file: which rows it computes, what it stores, its wait box,
// its whole-file lock and the question when another workstation has the card, and the rows it
// leaves marked.
#include "DataFolder.h"
#include "FakeUi.h"

#include "app/Session.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "engine/Calculaexc44c.h"
#include "engine/Calculo.h"
#include "lib/DecimalRound.h"
#include "platform/Clock.h"
#include "table/ITable.h"
#include "table/Workspace.h"
#include "tst_engine_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace {

// Runs CALCULO over real day files in a temporary folder, then checks stored fields, marks,
// messages and locks. Folder builds the card, the day file and a session with scripted answers; a
// test adds rows, runs the engine and reads the rows back by record number. For the locking tests
// OtherWorkstation starts this same program again, and holdLock() in that second process takes the
// locks and obeys commands over standard input and output. main() chooses between the two roles.
const QString kDayFile = dayFileName(1);

// One day to append. The defaults make a row marked "S", which the engine computes. Tests fill it
// by position, as in {"08:00-12:00", "08:00", "N"} for pairs, excdia and calcular, so the order of
// the members must stay.
struct Row {
    QString pairs;                         // "08:00-12:00 13:00-18:00"
    QString excdia = QStringLiteral("08:00");
    QString calcular = QStringLiteral("S");
    QString decimal = QStringLiteral("H");
    QString folga = QStringLiteral("N");
    QString saida10 = QStringLiteral("N");
};

// Filled by position too: {"22:00", "05:00", "S", "P"} sets the four members in this order.
struct CardNightTexts {
    QString ininoturno = QStringLiteral("22:00");
    QString fimnoturno = QStringLiteral("05:00");
    QString reducao = QStringLiteral("S");
    QString prorroga = QStringLiteral("N");
};

// The scripted user interface, with a hook run when a message box is shown.
class ScriptedUi : public FakeUi {
public:
    MsgResult message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override
    {
        // The hook runs before the answer is returned, that is, while the box would be on screen.
        // A test can so change the locks between the engine's failed attempt and the user's OK.
        if (onMessage)
            onMessage();
        return FakeUi::message(text, title, icon, buttons, defaultButton);
    }
    std::function<void()> onMessage;
};

// A data folder with one card and its day file open as `dados`.
class Folder {
public:
    explicit Folder(const CardNightTexts& night = {}) : clock(QDate(2009, 4, 24)), s(dir.path(), ui, clock)
    {
        ITable& cartao = s.ws.create(cartaoTable().fileName, cartaoTable().fields, cartaoTable().alias);
        // The number 1 goes with `kDayFile`, which is made by dayFileName(1); the two must change
        // together.
        cartao.append({{QStringLiteral("protocolo"), 1.0},
                       {QStringLiteral("dtinicio"), first},
                       {QStringLiteral("ininoturno"), night.ininoturno},
                       {QStringLiteral("fimnoturno"), night.fimnoturno},
                       {QStringLiteral("reducao"), night.reducao},
                       {QStringLiteral("prorroga"), night.prorroga},
                       {QStringLiteral("decimal"), QStringLiteral("H")}});
        s.ws.create(kDayFile, dayFileFields(), QStringLiteral("dados"));
    }

    ITable& dados() { return s.ws.get(QStringLiteral("dados")); }

    // Appends one day row (the next date) with stale computed values, so that a row the
    // engine does not touch is seen to keep them.
    void add(const Row& r)
    {
        testsupport::PairsRow row;
        row.pairs = r.pairs;
        row.excdia = r.excdia;
        row.decimal = r.decimal;
        row.folga = r.folga;
        row.saida10 = r.saida10;
        row.diasem = 2;
        row.calcular = r.calcular;
        row.stored = testsupport::StoredDay{1.23, 1.23, 1.23, 1.23, 1.23, 1.23};
        // The count is read before the row is added, so record 1 gets 02/03/2009 and record 3 gets
        // 04/03/2009. The tests on messages rely on these dates.
        testsupport::appendPairsRow(dados(), first.addDays(dados().reccount()), row);
    }

    // Moves the record pointer, so a test that checks the position has to do so before it reads a
    // value this way.
    QString stored(int recno, const char* field)
    {
        dados().go(recno);
        return QString::number(dados().num(QString::fromLatin1(field)), 'f', 2);
    }
    QString mark(int recno)
    {
        dados().go(recno);
        return dados().text(QStringLiteral("calcular"));
    }

    // Members are built in this order and destroyed in reverse. The session uses the folder, the
    // user interface and the clock, so it must come after all three.
    QTemporaryDir dir;
    ScriptedUi ui;
    FixedClock clock;
    Session s;
    QDate first = QDate(2009, 3, 2);
};

// Another workstation: this test program started again in holder mode on the same file.
class OtherWorkstation {
public:
    // mode "file": holds the whole-file lock. mode "row:N:ent:saida": holds the lock of row N,
    // writes the pair into ent1/saida1 and marks the row after a moment, then lets it go.
    OtherWorkstation(const QString& folder, const QString& mode)
    {
        // The constructor waits for the word "locked", so the lock is in place before the test
        // goes on. A holder that cannot start, or is refused its lock, leaves holding() false.
        m_p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), folder, kDayFile, mode});
        m_started = m_p.waitForStarted(10000) && m_p.waitForReadyRead(10000) &&
                    m_p.readLine().trimmed() == QByteArrayLiteral("locked");
    }
    ~OtherWorkstation()
    {
        // Closing the input ends the holder's reading loop, so the process finishes by itself; it
        // is killed only if that takes longer than ten seconds.
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(10000))
            m_p.kill();
    }
    bool holding() const { return m_started; }
    // "release" (gives back every lock) or "lockrow N"; true when the other side confirmed.
    bool tell(const QByteArray& command)
    {
        // Waits for the "ok", so the locks have changed by the time this returns. A refused
        // "lockrow" ends the holder without that word, and the result is false.
        m_p.write(command + '\n');
        m_p.waitForBytesWritten(10000);
        return m_p.waitForReadyRead(10000) && m_p.readLine().trimmed() == QByteArrayLiteral("ok");
    }

private:
    QProcess m_p;
    bool m_started = false;
};

// The second process's work. It reports "locked" once it has the lock, or returns 2 without a word
// when refused; after that it obeys one command per line until its input is closed.
int holdLock(const QString& folder, const QString& file, const QString& mode)
{
    Workspace ws(folder);
    ITable& t = ws.open(file, QStringLiteral("dados"));
    const QStringList m = mode.split(QLatin1Char(':'));
    if (m.at(0) == QLatin1String("file")) {
        if (!t.lockFile(0))
            return 2;
        std::printf("locked\n");
        // Output to a pipe is buffered, so without the flush the waiting test would not see the
        // word in time.
        std::fflush(stdout);
    } else {
        const int recno = m.value(1).toInt();
        if (!t.lockRecord(recno, 0))
            return 2;
        std::printf("locked\n");
        std::fflush(stdout);
        // Keeps the row long enough for the engine to run into the lock. The new times are written
        // before the unlock, so the engine finds them as soon as it gets the row.
        QThread::msleep(400);
        t.go(recno);
        // The mode is split at its colons, so the times come with dots: "row:2:22.00:06.00" gives
        // 22.00, stored as 22:00.
        t.set(QStringLiteral("ent1"), m.value(2).replace(QLatin1Char('.'), QLatin1Char(':')));
        t.set(QStringLiteral("saida1"), m.value(3).replace(QLatin1Char('.'), QLatin1Char(':')));
        t.set(QStringLiteral("calcular"), QStringLiteral("S"));
        t.unlockAll();
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList cmd = QString::fromStdString(line).split(QLatin1Char(' '));
        if (cmd.at(0) == QLatin1String("release"))
            t.unlockAll();
        else if (cmd.at(0) == QLatin1String("lockrow") && !t.lockRecord(cmd.value(1).toInt(), 0))
            return 3;
        std::printf("ok\n");
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

class TestCalculo : public QObject {
    Q_OBJECT
private slots:
    void storesWorkedExamples_data();
    void storesWorkedExamples();
    void readsStoredTextsByLeadingNumbers_data();
    void readsStoredTextsByLeadingNumbers();
    void computesExactlyTheStaleRows();
    void leavesNoFilterAndStandsPastTheEnd();
    void waitBoxWithHashBar();
    void emptyDayFile();
    void engineStateAfterRun();
    void refusedRowsStayMarkedAndTheRunGoesOn();
    void oddNightWindowChangesNothing();
    void lockQuestionCancelChangesNothing();
    void lockQuestionOkComputesUnderRecordLocks();
    void lockQuestionOkWhileTheFileStaysTaken();
    void rowChangedElsewhereIsReadAgainUnderItsLock();
    void wholeFileLockIsGivenBack();
    void splitterOnTheCurrentRow();
};

void TestCalculo::storesWorkedExamples_data()
{
    enginefixture::addWorkedExamples();
}

void TestCalculo::storesWorkedExamples()
{
    QFETCH(QString, card);
    QFETCH(QString, pairs);
    QFETCH(QString, limit);
    QFETCH(QString, decimal);
    QFETCH(QString, folga);
    QFETCH(QString, saida10);
    const QStringList c = card.split(QLatin1Char(' '));
    // The card text lists the night window last: "S N 22:00 05:00" splits into parts 0 to 3, and
    // the struct wants parts 2 and 3 first.
    Folder f({c.at(2), c.at(3), c.at(0), c.at(1)});
    Row r;
    r.pairs = pairs;
    r.excdia = limit;
    r.decimal = decimal;
    r.folga = folga;
    r.saida10 = saida10;
    f.add(r);

    const CalculoOutcome out = CALCULO(f.s);
    QCOMPARE(out.computed, 1);
    QVERIFY(out.skipped.empty());
    // Each field name is also the name of the data column that holds its expected text.
    for (const char* field : {"trabalho", "adnoturno", "hextra", "hextradia", "hextranot", "rsrdia"})
        QTEST(f.stored(1, field), field);
    QCOMPARE(f.mark(1), QStringLiteral("N"));
    QVERIFY(f.ui.messages.empty());
}

void TestCalculo::readsStoredTextsByLeadingNumbers_data()
{
    enginefixture::addLeadingNumberReadings();
}

void TestCalculo::readsStoredTextsByLeadingNumbers()
{
    QFETCH(QString, pairs);
    QFETCH(QString, limit);
    QFETCH(QString, decimal);
    Folder f;
    Row r;
    r.pairs = pairs;
    r.excdia = limit;
    r.decimal = decimal;
    f.add(r);
    f.dados().go(1);
    // Confirms what is really in the file before the run, so that a wrong fixture is not taken for
    // a wrong computation.
    QCOMPARE(f.dados().text(QStringLiteral("excdia")), enginefixture::blanks(limit));

    const CalculoOutcome out = CALCULO(f.s);
    QCOMPARE(out.computed, 1);
    QVERIFY(out.skipped.empty());
    QVERIFY(f.ui.messages.empty());
    QTEST(f.stored(1, "trabalho"), "trabalho");
    QTEST(f.stored(1, "hextra"), "hextra");
    QCOMPARE(f.mark(1), QStringLiteral("N"));
    // The texts stay as they were typed.
    QCOMPARE(f.dados().text(QStringLiteral("excdia")), enginefixture::blanks(limit));
}

void TestCalculo::computesExactlyTheStaleRows()
{
    Folder f;
    // Record numbers follow this array: "N" is record 1 and the four marks to be computed are
    // records 2 to 5.
    const char* const marks[] = {"N", "S", " ", "X", "n"};
    for (const char* m : marks) {
        Row r;
        r.pairs = QStringLiteral("08:00-12:00 13:00-18:00");
        r.calcular = QString::fromLatin1(m);
        f.add(r);
    }
    // A deleted row stays out of the run.
    Row gone;
    gone.pairs = QStringLiteral("08:00-12:00");
    f.add(gone);
    // Record 6 has the default mark "S", so nothing but its deletion can keep it out of the run.
    f.dados().go(6);
    f.dados().remove();

    const CalculoOutcome out = CALCULO(f.s);
    QCOMPARE(out.computed, 4);
    // "N": untouched, stale values kept.
    QCOMPARE(f.stored(1, "trabalho"), QStringLiteral("1.23"));
    QCOMPARE(f.mark(1), QStringLiteral("N"));
    // "S", blank, any other letter (lower-case "n" too): computed and set to "N".
    for (int recno = 2; recno <= 5; ++recno) {
        // Four and five hours make 9.00; the limit of 08:00 in `excdia` leaves 1.00 as extra.
        QCOMPARE(f.stored(recno, "trabalho"), QStringLiteral("9.00"));
        QCOMPARE(f.stored(recno, "hextra"), QStringLiteral("1.00"));
        QCOMPARE(f.mark(recno), QStringLiteral("N"));
    }
    f.dados().go(6);
    QCOMPARE(f.dados().text(QStringLiteral("calcular")), QStringLiteral("S"));
    QCOMPARE(f.dados().num(QStringLiteral("trabalho")), 1.23);

    // A second run finds nothing to do.
    QCOMPARE(CALCULO(f.s).computed, 0);
}

void TestCalculo::leavesNoFilterAndStandsPastTheEnd()
{
    Folder f;
    for (int i = 0; i < 3; ++i)
        f.add({QStringLiteral("08:00-12:00")});
    // A filter showing only the first day does not restrict the run.
    f.dados().setFilter([](const ITable& t) { return t.recno() == 1; }, QStringLiteral("primeiro dia"));
    const CalculoOutcome out = CALCULO(f.s);
    QCOMPARE(out.computed, 3);
    // After a completed run the caller's filter is gone, not restored; a cancelled run keeps it,
    // as lockQuestionCancelChangesNothing() checks.
    QVERIFY(!f.dados().hasFilter());
    QVERIFY(f.dados().eof());
}

void TestCalculo::waitBoxWithHashBar()
{
    Folder f;
    for (int i = 0; i < 10; ++i)
        f.add({QStringLiteral("08:00-12:00")});
    CALCULO(f.s);
    QCOMPARE(f.ui.waitCaptions, QStringList{QStringLiteral("Aguarde - Calculando")});
    QVERIFY(!f.ui.waitIsOpen);
    // The bar ends at 38 marks here, although there are just ten rows: its length shows the share
    // done, not the number of rows.
    QCOMPARE(f.ui.lastWaitText, QString(38, QLatin1Char('#')));
}

void TestCalculo::emptyDayFile()
{
    Folder f;
    const CalculoOutcome out = CALCULO(f.s);
    QVERIFY(!out.cancelled);
    QCOMPARE(out.computed, 0);
    QVERIFY(!f.ui.waitIsOpen);
    // With no rows there is no share to show, so the wait text must not be set at all.
    QVERIFY(!f.ui.events.join(QLatin1Char(',')).contains(QStringLiteral("waittext")));
    QVERIFY(f.ui.messages.empty());
}

void TestCalculo::engineStateAfterRun()
{
    // The engine's working values stay in the session after the run, where this test reads what
    // the one row left behind.
    Folder f({QStringLiteral("22:00"), QStringLiteral("05:00"), QStringLiteral("S"), QStringLiteral("P")});
    Row r;
    r.pairs = QStringLiteral("22:00-07:00");
    r.saida10 = QStringLiteral("P");
    f.add(r);
    CALCULO(f.s);
    QCOMPARE(f.s.eng.hora22, 22.0);
    // With "P" on card and row, the end of the night moves from 05:00 to the 07:00 at which this
    // interval ends.
    QCOMPARE(f.s.eng.hora05, 7.0);   // moved on the last row computed
    // This is 8 / 7, the factor by which seven clock hours of night count as eight.
    QCOMPARE(f.s.eng.oitoporsete, 1.1428571428571428);
    QCOMPARE(f.s.eng.durante, 9.0);  // the last interval split
}

void TestCalculo::refusedRowsStayMarkedAndTheRunGoesOn()
{
    Folder f;
    f.add({QStringLiteral("08:00-12:00")});
    f.add({QStringLiteral("99:00-00:30")});                                              // -85.14 hours
    // Each pair crosses midnight and lasts 23 hours. The seven from 22:00 to 05:00 count as eight,
    // which makes 24, and five pairs give 120, above the 99,99 named in the message.
    f.add({QStringLiteral("08:00-07:00 08:00-07:00 08:00-07:00 08:00-07:00 08:00-07:00")});   // 120 hours
    f.add({QStringLiteral("13:00-17:00")});

    const CalculoOutcome out = CALCULO(f.s);
    // Refused rows are not counted as computed: records 1 and 4 are stored, records 2 and 3 are
    // skipped.
    QCOMPARE(out.computed, 2);
    QCOMPARE(int(out.skipped.size()), 2);
    QCOMPARE(f.stored(1, "trabalho"), QStringLiteral("4.00"));
    QCOMPARE(f.stored(4, "trabalho"), QStringLiteral("4.00"));
    // Nothing at all is written to a refused row: the mark stays, so a later run tries it again,
    // and the old values stay as well.
    for (int recno : {2, 3}) {
        QCOMPARE(f.mark(recno), QStringLiteral("S"));
        QCOMPARE(f.stored(recno, "trabalho"), QStringLiteral("1.23"));
        QCOMPARE(f.stored(recno, "hextra"), QStringLiteral("1.23"));
    }
    f.dados().go(2);
    QCOMPARE(f.dados().text(QStringLiteral("ent1")), QStringLiteral("99:00"));
    // One message at the end names both days.
    QCOMPARE(int(f.ui.messages.size()), 1);
    const FakeUi::Message& m = f.ui.messages.front();
    QCOMPARE(m.title, QStringLiteral("Atenção"));
    QCOMPARE(m.icon, MsgIcon::Exclamation);
    QVERIFY(m.text.contains(QStringLiteral("03/03/2009 - resultado de -85,14 horas, abaixo de -9,99")));
    QVERIFY(m.text.contains(QStringLiteral("04/03/2009 - resultado de 120,00 horas, acima de 99,99")));
    QVERIFY(!f.ui.waitIsOpen);
}

void TestCalculo::oddNightWindowChangesNothing()
{
    // A night that starts and ends at 00:00 is turned down before any row is computed and before
    // the wait box opens. The row keeps its mark and can be computed once the card has been put
    // right.
    Folder f({QStringLiteral("00:00"), QStringLiteral("00:00"), QStringLiteral("S"), QStringLiteral("N")});
    f.add({QStringLiteral("08:00-12:00")});
    const CalculoOutcome out = CALCULO(f.s);
    QCOMPARE(out.computed, 0);
    QCOMPARE(f.mark(1), QStringLiteral("S"));
    QCOMPARE(f.stored(1, "trabalho"), QStringLiteral("1.23"));
    QCOMPARE(int(f.ui.messages.size()), 1);
    QVERIFY(f.ui.messages.front().text.contains(QStringLiteral("horário noturno")));
    QCOMPARE(f.ui.waitOpenCount, 0);
}

void TestCalculo::lockQuestionCancelChangesNothing()
{
    Folder f;
    f.add({QStringLiteral("08:00-12:00")});
    f.add({QStringLiteral("08:00-12:00"), QStringLiteral("08:00"), QStringLiteral("N")});
    // Filter and position are set to something other than a fresh table's, so that a run which
    // touched them before the question would be noticed.
    f.dados().setFilter([](const ITable& t) { return t.recno() == 2; }, QStringLiteral("segundo dia"));
    f.dados().go(2);

    OtherWorkstation other(f.dir.path(), QStringLiteral("file"));
    QVERIFY(other.holding());
    // Answers are queued before the run, since CALCULO asks its question and takes the reply
    // within the one call.
    f.ui.answers.push_back(MsgResult::Cancel);
    const CalculoOutcome out = CALCULO(f.s);

    QVERIFY(out.cancelled);
    QCOMPARE(int(f.ui.messages.size()), 1);
    const FakeUi::Message& q = f.ui.messages.front();
    QCOMPARE(q.text, QStringLiteral("Este cartão está sendo utilizado por outro usuário\nContinua"));
    QCOMPARE(q.title, QStringLiteral("Atenção"));
    QCOMPARE(q.icon, MsgIcon::Question);
    QCOMPARE(q.buttons, MsgButtons::OkCancel);
    QCOMPARE(q.defaultButton, MsgResult::Ok);
    QCOMPARE(f.ui.waitOpenCount, 0);
    // Filter, position, rows and marks as they were.
    QVERIFY(f.dados().hasFilter());
    QCOMPARE(f.dados().filterLabel(), QStringLiteral("segundo dia"));
    QCOMPARE(f.dados().recno(), 2);
    f.dados().clearFilter();
    QCOMPARE(f.mark(1), QStringLiteral("S"));
    QCOMPARE(f.mark(2), QStringLiteral("N"));
    QCOMPARE(f.stored(1, "trabalho"), QStringLiteral("1.23"));
}

void TestCalculo::lockQuestionOkComputesUnderRecordLocks()
{
    Folder f;
    for (int i = 0; i < 4; ++i)
        f.add({QStringLiteral("08:00-12:00 13:00-18:00")});
    OtherWorkstation other(f.dir.path(), QStringLiteral("file"));
    QVERIFY(other.holding());
    // While the question is on screen the other workstation gives the file back but goes on
    // holding day 3.
    bool told = false;
    // The hook runs at every box, and the closing summary is one too; `told` keeps the commands
    // from being sent again then. The file is released first, so that day 3 alone stays locked.
    f.ui.onMessage = [&] {
        if (!told)
            told = other.tell("release") && other.tell("lockrow 3");
    };
    f.ui.answers.push_back(MsgResult::Ok);
    const CalculoOutcome out = CALCULO(f.s);
    QVERIFY(told);
    QVERIFY(!out.cancelled);
    QCOMPARE(f.ui.messages.front().text, QStringLiteral("Este cartão está sendo utilizado por outro usuário\nContinua"));
    QCOMPARE(out.computed, 3);
    for (int recno : {1, 2, 4}) {
        QCOMPARE(f.stored(recno, "trabalho"), QStringLiteral("9.00"));
        QCOMPARE(f.mark(recno), QStringLiteral("N"));
    }
    // The day the other workstation holds is not written without its lock: it stays marked.
    QCOMPARE(int(out.skipped.size()), 1);
    QCOMPARE(out.skipped.front().reason, CalculoSkip::Reason::RowInUse);
    QCOMPARE(f.mark(3), QStringLiteral("S"));
    QCOMPARE(f.stored(3, "trabalho"), QStringLiteral("1.23"));
    QVERIFY(f.ui.messages.back().text.contains(QStringLiteral("04/03/2009 - dia em uso por outro usuário")));
    QVERIFY(!f.dados().holdsFileLock());
}

void TestCalculo::lockQuestionOkWhileTheFileStaysTaken()
{
    Folder f;
    for (int i = 0; i < 3; ++i)
        f.add({QStringLiteral("08:00-12:00")});
    OtherWorkstation other(f.dir.path(), QStringLiteral("file"));
    QVERIFY(other.holding());
    f.ui.answers.push_back(MsgResult::Ok);
    const CalculoOutcome out = CALCULO(f.s);
    // No row can be locked while the other workstation keeps the whole file: nothing is
    // written, the day stays marked and the user is told.
    QVERIFY(!out.cancelled);
    QCOMPARE(out.computed, 0);
    QCOMPARE(int(out.skipped.size()), 3);
    for (int recno = 1; recno <= 3; ++recno) {
        QCOMPARE(f.mark(recno), QStringLiteral("S"));
        QCOMPARE(f.stored(recno, "trabalho"), QStringLiteral("1.23"));
    }
    // The question and one closing summary: the three refused days share a single message.
    QCOMPARE(int(f.ui.messages.size()), 2);
    QVERIFY(f.ui.messages.back().text.contains(QStringLiteral("dia em uso por outro usuário")));
}

void TestCalculo::rowChangedElsewhereIsReadAgainUnderItsLock()
{
    Folder f;
    f.add({QStringLiteral("08:00-12:00")});
    f.add({QStringLiteral("08:00-12:00")});
    f.add({QStringLiteral("08:00-12:00")});
    // The other workstation holds row 2 (so the whole file is refused), changes its times to
    // 22:00-06:00 and marks it, then lets it go while the engine waits for it.
    OtherWorkstation other(f.dir.path(), QStringLiteral("row:2:22.00:06.00"));
    QVERIFY(other.holding());
    f.ui.answers.push_back(MsgResult::Ok);
    const CalculoOutcome out = CALCULO(f.s);
    QCOMPARE(f.ui.messages.front().text, QStringLiteral("Este cartão está sendo utilizado por outro usuário\nContinua"));
    QCOMPARE(out.computed, 3);
    QVERIFY(out.skipped.empty());
    QCOMPARE(f.stored(1, "trabalho"), QStringLiteral("4.00"));
    // Stored from the new times, and its new mark consumed by this computation.
    f.dados().go(2);
    QCOMPARE(f.dados().text(QStringLiteral("ent1")), QStringLiteral("22:00"));
    // From 22:00 to 06:00 are eight clock hours. The seven up to 05:00 count as eight at night, so
    // 9.00 hours are stored, 8.00 of them as night hours; the old times would have given 4.00.
    QCOMPARE(f.stored(2, "trabalho"), QStringLiteral("9.00"));
    QCOMPARE(f.stored(2, "adnoturno"), QStringLiteral("8.00"));
    QCOMPARE(f.mark(2), QStringLiteral("N"));
    QCOMPARE(f.stored(3, "trabalho"), QStringLiteral("4.00"));
}

void TestCalculo::wholeFileLockIsGivenBack()
{
    Folder f;
    f.add({QStringLiteral("08:00-12:00")});
    Workspace elsewhere(f.dir.path());
    ITable& theirs = elsewhere.open(kDayFile, QStringLiteral("dados"));
    // Also when no row was marked, the engine does not keep the card locked after its run.
    CALCULO(f.s);
    QVERIFY(theirs.lockFile(0));
    // Given back before the next run, which would otherwise meet this lock and ask its question.
    // That second run finds no marked row, since the first one computed it.
    theirs.unlockAll();
    CALCULO(f.s);
    QVERIFY(theirs.lockFile(0));
    theirs.unlockAll();
    QVERIFY(!f.dados().holdsFileLock());
}

void TestCalculo::splitterOnTheCurrentRow()
{
    Folder f;
    f.add({QStringLiteral("08:00-12:00")});
    f.add({QStringLiteral("14:00-18:00 19:00-02:00")});
    f.add({QStringLiteral("08:00-12:00")});
    f.dados().go(2);
    // This filter lets every row through, so it serves just to show that the splitter removes it
    // while staying on record 2.
    f.dados().setFilter([](const ITable&) { return true; }, QStringLiteral("todos"));
    CALCULAEXC44C(f.s, 10.0, 11.57);
    QCOMPARE(f.dados().recno(), 2);
    QVERIFY(!f.dados().hasFilter());
    QCOMPARE(QString::number(roundHalfAway(f.s.eng.vthextradia, 2), 'f', 2), QStringLiteral("0.00"));
    // Row 2 has 4 + 7 clock hours. The four after 22:00 count 4 × 8/7 = 4.57, which gives the
    // 11.57 passed in. The 1.57 above the limit of 10 falls at the end of the day, all of it at
    // night, so the day part is 0.00.
    QCOMPARE(QString::number(roundHalfAway(f.s.eng.vthextranot, 2), 'f', 2), QStringLiteral("1.57"));
    QCOMPARE(f.s.eng.vthextra, f.s.eng.vthextradia + f.s.eng.vthextranot);
}

int main(int argc, char** argv)
{
    // The holder role is chosen before QTest sees the arguments, which it would not know. Five
    // arguments are the program, "--hold", the folder, the file and the mode, in the order
    // OtherWorkstation passes them.
    if (argc == 5 && QByteArray(argv[1]) == "--hold") {
        QCoreApplication app(argc, argv);
        return holdLock(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TestCalculo t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_calculo.moc"
