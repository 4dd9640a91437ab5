// The tool windows of the card editing window driven as a user drives them: the weekday
// filter "Dias da Semana", the weekly and day-of-month fixed schedules over the shared
// template (typing, "+", the picker, "Limpar Tudo", "Confirme" under the whole-file lock held
// by another workstation), the fixed column, the fixed lunch and the column swap; and what the
// editing window does after each of them.
#include "../core/tst_cards_fixture.h"
#include "LockHolder.h"
#include "tst_card_ui_support.h"

#include "cards/DayGridColumns.h"
#include "cards/ui/CardEditWindow.h"
#include "cards/ui/ColumnSwapWindow.h"
#include "cards/ui/FixedColumnWindow.h"
#include "cards/ui/FixedLunchWindow.h"
#include "cards/ui/FixedScheduleWindow.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/WeekdayFilterWindow.h"
#include "data/DayFile.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/DbTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using cardfixture::Folder;
using namespace cardui;

namespace {

// A card of 01/12/2008 .. 31/03/2009 with its day file open as `dados` on its first row.
struct Winter {
    // The folder is declared before the parent widget, so it is destroyed after it and its tables
    // outlive that widget.
    Folder f;
    QWidget main;
    // Points to the table that openDays returns and is not owned here. It serves only while
    // "dados" stays open.
    ITable* d = nullptr;
    explicit Winter(int colunas = 3)
    {
        f.addWinterCardWithDays(1, {{QStringLiteral("colunas"), double(colunas)}});
        d = &f.openDays(1);
        f.ui.messages.clear();
        f.ui.bells = 0;
        main.resize(1000, 700);
    }
    ITable& jornafix() { return f.table("jornafix"); }
    // Record number of a day, counted from 1 at 01/12/2008, so it holds only for a file with one
    // row per day in date order. 27/12/2008 is row 27; 05/01/2009 is 35 days after the first,
    // hence row 36.
    int recnoOf(const QDate& day) const { return static_cast<int>(QDate(2008, 12, 1).daysTo(day)) + 1; }
    QString at(const QDate& day, const char* field) const { return cardfixture::rowText(*d, recnoOf(day), field); }
    // Reads the template by row number, where row `dia` stands for that day: rows 1 to 8 serve the
    // weekly window, rows 1 to 31 the day-of-month one.
    QString templateAt(int dia, const char* field) { return cardfixture::rowText(jornafix(), dia, field); }
    QList<QDate> daysWith(const char* field, const QString& value) const { return cardfixture::daysWith(*d, field, value); }
    // Full path of the day file of card 1, which LockHolder needs to lock the file from outside
    // this fixture's own table.
    QString path() const { return f.dir.filePath(dayFileName(1)); }
};

} // namespace

