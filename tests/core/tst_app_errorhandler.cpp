// The error box: its text in its three shapes, OK and Cancel, the handler switched off by
// Cancel, and steps skipped by guard() while the rest of the operation goes on.

#include "app/ErrorHandler.h"
#include "app/MainCaption.h"
#include "app/ZError.h"
#include "table/TableError.h"

#include "FakeUi.h"

#include <QtTest>

namespace {

// Follows an error from the raise to the box. ZTHROW and describeCurrentException() collect its
// details, messageText() lays them out, and ERRORHANDLER and guard() settle whether a box appears,
// with answers queued in FakeUi in place of the user. Each handler starts uninstalled, so the
// tests that expect a box call install() first. `g_throwLine` carries the line of the raise from
// throwingRoutine() to the test that checks it.
int g_throwLine = 0;

void throwingRoutine()
{
    // The raise stands on the very next line, hence the + 1; a line put between the two would
    // break the check in zthrowCarriesRoutineLineAndSource().
    g_throwLine = __LINE__ + 1;
    ZTHROW(QStringLiteral("Dia inválido no cartão"));
}

} // namespace

class TestErrorHandler : public QObject {
    Q_OBJECT
private slots:
    void messageText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");

        QTest::newRow("with source line")
            << "Variável não encontrada" << "CALCULO" << 42 << "x = y + 1"
            << "Variável não encontrada\n\nRotina:    CALCULO\nLinha:         42\n\nx = y + 1";
        // An empty source drops the statement and the blank line before it, but the line number
        // stays.
        QTest::newRow("empty source line")
            << "Arquivo em uso" << "ABREARQUIVOS" << 7 << ""
            << "Arquivo em uso\n\nRotina:    ABREARQUIVOS\nLinha:         7";
        // A source that begins with "..." drops the line number as well, though 12 is a line that
        // would otherwise be shown. The next row shows that the text after the dots makes no
        // difference.
        QTest::newRow("source not available")
            << "Erro" << "menu1.fim" << 12 << "..."
            << "Erro\n\nRotina:    menu1.fim";
        QTest::newRow("source beginning with dots")
            << "Erro" << "R" << 12 << "...resto"
            << "Erro\n\nRotina:    R";
        // The line number is shown from 1 to 10000. Outside that range, as here and at 10001, the
        // statement goes with it even though one is given.
        QTest::newRow("line 0") << "Erro" << "R" << 0 << "a = 1" << "Erro\n\nRotina:    R";
        QTest::newRow("line 1") << "Erro" << "R" << 1 << "a = 1"
                                << "Erro\n\nRotina:    R\nLinha:         1\n\na = 1";
        QTest::newRow("line 10000") << "Erro" << "R" << 10000 << ""
                                    << "Erro\n\nRotina:    R\nLinha:         10000";
        QTest::newRow("line 10001") << "Erro" << "R" << 10001 << "a = 1" << "Erro\n\nRotina:    R";
    }
    void messageText()
    {
        QFETCH(QString, message);
        QFETCH(QString, routine);
        QFETCH(int, line);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(ErrorHandler::messageText({message, routine, line, source}), expected);
    }

    void okKeepsTheHandlerAndClearsTheWaitBox()
    {
        FakeUi ui;
        ErrorHandler h(ui);
        h.install();
        // Stands for an operation interrupted by the error with its wait box still up.
        ui.waitOpen(QStringLiteral("Aguarde - Calculando"));
        ui.answers = {MsgResult::Ok};
        QVERIFY(h.ERRORHANDLER({QStringLiteral("Falhou"), QStringLiteral("R"), 3, QString()}));
        QVERIFY(h.isInstalled());
        QCOMPARE(ui.messages.size(), size_t(1));
        const FakeUi::Message& m = ui.messages.front();
        QCOMPARE(m.title, mainCaption());
        QCOMPARE(m.icon, MsgIcon::Stop);
        QCOMPARE(m.buttons, MsgButtons::OkCancel);
        QVERIFY(!ui.waitIsOpen);
        // The wait box went away before the error box came up.
        QVERIFY(ui.events.indexOf(QStringLiteral("waitclose")) < ui.events.indexOf(QStringLiteral("msg:") + m.text));

        // A second error brings a second box, which shows that OK left the handler working.
        ui.answers = {MsgResult::Ok};
        QVERIFY(h.ERRORHANDLER({QStringLiteral("De novo"), QStringLiteral("R"), 0, QStringLiteral("...")}));
        QCOMPARE(ui.messages.size(), size_t(2));
    }

    void cancelSwitchesTheHandlerOff()
    {
        FakeUi ui;
        ErrorHandler h(ui);
        h.install();
        ui.answers = {MsgResult::Cancel};
        QVERIFY(!h.ERRORHANDLER({QStringLiteral("Primeiro"), QStringLiteral("R"), 0, QStringLiteral("...")}));
        QVERIFY(!h.isInstalled());
        // No answer is queued for this one: with the handler off no box is shown, the call returns
        // false and the error is counted in loggedOnly().
        QVERIFY(!h.ERRORHANDLER({QStringLiteral("Segundo"), QStringLiteral("R"), 0, QStringLiteral("...")}));
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(h.loggedOnly(), 1);
    }

    void notShownBeforeInstallation()
    {
        FakeUi ui;
        ErrorHandler h(ui);
        // guard() catches the error even before install(); it returns false and the error is
        // counted, but no box appears.
        QVERIFY(!h.guard([] { ZTHROW(QStringLiteral("cedo")); }));
        QVERIFY(ui.messages.empty());
        QCOMPARE(h.loggedOnly(), 1);
    }

    void zthrowCarriesRoutineLineAndSource()
    {
        try {
            throwingRoutine();
            QFAIL("no error raised");
        } catch (const ZError& e) {
            QCOMPARE(e.message(), QStringLiteral("Dia inválido no cartão"));
            // The enclosing namespace stays in the name, while the return type and the argument
            // list are gone.
            QCOMPARE(e.routine(), QStringLiteral("{anonymous}::throwingRoutine"));
            QCOMPARE(e.line(), g_throwLine);
            // The statement is expected as it is written in the source, macro name and quotes
            // included, without the closing semicolon.
            QCOMPARE(e.sourceText(), QStringLiteral("ZTHROW(QStringLiteral(\"Dia inválido no cartão\"))"));
        }
    }

    void guardSkipsTheFailingStepAndTheLoopGoesOn()
    {
        FakeUi ui;
        ErrorHandler h(ui);
        h.install();
        QList<int> done;
        for (int row = 1; row <= 5; ++row) {
            // At row 3 the throw leaves the lambda before `done` is extended, so 3 is missing from
            // the list; guard() swallows the error and the loop goes on to 5.
            h.guard([&] {
                if (row == 3)
                    throw TableError(QStringLiteral("Registro 3 bloqueado em CA000001.DBF"));
                done << row;
            });
        }
        QCOMPARE(done, (QList<int>{1, 2, 4, 5}));
        QCOMPARE(ui.messages.size(), size_t(1));
        const QString text = ui.messages.front().text;
        QVERIFY(text.startsWith(QStringLiteral("Registro 3 bloqueado em CA000001.DBF\n\nRotina:    ")));
        // The place of the guard is named; no statement text is available for it.
        QVERIFY(text.contains(QStringLiteral("guardSkipsTheFailingStepAndTheLoopGoesOn")));
        QVERIFY(text.contains(QStringLiteral("\nLinha:         ")));
        QVERIFY(!text.endsWith(QStringLiteral("\n\n")));
    }

    void otherExceptionsAreDescribed_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("std::exception") << 0 << "falha comum";
        QTest::newRow("unknown") << 1 << "Erro desconhecido";
    }
    void otherExceptionsAreDescribed()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        ErrorInfo info;
        try {
            if (kind == 0)
                throw std::runtime_error("falha comum");
            // An int is no std::exception and brings no text of its own, so a fixed message has to
            // stand in.
            throw 42;
        } catch (...) {
            info = ErrorHandler::describeCurrentException(QStringLiteral("QPushButton btn_OK"), 0);
        }
        QCOMPARE(info.message, message);
        QCOMPARE(info.routine, QStringLiteral("QPushButton btn_OK"));
        QCOMPARE(ErrorHandler::messageText(info), message + QStringLiteral("\n\nRotina:    QPushButton btn_OK"));
    }

    void routineName_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("name");
        QTest::newRow("free") << "bool ABREARQUIVOS(Session&)" << "ABREARQUIVOS";
        QTest::newRow("member") << "void MainWindow::fim()" << "MainWindow::fim";
        // A lambda has no name of its own, so the function around it is named instead.
        QTest::newRow("lambda") << "MainWindow::MainWindow(Session&, QWidget*)::<lambda()>"
                                << "MainWindow::MainWindow";
        // Neither the angle brackets of the return type nor the trailing const may end up in the
        // name; the next row does the same for a pointer's star.
        QTest::newRow("template return") << "std::vector<int> Foo::bar(int) const" << "Foo::bar";
        QTest::newRow("pointer return") << "const char* name()" << "name";
    }
    void routineName()
    {
        QFETCH(QString, function);
        QFETCH(QString, name);
        QCOMPARE(ZError::routineName(function.toUtf8().constData()), name);
    }
};

QTEST_GUILESS_MAIN(TestErrorHandler)
#include "tst_app_errorhandler.moc"
