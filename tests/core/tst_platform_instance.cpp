// The running-instance check: every running copy holds a presence of its own; a copy that
// finds another's is warned once and goes on, whichever copies started or closed before; the
// presence left by a copy that died is removed.

#include "platform/InstanceGuard.h"

#include "FakeUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {
const char* kChildFolderVar = "ZP_INSTANCE_CHILD_FOLDER";
const QString kTitle = QStringLiteral("ZEPRAN - SISTEMA DE APURAÇÃO DE CARTÃO PONTO");

// The child: takes its presence, says so and whether it found another copy ("locked alone" or
// "locked warned"), and holds it until killed or its input closes.
int runChild(const QString& folder)
{
    InstanceGuard guard(kTitle, folder);
    const bool other = guard.anotherCopyRunning();
    if (!guard.holdsLock())
        return 3;
    std::printf(other ? "locked warned\n" : "locked alone\n");
    std::fflush(stdout);
    char buf[16];
    while (std::fgets(buf, sizeof buf, stdin)) {
    }
    return 0;
}
} // namespace

class TestInstanceGuard : public QObject {
    Q_OBJECT
private:
    // A running copy in a process of its own; `saw` (when given) tells whether it found another.
    QProcess* startChild(const QString& folder, QByteArray* saw = nullptr)
    {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFolderVar), folder);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {});
        if (!p->waitForStarted(10000) || !p->waitForReadyRead(10000))
            return nullptr;
        const QByteArray line = p->readAllStandardOutput().trimmed();
        if (!line.startsWith("locked"))
            return nullptr;
        if (saw)
            *saw = line.mid(7);
        return p;
    }
    // Closes a copy as a user does: it gives its presence up.
    static bool closeChild(QProcess* p)
    {
        p->closeWriteChannel();
        return p->waitForFinished(10000) && p->exitCode() == 0;
    }

private slots:
    void firstCopyIsNotWarned()
    {
        QTemporaryDir dir;
        FakeUi ui;
        InstanceGuard first(kTitle, dir.path());
        QVERIFY(!first.warnIfRunning(ui));
        QVERIFY(first.holdsLock());
        QVERIFY(ui.messages.empty());
    }

    void secondGuardIsWarnedOnce()
    {
        QTemporaryDir dir;
        FakeUi ui;
        InstanceGuard first(kTitle, dir.path());
        QVERIFY(!first.anotherCopyRunning());
        InstanceGuard second(kTitle, dir.path());
        QVERIFY(second.warnIfRunning(ui));
        QVERIFY(second.warnIfRunning(ui));
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(ui.messages.front().text, QStringLiteral("O ZEPRAN já está sendo executado!"));
        QCOMPARE(ui.messages.front().icon, MsgIcon::Stop);
        QCOMPARE(ui.messages.front().buttons, MsgButtons::Ok);
        QVERIFY(second.holdsLock());   // its own presence, for the copies started after it
        QVERIFY(first.lockPath() != second.lockPath());
    }

    void aLaterCopyFindsOneStartedAfterTheFirst()
    {
        // A starts, B starts (warned), A is closed: C is warned because B still runs.
        QTemporaryDir dir;
        QByteArray sawA;
        QByteArray sawB;
        QProcess* a = startChild(dir.path(), &sawA);
        QVERIFY2(a, "copy A did not start");
        QCOMPARE(sawA, QByteArray("alone"));
        QProcess* b = startChild(dir.path(), &sawB);
        QVERIFY2(b, "copy B did not start");
        QCOMPARE(sawB, QByteArray("warned"));
        QVERIFY(closeChild(a));

        FakeUi ui;
        {
            InstanceGuard c(kTitle, dir.path());
            QVERIFY(c.warnIfRunning(ui));
            QCOMPARE(ui.messages.size(), size_t(1));
        }
        // Once B is closed as well, nothing runs and no presence is left behind.
        QVERIFY(closeChild(b));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        InstanceGuard d(kTitle, dir.path());
        QVERIFY(!d.warnIfRunning(ui));
        QVERIFY(d.holdsLock());
        QCOMPARE(ui.messages.size(), size_t(1));
    }

    void secondProcessIsWarnedOnceAndALockOfADeadCopyIsTakenOver()
    {
        QTemporaryDir dir;
        QProcess* child = startChild(dir.path());
        QVERIFY2(child, "the child process did not take the lock");

        FakeUi ui;
        {
            InstanceGuard guard(kTitle, dir.path());
            QVERIFY(guard.warnIfRunning(ui));
            guard.warnIfRunning(ui);
            QCOMPARE(ui.messages.size(), size_t(1));
        }

        // The first copy dies without giving its presence up: the next start is not warned,
        // and what the dead copy left is removed.
        child->kill();
        child->waitForFinished(10000);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        InstanceGuard after(kTitle, dir.path());
        QVERIFY(!after.warnIfRunning(ui));
        QVERIFY(after.holdsLock());
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(after.lockPath()).fileName()});
    }

    void otherCaptionsAndFoldersDoNotCollide()
    {
        QTemporaryDir dir;
        InstanceGuard a(kTitle, dir.path());
        InstanceGuard b(QStringLiteral("OUTRO PROGRAMA"), dir.path());
        QVERIFY(!a.anotherCopyRunning());
        QVERIFY(!b.anotherCopyRunning());
        QVERIFY(a.lockPath() != b.lockPath());
    }
};

int main(int argc, char** argv)
{
    const QString childFolder = qEnvironmentVariable(kChildFolderVar);
    if (!childFolder.isEmpty())
        return runChild(childFolder);
    QCoreApplication app(argc, argv);
    TestInstanceGuard t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_platform_instance.moc"