// Each private slot is one test, run by QTest::qExec. They share no state, since each builds its
// own Winter. A modal window blocks the click that opens it, so its script is set up in a
// WhenShown beforehand, stores what it sees in captured locals, and those are compared after the
// click returns.
class TestCardToolWindows : public QObject {
    Q_OBJECT
private slots:
    void weekdayFilterFromTheEditingWindow()
    {
        Winter c;
        // 27/12/2008, a Saturday, is a holiday here.
        {
            // The inner block ends the cursor's life before the editing window opens on the same
            // table.
            auto r = c.d->cursor();
            r->go(c.recnoOf(QDate(2008, 12, 27)));
            // Day type 8 replaces the Saturday's 7, so the filter for digits 7 and 1 must leave
            // this day out although the calendar calls it a Saturday.
            r->set(QStringLiteral("diasem"), 8);
        }
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        QString caption;
        bool fits = false;
        WhenShown modal1(QStringLiteral("diasemana"), [&](QWidget* dlg) {
            auto* f = static_cast<WeekdayFilterWindow*>(dlg);
            caption = f->windowTitle();
            fits = fitsSmallScreen(f);
            // The digits are kept in the order of the clicks, so 7 before 1 must give "71" and not
            // "17".
            f->dayBox(7)->click();   // "Sábado"
            f->dayBox(1)->click();   // "Domingo"
            QTest::keyClick(f, Qt::Key_Escape);
        });
        w.button(QStringLiteral("Dia da semana"))->click();
        settle();
        QCOMPARE(caption, QStringLiteral("Dias da Semana"));
        QVERIFY(fits);
        QCOMPARE(w.state().cdias, QStringLiteral("71"));
        const QList<QDate> weekend = shownDays(w.model());
        QVERIFY(!weekend.contains(QDate(2008, 12, 27)));
        QVERIFY(weekend.contains(QDate(2008, 12, 28)));
        // Two numberings meet here: QDate counts Monday as 1 and Sunday as 7, while the filter
        // digits count Sunday as 1 and Saturday as 7. Saturday and Sunday are therefore 6 and 7 on
        // this side.
        for (const QDate& x : weekend)
            QVERIFY(x.dayOfWeek() >= 6);
        // Filtering must leave the grid on the first row shown, not on a record the filter has
        // hidden.
        QCOMPARE(w.grid()->currentRecno(), w.model()->recnoAt(0));
        // The focus may rest on the grid itself or on the cell editor inside it; both let the user
        // go on typing.
        QVERIFY(w.focusWidget() == w.grid() || w.grid()->isAncestorOf(w.focusWidget()));

        // Reopened: every box unticked, the digits kept; "Todos Dias" starts afresh, then
        // "Segunda" and, reopened again, "Terça" join.
        bool allUnticked = true;
        WhenShown modal2(QStringLiteral("diasemana"), [&](QWidget* dlg) {
            auto* f = static_cast<WeekdayFilterWindow*>(dlg);
            for (int d = 1; d <= 8; ++d)
                allUnticked = allUnticked && !f->dayBox(d)->isChecked();
            allUnticked = allUnticked && !f->allDaysBox()->isChecked();
            f->allDaysBox()->click();
            f->dayBox(2)->click();
            buttonOf(f, QStringLiteral("Fechar"))->click();
        });
        w.button(QStringLiteral("Dia da semana"))->click();
        settle();
        QVERIFY(allUnticked);
        QCOMPARE(w.state().cdias, QStringLiteral("2"));
        // Only "Terça" is clicked here. The result "23" proves that the earlier 2 survived the
        // reopening although its box came up unticked.
        WhenShown modal3(QStringLiteral("diasemana"), [&](QWidget* dlg) {
            auto* f = static_cast<WeekdayFilterWindow*>(dlg);
            f->dayBox(3)->click();
            buttonOf(f, QStringLiteral("Fechar"))->click();
        });
        w.button(QStringLiteral("Dia da semana"))->click();
        settle();
        QCOMPARE(w.state().cdias, QStringLiteral("23"));
        for (const QDate& x : shownDays(w.model()))
            QVERIFY(x.dayOfWeek() == 1 || x.dayOfWeek() == 2);
        // Mondays in the card's four months are 5 + 4 + 4 + 5 = 18 and Tuesdays the same, which
        // makes 36.
        QCOMPARE(shownDays(w.model()).size(), 36);

        // "Atualizar" runs the engine, which lifts the filter; the digits stay.
        w.button(QStringLiteral("Atualizar"))->click();
        settle();
        QCOMPARE(w.model()->rowCount(), c.d->reccount());
        QCOMPARE(w.state().cdias, QStringLiteral("23"));
    }

