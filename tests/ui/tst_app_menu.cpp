// The menu bar in order with its texts and hot letters, the greyed entries, the interlock on
// digiempresa, the main window's dress, the About and help windows, and F2/F3 in every window,
// also over a modal window.

#include "app/Session.h"
#include "app/StartUp.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/Calculadora.h"
#include "app/ui/Calendario.h"
#include "app/ui/DeskTools.h"
#include "app/ui/MainMenu.h"
#include "app/ui/MainWindow.h"

#include "FakeUi.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Builds a session, main window, desk tools and menu afresh for each test, then drives them
// through menu entries and key presses. init() makes each object before the ones that are handed
// it, and cleanup() takes them down in reverse. The tests look entries up by object name, trigger
// them and read the resulting widgets, and texts() gives them captions without the separators. Qt
// Test runs the slots in the order they are declared, which is why the test that quits the program
// stands at the end.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        if (!a->isSeparator())
            out << a->text();
    return out;
}
} // namespace

class TestMenu : public QObject {
    Q_OBJECT
private:
    // One folder serves the whole class, so whatever a test writes there is still present for the
    // next. Declared first, it is also destroyed last.
    QTemporaryDir dir;
    FakeUi ui;
    // A fixed date keeps the calendar test independent of the day it runs: it expects 15 March
    // 2009 as the selected date.
    FixedClock clock{QDate(2009, 3, 15)};
    std::unique_ptr<Session> s;
    std::unique_ptr<DeskTools> tools;
    std::unique_ptr<MainWindow> w;

private slots:
    // Qt Test calls this before each test function and again for each data row, so a row never
    // sees the menu state left by another.
    void init()
    {
        s = std::make_unique<Session>(dir.path(), ui, clock);
        StartUp::declareGlobals(s->g);
        w = std::make_unique<MainWindow>(*s);
        tools = std::make_unique<DeskTools>(*s, w.get());
        w->dress();
        // The menu takes the desk tools by reference, so they have to exist before it is
        // installed.
        w->installMenu(*tools);
    }
    void cleanup()
    {
        // The tools were given the window's pointer and the window the session's reference, so
        // each is destroyed before the object it was built on.
        tools.reset();
        w.reset();
        s.reset();
    }

    void padsInOrderWithTheirHotLetters()
    {
        QMenuBar* bar = w->menuBar();
        // QMainWindow::menuBar() creates an empty bar when there is none; the object name shows
        // that this is the installed one.
        QCOMPARE(bar->objectName(), QStringLiteral("menu1"));
        // The ampersand marks the hot letter and is part of the comparison. The letters are A, E,
        // C, R, U, J and F, all different, so Alt with one of them reaches one pad; a new pad
        // needs a letter still free.
        QCOMPARE(texts(bar->actions()),
                 (QStringList{"&Arquivos", "Cartão &Empresas", "&Cartão Processos", "&Relatórios",
                              "&Utilitarios", "A&juda", "&Fim"}));
        // "Cartão Processos" and "Fim" are bare entries on the bar.
        QVERIFY(bar->actions().at(2)->menu() == nullptr);
        // at() counts from 0 and includes separators, while texts() drops them. The comparison
        // above guarantees seven captions, so index 6 exists.
        QVERIFY(bar->actions().at(6)->menu() == nullptr);
    }

