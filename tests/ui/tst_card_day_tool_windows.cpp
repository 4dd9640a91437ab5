// The card modification, working-day, night-prorogation, days-off, overtime-limit and lateness
// windows of the card editing window driven as a user drives them, over a card of March 2008,
// with what the editing window does around them; the modeless ones close with it.
#include "../core/tst_cards_fixture.h"
#include "tst_card_ui_support.h"

#include "cards/ui/AddMonthsWindow.h"
#include "cards/ui/CardEditWindow.h"
#include "cards/ui/DayOffMarkWindow.h"
#include "cards/ui/DaysOffWindow.h"
#include "cards/ui/LatenessWindow.h"
#include "cards/ui/NotationWindow.h"
#include "cards/ui/OvertimeLimitsWindow.h"
#include "cards/ui/OvertimeMarkWindow.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ProrrogationWindow.h"
#include "cards/ui/WeekdayTimeBoxes.h"
#include "cards/ui/WorkingDayWindow.h"
#include "lib/Holidays.h"
#include "lib/ui/DateEdit.h"

#include <QDateEdit>
#include <QPointer>
#include <QRadioButton>

using cardfixture::Folder;
using namespace cardui;

namespace {

// The month begins on a Saturday and has 31 days, giving five Saturdays (1, 8, 15, 22, 29) and
// five Sundays (2, 9, 16, 23, 30). Several expected counts below rest on this.
const QDate kFirst(2008, 3, 1);
const QDate kLast(2008, 3, 31);

// Holds the card and the parent widget for one test. Declare it before any window: locals are
// destroyed in reverse order, so windows on the stack go before main, which would otherwise try to
// delete them as its children. Messages shown are recorded in f.ui.messages, and replies queued in
// f.ui.answers are used up by the questions that follow. With nothing queued, the confirmations in
// these tests count as cancelled.
struct March {
    Folder f;
    QWidget main;
    ITable* d = nullptr;
    explicit March(const NamedValues& card = {}, const QMap<QDate, QString>& pairs = {})
    {
        d = &f.makeCard(kFirst, kLast, card, {}, pairs);
        // Forgets bells rung while the card was being made, so that a count would cover only what
        // the test does.
        f.ui.bells = 0;
        main.resize(1000, 700);
    }
    // The card has one row for each day, in date order, and record numbers start at 1: 4 March is
    // three days after the first, so its record is 4. The day is not checked against the month, so
    // pass only days of the card.
    int recnoOf(const QDate& day) const { return static_cast<int>(kFirst.daysTo(day)) + 1; }
    QString at(const QDate& day, const char* field) const { return cardfixture::rowText(*d, recnoOf(day), field); }
    QList<QDate> daysWith(const char* field, const QString& value) const { return cardfixture::daysWith(*d, field, value); }
};

// The boxes check their content when the focus leaves them. Pressing Tab and letting events settle
// runs that check, and a refused value shows as the box still having the focus.
void leaveBox(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

// Replaces the whole content as a user would. The focus has to settle before the text is selected,
// so that anything the box does on gaining focus cannot undo the selection. Digits are given
// without the colon, as in "0700" for 07:00.
void typeInto(MaskedEdit* box, const QString& text)
{
    box->setFocus();
    settle();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

class TestCardDayToolWindows : public QObject {
    Q_OBJECT
private slots:
    // Follows who owns what: the added months window is opened from the modal menu but belongs to
    // the editing window, so it survives the menu's Escape and is destroyed when the editing
    // window closes.
    void modifyMenuAndAddedMonthsOutliveItButNotTheEditingWindow()
    {
        March c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        bool fits = false;
        // A QPointer turns null when its object is deleted, which is how the last check tells
        // destroyed from merely hidden.
        QPointer<AddMonthsWindow> added;
        // The script must be set up before the button is clicked, since the modal window runs
        // inside that click. A failed check inside it returns from the lambda only, so the results
        // that matter are carried out in fits and added and verified afterwards.
        WhenShown modal1(QStringLiteral("modificar"), [&](QWidget* m) {
            fits = fitsSmallScreen(m);
            QCOMPARE(m->windowTitle(), QStringLiteral("Modifica o cartão"));
            buttonOf(m, QStringLiteral("Corrige Dias em Branco"))->click();
            buttonOf(m, QStringLiteral("Adicionar meses"))->click();
            settle();
            // Looked up as a child of the editing window and not of the menu.
            added = w.findChild<AddMonthsWindow*>(QStringLiteral("adicionames"));
            // Without this the menu would stay open and the click on "Modifica" would not return.
            QTest::keyClick(m, Qt::Key_Escape);
        });
        w.button(QStringLiteral("Modifica"))->click();
        settle();
        QVERIFY(fits);
        QCOMPARE(c.f.ui.messages.at(0).text, QStringLiteral("Confirme a correção"));
        QCOMPARE(c.f.ui.messages.at(0).buttons, MsgButtons::Ok);
        // Every row was marked by the holiday marking that follows.
        QCOMPARE(c.daysWith("calcular", QStringLiteral("S")).size(), 31);
        QVERIFY(added);
        QVERIFY(added->isVisible());
        QVERIFY(!added->isModal());
        QVERIFY(fitsSmallScreen(added));
        QTest::mouseClick(w.button(QStringLiteral("Fechar")), Qt::LeftButton);
        settle();
        QVERIFY(!w.isVisible());
        QVERIFY(added.isNull());
    }

    // Takes the window through its refusals, a cancelled confirmation and an accepted one, then
    // looks at the rows appended. The card is made with prorroga "P" to show that the new days
    // inherit it.
    void addedMonthsWindow()
    {
        March c({{QStringLiteral("prorroga"), QStringLiteral("P")}});
        CardEditWindow edit(c.f.s, &c.main);
        AddMonthsWindow t(c.f.s, &edit);
        int added = 0;
        // Counts the signal so the test can tell that it was sent exactly once, although
        // "Confirma" is pressed twice.
        connect(&t, &AddMonthsWindow::added, [&added] { ++added; });
        QVERIFY(showActive(&t));
        QCOMPARE(t.windowTitle(), QStringLiteral("Adiciona meses ao cartão"));
        QCOMPARE(t.period()->fromBox()->date(), kFirst);
        QCOMPARE(t.period()->toBox()->date(), kLast);
        QVERIFY(t.period()->fromBox()->isReadOnly());
        QCOMPARE(t.limitBoxes()->box(7)->value(), QStringLiteral("04:00"));
        QCOMPARE(t.letterBox()->value(), QStringLiteral("H"));
        // A limit above 24 hours is refused and keeps the focus.
        typeInto(t.limitBoxes()->box(2), QStringLiteral("9965"));
        leaveBox(t.limitBoxes()->box(2));
        QVERIFY(t.limitBoxes()->box(2)->hasFocus());
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Hora superior a 24"));
        typeInto(t.limitBoxes()->box(2), QStringLiteral("0700"));
        leaveBox(t.limitBoxes()->box(2));
        // A letter other than H or D is refused.
        typeInto(t.letterBox(), QStringLiteral("x"));
        leaveBox(t.letterBox());
        QVERIFY(t.letterBox()->hasFocus());
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Digite D para decimal ou H para normal"));
        // A small letter is accepted here and reaches the new rows as "D".
        typeInto(t.letterBox(), QStringLiteral("d"));
        leaveBox(t.letterBox());
        // Cancel keeps the window open and adds nothing.
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(t.isVisible());
        QCOMPARE(c.d->reccount(), 31);
        // Queued just before the second click, so it answers that confirmation. The first click
        // found no reply waiting and was cancelled.
        c.f.ui.answers.push_back(MsgResult::Ok);
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!t.isVisible());
        QCOMPARE(added, 1);
        // The rest of the month after 31/03 (none) and one whole month more: April and May.
        QCOMPARE(c.d->reccount(), 31 + 30 + 31);
        // The card's own end date has to move along with the rows, from 31 March to 31 May.
        QCOMPARE(c.f.cartao().date(QStringLiteral("dtfinal")), QDate(2008, 5, 31));
        QCOMPARE(c.at(QDate(2008, 4, 7), "excdia"), QStringLiteral("07:00"));   // a Monday
        QCOMPARE(c.at(QDate(2008, 4, 7), "decimal"), QStringLiteral("D"));
        // Only the first character is compared, because the field is wider than the letter.
        QCOMPARE(c.at(QDate(2008, 4, 7), "saida10").left(1), QStringLiteral("P"));
    }

    // Changes the notation for part of the period and checks that the days before it keep theirs
    // and that the times already on the card stay as they were.
    void notationWindow()
    {
        March c({}, {{kLast, QStringLiteral("08:30-12:00")}});
        CardEditWindow edit(c.f.s, &c.main);
        NotationWindow t(c.f.s, &edit);
        QVERIFY(showActive(&t));
        QVERIFY(fitsSmallScreen(&t));
        QCOMPARE(t.windowTitle(), QStringLiteral("Adiciona meses ao cartão"));
        QCOMPARE(t.letterBox()->value(), QStringLiteral("H"));
        QVERIFY(t.letterBox()->hasFocus());
        // Tab goes past the period boxes.
        QCOMPARE(t.period()->fromBox()->focusPolicy(), Qt::ClickFocus);
        typeInto(t.letterBox(), QStringLiteral("x"));
        leaveBox(t.letterBox());
        QVERIFY(t.letterBox()->hasFocus());
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Digite D para decimal ou H para normal"));
        typeInto(t.letterBox(), QStringLiteral("d"));
        // Moving the start to 30 March leaves two days in the period, the 30th and the 31st, and
        // just those two must come out as "D".
        t.period()->fromBox()->setDate(QDate(2008, 3, 30));
        c.f.ui.answers.push_back(MsgResult::Ok);
        // click() does not move the focus, so the letter is taken from the box even though Tab was
        // not pressed after typing it.
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!t.isVisible());
        QCOMPARE(c.f.ui.messages.back().title, QStringLiteral("Troca de tipo de horário"));
        QCOMPARE(c.daysWith("decimal", QStringLiteral("D")), (QList<QDate>{QDate(2008, 3, 30), kLast}));
        QCOMPARE(c.at(kLast, "ent1"), QStringLiteral("08:30"));
    }

    // Box 1 shifts the first entry and box 4 the last exit. With 00:30 and 01:00 the day
    // 08:00-12:00 13:00-17:00 becomes 07:30-12:00 13:00-16:00, that is 4.5 + 3 = 7.5 hours worked.
    void workingDayWindow()
    {
        const QDate mon(2008, 3, 3);
        March c({}, {{mon, QStringLiteral("08:00-12:00 13:00-17:00")}});
        CardEditWindow edit(c.f.s, &c.main);
        WorkingDayWindow t(c.f.s, &edit);
        QVERIFY(showActive(&t));
        QVERIFY(fitsSmallScreen(&t));
        QCOMPARE(t.windowTitle(), QStringLiteral("REDUZ OU AUMENTA JORNADA DE TRABALHO"));
        QCOMPARE(t.period()->fromBox()->date(), kFirst);
        typeInto(t.amountBox(1), QStringLiteral("003"));   // "00:3" completes to 00:30
        leaveBox(t.amountBox(1));
        QCOMPARE(t.amountBox(1)->value(), QStringLiteral("00:30"));
        // 01:75 has an acceptable hour, so the refusal comes from the minutes. The box keeps the
        // focus until a valid 01:00 replaces it.
        typeInto(t.amountBox(4), QStringLiteral("0175"));
        leaveBox(t.amountBox(4));
        QVERIFY(t.amountBox(4)->hasFocus());
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Minuto superior a 59"));
        typeInto(t.amountBox(4), QStringLiteral("0100"));
        leaveBox(t.amountBox(4));
        c.f.ui.answers.push_back(MsgResult::Ok);
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!t.isVisible());
        QCOMPARE(c.at(mon, "ent1"), QStringLiteral("07:30"));
        QCOMPARE(c.at(mon, "saida2"), QStringLiteral("16:00"));
        QCOMPARE(cardfixture::rowNum(*c.d, c.recnoOf(mon), "trabalho"), 7.5);
    }