    void weeklyScheduleTypedAndCopied()
    {
        Winter c(3);
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        // The user hides the third exit column; the weekly window sets the flags back.
        QCheckBox* s3 = w.exitBox(3);
        // The click is aimed at the left end of the box, where its tick is drawn. The default
        // target is the centre of the widget, which can fall beyond the caption on a wide box and
        // toggle nothing.
        QTest::mouseClick(s3, Qt::LeftButton, {}, QPoint(6, s3->height() / 2));
        settle();
        // The second argument of timeColumn picks the side of the pair: true for the exit, false
        // for the entry. The column and the shared flag are checked separately because they part
        // ways later in this test.
        QVERIFY(!w.columnShown(daygrid::timeColumn(3, true)));
        QCOMPARE(c.f.s.g.asaida(3), 0);

        QStringList seen;
        WhenShown modal4(QStringLiteral("jornadafixada"), [&](QWidget* dlg) {
            auto* j = static_cast<FixedScheduleWindow*>(dlg);
            // The values are gathered in one list and compared after the window has closed. A
            // failing check inside the script would only return from the lambda, not from the
            // test.
            seen << j->windowTitle() << j->cardStartBox()->text() << j->cardEndBox()->text() << j->fromBox()->text()
                 << j->toBox()->text() << j->everyOtherBox()->value() << QString::number(j->model()->rowCount())
                 << QString::number(fitsSmallScreen(j));
            seen << QString::number(j->columnShown(2, true)) << QString::number(j->columnShown(3, false))
                 << QString::number(j->entryBox(2)->isChecked()) << QString::number(j->entryBox(3)->isChecked());
            // Monday (row 2): 07:00-11:00 12:00-16:00; Tuesday takes it with "+".
            DbGrid* g = j->grid();
            QVERIFY(showActive(j));
            // Grid rows count from 0 and template rows from 1, so grid row 1 is template row 2,
            // Monday.
            g->moveToCell(1, j->timeColumn(1, false));
            typeInCell(g, "0700");
            // Each Tab leaves the cell, which takes its text, and moves on through the pairs:
            // entry 1, exit 1, entry 2, exit 2.
            keyInCell(g, Qt::Key_Tab);
            typeInCell(g, "1100");
            keyInCell(g, Qt::Key_Tab);
            typeInCell(g, "1200");
            keyInCell(g, Qt::Key_Tab);
            typeInCell(g, "16");   // completed to 16:00
            // Down leaves the last cell, completing "16", and lands on Tuesday. The "+" typed
            // there brings the row above with it, not just the current cell, as the check of
            // Tuesday's first entry shows.
            keyInCell(g, Qt::Key_Down);
            charInCell(g, '+');
            // The period opens with both ends on 01/12/2008, so without this date only the first
            // day would be filled.
            j->toBox()->setDate(QDate(2008, 12, 31));
            buttonOf(j, QStringLiteral("Confirme"))->click();
        });
        w.button(QStringLiteral("Jorn.Semanal Fixa"))->click();
        settle();
        QCOMPARE(seen, (QStringList{"Entrada de Jornada Fixada", "01/12/2008", "31/03/2009", "01/12/2008", "01/12/2008",
                                    "N", "8", "1", "1", "1", "1", "1"}));
        QCOMPARE(c.templateAt(2, "saida2"), QStringLiteral("16:00"));
        QCOMPARE(c.templateAt(3, "ent1"), QStringLiteral("07:00"));
        QCOMPARE(c.templateAt(2, "calcular"), QStringLiteral("S"));
        // December 2008 has Mondays on 1, 8, 15, 22 and 29 and Tuesdays on 2, 9, 16, 23 and 30,
        // ten days in all.
        QCOMPARE(c.daysWith("ent1", QStringLiteral("07:00")).size(), 10);   // Mondays and Tuesdays of December
        QCOMPARE(c.at(QDate(2008, 12, 8), "saida2"), QStringLiteral("16:00"));
        // A Monday just past the period, which must keep its empty time.
        QCOMPARE(c.at(QDate(2009, 1, 5), "ent1"), QStringLiteral("00:00"));
        // Back in the editing window: the boxes show the flags, the columns stay as left.
        QVERIFY(s3->isChecked());
        QCOMPARE(c.f.s.g.asaida(3), 1);
        QVERIFY(!w.columnShown(daygrid::timeColumn(3, true)));
        QVERIFY(!c.d->hasFilter());
        // Either state is accepted for the template: no restriction, or the weekly one that shows
        // rows 1 to 8.
        QVERIFY(!c.jornafix().hasFilter() || c.jornafix().filterLabel() == QStringLiteral("dia < 9"));
        // The editing window is modal itself, so it must be the active modal window again once the
        // schedule window has gone.
        QVERIFY(QApplication::activeModalWidget() == &w);
    }