    // Each row runs entriesInOrder() once, with the pad's object name and the captions expected in
    // it from top to bottom.
    void entriesInOrder_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Arquivos") << "pad_arquivos"
                                  << QStringList{"Advogados", "Calculista", "Processo", "Cidades/Feriados", "RSR",
                                                 "Reduções"};
        QTest::newRow("Cartão Empresas") << "pad_empresas"
                                         << QStringList{"Empresas", "Digitação/Relatórios",
                                                        "Importar Ponto Eletrônico", "Tipos de Ponto Eletrônico"};
        QTest::newRow("Relatórios") << "pad_relatorios"
                                    << QStringList{"Processos", "Advogados", "Calculistas", "Feriados", "Empresas"};
        QTest::newRow("Utilitarios") << "pad_utilitarios"
                                     << QStringList{"Importar", "Impressoras", "Salva Cartão", "Recupera Cartão",
                                                    "Repara Cartão", "Calculadora", "Calendário", "Manutenção",
                                                    "Rodapé Padrão"};
        // "Importar" is itself an entry of "Utilitarios" and has a pad of its own, looked up by
        // name like the others.
        QTest::newRow("Importar") << "pad_importar"
                                  << QStringList{"Processo", "Agenda", "Advogado", "Feriado", "Cidades",
                                                 "Calculista", "Cartão", "RSR", "Empresas", "Empregados",
                                                 "Rodape"};
        QTest::newRow("Ajuda") << "pad_ajuda" << QStringList{"Sobre o ZEPA", "Ajuda"};
    }
    void entriesInOrder()
    {
        QFETCH(QString, pad);
        QFETCH(QStringList, entries);
        QMenu* m = w->menu()->pad(pad);
        // Stops here on an unknown pad name, before the next line would use a null pointer.
        QVERIFY(m);
        QCOMPARE(texts(m->actions()), entries);
    }

    void entriesWithoutTheirWindowAreGreyed()
    {
        // The object names expected to be enabled. The loop below expects an entry missing from
        // this list to be disabled, so a new working entry has to be added here as well as to the
        // count.
        const QStringList available{"act_cidades", "act_reducoes", "act_empresas", "act_EDITACARTAO",
                                    // the company card control window
                                    "act_cartaoempresa",
                                    "act_importar", "act_impressoras", "act_CALCULADORA", "act_CALENDARIO",
                                    "act_rodapes", "act_about", "act_ajuda", "act_FIM",
                                    // lawyers, experts, lawsuits, weekly-rest table
                                    "act_advogado", "act_calculista", "act_processo", "act_rsr",
                                    // the list reports of "Relatórios"
                                    "act_REL_PROCESSO", "act_REL_ADVOGADO", "act_REL_CALCULISTA",
                                    "act_REL_FERIADO", "act_REL_EMPRESAS",
                                    // card save, restore and repair
                                    "act_cartaosalva", "act_cartaorecupera", "act_cartaorevisa",
                                    // clock layouts and the clock movement import
                                    "act_pontoele", "act_pontoelet",
                                    // imports from an earlier installation
                                    "act_IMP_PROCESSO", "act_IMP_AGENDA", "act_IMP_ADVOGADO", "act_IMP_FERIADO",
                                    "act_IMP_CIDADES", "act_IMP_CALCULISTA", "act_IMP_CARTOES", "act_IMP_RESERE",
                                    "act_IMP_EMPRESAS", "act_IMP_EMPREGADOS", "act_IMP_RODAPE",
                                    // file maintenance
                                    "act_manutencao"};
        const QStringList names = w->menu()->entryNames();
        // Counted by menu: 6 in Arquivos, 4 in Cartão Empresas, Cartão Processos, 5 in Relatórios,
        // Importar itself, its 11 entries, the other 8 of Utilitarios, 2 in Ajuda, and Fim, 39
        // together.
        QCOMPARE(names.size(), 6 + 4 + 1 + 5 + 1 + 11 + 8 + 2 + 1);
        for (const QString& n : names) {
            QAction* a = w->menu()->action(n);
            QVERIFY2(a, qPrintable(n));
            // Works both ways: it fails for a listed entry that is greyed and for an unlisted one
            // that is enabled.
            QCOMPARE(a->isEnabled(), available.contains(n));
        }
        // The pads themselves open, to show their greyed entries; "Cartão Processos" opens its window.
        QVERIFY(w->menu()->pad(QStringLiteral("pad_arquivos"))->menuAction()->isEnabled());
        QVERIFY(w->menu()->padEmpresas()->isEnabled());
        QVERIFY(w->menu()->padProcessos()->isEnabled());
    }

    // The open family keeps its own pad and greys the other one: with 1 the company pad is
    // disabled, with 2 the lawsuit pad.
    void interlock_data()
    {
        QTest::addColumn<int>("digiempresa");
        QTest::addColumn<bool>("empresas");
        QTest::addColumn<bool>("processos");
        QTest::newRow("no card window") << 0 << true << true;
        QTest::newRow("lawsuit-card family open") << 1 << false << true;
        QTest::newRow("company-card family open") << 2 << true << false;
    }
    void interlock()
    {
        QFETCH(int, digiempresa);
        QFETCH(bool, empresas);
        QFETCH(bool, processos);
        int opened = 0;
        // The counter shows that triggering the pad reaches the handler bound to this entry. The
        // lambda refers to a local variable, so the entry must not be triggered after this
        // function returns; cleanup() then destroys the window.
        w->menu()->bind(QStringLiteral("act_EDITACARTAO"), [&] { ++opened; });
        // Nothing refreshes the menu and no event loop runs between this call and the checks, so
        // the pads have to follow the setter at once.
        s->setDigiempresa(digiempresa);
        QCOMPARE(w->menu()->padEmpresas()->isEnabled(), empresas);
        QCOMPARE(w->menu()->padProcessos()->isEnabled(), processos);
        // One value, not a count: back to 0 frees both.
        s->setDigiempresa(0);
        QVERIFY(w->menu()->padEmpresas()->isEnabled());
        QVERIFY(w->menu()->padProcessos()->isEnabled());
        w->menu()->padProcessos()->trigger();
        QCOMPARE(opened, 1);
    }

    void mainWindowDress()
    {
        QCOMPARE(w->objectName(), QStringLiteral("controle"));
        QCOMPARE(w->windowTitle(), QStringLiteral("ZEPRAN - SISTEMA DE APURAÇÃO DE CARTÃO PONTO"));
        QCOMPARE(w->backgroundColour(), QColor(192, 192, 192));
        QVERIFY(!w->backdrop()->pixmap().isNull());
        QCOMPARE(w->backdrop()->pixmap().size(), QSize(480, 240));
        QVERIFY(!w->windowIcon().isNull());
        // Without a close button the user leaves through "Fim"; onlyFimClosesTheMainWindow()
        // covers the refusal of close() itself.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        // Searches the children instead of calling statusBar(), because QMainWindow creates a
        // status bar when that getter finds none.
        QVERIFY(w->findChild<QStatusBar*>() == nullptr);
    }

    void shutDownUndressesTheWindow()
    {
        w->removeMenu();
        w->undress();
        QVERIFY(w->menu() == nullptr);
        QVERIFY(w->backdrop()->pixmap().isNull());
        QVERIFY(w->windowTitle().isEmpty());
        QVERIFY(!(w->windowFlags() & Qt::CustomizeWindowHint));   // the usual border and controls again
    }

    void aboutWindow()
    {
        // On the stack with a parent: the dialog is destroyed at the end of the function, while
        // the main window still lives, and so leaves its parent's child list in time.
        AboutWindow about(*s, w.get());
        QCOMPARE(about.objectName(), QStringLiteral("about"));
        QCOMPARE(about.windowTitle(), QStringLiteral("ZEPRAN - VERSÃO 9.03"));
        QVERIFY(about.isModal());
        QStringList labels;
        for (QLabel* l : about.findChildren<QLabel*>())
            labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("SISTEMA DE APURAÇÃO DE CARTÃO PONTO")));
        // contains() on a string list compares whole strings, so the space after the colon counts.
        QVERIFY(labels.contains(QStringLiteral("Atualizado em: ")));
        QVERIFY(labels.contains(QStringLiteral("Deus seja louvado")));
        auto* date = about.findChild<QLineEdit*>(QStringLiteral("txt_fatualizado"));
        QVERIFY(date);
        QCOMPARE(date->text(), QStringLiteral("24/04/2009"));
        QVERIFY(date->isReadOnly());
        // exec() blocks, so the click is queued first and runs inside the dialog's own event loop.
        QTimer::singleShot(0, &about, [&] { about.findChild<QPushButton*>(QStringLiteral("btn_OK"))->click(); });
        QCOMPARE(about.exec(), int(QDialog::Accepted));
    }

    void helpWindow()
    {
        w->menu()->action(QStringLiteral("act_ajuda"))->trigger();
        auto* help = w->findChild<QWidget*>(QStringLiteral("ajuda"));
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(!help->isModal());
        QCOMPARE(help->windowTitle(), QStringLiteral("SISTEMA DE APURAÇÃO DE CARTÃO PONTO"));
        QVERIFY(!(help->windowFlags() & Qt::WindowCloseButtonHint));
        QStringList labels;
        for (QLabel* l : help->findChildren<QLabel*>())
            labels << l->text();
        // The whole list is compared, so an extra label or a different order of the children fails
        // too.
        QCOMPARE(labels, (QStringList{"Teclas Especiais", "F2 - CALCULADORA", "F3 - CALENDÁRIO"}));
        // A second "Ajuda" brings the same window forward.
        w->menu()->action(QStringLiteral("act_ajuda"))->trigger();
        QCOMPARE(w->findChildren<QWidget*>(QStringLiteral("ajuda")).size(), 1);
        // Turns null if "Voltar" deletes the window, where the plain pointer would dangle. The
        // check below accepts a deleted window as well as a hidden one, and keeps the event loop
        // turning while it waits.
        QPointer<QWidget> guard(help);
        help->findChild<QPushButton*>(QStringLiteral("btn_Voltar"))->click();
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    }

    void returnPressesVoltar()
    {
        w->menu()->action(QStringLiteral("act_ajuda"))->trigger();
        QPointer<QWidget> help = w->findChild<QWidget*>(QStringLiteral("ajuda"));
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        // The key goes to the window, not to the button, so it is the window that has to turn
        // Return into "Voltar". It must be active first.
        QTest::keyClick(help, Qt::Key_Return);
        QTRY_VERIFY(help.isNull() || !help->isVisible());
    }

    void f2AndF3OverAModalWindow()
    {
        // init() does not install the F2 and F3 keys; this test needs them and does it itself.
        tools->installKeys();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        QDialog modal(w.get());
        // The object name that the card edit window bears.
        modal.setObjectName(QStringLiteral("cartaeditafol2"));
        auto* box = new QLineEdit(&modal);
        // A failed check inside the lambda returns only from the lambda. This flag tells the outer
        // function whether the checks ran to their end.
        bool checked = false;
        // Queued before exec(), so it runs in the modal dialog's event loop, when the dialog is
        // already the active modal widget.
        QTimer::singleShot(0, &modal, [&] {
            QCOMPARE(QApplication::activeModalWidget(), &modal);
            QTest::keyClick(box, Qt::Key_F2);
            QTest::keyClick(box, Qt::Key_F3);
            Calculadora* calc = tools->calculator();
            Calendario* cal = tools->calendar();
            QVERIFY(calc && cal);
            QVERIFY(calc->isVisible());
            QVERIFY(cal->isVisible());
            // Under the running modal window, which therefore does not block them.
            QCOMPARE(calc->parentWidget(), &modal);
            QCOMPARE(cal->parentWidget(), &modal);
            // Having a parent does not make it an embedded child: it is still a window of its own.
            QVERIFY(calc->isWindow());
            QCOMPARE(cal->calendar()->locale(), QLocale(QLocale::Portuguese, QLocale::Brazil));
            // The date comes from the session's fixed clock, not from the computer's.
            QCOMPARE(cal->calendar()->selectedDate(), QDate(2009, 3, 15));
            // F2 typed into the calculator does not open a second one.
            QTest::keyClick(calc, Qt::Key_F2);
            QCOMPARE(modal.findChildren<Calculadora*>().size(), 1);
            // The keyboard drives it.
            QTest::keyClicks(calc, QStringLiteral("8,5+1,25"));
            // Return acts as the equals key, and the comma is the decimal sign: 8,5 + 1,25 gives
            // 9,75.
            QTest::keyClick(calc, Qt::Key_Return);
            QCOMPARE(calc->display(), QStringLiteral("9,75"));
            // Over a message box the calendar goes under the window beneath it, so that it
            // outlives the box.
            cal->close();
            // The getter has to go back to null after closing, so that the next F3 makes a new
            // calendar and its parent is chosen anew.
            QTRY_VERIFY(tools->calendar() == nullptr);
            QMessageBox question(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("Continua"),
                                 QMessageBox::Ok | QMessageBox::Cancel, &modal);
            // open() returns at once, unlike exec(), so the checks can go on while the box is up.
            question.open();
            QTRY_COMPARE(QApplication::activeModalWidget(), &question);
            QTest::keyClick(&question, Qt::Key_F3);
            QVERIFY(tools->calendar());
            QCOMPARE(tools->calendar()->parentWidget(), &modal);
            question.reject();
            QVERIFY(tools->calendar()->isVisible());
            checked = true;
            modal.reject();
        });
        // Returns after the lambda has called modal.reject().
        modal.exec();
        QVERIFY(checked);

        // Without a modal window, the menu entry opens the calculator over the main window again.
        tools->calculator()->close();
        // The calculator from before is still a child of the dialog, which lives until this
        // function ends. It has to be gone before the menu entry can open one over the main
        // window.
        QTRY_VERIFY(tools->calculator() == nullptr);
        w->menu()->action(QStringLiteral("act_CALCULADORA"))->trigger();
        QVERIFY(tools->calculator());
        QCOMPARE(tools->calculator()->parentWidget(), w.get());
    }

    // Last: "Fim" ends the event loop, which makes later nested loops return at once.
    void onlyFimClosesTheMainWindow()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // close() returns false when the window refuses the close event.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        // "Fim" marks the window as quitting, and the same close() that was refused above is then
        // accepted.
        w->menu()->action(QStringLiteral("act_FIM"))->trigger();
        QVERIFY(w->isQuitting());
        QVERIFY(w->close());
    }
};

QTEST_MAIN(TestMenu)
#include "tst_app_menu.moc"