    // Cancelling the confirmation leaves the times alone but still computes the rows waiting for
    // it, and the window closes. This differs from the added months and overtime limit windows,
    // which stay open on Cancel.
    void workingDayCancelRunsTheEngineAndCloses()
    {
        const QDate mon(2008, 3, 3);
        March c({}, {{mon, QStringLiteral("08:00-12:00")}});
        c.d->go(c.recnoOf(mon));
        // The entry is changed behind the windows and the row marked for computing. The worked
        // hours become 12:00 - 09:00 = 3, which shows that the computation ran on the new time.
        c.d->set(QStringLiteral("ent1"), QStringLiteral("09:00"));
        c.d->set(QStringLiteral("calcular"), QStringLiteral("S"));
        // Puts the table back on the first day before the windows are built on it.
        c.d->top();
        CardEditWindow edit(c.f.s, &c.main);
        WorkingDayWindow t(c.f.s, &edit);
        QVERIFY(showActive(&t));
        buttonOf(&t, QStringLiteral("Confirma"))->click();   // Cancel
        settle();
        QVERIFY(!t.isVisible());
        QCOMPARE(cardfixture::rowNum(*c.d, c.recnoOf(mon), "trabalho"), 3.0);
        QCOMPARE(c.at(mon, "ent1"), QStringLiteral("09:00"));
    }