    void weeklyConfirmRefusedWhileAnotherWorkstationHoldsTheCard()
    {
        Winter c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        // One locked row is enough to refuse the whole-file lock that "Confirme" needs. The lock
        // lasts as long as this object, so it covers the rest of the test.
        LockHolder other = LockHolder::row(c.path(), 3);
        // Without this check a lock that was never obtained would surface only as a puzzling
        // failure further down.
        QVERIFY(other.holding());
        // Monday gets a time in the template so that a confirm that went through would leave 07:00
        // in the days; otherwise the empty list checked at the end would prove nothing.
        c.f.s.ws.get(QStringLiteral("jornafix")).go(2);
        c.jornafix().set(QStringLiteral("ent1"), QStringLiteral("07:00"));
        bool stayed = false;
        WhenShown modal5(QStringLiteral("jornadafixada"), [&](QWidget* dlg) {
            auto* j = static_cast<FixedScheduleWindow*>(dlg);
            j->toBox()->setDate(QDate(2009, 3, 31));
            buttonOf(j, QStringLiteral("Confirme"))->click();
            stayed = j->isVisible() && !j->confirmed();
            // The refusal leaves the window open, so the script has to close it, or the click that
            // opened it would not return.
            buttonOf(j, QStringLiteral("Fechar"))->click();
        });
        w.button(QStringLiteral("Jorn.Semanal Fixa"))->click();
        settle();
        QVERIFY(stayed);
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Cartão sendo utilizado por outro usuaário"));
        QCOMPARE(c.f.ui.messages.back().title, QStringLiteral("Ação Cancelada"));
        QVERIFY(c.daysWith("ent1", QStringLiteral("07:00")).isEmpty());
        QVERIFY(!c.jornafix().hasFilter());   // "Fechar" leaves the template unrestricted
    }

    void weeklyPickerAndClearing()
    {
        Winter c;
        CardEditWindow edit(c.f.s, &c.main);
        // Rows 9 to 12 are filled too, beyond the eight weekly rows, to show where "Limpar Tudo"
        // stops.
        for (int dia = 1; dia <= 12; ++dia) {
            c.jornafix().go(dia);
            c.jornafix().set(QStringLiteral("ent1"), QStringLiteral("09:00"));
        }
        // The window works on this state by reference: the picker's digit is read back from it
        // below.
        DayGridState state;
        FixedScheduleWindow j(c.f.s, state, FixedScheduleWindow::Kind::Weekly, &edit);
        // Shown directly and not through the editing window's button, so this window does not
        // block and the test drives it line by line. Only the picker it opens is modal and needs a
        // WhenShown.
        QVERIFY(showActive(&j));
        QCOMPARE(buttonOf(&j, QStringLiteral("Dia da semana"))->toolTip(), QStringLiteral("Seleciona um dia da semana"));
        WhenShown modal6(QStringLiteral("diasemanafix"), [](QWidget* dlg) {
            auto* f = static_cast<WeekdayFilterWindow*>(dlg);
            f->dayBox(2)->click();
            buttonOf(f, QStringLiteral("Fechar"))->click();
        });
        buttonOf(&j, QStringLiteral("Dia da semana"))->click();
        settle();
        QCOMPARE(j.model()->rowCount(), 1);
        QCOMPARE(j.model()->cellText(0, 0), QStringLiteral("Seg"));
        QCOMPARE(state.cdias, QStringLiteral("2"));
        // "Limpar Tudo" resets rows 1 to 8, whatever the picker shows; the restriction stays.
        buttonOf(&j, QStringLiteral("Limpar Tudo"))->click();
        settle();
        // These rows are read by number, so the seven that the picker hides are checked as well.
        for (int dia = 1; dia <= 8; ++dia)
            QCOMPARE(c.templateAt(dia, "ent1"), QStringLiteral("00:00"));
        QCOMPARE(c.templateAt(9, "ent1"), QStringLiteral("09:00"));
        QCOMPARE(j.model()->rowCount(), 1);
        // "Todos Dias" in the picker: the weekly rows come back.
        WhenShown modal7(QStringLiteral("diasemanafix"), [](QWidget* dlg) {
            auto* f = static_cast<WeekdayFilterWindow*>(dlg);
            f->allDaysBox()->click();
            QTest::keyClick(f, Qt::Key_Escape);
        });
        buttonOf(&j, QStringLiteral("Dia da semana"))->click();
        settle();
        // Lifting the picker's choice must fall back to the eight weekly rows, not to all 31 of
        // the template.
        QCOMPARE(j.model()->rowCount(), 8);
        // A refused time keeps its cell; Escape closes as "Fechar" does.
        j.grid()->moveToCell(0, j.timeColumn(1, false));
        // 25:00 is refused while 24:00, typed next, is accepted: 24:00 itself is still a valid
        // time.
        typeInCell(j.grid(), "2500");
        keyInCell(j.grid(), Qt::Key_Tab);
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Hora superior a 24"));
        QCOMPARE(j.grid()->currentCell().column(), j.timeColumn(1, false));
        typeInCell(j.grid(), "2400");
        // Escape goes to the window while "2400" is still in the editor. The value must reach the
        // template all the same, as if the cell had been left first.
        QTest::keyClick(&j, Qt::Key_Escape);
        settle();
        QVERIFY(!j.isVisible());
        QCOMPARE(c.templateAt(1, "ent1"), QStringLiteral("24:00"));
        QVERIFY(!c.jornafix().hasFilter());
    }

