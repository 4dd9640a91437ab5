// The go-to-day dialog "irpara", the wait box "aguarde" with its growing bar, and the message
// boxes of the window implementation of the user-interface port.

#include "app/Session.h"
#include "lib/ui/Aguarde.h"
#include "lib/ui/IrPara.h"
#include "lib/ui/WidgetUi.h"

#include "FakeUi.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Each test gets a fresh session whose `dados` table stands on a known row. Dialogs and message
// boxes block their caller, so the tests that answer one queue a zero-delay timer first; it fires
// inside the dialog's own event loop, finds the active modal widget and types, clicks or closes
// it. What the timer saw is kept in local variables and compared after the blocking call returns.
class TestDialogs : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 4, 24)};
    std::unique_ptr<Session> s;

    // A day file of a few days in March 2009, standing on 15/03/2009.
    void openDays()
    {
        ITable& dados = s->ws.createCursor(QStringLiteral("dados"), {FieldDef::D(QStringLiteral("dia")),
                                                                    FieldDef::C(QStringLiteral("ent1"), 5)});
        for (int d = 13; d <= 17; ++d)
            dados.append({{QStringLiteral("dia"), QDate(2009, 3, d)}, {QStringLiteral("ent1"), QStringLiteral("08:00")}});
        // Stands on the middle one of five rows, so a dialog that moved the table to its first or
        // last row would be noticed.
        QVERIFY(dados.locate([](const ITable& t) { return t.date(QStringLiteral("dia")) == QDate(2009, 3, 15); }));
    }