    // On a card without prorroga "P" the button does nothing at all, with neither a window nor a
    // message. On a card with it the window opens modally. The inner block destroys the first card
    // and its window before the second card is made.
    void prorrogationOnlyOnAProroguingCard()
    {
        {
            March c;
            CardEditWindow w(c.f.s, &c.main);
            QVERIFY(showActive(&w));
            w.button(QStringLiteral("Prorrogação Hor. Noturno"))->click();
            settle();
            QVERIFY(!w.findChild<ProrrogationWindow*>());
            QVERIFY(c.f.ui.messages.empty());
        }
        March c({{QStringLiteral("prorroga"), QStringLiteral("P")}});
        CardEditWindow edit(c.f.s, &c.main);
        bool seen = false;
        WhenShown modal2(QStringLiteral("prorrogahorario"), [&](QWidget* m) {
            seen = fitsSmallScreen(m);
            auto* t = static_cast<ProrrogationWindow*>(m);
            QCOMPARE(t->windowTitle(), QStringLiteral("Prorrogação do Horário Noturno"));
            QVERIFY(t->yesChoice()->isChecked());
            t->noChoice()->click();
            // The start stays at 1 March, so "No" applies to two days. Confirming also closes the
            // window, which lets the click that opened it return.
            t->period()->toBox()->setDate(QDate(2008, 3, 2));
            c.f.ui.answers.push_back(MsgResult::Ok);
            buttonOf(t, QStringLiteral("Confirma"))->click();
        });
        QVERIFY(showActive(&edit));
        edit.button(QStringLiteral("Prorrogação Hor. Noturno"))->click();
        settle();
        QVERIFY(seen);
        // The value is compared at full field width: the letter N followed by four blanks.
        QCOMPARE(c.daysWith("saida10", QStringLiteral("N    ")), (QList<QDate>{kFirst, QDate(2008, 3, 2)}));
        QCOMPARE(edit.grid()->currentRecno(), 1);
    }

