// An error raised inside a window's handler reaches the error handler through the application's
// event dispatch; the rest of that handler is skipped and the program keeps running.

#include "app/ErrorHandler.h"
#include "app/ZError.h"
#include "app/ui/ZApplication.h"
#include "table/TableError.h"

#include "FakeUi.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// Raises errors inside button clicks and a timer, and reads what the error handler shows through
// the recording FakeUi. main() creates a ZApplication, whose event dispatch passes an exception
// leaving a slot to the handler set in init(). Each test starts with an empty record and a newly
// installed handler, and puts its reply in `answers` before the click where the reply matters.
class TestNotify : public QObject {
    Q_OBJECT
private:
    FakeUi ui;
    ErrorHandler* handler = nullptr;
    // The cast holds only because main() creates a ZApplication; QTEST_MAIN would make a plain
    // QApplication.
    ZApplication* app() { return static_cast<ZApplication*>(QCoreApplication::instance()); }

private slots:
    void init()
    {
        ui = FakeUi();
        handler = new ErrorHandler(ui);
        handler->install();
        app()->setErrorHandler(handler);
    }
    void cleanup()
    {
        // Detached before it is deleted, so the application is not left with a pointer to a freed
        // handler.
        app()->setErrorHandler(nullptr);
        delete handler;
        handler = nullptr;
    }

    void errorInAButtonHandlerIsShownAndTheWindowGoesOn()
    {
        QWidget w;
        auto* failing = new QPushButton(QStringLiteral("Calcula"), &w);
        failing->setObjectName(QStringLiteral("btn_Calcula"));
        auto* other = new QPushButton(QStringLiteral("Outro"), &w);
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(failing);
        lay->addWidget(other);
        int reachedAfterError = 0;
        int calculations = 0;
        int others = 0;
        connect(failing, &QPushButton::clicked, &w, [&] {
            ++calculations;
            ZTHROW(QStringLiteral("Cartão sem dias"));
            ++reachedAfterError;   // skipped
        });
        connect(other, &QPushButton::clicked, &w, [&] { ++others; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Set before the click, because the message is shown and answered while mouseClick() is
        // still running.
        ui.answers = {MsgResult::Ok};
        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(calculations, 1);
        QCOMPARE(reachedAfterError, 0);
        QCOMPARE(ui.messages.size(), size_t(1));
        const QString text = ui.messages.front().text;
        QVERIFY2(text.startsWith(QStringLiteral("Cartão sem dias\n\nRotina:    ")), qPrintable(text));
        // The throwing lambda is written inside this test, so the routine reported bears this
        // test's name.
        QVERIFY(text.contains(QStringLiteral("TestNotify::errorInAButtonHandlerIsShownAndTheWindowGoesOn")));
        QVERIFY(text.contains(QStringLiteral("\nLinha:         ")));
        // The message ends with the source text of the throwing statement, so editing the ZTHROW
        // above means editing this too.
        QVERIFY(text.endsWith(QStringLiteral("ZTHROW(QStringLiteral(\"Cartão sem dias\"))")));
        QCOMPARE(ui.messages.front().icon, MsgIcon::Stop);

        // The program keeps running: the window still answers, the same button too.
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(others, 1);
        ui.answers = {MsgResult::Ok};
        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(calculations, 2);
        QCOMPARE(ui.messages.size(), size_t(2));
        QVERIFY(w.isVisible());
    }

    void errorFromATableInATimerIsShownWithWhereItCameOut()
    {
        bool later = false;
        // Thrown without ZTHROW, so there is no source line to report and the text must lack
        // "Linha:".
        QTimer::singleShot(0, this, [] { throw TableError(QStringLiteral("Arquivo PROCESSO.DBF danificado")); });
        // Due after the throwing timer; that it still fires shows the event loop survived.
        QTimer::singleShot(5, this, [&] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(ui.messages.size(), size_t(1));
        const QString text = ui.messages.front().text;
        QVERIFY2(text.startsWith(QStringLiteral("Arquivo PROCESSO.DBF danificado\n\nRotina:    ")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Linha:")));
    }

    void afterCancelErrorsAreNoLongerShown()
    {
        QPushButton b(QStringLiteral("Falha"));
        int clicks = 0;
        connect(&b, &QPushButton::clicked, &b, [&] {
            ++clicks;
            ZTHROW(QStringLiteral("falha"));
        });
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // Cancel uninstalls the handler. The second click still runs the slot, making 2 clicks,
        // but the messages stay at 1 and the error is counted in loggedOnly().
        ui.answers = {MsgResult::Cancel};
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(!handler->isInstalled());
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(handler->loggedOnly(), 1);
    }
};

int main(int argc, char** argv)
{
    ZApplication app(argc, argv);
    TestNotify t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_app_notify.moc"