private slots:
    // Qt Test runs this before every test function and again before every data row, so no test
    // inherits a moved row from another.
    void init()
    {
        s = std::make_unique<Session>(dir.path(), ui, clock);
        openDays();
    }
    // Ends the old session here, because assigning a new one in init would build it while the old
    // one still had the same folder.
    void cleanup() { s.reset(); }

    void irParaLooks()
    {
        // The date passed in, the 20th, differs from the current row's 15th, so the checks below
        // can tell which of the two each value came from.
        IrPara dlg(*s, nullptr, QDate(2009, 3, 20));
        QCOMPARE(dlg.objectName(), QStringLiteral("irpara"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Ir Para"));
        QVERIFY(dlg.isModal());
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btn_Fechar")));
        QCOMPARE(dlg.dateBox()->date(), QDate(2009, 3, 20));   // filled from dirpara
        QCOMPARE(dlg.dateBox()->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(dlg.rememberedDay(), QDate(2009, 3, 15));
    }

    void irParaAnswers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fechar");
        QTest::addColumn<QDate>("expected");
        // The typed date is valid and differs from the row's day, so getting 15/03/2009 back shows
        // that the typing was ignored.
        QTest::newRow("close control: the current row's day, whatever was typed")
            << "01052009" << false << QDate(2009, 3, 15);
        QTest::newRow("Fechar: the typed day") << "16032009" << true << QDate(2009, 3, 16);
        QTest::newRow("Fechar: a day outside the card, as typed") << "25122010" << true << QDate(2010, 12, 25);
    }
    void irParaAnswers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fechar);
        QFETCH(QDate, expected);
        // A QVERIFY that fails inside the timer's function leaves only that function. `ran` then
        // stays false and fails the test afterwards.
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<IrPara*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QDateEdit* box = dlg->dateBox();
            box->setFocus();
            // Typing has to start in the day part; the edit moves on as each part fills, so
            // "16032009" is read as 16, 03 and 2009.
            box->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClicks(box, typed);
            if (fechar)
                QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btn_Fechar")), Qt::LeftButton);
            else
                dlg->close();   // the close control
            ran = true;
        });
        // The starting date, 01/03/2009, is none of the expected answers, so a dialog that just
        // handed it back would fail every row.
        const QDate got = IrPara::IRPARA(*s, QDate(2009, 3, 1), nullptr);
        QVERIFY(ran);
        QCOMPARE(got, expected);
        // The dialog moved nothing.
        QCOMPARE(s->ws.get(QStringLiteral("dados")).date(QStringLiteral("dia")), QDate(2009, 3, 15));
    }

    // The two rows differ in both fill character and width, so a value fixed inside the bar would
    // fail one of them.
    void waitBoxBar_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QChar>("ch");
        QTest::addColumn<int>("width");
        QTest::newRow("engine") << "Aguarde - Calculando" << QChar('>') << 40;
        QTest::newRow("period tools") << "AGUARDE" << QChar('#') << 38;
    }
    void waitBoxBar()
    {
        QFETCH(QString, caption);
        QFETCH(QChar, ch);
        QFETCH(int, width);
        WidgetUi wui;
        QList<int> lengths;
        {
            // The bar lives in an inner block because its destruction closes the box, which is
            // checked after the block. Steps run from 1 to the total of 365.
            WaitBar bar(wui, caption, 365, ch, width);
            Aguarde* box = wui.waitBox();
            QVERIFY(box);
            QCOMPARE(box->objectName(), QStringLiteral("aguarde"));
            QCOMPARE(box->windowTitle(), caption);
            QVERIFY(box->isVisible());
            QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
            QVERIFY(box->windowFlags() & Qt::WindowCloseButtonHint);
            QLineEdit* text = box->progressBox();
            QVERIFY(text->isReadOnly());
            QVERIFY(!text->isEnabled());
            QCOMPARE(text->focusPolicy(), Qt::NoFocus);
            for (int day = 1; day <= 365; ++day) {
                bar.step(day);
                // A length is noted only when it changes. With a width of 40 and a first length of
                // 1, the count checked below must be 40; a jump of two characters would leave
                // fewer entries.
                if (lengths.isEmpty() || lengths.last() != box->progress().size())
                    lengths << box->progress().size();
            }
            QCOMPARE(box->progress(), QString(width, ch));
        }
        // It grew one character at a time up to its full width, then closed.
        QCOMPARE(lengths.size(), width + 1 - lengths.first());
        QCOMPARE(lengths.last(), width);
        QVERIFY(wui.waitBox() == nullptr);
        wui.waitClose();   // closing a box that is not open does nothing
    }

    void waitBoxBlocksOtherWindowsWhileOpen()
    {
        WidgetUi wui;
        QWidget other;
        other.show();
        wui.waitOpen(QStringLiteral("AGUARDE"));
        // The box must be modal without running an event loop of its own, since waitOpen has to
        // return for the work to go on.
        QCOMPARE(QApplication::activeModalWidget(), wui.waitBox());
        wui.waitClose();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The enums travel as int columns and are cast back in the test. Escape gives the cancelling
    // answer of the button set, whatever the default is: No for yes/no, Cancel where there is one,
    // and Ok when that is the only button.
    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("defaultCaption");
        QTest::addColumn<int>("onEscape");
        QTest::newRow("yes/no, No default") << int(MsgButtons::YesNo) << int(MsgResult::No) << "Não" << int(MsgResult::No);
        QTest::newRow("missing file: Yes default") << int(MsgButtons::YesNo) << int(MsgResult::Yes) << "Sim"
                                                    << int(MsgResult::No);
        QTest::newRow("ok/cancel, Cancel default") << int(MsgButtons::OkCancel) << int(MsgResult::Cancel)
                                                    << "Cancelar" << int(MsgResult::Cancel);
        QTest::newRow("ok/cancel, OK default") << int(MsgButtons::OkCancel) << int(MsgResult::Ok) << "OK"
                                                << int(MsgResult::Cancel);
        QTest::newRow("yes/no/cancel") << int(MsgButtons::YesNoCancel) << int(MsgResult::No) << "Não"
                                       << int(MsgResult::Cancel);
        QTest::newRow("ok") << int(MsgButtons::Ok) << int(MsgResult::Ok) << "OK" << int(MsgResult::Ok);
    }
    void messageBoxButtons()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(QString, defaultCaption);
        QFETCH(int, onEscape);
        WidgetUi wui;
        QString seenDefault, seenText, seenTitle;
        // No icon has the value -1, so this comparison fails if the timer never reached the box.
        int iconSeen = -1;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Without a default button the caption is empty, which matches no row and fails the
            // comparison instead of crashing.
            seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            seenText = box->text();
            seenTitle = box->windowTitle();
            iconSeen = box->icon();
            // Comes last, because Escape closes the box and the values above must be read while it
            // is open.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const MsgResult r = wui.message(QStringLiteral("Confirme a exclusão do cartao"), QStringLiteral("Aviso"),
                                        MsgIcon::Question, MsgButtons(buttons), MsgResult(defaultButton));
        QCOMPARE(seenDefault, defaultCaption);
        QCOMPARE(seenText, QStringLiteral("Confirme a exclusão do cartao"));
        QCOMPARE(seenTitle, QStringLiteral("Aviso"));
        QCOMPARE(iconSeen, int(QMessageBox::Question));
        QCOMPARE(int(r), onEscape);
    }

    void messageBoxClickedButton()
    {
        WidgetUi wui;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The button is found by object name, not caption. Escape would answer No for this
            // button set, so the Yes below cannot come from a plain dismissal.
            QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("btn_Sim")), Qt::LeftButton);
        });
        QCOMPARE(wui.message(QStringLiteral("Arquivo não achado, Apago esta referencia"),
                             QStringLiteral("Não existe o arquivo"), MsgIcon::None, MsgButtons::YesNo, MsgResult::Yes),
                 MsgResult::Yes);
    }
};

// Supplies a main() with a QApplication, which the widgets need. The class is declared in a source
// file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestDialogs)
#include "tst_app_dialogs.moc"