    void daysOffWindowIsModelessAndClosesWithTheEditingWindow()
    {
        March c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        w.button(QStringLiteral("Marca Folgas"))->click();
        settle();
        // Held in a QPointer because closing the editing window deletes this one, and the final
        // check relies on seeing the pointer turn null.
        QPointer<DaysOffWindow> t = w.findChild<DaysOffWindow*>(QStringLiteral("folgas"));
        QVERIFY(t);
        QVERIFY(t->isVisible());
        QVERIFY(!t->isModal());
        QVERIFY(fitsSmallScreen(t));
        QCOMPARE(t->windowTitle(), QStringLiteral("Marcar Folgas"));
        buttonOf(t, QStringLiteral("Sábados , Domingos e Feriados"))->click();
        settle();
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Marcadas as Folgas nos Sábados, Domigos e Feriados"));
        // Ten days are five Saturdays plus five Sundays; no weekday of this month is added to
        // them.
        QCOMPARE(c.daysWith("folga", QStringLiteral("S")).size(), 10);
        // A fixed weekday asks first; Cancel changes nothing.
        buttonOf(t, QStringLiteral("Quartas"))->click();
        settle();
        QCOMPARE(c.f.ui.messages.back().title, QStringLiteral("FOLGA DIA FIXO"));
        QCOMPARE(c.daysWith("folga", QStringLiteral("S")).size(), 10);
        // "Marcar Manualmente" opens the day-by-day grid.
        bool manual = false;
        // Opened from a window that is itself modeless, the grid is modal, so its script has to be
        // ready before the click and must close it.
        WhenShown modal3(QStringLiteral("folgamarcar"), [&](QWidget* m) {
            manual = fitsSmallScreen(m);
            QTest::keyClick(m, Qt::Key_Escape);
        });
        buttonOf(t, QStringLiteral("Marcar Manualmente"))->click();
        settle();
        QVERIFY(manual);
        QTest::mouseClick(w.button(QStringLiteral("Fechar")), Qt::LeftButton);
        settle();
        QVERIFY(t.isNull());
    }

