// The running-instance check: a second holder of the workstation's lock is warned once and
// goes on; a lock left by a copy that died is taken over.

#include "platform/InstanceGuard.h"

#include "FakeUi.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {
const char* kChildFolderVar = "ZP_INSTANCE_CHILD_FOLDER";
const QString kTitle = QStringLiteral("ZEPRAN - SISTEMA DE APURAÇÃO DE CARTÃO PONTO");

// The child: takes the lock, says so, and holds it until killed or its input closes.
int runChild(const QString& folder)
{
    InstanceGuard guard(kTitle, folder);
    if (guard.anotherCopyRunning())
        return 3;
    std::printf("locked\n");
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
    QProcess* startChild(const QString& folder)
    {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFolderVar), folder);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {});
        if (!p->waitForStarted(10000) || !p->waitForReadyRead(10000))
            return nullptr;
        if (!p->readAllStandardOutput().startsWith("locked"))
            return nullptr;
        return p;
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
        QVERIFY(!second.holdsLock());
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

        // The first copy dies without releasing its lock: the next start is not warned.
        child->kill();
        child->waitForFinished(10000);
        InstanceGuard after(kTitle, dir.path());
        QVERIFY(!after.warnIfRunning(ui));
        QVERIFY(after.holdsLock());
        QCOMPARE(ui.messages.size(), size_t(1));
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