    void escapeTypedInAGridCellClosesTheWindow()
    {
        Winter c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        bool closed = false;
        WhenShown modal8(QStringLiteral("jornadafixada"), [&](QWidget* dlg) {
            auto* j = static_cast<FixedScheduleWindow*>(dlg);
            QVERIFY(showActive(j));
            QVERIFY(j->grid()->currentEditor());
            // The key is sent to the cell editor, where a user's key press would land, so this
            // covers its way from the editor up to the window.
            QTest::keyClick(j->grid()->currentEditor(), Qt::Key_Escape);
            closed = !j->isVisible();
            // Should Escape fail to close the window, it is closed here so that the test ends in a
            // failed check and does not hang in the modal loop.
            if (!closed)
                j->reject();
        });
        w.button(QStringLiteral("Jorn.Semanal Fixa"))->click();
        settle();
        QVERIFY(closed);
        QVERIFY(w.isVisible());
        // In the day grid itself, Escape closes the editing window as its close control does.
        QVERIFY(showActive(&w));
        QVERIFY(w.grid()->currentEditor());
        QTest::keyClick(w.grid()->currentEditor(), Qt::Key_Escape);
        settle();
        QVERIFY(!w.isVisible());
    }

    void dayOfMonthScheduleReachesPairNine()
    {
        // Nine pairs in use, so pair 9 must have its columns and pair 10 must not.
        Winter c(9);
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        // Puts on the template the restriction of the weekly window, rows below 9. The
        // day-of-month window has to replace it, which the 31 rows it shows prove.
        c.jornafix().setFilter([](const ITable& t) { return t.num(QStringLiteral("dia")) < 9; });
        QStringList seen;
        WhenShown modal9(QStringLiteral("jornadadiafixada"), [&](QWidget* dlg) {
            auto* j = static_cast<FixedScheduleWindow*>(dlg);
            QVERIFY(showActive(j));
            seen << j->windowTitle() << QString::number(j->model()->rowCount()) << j->model()->headerData(0, Qt::Horizontal).toString()
                 << j->model()->headerData(j->timeColumn(9, false), Qt::Horizontal).toString()
                 << QString::number(j->columnShown(9, false)) << QString::number(j->columnShown(10, false))
                 << QString::number(fitsSmallScreen(j)) << QString::number(j->button(QStringLiteral("Dia da semana")) == nullptr);
            DbGrid* g = j->grid();
            // Day 9: ticked, 21:00 in "E9", 22:00 in "S9".
            g->moveToCell(8, 0);
            keyInCell(g, Qt::Key_Space);
            g->moveToCell(8, j->timeColumn(9, false));
            typeInCell(g, "2100");
            keyInCell(g, Qt::Key_Tab);
            typeInCell(g, "2200");
            keyInCell(g, Qt::Key_Tab);
            j->fromBox()->setDate(QDate(2008, 12, 1));
            j->toBox()->setDate(QDate(2009, 1, 31));
            buttonOf(j, QStringLiteral("Confirme"))->click();
        });
        w.button(QStringLiteral("Jorn. Diária Fixa"))->click();
        settle();
        QCOMPARE(seen, (QStringList{"Entrada de Jornada Fixada - DIA", "31", "FIXAR", "E9", "1", "0", "1", "1"}));
        QCOMPARE(c.templateAt(9, "fixar"), QStringLiteral("true"));
        QCOMPARE(c.templateAt(9, "calcular"), QStringLiteral("S"));   // the day-of-month check marks nothing
        // The period 01/12 to 31/01 holds two ninths. The one in February lies outside it and must
        // not appear.
        QCOMPARE(c.daysWith("ent9", QStringLiteral("21:00")), (QList<QDate>{QDate(2008, 12, 9), QDate(2009, 1, 9)}));
        QCOMPARE(c.at(QDate(2009, 1, 9), "saida9"), QStringLiteral("22:00"));
    }