    // Model rows count from 0 and records from 1, so row 1 is 2 March and moveToCell(3, 1) goes to
    // record 4, the 4th. A Sunday has a grey background and the Monday after it a white one.
    void dayOffMarkGrid()
    {
        March c;
        CardEditWindow edit(c.f.s, &c.main);
        DayOffMarkWindow t(c.f.s, &edit);
        QVERIFY(showActive(&t));
        QCOMPARE(t.windowTitle(), QStringLiteral("MARCAR AS FOLGAS "));
        QCOMPARE(t.model()->cellText(1, 0), QStringLiteral("02/03/2008- Dom"));
        QCOMPARE(t.model()->data(t.model()->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
        QCOMPARE(t.model()->data(t.model()->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
        QVERIFY(t.grid()->moveToCell(3, 1));
        typeInCell(t.grid(), QStringLiteral("x"));
        // Leaving the row triggers the check. With "x" the message comes and the grid stays on
        // record 4.
        keyInCell(t.grid(), Qt::Key_Down);
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Atençao digite S ou N"));
        QCOMPARE(t.grid()->currentRecno(), 4);
        // The small letter is stored as "S", and the same step marks the row for computing, so a
        // changed day off is not left with old totals.
        typeInCell(t.grid(), QStringLiteral("s"));
        keyInCell(t.grid(), Qt::Key_Down);
        QCOMPARE(c.at(QDate(2008, 3, 4), "folga"), QStringLiteral("S"));
        QCOMPARE(c.at(QDate(2008, 3, 4), "calcular"), QStringLiteral("S"));
        // A day outside the card: the message, and the first row.
        WhenShown modal4(QStringLiteral("irpara"), [](QWidget* m) {
            m->findChild<QDateEdit*>()->setDate(QDate(2009, 1, 1));
            // In this small window "Fechar" accepts the date, which is what starts the search for
            // the day.
            buttonOf(m, QStringLiteral("Fechar"))->click();
        });
        buttonOf(&t, QStringLiteral("Ir para o dia..."))->click();
        settle();
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("NAO ACHEI O DIA ,TENTE NOVAMENTE"));
        QCOMPARE(t.grid()->currentRecno(), 1);
        buttonOf(&t, QStringLiteral("FECHAR"))->click();
        settle();
        QVERIFY(!t.isVisible());
    }

    // Boxes 1 to 7 hold daily limits and box 8 the weekly one, which starts at 44:00 and so cannot
    // share the 24-hour ceiling of the others. Minutes are checked in both kinds.
    void overtimeLimitsWindow()
    {
        March c;
        CardEditWindow edit(c.f.s, &c.main);
        OvertimeLimitsWindow t(c.f.s, &edit);
        QVERIFY(showActive(&t));
        QVERIFY(fitsSmallScreen(&t));
        QCOMPARE(t.windowTitle(), QStringLiteral("Troca os Excedentes Semanais e Diários"));
        QCOMPARE(t.limitBoxes()->box(2)->value(), QStringLiteral("08:00"));
        QCOMPARE(t.limitBoxes()->box(8)->value(), QStringLiteral("44:00"));
        // The weekly limit may pass 24 hours, not 59 minutes.
        typeInto(t.limitBoxes()->box(8), QStringLiteral("4475"));
        leaveBox(t.limitBoxes()->box(8));
        QVERIFY(t.limitBoxes()->box(8)->hasFocus());
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Minuto superior a 59"));
        typeInto(t.limitBoxes()->box(8), QStringLiteral("4400"));
        leaveBox(t.limitBoxes()->box(8));
        // Saturday is the only limit given a new value, as the weekly one is typed back to its
        // starting 44:00. Only the five Saturdays may therefore be marked for computing.
        typeInto(t.limitBoxes()->box(7), QStringLiteral("0000"));
        leaveBox(t.limitBoxes()->box(7));
        buttonOf(&t, QStringLiteral("Confirma"))->click();   // Cancel: stays open
        settle();
        QVERIFY(t.isVisible());
        QCOMPARE(c.f.ui.messages.back().title, QStringLiteral("Troca de Excedente"));
        c.f.ui.answers.push_back(MsgResult::Ok);
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!t.isVisible());
        QCOMPARE(c.daysWith("calcular", QStringLiteral("S")).size(), 5);   // the Saturdays of March 2008
        QCOMPARE(c.at(QDate(2008, 3, 8), "excdia"), QStringLiteral("00:00"));
    }

    // Opens the day-by-day grid from the limits window, which must be gone from the screen
    // afterwards. Both a stored and a refused limit are checked against the card while the grid is
    // still open.
    void overtimeMarkGrid()
    {
        March c;
        CardEditWindow edit(c.f.s, &c.main);
        OvertimeLimitsWindow limits(c.f.s, &edit);
        bool seen = false;
        WhenShown modal5(QStringLiteral("excedemarcar"), [&](QWidget* m) {
            auto* t = static_cast<OvertimeMarkWindow*>(m);
            seen = fitsSmallScreen(t);
            QCOMPARE(t->windowTitle(), QStringLiteral("Marcar os Excedentes Diários e Semanais"));
            QCOMPARE(t->model()->cellText(0, 0), QStringLiteral("01/03/2008- Sab"));
            QVERIFY(t->grid()->moveToCell(3, 3));   // "Exc. Diário" of 04/03
            typeInCell(t->grid(), QStringLiteral("0720"));
            // Moving down stores 07:20 for 4 March and puts the grid on the 5th, where the next
            // value is typed.
            keyInCell(t->grid(), Qt::Key_Down);
            QCOMPARE(c.at(QDate(2008, 3, 4), "excdia"), QStringLiteral("07:20"));
            QCOMPARE(c.at(QDate(2008, 3, 4), "calcular"), QStringLiteral("S"));
            typeInCell(t->grid(), QStringLiteral("2500"));
            keyInCell(t->grid(), Qt::Key_Down);
            QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Hora superior a 24"));
            // The refused 25:00 did not reach the card, which still has 08:00 for that day.
            QCOMPARE(c.at(QDate(2008, 3, 5), "excdia"), QStringLiteral("08:00"));
            // Puts a valid time in place of the refused one before the window is closed.
            typeInCell(t->grid(), QStringLiteral("0800"));
            buttonOf(t, QStringLiteral("FECHAR"))->click();
        });
        QVERIFY(showActive(&limits));
        buttonOf(&limits, QStringLiteral("Marcar um a um"))->click();
        settle();
        QVERIFY(seen);
        QVERIFY(!limits.isVisible());
    }

    // The lateness window must open over all the days with their hours up to date, even if the
    // editing window was showing only some of them and had a row still waiting to be computed.
    void latenessOpensOverEveryRowComputed()
    {
        const QDate mon(2008, 3, 3);
        March c({}, {{mon, QStringLiteral("08:00-12:00")}});
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        {
            // A separate cursor changes the row without moving the table the editing window stands
            // on, and the block ends its life before the window is used again. With the exit at
            // 11:00 the day falls from 4 hours to 3.
            auto r = c.d->cursor();
            r->go(c.recnoOf(mon));
            r->set(QStringLiteral("saida1"), QStringLiteral("11:00"));
            r->set(QStringLiteral("calcular"), QStringLiteral("S"));
        }
        w.button(QStringLiteral("Dia Sim/Dia Não"))->click();   // every other day shown
        settle();
        QVERIFY(c.d->hasFilter());
        int rows = 0;
        double worked = 0;
        WhenShown modal6(QStringLiteral("atrasos"), [&](QWidget* m) {
            auto* t = static_cast<LatenessWindow*>(m);
            rows = t->model()->rowCount();
            // Read while the lateness window is up, so the 3 hours prove that the row was computed
            // before it appeared and not when it closed.
            worked = cardfixture::rowNum(*c.d, c.recnoOf(mon), "trabalho");
            // Chooses a view that narrows the rows, so that the checks after closing show the
            // narrowing was removed.
            t->viewChoice(lateness::View::Late)->click();
            buttonOf(t, QStringLiteral("Fechar"))->click();
        });
        w.button(QStringLiteral("Atrasos e Faltas"))->click();
        settle();
        QCOMPARE(rows, 31);
        QCOMPARE(worked, 3.0);
        // Back in the editing window: every row, on the day the lateness window stood on.
        QVERIFY(!c.d->hasFilter());
        QCOMPARE(w.model()->rowCount(), 31);
        // The way back does not return to the first row: 3 March, the one day with times on it, is
        // record 3.
        QCOMPARE(w.grid()->currentRecno(), c.recnoOf(mon));
    }

    // Two days are set against a limit of 8 hours. The 4th has 4 + 3.5 = 7.5 hours, shown as 7:30
    // and -0:30, and the 5th has exactly 8, so one is short and the other is not.
    void latenessWindow()
    {
        const QDate late(2008, 3, 4), full(2008, 3, 5);
        March c({}, {{late, QStringLiteral("08:00-12:00 13:00-16:30")}, {full, QStringLiteral("08:00-12:00 13:00-17:00")}});
        // Switched off first so that finding it on shows the window itself did it.
        c.f.s.ws.setNearPositioning(false);
        CardEditWindow edit(c.f.s, &c.main);
        QDate dirpara(2008, 3, 3);
        // Destroyed before edit, its parent, because it is declared later, so the parent does not
        // delete it a second time.
        auto t = std::make_unique<LatenessWindow>(c.f.s, dirpara, &edit);
        QVERIFY(showActive(t.get()));
        QVERIFY(fitsSmallScreen(t.get()));
        QVERIFY(c.f.s.ws.nearPositioning());
        QCOMPARE(t->windowTitle(), QStringLiteral("Controle de Atrasos e Faltas. Empregado: JOSÉ DA SILVA"));
        QCOMPARE(t->fromBox()->date(), dirpara);
        QCOMPARE(t->grid()->currentRecno(), c.recnoOf(dirpara));
        // The position in the model is looked up from the record number, since the two part ways
        // as soon as a view hides days.
        const int row = t->model()->rowOfRecno(c.recnoOf(late));
        QCOMPARE(t->model()->cellText(row, 5), QStringLiteral("7:30"));
        QCOMPARE(t->model()->cellText(row, 8), QStringLiteral("-0:30"));
        // "Faltas" shows the working days below their limit.
        t->viewChoice(lateness::View::Absent)->click();
        settle();
        QVERIFY(!shownDays(t->model()).contains(full));
        // A day with some hours still counts under "Faltas" when they fall below the limit, as
        // 7:30 does against 8:00.
        QVERIFY(shownDays(t->model()).contains(late));
        // Marking late days under "Faltas": all days shown afterwards, "Faltas" still chosen.
        t->toBox()->setDate(QDate(2008, 3, 10));
        // Has to be given explicitly, because the question offers No as its default.
        c.f.ui.answers.push_back(MsgResult::Yes);
        buttonOf(t.get(), QStringLiteral("Marcar Atrasos"))->click();
        settle();
        QCOMPARE(c.f.ui.messages.back().title, QStringLiteral("Confirme"));
        QCOMPARE(c.f.ui.messages.back().defaultButton, MsgResult::No);
        QCOMPARE(t->model()->rowCount(), 31);
        QVERIFY(t->viewChoice(lateness::View::Absent)->isChecked());
        // Reads the marks through its own cursor, so the row the window stands on does not change.
        // Only the short day may have atestado set.
        auto r = c.d->cursor();
        r->go(c.recnoOf(late));
        QVERIFY(r->logical(QStringLiteral("atestado")));
        r->go(c.recnoOf(full));
        QVERIFY(!r->logical(QStringLiteral("atestado")));
        // A day not on the card.
        WhenShown modal7(QStringLiteral("irpara"), [](QWidget* m) {
            auto* box = m->findChild<QDateEdit*>();
            box->setDate(QDate(2009, 1, 1));
            buttonOf(m, QStringLiteral("Fechar"))->click();
        });
        buttonOf(t.get(), QStringLiteral("Ir para o dia..."))->click();
        settle();
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("NÃO ACHEI O DIA, TENTE DE NOVO"));
        // When the day is not found the grid goes to the first row instead of staying where it
        // was.
        QCOMPARE(t->grid()->currentRecno(), 1);
        // Closing lifts the view chosen; near positioning stays on.
        t->viewChoice(lateness::View::Late)->click();
        settle();
        QVERIFY(c.d->hasFilter());
        QTest::keyClick(t.get(), Qt::Key_Escape);
        settle();
        QVERIFY(!t->isVisible());
        QVERIFY(!c.d->hasFilter());
        QVERIFY(c.f.s.ws.nearPositioning());
    }
};

QTEST_MAIN(TestCardDayToolWindows)
#include "tst_card_day_tool_windows.moc"
