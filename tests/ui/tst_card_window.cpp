// The lawsuit card window "CARTAO" driven as a user drives it: a new card created, saved with
// its day file, typed in the day grid and closed with the engine's values stored; deletion
// with and without Yes; "Rodapé Padrão" left without a choice; the menu interlock while the
// window is open; one window at a time.
#include "../core/tst_cards_fixture.h"
#include "tst_card_ui_support.h"

#include "app/ui/MainMenu.h"
#include "cards/CardEditGuard.h"
#include "cards/ui/CardEditWindow.h"
#include "cards/ui/CardWindow.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

using cardfixture::Folder;
using cardfixture::rowNum;
using cardfixture::rowText;
using namespace cardui;

namespace {

// A failed QVERIFY2 here returns from this helper only: the test is marked as failed, but the
// calling slot goes on with its next line. The caption is UTF-8 and must be the button's exact
// text, accents included, as in "DIGITAÇÃO". A disabled button fails at once, since a mouse click
// on it would do nothing and the failure would surface later, in some unrelated comparison.
void click(CardWindow& w, const char* caption)
{
    QPushButton* b = w.button(QString::fromUtf8(caption));
    QVERIFY2(b, caption);
    QVERIFY2(b->isEnabled(), caption);
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

// Types into a box of the card as a user does: focus in, text replaced, focus out by Tab.
void typeInBox(CardWindow& w, const QString& field, const QString& text)
{
    // Only boxes that are line edits can be driven this way; for another kind of widget, such as
    // the spin box of "colunas", the cast gives null and the check names the field.
    auto* box = qobject_cast<QLineEdit*>(w.box(field));
    QVERIFY2(box, qPrintable(field));
    // Qt gives the keyboard focus only inside the active window, so the wait has to come before
    // setFocus. Without it the box could miss the focus-in and focus-out that the tests depend on.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    box->setFocus(Qt::TabFocusReason);
    settle();
    // Selecting everything makes the first key replace the old value, so the new text is not mixed
    // with what the card already held.
    box->selectAll();
    QTest::keyClicks(box, text);
    // Leaving by Tab is what makes the window check the box and write it to the card; the callers
    // compare the stored field right after this helper returns.
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

} // namespace

// Each slot builds its own Folder, parent widget and window, in that order, so no state passes
// from one test to another. The order matters: locals are destroyed in reverse, so the CardWindow
// goes before its parent, which would otherwise try to delete an object living on the stack, and
// the Folder with its tables outlives both.
class TestCardWindow : public QObject {
    Q_OBJECT
private slots:
    // Follows one card through its whole life, each stage resting on the one before: "Novo"
    // appends the record, the boxes fill it, "Salva" creates the day file, "DIGITAÇÃO" fills the
    // days, and the values are then read back from the file itself and not from the grid.
    void newCardSavedTypedAndClosed()
    {
        Folder f;
        QWidget main;
        main.resize(1200, 900);
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        QCOMPARE(w.objectName(), QStringLiteral("criacartaoemp"));
        QCOMPARE(w.windowTitle(), QStringLiteral("CARTAO"));

        // "Novo": the next number and the defaults; the focus in the city box.
        click(w, "Novo");
        // The table starts without cards, so the next number is 1, and the record is already in
        // the table before "Salva". While it is being edited, "Fechar" and "DIGITAÇÃO" stay
        // disabled and cardBeingEdited reports it.
        QCOMPARE(f.cartao().num("protocolo"), 1.0);
        QCOMPARE(qobject_cast<QLineEdit*>(w.box("protocolo"))->text(), QStringLiteral("1"));
        QCOMPARE(qobject_cast<QSpinBox*>(w.box("colunas"))->value(), 3);
        QVERIFY(w.box("cidade")->hasFocus());
        QVERIFY(!w.button("Fechar")->isEnabled());
        QVERIFY(!w.button("DIGITAÇÃO")->isEnabled());
        QVERIFY(cardBeingEdited(f.s));
        QCOMPARE(qobject_cast<QLineEdit*>(w.cityNameBox())->text(), QStringLiteral("FERIADOS NACIONAIS"));

        // The name is stored in capitals although typed in small letters, and the dates are typed
        // as bare digits, day first: 22122008 becomes 22/12/2008. The record already holds them
        // before "Salva" is pressed.
        typeInBox(w, "empregado", "maria das dores");
        typeInBox(w, "dtinicio", "22122008");
        typeInBox(w, "dtfinal", "11012009");
        QCOMPARE(f.cartao().trimmed("empregado"), QStringLiteral("MARIA DAS DORES"));
        QCOMPARE(f.cartao().date("dtinicio"), QDate(2008, 12, 22));
        QCOMPARE(f.cartao().date("dtfinal"), QDate(2009, 1, 11));

        // The first "Salva" builds the day file with its holidays.
        QVERIFY(!f.dayFileThere(1));
        click(w, "Salva");
        QVERIFY(f.dayFileThere(1));
        QVERIFY(!cardBeingEdited(f.s));
        QVERIFY(w.button("DIGITAÇÃO")->isEnabled());

        // "DIGITAÇÃO": the grid over the day file, the card window hidden meanwhile.
        bool ran = false;
        // The watcher must exist before "DIGITAÇÃO" is clicked, because that click does not return
        // until the editing window has been closed. All the typing in the grid therefore happens
        // inside this script, which must end by pressing "Fechar".
        WhenShown editing(QStringLiteral("cartaeditafol2"), [&](QWidget* m) {
            auto* e = qobject_cast<CardEditWindow*>(m);
            QVERIFY(e);
            QVERIFY(!w.isVisible());
            settle();
            // Two ways of counting meet here: cellText and moveToCell take rows from 0, while
            // currentRecno counts records from 1. The period starts on 22/12, so 25/12 is record 4
            // and row 3.
            DbGrid* g = e->grid();
            // 25/12/2008 is the fourth row, labelled as a holiday.
            QCOMPARE(e->model()->cellText(3, 0), QStringLiteral("25/12/2008- Fer"));
            QCOMPARE(g->currentRecno(), 1);
            // Four times make two pairs, 08:00-12:00 and 13:00-17:00, that is 4 + 4 = 8 hours, the
            // value expected in "trabalho" for day 1. The last time is left with Down instead of
            // Tab, which stores it as well and moves to the next record.
            typeInCell(g, "0800");
            keyInCell(g, Qt::Key_Tab);
            typeInCell(g, "1200");
            keyInCell(g, Qt::Key_Tab);
            typeInCell(g, "1300");
            keyInCell(g, Qt::Key_Tab);
            typeInCell(g, "1700");
            keyInCell(g, Qt::Key_Down);   // day 2, on S-2
            QCOMPARE(g->currentRecno(), 2);
            charInCell(g, '+');           // day 2 as day 1, on to day 3
            QCOMPARE(g->currentRecno(), 3);
            charInCell(g, '+');           // day 3 too
            // Row 2 is record 3, the day just filled by the second "+". Clearing it shows that "-"
            // undoes a copied day and, like "+", steps on to the next record.
            g->moveToCell(2, CardEditWindow::gridColumn(2));
            charInCell(g, '-');           // and cleared again: on to day 4
            QCOMPARE(g->currentRecno(), 4);
            // Row 4 is record 5, and gridColumn(2) falls on "ent1": the 1800 typed first is the
            // entry, and the 2400 after it lands in "saida1". Midnight is kept as 24:00, since
            // 00:00 is what an empty time holds.
            g->moveToCell(4, CardEditWindow::gridColumn(2));   // day 5: a night to midnight
            typeInCell(g, "1800");
            keyInCell(g, Qt::Key_Tab);
            typeInCell(g, "2400");
            keyInCell(g, Qt::Key_Tab);
            QTest::mouseClick(e->button(QStringLiteral("Fechar")), Qt::LeftButton);
            ran = true;
        });
        click(w, "DIGITAÇÃO");
        QVERIFY(ran);
        QVERIFY(w.isVisible());
        // The "dados" table has to be released when the editing window closes; openDays below then
        // reads what was really written to the file.
        QVERIFY(!f.s.ws.isOpen("dados"));

        ITable& d = f.openDays(1);
        // One row for each day, both ends included: 22 to 31 December gives 10 and 1 to 11 January
        // gives 11, 21 in all. Row 4 is the holiday of 25/12, a Thursday, and carries 8 in
        // "diasem" in place of a weekday number.
        QCOMPARE(d.reccount(), 21);
        QCOMPARE(rowNum(d, 4, "diasem"), 8.0);
        QCOMPARE(rowText(d, 1, "ent1"), QStringLiteral("08:00"));
        QCOMPARE(rowText(d, 1, "saida2"), QStringLiteral("17:00"));
        QCOMPARE(rowNum(d, 1, "trabalho"), 8.0);
        QCOMPARE(rowText(d, 2, "ent2"), QStringLiteral("13:00"));
        QCOMPARE(rowNum(d, 2, "trabalho"), 8.0);
        QCOMPARE(rowText(d, 3, "ent1"), QStringLiteral("00:00"));
        QCOMPARE(rowNum(d, 3, "trabalho"), 0.0);
        QCOMPARE(rowText(d, 5, "saida1"), QStringLiteral("24:00"));
        // Of the six hours, four are ordinary and the two up to midnight count as 2.29, because a
        // night hour is shorter than a clock hour. So "adnoturno" holds 2.29 and "trabalho" 4 +
        // 2.29 = 6.29, not 6.
        QCOMPARE(rowNum(d, 5, "trabalho"), 6.29);   // 18:00-24:00, two of them night hours
        QCOMPARE(rowNum(d, 5, "adnoturno"), 2.29);
        // Closing the grid must leave no row waiting for calculation, including the days never
        // visited; a single row with another mark in "calcular" fails the test.
        for (int r = 1; r <= d.reccount(); ++r)
            QCOMPARE(rowText(d, r, "calcular"), QStringLiteral("N"));
    }

    // An end date before the start, 01/01/2009 against 01/02/2009, is accepted while typing and
    // refused only by "Salva". One message is shown, no day file is created and the card stays in
    // editing.
    void newCardEndingBeforeItStarts()
    {
        Folder f;
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, "Novo");
        typeInBox(w, "dtinicio", "01022009");
        typeInBox(w, "dtfinal", "01012009");
        click(w, "Salva");
        QVERIFY(!f.dayFileThere(1));
        QVERIFY(w.button("Salva")->isEnabled());   // still editing: the dates can be put right
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(f.ui.messages[0].text.contains(QStringLiteral("anterior à data inicial")));
    }

    // Only P and N are accepted here, in either case. A refused letter gives one message, brings
    // the focus back to the box and leaves the stored "N" alone, so the box and the record differ
    // until a valid letter is typed.
    void prorrogationFlagIsChecked()
    {
        Folder f;
        f.addCardWithDays(1);
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, "Edita");
        typeInBox(w, "prorroga", "x");
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.ui.messages[0].text,
                 QStringLiteral("Prorrogação do Horário Noturno \nDIGITE [P] PARA PRORROGAR E [N] PARA NORMAL"));
        QVERIFY(w.box("prorroga")->hasFocus());
        QCOMPARE(f.cartao().trimmed("prorroga"), QStringLiteral("N"));
        // "Salva" with the refused value still in the box stops with the message again.
        click(w, "Salva");
        QVERIFY(w.button("Salva")->isEnabled());
        typeInBox(w, "prorroga", "p");
        QCOMPARE(f.cartao().trimmed("prorroga"), QStringLiteral("P"));
        click(w, "Salva");
        QVERIFY(!w.button("Salva")->isEnabled());
    }

    // A code that is not found opens a list instead of giving a message, and the row that is
    // current when the list closes supplies the code. A code that is found fills the dependent
    // fields directly, with no list.
    void unknownCodesOpenTheirPickLists()
    {
        Folder f;
        ITable& cidade = f.table("cidade");
        cidade.append({{QStringLiteral("id_cidade"), 7.0}, {QStringLiteral("cidade"), QStringLiteral("SANTOS")},
                       {QStringLiteral("uf"), QStringLiteral("SP")}});
        f.table("empresas").append({{QStringLiteral("id_empresa"), 4.0},
                                    {QStringLiteral("empresa"), QStringLiteral("ESTIVA LTDA")},
                                    {QStringLiteral("rodape1"), QStringLiteral("PRIMEIRA LINHA")}});
        f.addCardWithDays(1);
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, "Edita");
        QVERIFY(w.box("cidade")->hasFocus());

        // A city that does not exist: the city list, and the card takes the city picked.
        auto pick = [](const QString& list, const QString& cellText, int column) {
            return std::make_unique<WhenShown>(list, [cellText, column](QWidget* m) {
                auto* g = m->findChild<DbGrid*>();
                QVERIFY(g);
                for (int r = 0; r < g->tableModel()->rowCount(); ++r)
                    if (g->tableModel()->cellText(r, column) == cellText)
                        g->moveToCell(r, column);
                m->findChild<QPushButton*>(QStringLiteral("btn_Fechar"))->click();
            });
        };
        // City 99 is not in the table, so Tab opens the list; choosing SANTOS puts its code 7 in
        // the card over the typed 99, and the name box follows.
        auto cities = pick(QStringLiteral("listacidades"), QStringLiteral("SANTOS"), 1);
        typeInBox(w, "cidade", "99");
        QCOMPARE(f.cartao().num("cidade"), 7.0);
        QCOMPARE(qobject_cast<QLineEdit*>(w.cityNameBox())->text(), QStringLiteral("SANTOS"));

        // A night-reduction type that does not exist: the type list.
        auto types = pick(QStringLiteral("reducoestipo"), QStringLiteral("P"), 1);
        typeInBox(w, "portuario", "x");
        QCOMPARE(f.cartao().trimmed("portuario"), QStringLiteral("P"));
        QCOMPARE(f.cartao().trimmed("ininoturno"), QStringLiteral("19:00"));
        QCOMPARE(qobject_cast<QLineEdit*>(w.typeNameBox())->text(), QStringLiteral("PORTUARIO"));

        // A company that exists: its name and footers, no list.
        typeInBox(w, "id_empresa", "4");
        QCOMPARE(f.cartao().trimmed("empresa"), QStringLiteral("ESTIVA LTDA"));
        QCOMPARE(qobject_cast<QLineEdit*>(w.box("roda1"))->text(), QStringLiteral("PRIMEIRA LINHA"));
        QVERIFY(f.ui.messages.empty());
        click(w, "Salva");
    }

    // The card's own footers differ from the standard ones, so each outcome can be told apart:
    // "Cancela" must leave both lines as they were and "Confirme" must replace both.
    void rodapePadraoCancelaKeepsTheFooters()
    {
        Folder f;
        f.table("rodape").append({{QStringLiteral("id_rodape"), 7.0},
                                  {QStringLiteral("rodape1"), QStringLiteral("Linha padrão 1")},
                                  {QStringLiteral("rodape2"), QStringLiteral("Linha padrão 2")}});
        f.addCardWithDays(1, {{QStringLiteral("roda1"), QStringLiteral("Rodapé do cartão 1")},
                              {QStringLiteral("roda2"), QStringLiteral("Rodapé do cartão 2")}});
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, "Edita");

        WhenShown modal1(QStringLiteral("rodapelis"), [](QWidget* m) {
            m->findChild<QPushButton*>(QStringLiteral("btn_Cancela"))->click();
        });
        click(w, "Rodapé Padrão");
        QCOMPARE(f.cartao().trimmed("roda1"), QStringLiteral("Rodapé do cartão 1"));
        QCOMPARE(f.cartao().trimmed("roda2"), QStringLiteral("Rodapé do cartão 2"));

        // "Confirme" on the last footer: the card takes its two lines.
        WhenShown modal2(QStringLiteral("rodapelis"), [](QWidget* m) {
            // The footer added above is the last row of the table, so ">|" reaches it whatever
            // rows stand before it.
            m->findChild<QPushButton*>(QStringLiteral("btn_>|"))->click();
            m->findChild<QPushButton*>(QStringLiteral("btn_Confirme"))->click();
        });
        click(w, "Rodapé Padrão");
        QCOMPARE(f.cartao().trimmed("roda1"), QStringLiteral("Linha padrão 1"));
        QCOMPARE(f.cartao().trimmed("roda2"), QStringLiteral("Linha padrão 2"));
        click(w, "Salva");
    }

    // The answer travels as an int, a type QtTest can already hold in a data column, and is turned
    // back into MsgResult in the test.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Sim") << int(MsgResult::Yes);
        QTest::newRow("Não") << int(MsgResult::No);
    }
    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        Folder f;
        f.addCardWithDays(1);
        const int second = f.addCardWithDays(2);
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, ">|");
        QCOMPARE(f.cartao().recno(), second);
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it.
        f.ui.answers.push_back(MsgResult(answer));
        click(w, "Apaga");
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.ui.messages[0].text, QStringLiteral("Confirme a exclusão do cartao\nNão será possível a recuperação"));
        // "No" is the default button, so a careless Enter does not delete the card.
        QCOMPARE(f.ui.messages[0].defaultButton, MsgResult::No);
        const bool yes = MsgResult(answer) == MsgResult::Yes;
        // Yes removes the day file together with the card; No leaves both. The record is only
        // marked as deleted and keeps its place in the table, which is why go(second) still
        // reaches it in both cases.
        QCOMPARE(f.dayFileThere(2), !yes);
        auto c = f.cartao().cursor();
        c->go(second);
        QCOMPARE(c->isDeleted(), yes);
        // After a deletion the window must not go on showing the deleted card: it falls back to
        // card 1, while No leaves card 2 on the screen.
        QCOMPARE(qobject_cast<QLineEdit*>(w.box("protocolo"))->text(), yes ? QStringLiteral("1") : QStringLiteral("2"));
    }

    // Without its day file the card cannot be typed, and the window offers to delete the
    // reference. Answering No must keep the card and leave the window open.
    void missingDayFileOnDigitacao()
    {
        Folder f;
        f.addCard(1);   // no day file
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        f.ui.answers.push_back(MsgResult::No);
        click(w, "DIGITAÇÃO");
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.ui.messages[0].text, QStringLiteral("Arquivo não achado, Apago esta referencia"));
        QVERIFY(!f.cartao().isDeleted());
        QVERIFY(w.isVisible());
    }

    // The counter digiempresa is what ties the window to the menu: it is 1 while the window is
    // open, which disables the "Empresas" entry, and goes back to 0 on closing, which enables it
    // again.
    void menuInterlockAndOneWindowAtATime()
    {
        Folder f;
        QMainWindow main;
        MainMenu menu(f.s, main.menuBar());
        menu.bind(QStringLiteral("act_EDITACARTAO"), [&] { EDITACARTAO(f.s, &main); });
        QVERIFY(menu.padEmpresas()->isEnabled());
        EDITACARTAO(f.s, &main);
        settle();
        QCOMPARE(f.s.g.digiempresa, 1);
        QVERIFY(!menu.padEmpresas()->isEnabled());
        QVERIFY(menu.padProcessos()->isEnabled());
        menu.padProcessos()->trigger();   // a second request brings the open window forward
        settle();
        const auto windows = main.findChildren<CardWindow*>(QStringLiteral("criacartaoemp"));
        QCOMPARE(windows.size(), 1);
        // A QPointer turns null when its object is deleted, so the test can see that the window
        // was destroyed and not merely hidden.
        QPointer<CardWindow> w = windows.first();
        QTest::mouseClick(w->button(QStringLiteral("Fechar")), Qt::LeftButton);
        settle();
        // Deletion requested through deleteLater waits for an event loop to take it up, and none
        // is running at this level of the test, so those events are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QCOMPARE(f.s.g.digiempresa, 0);
        QVERIFY(menu.padEmpresas()->isEnabled());
    }

    // Closing in the middle of editing behaves in two ways, depending on whether an event loop is
    // running. This test covers the refusal inside a loop; programEndingWhileANewCardIsEdited
    // covers the close outside one, which saves.
    void closingWhileEditingIsRefusedAndAnEmptyTable()
    {
        Folder f;
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        // No card at all: nothing to edit, delete or type; a new card can be made.
        QVERIFY(!w.button("Edita")->isEnabled());
        QVERIFY(!w.button("Apaga")->isEnabled());
        QVERIFY(!w.button("DIGITAÇÃO")->isEnabled());
        QVERIFY(w.button("Novo")->isEnabled());
        click(w, "Novo");
        // Closed by its frame while the program runs (inside the event loop).
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            w.close();
            loop.quit();
        });
        loop.exec();
        settle();
        QVERIFY(w.isVisible());   // a card being edited is saved or undone first
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.s.g.digiempresa, 1);
        // Undoing a new card takes its record away again, so the table is at its end, the number
        // box shows 0 and "Edita" is disabled. With nothing being edited, the next close() is
        // accepted and the counter returns to 0.
        click(w, "Desfaz");
        QVERIFY(f.cartao().eof());
        QVERIFY(!w.button("Edita")->isEnabled());
        QCOMPARE(qobject_cast<QLineEdit*>(w.box("protocolo"))->text(), QStringLiteral("0"));
        w.close();
        settle();
        QVERIFY(!w.isVisible());
        QCOMPARE(f.s.g.digiempresa, 0);
    }

    // There is nobody left to answer a question at shut-down, so the card is saved without any
    // message, day file included, and the interlock is released. Only the end date is typed: seven
    // rows, one a day up to 30/04/2009, put the start at 24/04/2009.
    void programEndingWhileANewCardIsEdited()
    {
        Folder f;
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, "Novo");
        typeInBox(w, "dtfinal", "30042009");
        w.close();   // as the shut-down closes the windows still open, after the event loop
        QVERIFY(!w.isVisible());
        QVERIFY(f.ui.messages.empty());
        QVERIFY(f.dayFileThere(1));
        QCOMPARE(f.openDays(1).reccount(), 7);
        QCOMPARE(f.s.g.digiempresa, 0);
        QVERIFY(!cardBeingEdited(f.s));
    }

    // Each row gives either a stored value or a message, never both. Missing places are completed
    // with zeros, so 9 becomes 09:00. In "7>3" the 7 takes the first hour place, Right passes over
    // the second and the 3 falls on the tens of minutes, giving 07:30. The limit of 24 hours
    // applies to the weekday boxes but not to "excsemanal", where 48:00 is valid, while minutes
    // stop at 59 in both: 0875 and 4470 are refused.
    void timeBoxesCompleteAndCheckOnLeave_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");     // typed after the box takes the focus; ">" is Right
        QTest::addColumn<QString>("stored");   // empty: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("partial hour") << "terca" << "9" << "09:00" << "";
        QTest::newRow("8, Right, 3") << "quarta" << "7>3" << "07:30" << "";
        QTest::newRow("whole") << "sabado" << "0515" << "05:15" << "";
        QTest::newRow("weekday minutes") << "domingo" << "0875" << "" << "Minuto superior a 59";
        QTest::newRow("weekday hours") << "sexta" << "2600" << "" << "Hora superior a 24";
        QTest::newRow("weekly above 24") << "excsemanal" << "48" << "48:00" << "";
        QTest::newRow("weekly minutes") << "excsemanal" << "4470" << "" << "Minuto superior a 59";
        QTest::newRow("night start") << "ininoturno" << "21" << "21:00" << "";
        QTest::newRow("night end minutes") << "fimnoturno" << "0575" << "" << "Minuto superior a 59";
    }
    void timeBoxesCompleteAndCheckOnLeave()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Folder f;
        f.addCard(1);
        // Read before anything is typed, because a refused time must leave this very value in the
        // record, whatever the default of the field is.
        const QString before = f.cartao().trimmed(field);
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, "Edita");
        auto* box = qobject_cast<MaskedEdit*>(w.box(field));
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(box->cursorPosition(), 0);   // typing starts at the first place
        for (QChar k : keys) {
            if (k == QLatin1Char('>'))
                QTest::keyClick(box, Qt::Key_Right);
            else
                QTest::keyClick(box, k.toLatin1());
        }
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        // An empty message marks the accepted rows. For those the box must also show the completed
        // time, not just store it; for the others the record stays unchanged, the bell count is 10
        // and the box has the focus again.
        if (message.isEmpty()) {
            QCOMPARE(f.cartao().trimmed(field), stored);
            QVERIFY(f.ui.messages.empty());
            QCOMPARE(box->text(), stored);
        } else {
            QCOMPARE(f.cartao().trimmed(field), before);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QCOMPARE(f.ui.messages[0].text, message);
            QCOMPARE(f.ui.bells, 10);
            QVERIFY(box->hasFocus());
            QCOMPARE(box->cursorPosition(), 0);   // given back ready for the typing
        }
    }

    void clickIntoADateBoxTypesFromItsFirstPlace()
    {
        Folder f;
        f.addCard(1);
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, "Edita");
        auto* box = qobject_cast<MaskedEdit*>(w.box("dtinicio"));
        QVERIFY(box);
        // Six pixels from the right edge lies past the end of the text, where a plain line edit
        // would put the cursor at the end and the digits typed next would not start at the day.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        settle();
        QVERIFY(box->hasFocus());
        QCOMPARE(box->cursorPosition(), 0);
        QTest::keyClicks(box, "01022009");
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        QCOMPARE(f.cartao().date("dtinicio"), QDate(2009, 2, 1));
        // In a box that has the focus, a click past the last place goes to the first place too;
        // a click on the text places the cursor where it falls.
        box->setFocus(Qt::TabFocusReason);
        settle();
        // The cursor is moved to the end first; otherwise it could already be at 0 and the check
        // after the click would prove nothing.
        box->end(false);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QCOMPARE(box->cursorPosition(), 0);
        // Measures the text up to the first digit of the year in the box's own font and adds a few
        // pixels, so the click falls inside 01/02/2009. Only a range is checked, since the exact
        // place depends on the font of the machine.
        const int intoTheYear = box->fontMetrics().horizontalAdvance(QStringLiteral("01/02/2")) + 4;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(intoTheYear, box->height() / 2));
        QVERIFY(box->cursorPosition() > 0);
        QVERIFY(box->cursorPosition() < box->displayText().size());
    }

    // The name boxes beside the codes only show text, so Tab must pass over them to the next box
    // that can be typed in. The second focus check makes sure that Tab moved at all, and the empty
    // message list that leaving an unchanged code raises nothing.
    void shownNamesTakeNoTabStop()
    {
        Folder f;
        f.addCard(1);
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        click(w, "Edita");
        for (const auto& [code, name] : {std::pair<const char*, QWidget*>{"cidade", w.cityNameBox()},
                                          std::pair<const char*, QWidget*>{"portuario", w.typeNameBox()}}) {
            QVERIFY(!(name->focusPolicy() & Qt::TabFocus));
            w.box(code)->setFocus(Qt::TabFocusReason);
            settle();
            QTest::keyClick(w.box(code), Qt::Key_Tab);
            settle();
            QVERIFY2(QApplication::focusWidget() != name, code);
            QVERIFY(QApplication::focusWidget() != w.box(code));
        }
        QVERIFY(f.ui.messages.empty());
    }

    // Two buttons sharing a letter would make Alt with that letter ambiguous, so all eleven must
    // differ. The buttons refuse the focus, which keeps it in the box being typed.
    void hotLettersReachEveryCommand()
    {
        Folder f;
        f.addCard(1);
        f.addCard(2);
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        const QString letters = hotLetters(&w);
        QCOMPARE(letters.size(), 11);   // every button with a caption of letters
        QVERIFY2(allDifferent(letters), qPrintable(letters));
        for (QPushButton* b : w.findChildren<QPushButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        // The navigator by Alt with Home, PageUp, PageDown and End.
        QTest::keyClick(&w, Qt::Key_End, Qt::AltModifier);
        QTRY_COMPARE(f.cartao().num("protocolo"), 2.0);
        QTest::keyClick(&w, Qt::Key_Home, Qt::AltModifier);
        QTRY_COMPARE(f.cartao().num("protocolo"), 1.0);
        QTest::keyClick(&w, Qt::Key_PageDown, Qt::AltModifier);
        QTRY_COMPARE(f.cartao().num("protocolo"), 2.0);
        QTest::keyClick(&w, Qt::Key_PageUp, Qt::AltModifier);
        QTRY_COMPARE(f.cartao().num("protocolo"), 1.0);
        // "Edita" by Alt+E; a name typed and, without leaving its box, "Salva" by Alt+S: the
        // box is checked and written first.
        QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(w.button("Salva")->isEnabled());
        auto* box = qobject_cast<QLineEdit*>(w.box("empregado"));
        box->setFocus(Qt::TabFocusReason);
        settle();
        box->selectAll();
        QTest::keyClicks(box, "pedro");
        // The key goes to the box while it still has the focus, with no Tab before it. PEDRO in
        // the record therefore shows that "Salva" itself took over the typed text.
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!w.button("Salva")->isEnabled());
        QCOMPARE(f.cartao().trimmed("empregado"), QStringLiteral("PEDRO"));
        QVERIFY(!cardBeingEdited(f.s));
    }

    // The names are entered out of order so that sorting shows: by employee the rows are ANA (2),
    // BRUNO (3) and CARLOS (1), and row 1 is card 3. The card table must be back in "protocolo"
    // order afterwards, or the navigator would follow the names.
    void listarPicksACard()
    {
        Folder f;
        f.addCard(1, {{QStringLiteral("empregado"), QStringLiteral("CARLOS")}});
        f.addCard(2, {{QStringLiteral("empregado"), QStringLiteral("ANA")}});
        f.addCard(3, {{QStringLiteral("empregado"), QStringLiteral("BRUNO")}});
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        WhenShown list(QStringLiteral("cartaobusca"), [](QWidget* m) {
            QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("btn_Empregado")), Qt::LeftButton);
            auto* g = m->findChild<DbGrid*>();
            QVERIFY(g);
            QCOMPARE(g->tableModel()->cellText(0, 4), QStringLiteral("ANA"));
            g->moveToCell(1, 0);   // BRUNO
            m->findChild<QPushButton*>(QStringLiteral("btn_Fechar"))->click();
        });
        click(w, "Listar");
        QCOMPARE(f.cartao().num("protocolo"), 3.0);
        QCOMPARE(f.cartao().order(), QStringLiteral("protocolo"));
        QCOMPARE(qobject_cast<QLineEdit*>(w.box("empregado"))->text(), QStringLiteral("BRUNO"));
    }

    // Reports are barred while the card is being edited and allowed again after "Desfaz". The
    // report window gets the day file as "dados", read-only and on its first row, and the table
    // must be closed once the window is gone.
    void reportButtonOpensTheOptionWindow()
    {
        Folder f;
        f.addCardWithDays(1);
        QWidget main;
        CardWindow w(f.s, &main);
        QVERIFY(showActive(&w));
        QPushButton* rel = w.button(QStringLiteral("RELATÓRIOS"));
        QVERIFY(rel->isEnabled());
        click(w, "Edita");
        QVERIFY(!rel->isEnabled());
        click(w, "Desfaz");
        QVERIFY(rel->isEnabled());
        // The script only records what it sees and the checks come after the click. A QVERIFY
        // failing inside the script would return before "fechar" is pressed and leave the option
        // window open.
        bool readOnly = false, firstRow = false, shown = false;
        uitest::WhenShown script(QStringLiteral("gerarelato"), [&](QWidget* g) {
            shown = g->isVisible() && (g->windowState() & Qt::WindowMaximized);
            ITable& dados = f.s.ws.get(QStringLiteral("dados"));
            readOnly = dados.isReadOnly();
            firstRow = dados.recno() == 1;
            QTest::mouseClick(g->findChild<QPushButton*>(QStringLiteral("fechar")), Qt::LeftButton);
        });
        click(w, "RELATÓRIOS");
        QVERIFY(script.seen());
        QVERIFY(shown);
        QVERIFY(readOnly);
        QVERIFY(firstRow);
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
    }
};

// QTEST_MAIN creates the application object and runs the slots of the class. Since the Q_OBJECT
// class lives in a .cpp file, its moc output has to be included after it, or the program does not
// link.
QTEST_MAIN(TestCardWindow)
#include "tst_card_window.moc"
