// The start-up and shut-down steps that need no window: the global state and version stamp,
// the working folder, the tables opened, the footers blank, everything closed at the end.

#include "app/DriveTrabalho.h"
#include "app/Session.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"

#include "FakeUi.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Runs the start-up and shut-down steps one at a time against a scripted user interface, a fixed
// date and temporary folders. The environment is passed in as an object, so the tests do not
// depend on the one they run in. The last test goes through the longer sequence: globals, tables,
// error handler and footers, then the closing steps, which must leave no alias open and no handler
// installed.
class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void globalsStartWithTheirValues()
    {
        Globals g;
        // Other values are put in first, so that the checks prove a reset and not just what the
        // constructor gave.
        g.digiempresa = 2;
        g.qdiadigi = 9;
        g.entrada(3) = 1;
        StartUp::declareGlobals(g);
        QCOMPARE(g.digiempresa, 0);
        QCOMPARE(g.qdiadigi, 1);
        QCOMPARE(g.entrada(3), 0);
        QCOMPARE(g.asaida(20), 0);
        QCOMPARE(g.cdisco, QStringLiteral("A:\\"));
        QCOMPARE(g.errobeep, QString(10, QChar(7)));
        QCOMPARE(g.prodape1, QString(100, QLatin1Char(' ')));
        QCOMPARE(g.ncversao, QStringLiteral("9.03"));
        QCOMPARE(g.cversao, QStringLiteral("ZEPRAN - VERSÃO 9.03"));
        QCOMPARE(g.fatualizado, QStringLiteral("24/04/2009"));
    }

    void workingFolderFromZepranData()
    {
        QTemporaryDir tmp;
        // The folder does not exist yet; setWorkingFolder() has to create it, as the exists()
        // check below shows.
        const QString data = tmp.filePath(QStringLiteral("ZEPRAN9"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZEPRAN_DATA"), data);
        FakeUi ui;
        FixedClock clock(QDate(2009, 4, 24));
        Session s(QString(), ui, clock);
        QVERIFY(StartUp::setWorkingFolder(s, env));
        QCOMPARE(s.workFolder, data);
        QCOMPARE(QDir(s.ws.dataFolder()).absolutePath(), data);
        QVERIFY(QDir(data).exists());

        // A dialog that browsed elsewhere: DRIVETRABALHO comes back.
        s.ws.setDataFolder(tmp.path());
        QVERIFY(DRIVETRABALHO(s).isEmpty());
        QCOMPARE(QDir(s.ws.dataFolder()).absolutePath(), data);
        // The process's current folder must come back too, not just the workspace's data folder.
        QCOMPARE(QDir::currentPath(), data);
    }

    void unusableWorkingFolderStops()
    {
        QProcessEnvironment env;
        // On Linux no folder can be created under /proc, whatever the user's rights, so the step
        // has to fail; it tells the user once and returns false.
        env.insert(QStringLiteral("ZEPRAN_DATA"), QStringLiteral("/proc/zepran/ZEPRAN9"));
        FakeUi ui;
        FixedClock clock(QDate(2009, 4, 24));
        Session s(QString(), ui, clock);
        QVERIFY(!StartUp::setWorkingFolder(s, env));
        QCOMPARE(ui.messages.size(), size_t(1));
    }

    void startAndStopOnAnEmptyFolder()
    {
        QTemporaryDir tmp;
        FakeUi ui;
        FixedClock clock(QDate(2009, 4, 24));
        Session s(tmp.path(), ui, clock);
        StartUp::declareGlobals(s.g);
        // Gives clearFooters() something to blank further down; without it the footer would
        // already be spaces from declareGlobals().
        s.g.prodape1 = QStringLiteral("Rodapé escolhido");
        // Called before this test has opened a table, so it must cope with having nothing to
        // close.
        StartUp::closeTables(s);
        // The folder holds no files, yet opening must succeed and leave each alias below open.
        QVERIFY(StartUp::openTables(s));
        const QStringList aliases{"processo", "advogado", "calculista", "cartao", "resere", "cidade", "feriado",
                                  "jornafix", "rodape", "reducoes", "empresas", "pontoele", "agenda"};
        for (const QString& a : aliases)
            QVERIFY2(s.ws.isOpen(a), qPrintable(a));
        StartUp::installErrorHandler(s);
        QVERIFY(s.err.isInstalled());
        StartUp::clearFooters(s.g);
        QCOMPARE(s.g.prodape1, QString(100, QLatin1Char(' ')));
        QCOMPARE(s.g.prodape2, QString(100, QLatin1Char(' ')));

        ShutDown::closeTables(s);
        ShutDown::switchOffErrorHandler(s);
        QVERIFY(s.ws.aliases().isEmpty());
        QVERIFY(!s.err.isInstalled());
        QVERIFY(ui.messages.empty());
    }
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_app_startup.moc"