    void fixedColumnWindow()
    {
        Winter c;
        CardEditWindow edit(c.f.s, &c.main);
        FixedColumnWindow t(c.f.s, &edit);
        QVERIFY(showActive(&t));
        QVERIFY(fitsSmallScreen(&t));
        QCOMPARE(t.windowTitle(), QStringLiteral("Coluna Fixa"));
        QCOMPARE(t.columnChoice()->currentText(), QStringLiteral("Saída 10"));
        // Ten pairs, each with an entry and an exit, make the 20 choices.
        QCOMPARE(t.columnChoice()->count(), 20);
        QCOMPARE(t.period()->fromBox()->date(), QDate(2008, 12, 1));
        QCOMPARE(t.period()->toBox()->date(), QDate(2009, 3, 31));
        // Boxes 1 to 8 follow the same day digits as the weekday filter: 2 is Monday, 7 is
        // Saturday.
        for (int d = 1; d <= 8; ++d)
            QCOMPARE(t.timeBox(d)->value(), QStringLiteral("00:00"));
        // "99:99" is refused on leaving the box, and the focus stays.
        t.timeBox(2)->setFocus();
        settle();
        t.timeBox(2)->selectAll();
        QTest::keyClicks(t.timeBox(2), "9999");
        QTest::keyClick(t.timeBox(2), Qt::Key_Tab);
        settle();
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Hora superior a 24"));
        QVERIFY(t.timeBox(2)->hasFocus());
        t.timeBox(2)->selectAll();
        QTest::keyClicks(t.timeBox(2), "1330");
        // A half-typed time is completed as in the day grid.
        t.timeBox(7)->setFocus();
        settle();
        t.timeBox(7)->selectAll();
        // Three digits leave the last place open; it is filled with a zero, giving 08:30.
        QTest::keyClicks(t.timeBox(7), "083");
        QTest::keyClick(t.timeBox(7), Qt::Key_Tab);
        settle();
        QCOMPARE(t.timeBox(7)->value(), QStringLiteral("08:30"));
        QCOMPARE(t.timeBox(2)->value(), QStringLiteral("13:30"));
        t.columnChoice()->setCurrentText(QStringLiteral("Ent 3"));
        // An empty date: nothing happens.
        t.period()->toBox()->setValue(QString());
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(t.isVisible());
        // The last message is still the refusal of "9999", which shows that no question was put
        // for the empty date.
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Hora superior a 24"));   // no question
        t.period()->toBox()->setDate(QDate(2009, 1, 31));
        // Answers are queued before the click that asks the question. With none queued the
        // question gets its default, here Cancel.
        c.f.ui.answers.push_back(MsgResult::Ok);
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!t.isVisible());
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Confirme "));
        QCOMPARE(c.f.ui.messages.back().title, QStringLiteral("Coluna Fixa"));
        QCOMPARE(c.f.ui.messages.back().defaultButton, MsgResult::Cancel);
        // Five Mondays in December and four in January.
        QCOMPARE(c.daysWith("ent3", QStringLiteral("13:30")).size(), 9);   // the Mondays of December and January
        // Four Saturdays in December and five in January. The fifth is 31/01, so the count also
        // proves that the last day of the period is included.
        QCOMPARE(c.daysWith("ent3", QStringLiteral("08:30")).size(), 9);   // and the Saturdays
        QCOMPARE(c.at(QDate(2009, 2, 2), "ent3"), QStringLiteral("00:00"));
    }

    void fixedColumnCancelClosesWithoutChange()
    {
        Winter c;
        CardEditWindow edit(c.f.s, &c.main);
        FixedColumnWindow t(c.f.s, &edit);
        QVERIFY(showActive(&t));
        buttonOf(&t, QStringLiteral("Confirma"))->click();   // Cancel, the default
        settle();
        QVERIFY(!t.isVisible());
        // The boxes still hold 00:00 and the choice is still "Saída 10", so a write would leave
        // 00:00 there. The check works because that column does not read 00:00 in these days to
        // begin with.
        QVERIFY(c.daysWith("saida10", QStringLiteral("00:00")).isEmpty());
    }

    void fixedLunchWindow()
    {
        Winter c;
        {
            auto r = c.d->cursor();
            r->go(c.recnoOf(QDate(2009, 1, 5)));
            // Only the first entry and the second exit are set, leaving the lunch between them
            // open for the window to fill.
            r->set(QStringLiteral("ent1"), QStringLiteral("07:00"));
            r->set(QStringLiteral("saida2"), QStringLiteral("17:00"));
        }
        CardEditWindow edit(c.f.s, &c.main);
        // Held by pointer so that a fresh window can replace the closed one. Declared after its
        // parent, it is destroyed first and takes itself off the parent's list, so it is not
        // deleted twice.
        auto lunch = std::make_unique<FixedLunchWindow>(c.f.s, &edit);
        QVERIFY(showActive(lunch.get()));
        QVERIFY(fitsSmallScreen(lunch.get()));
        QCOMPARE(lunch->windowTitle(), QStringLiteral("Almoço Fixo"));
        QVERIFY(lunch->fixedMode()->isChecked());
        QVERIFY(lunch->saidaBox()->isEnabled() && !lunch->intervaloBox()->isEnabled() && !lunch->horasBox()->isEnabled());
        QCOMPARE(lunch->saidaBox()->value() + lunch->retornoBox()->value() + lunch->intervaloBox()->value()
                     + lunch->horasBox()->value(),
                 QStringLiteral("12:0014:0001:0006:00"));
        lunch->midShiftMode()->click();
        QVERIFY(!lunch->saidaBox()->isEnabled() && lunch->intervaloBox()->isEnabled());
        // Cancel: closed, nothing changed, no other message.
        buttonOf(lunch.get(), QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!lunch->isVisible());
        QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
        QCOMPARE(c.f.ui.messages[0].text, QStringLiteral("Confirme a alteração do horário do almoço"));
        QCOMPARE(c.at(QDate(2009, 1, 5), "saida1"), QStringLiteral("00:00"));

        // Again, mid-shift, answered OK.
        lunch = std::make_unique<FixedLunchWindow>(c.f.s, &edit);
        QVERIFY(showActive(lunch.get()));
        lunch->midShiftMode()->click();
        c.f.ui.answers.push_back(MsgResult::Ok);
        buttonOf(lunch.get(), QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!lunch->isVisible());
        // The middle of 07:00 to 17:00 is 12:00, and an interval of 01:00 centred on it runs from
        // 11:30 to 12:30.
        QCOMPARE(c.at(QDate(2009, 1, 5), "saida1") + c.at(QDate(2009, 1, 5), "ent2"), QStringLiteral("11:3012:30"));
        // The waiting notice must be gone once the work is done.
        QVERIFY(!c.f.ui.waitIsOpen);

        // An empty date closes the window with no question.
        lunch = std::make_unique<FixedLunchWindow>(c.f.s, &edit);
        QVERIFY(showActive(lunch.get()));
        // An impossible date counts as empty. The fixed column window stays open in that case;
        // this one closes.
        lunch->period()->fromBox()->setValue(QStringLiteral("31/02/2009"));   // no such day
        const std::size_t before = c.f.ui.messages.size();
        buttonOf(lunch.get(), QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!lunch->isVisible());
        QCOMPARE(c.f.ui.messages.size(), before);
    }

    void columnSwapWindow()
    {
        Winter c;
        {
            auto r = c.d->cursor();
            r->go(c.recnoOf(QDate(2009, 2, 10)));
            r->set(QStringLiteral("ent5"), QStringLiteral("09:00"));
            r->set(QStringLiteral("saida6"), QStringLiteral("16:00"));
        }
        CardEditWindow edit(c.f.s, &c.main);
        ColumnSwapWindow t(c.f.s, &edit);
        int swapped = 0;
        // Counts the signal, so that the end of the test can show it was sent once, for the
        // confirmed swap and not for the cancelled one.
        connect(&t, &ColumnSwapWindow::swapped, [&swapped] { ++swapped; });
        t.show();
        settle();
        QVERIFY(fitsSmallScreen(&t));
        QCOMPARE(t.windowTitle(), QStringLiteral("Troca colunas "));
        QCOMPARE(t.originChoice()->currentText(), QStringLiteral("Ent 1"));
        QCOMPARE(t.destinationChoice()->currentText(), QStringLiteral("Ent 1"));
        // Entries and exits alternate in the list, pair by pair.
        QCOMPARE(t.originChoice()->itemText(1), QStringLiteral("Saída 1"));
        t.originChoice()->setCurrentText(QStringLiteral("Ent 5"));
        t.destinationChoice()->setCurrentText(QStringLiteral("Saída 6"));
        // Cancel keeps the window open.
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(t.isVisible());
        QCOMPARE(c.f.ui.messages.back().title, QStringLiteral("Troca colunas"));
        QCOMPARE(c.at(QDate(2009, 2, 10), "ent5"), QStringLiteral("09:00"));
        c.f.ui.answers.push_back(MsgResult::Ok);
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!t.isVisible());
        QCOMPARE(swapped, 1);
        // Both cells are checked because a swap must carry each value across; a plain copy would
        // leave the same time in both.
        QCOMPARE(c.at(QDate(2009, 2, 10), "ent5"), QStringLiteral("16:00"));
        QCOMPARE(c.at(QDate(2009, 2, 10), "saida6"), QStringLiteral("09:00"));
    }

    void columnSwapTakesWhatIsBeingTypedFirst()
    {
        Winter c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        typeInCell(w.grid(), "0800");   // E-1 of the first day, not left yet
        // click() called from code does not move the focus, so the editor is not left by it. The
        // typed 08:00 has to be taken by the button's own handling before the swap runs.
        w.button(QStringLiteral("Troca Colunas"))->click();
        settle();
        // The swap window does not block: the click returns with it open, and it is found by name
        // among the children of the editing window.
        auto* t = w.findChild<ColumnSwapWindow*>(QStringLiteral("colunatroca"));
        QVERIFY(t);
        // The origin stays at its first choice, "Ent 1", so the time just typed is what moves to
        // "Saída 1".
        t->destinationChoice()->setCurrentText(QStringLiteral("Saída 1"));
        t->period()->toBox()->setDate(QDate(2008, 12, 1));
        c.f.ui.answers.push_back(MsgResult::Ok);
        buttonOf(t, QStringLiteral("Confirma"))->click();
        settle();
        QCOMPARE(c.at(QDate(2008, 12, 1), "ent1"), QStringLiteral("00:00"));
        QCOMPARE(c.at(QDate(2008, 12, 1), "saida1"), QStringLiteral("08:00"));
        // The grid shows the rows as they are now, and leaving the cell keeps them so.
        QCOMPARE(w.grid()->currentRecno(), 1);
        // The editor must have been reloaded after the swap. If it still held 08:00, the Tab below
        // would write that back into the entry and leave the time in both columns.
        QCOMPARE(w.grid()->currentEditor()->value(), QStringLiteral("00:00"));
        keyInCell(w.grid(), Qt::Key_Tab);
        QCOMPARE(c.at(QDate(2008, 12, 1), "saida1"), QStringLiteral("08:00"));
        QCOMPARE(c.at(QDate(2008, 12, 1), "ent1"), QStringLiteral("00:00"));
    }

    void columnSwapWritesNothingOnceTheDayFileIsClosed()
    {
        Winter c;
        CardEditWindow edit(c.f.s, &c.main);
        ColumnSwapWindow t(c.f.s, &edit);
        t.show();
        settle();
        // The table behind the open window is closed under it. The fixture's pointer to the days
        // is not used after this.
        c.f.s.ws.close(QStringLiteral("dados"));
        // OK is waiting in the queue, so the absence of any change cannot be put down to a
        // cancelled question.
        c.f.ui.answers.push_back(MsgResult::Ok);
        buttonOf(&t, QStringLiteral("Confirma"))->click();
        settle();
        QVERIFY(!t.isVisible());
        QVERIFY(c.f.ui.messages.empty());   // not even the question
    }
};

// Written by hand in place of the usual Qt Test macro, because the lock holder must get a look at
// the arguments first.
int main(int argc, char** argv)
{
    // A result of zero or more means the arguments asked this run to act as the lock holder; it
    // ends with that code before any QApplication exists. A negative result means an ordinary test
    // run.
    if (const int rc = LockHolder::runIfAsked(argc, argv); rc >= 0)
        return rc;
    QApplication app(argc, argv);
    TestCardToolWindows t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_card_tool_windows.moc"
