// The card editing window "cartaeditafol2" driven as a user drives it: the columns a card
// shows, the column check boxes and the prorogation box, row painting with the alert and the
// bold day, typed times with their checks and completion, "+", "-", the wrap to the next day,
// "Folga", "Dia Sim/Dia Não", "Ir para o dia..." and the engine run on closing.
#include "../core/tst_cards_fixture.h"
#include "tst_card_ui_support.h"

#include "cards/DayGridColumns.h"
#include "cards/ui/CardEditWindow.h"
#include "engine/Calculo.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"

#include <QBrush>
#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using cardfixture::Folder;
using namespace cardui;

namespace {

// A card with its day file open as `dados` on its first row, every row computed.
struct Card {
    // Holds the session `s` that the window works on and the `ui` that records messages and bells.
    // It is the first member, so it is destroyed last, after `main`.
    Folder f;
    // Parent of the editing window. The tests declare the window on the stack after the Card, so
    // it goes first; the other way round, this widget's destructor would try to delete a stack
    // object as its child.
    QWidget main;
    // Not owned: points at the day table that the fixture opened.
    ITable* d = nullptr;
    // `extra` overrides or adds card fields by name, such as the number of columns or the period,
    // before the day rows are made.
    explicit Card(const NamedValues& extra = {})
    {
        f.addCardWithDays(1, extra);
        d = &f.openDays(1);
        // The engine runs before the window exists, so the rows start out computed. What it leaves
        // behind is undone next: the first row is made current again and the recorded messages and
        // bells are emptied, so the counts in the tests begin at zero.
        CALCULO(f.s);
        d->top();
        f.ui.messages.clear();
        f.ui.bells = 0;
        main.resize(1200, 800);
    }
    // The day row of `day`, by position (rows are consecutive days).
    int recnoOf(const QDate& day) const
    {
        // Reads the date of row 1 through a cursor rather than by moving `d`, then counts days
        // from it. With a card starting on 15/12/2008, 25/12/2008 is 10 days later and gives
        // record 11. A day outside the card's period is not caught here.
        auto c = d->cursor();
        c->go(1);
        return static_cast<int>(c->date(QStringLiteral("dia")).daysTo(day)) + 1;
    }
    QString at(int recno, const char* field) const { return cardfixture::rowText(*d, recno, field); }
    double num(int recno, const char* field) const { return cardfixture::rowNum(*d, recno, field); }
};

// A click on a check box's indicator.
void tick(QCheckBox* box)
{
    // The point is 6 pixels from the left edge at mid height, where the indicator is drawn. The
    // default click point is the centre of the widget, which can fall outside the clickable part
    // when the box is wider than its label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    settle();
}

// Titles of the visible columns in column number order, not in the order seen on screen. Numbers
// start at 1, and a column without a title adds an empty string, which is why the expected lists
// end with one.
QStringList shownTitles(const CardEditWindow& w)
{
    QStringList out;
    for (int n = 1; n <= daygrid::kColumns; ++n)
        if (w.columnShown(n))
            out << daygrid::columnTitle(n);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test of its own, once per row where a slot with the `_data`
// suffix exists. Each run builds its own Card, so no typed time, flag or message passes from one
// to the next.
class TestCardGrid : public QObject {
    Q_OBJECT
private slots:
    void captionAndDayLabels()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QCOMPARE(w.objectName(), QStringLiteral("cartaeditafol2"));
        QVERIFY(w.isModal());
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("CARTAO PONTO DE: JOSÉ DA SILVA   EMPRESA :METALURGICA BOA"));
        // Table records and model rows are numbered separately: `rowOfRecno` turns the record into
        // the row that the model wants. The two checks below show the holiday mark taking the
        // place of the weekday on the 25th, and the weekday back on the 26th.
        const int christmas = w.model()->rowOfRecno(c.recnoOf(QDate(2008, 12, 25)));
        QCOMPARE(w.model()->cellText(christmas, 0), QStringLiteral("25/12/2008- Fer"));
        QCOMPARE(w.model()->cellText(christmas + 1, 0), QStringLiteral("26/12/2008- Sex"));
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lbl_obs"))->text().startsWith(QStringLiteral("Obs.: Para meia-noite")));
        QCOMPARE(w.button(QStringLiteral("Dia da semana"))->toolTip(), QStringLiteral("Seleciona um dia da semana"));
        // Every tool button is there and enabled.
        for (const char* tool : {"Troca Colunas", "Almoço Fixo", "Troca Excedente", "Coluna Fixa", "Dia da semana",
                                 "Marca Folgas", "Jorn.Semanal Fixa", "Jorn. Diária Fixa", "Modifica",
                                 "Atrasos e Faltas", "Adiciona/Reduz Jornada Diária", "Prorrogação Hor. Noturno"}) {
            QPushButton* b = w.button(QString::fromUtf8(tool));
            // The pointer is checked first, because QVERIFY2 leaves the test on failure and the
            // next line would otherwise go through a null button.
            QVERIFY2(b, tool);
            QVERIFY2(b->isEnabled(), tool);
        }
        QVERIFY(w.button(QStringLiteral("Atualizar"))->isEnabled());
    }

    void toolButtonsOpenTheirWindows_data()
    {
        // Each row pairs the button's caption with the object name of the dialog it must open.
        // "Troca Colunas" is not here because its window is modeless and has its own test below.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::newRow("Almoço Fixo") << "Almoço Fixo" << "almocofixo";
        QTest::newRow("Coluna Fixa") << "Coluna Fixa" << "colunafix";
        QTest::newRow("Dia da semana") << "Dia da semana" << "diasemana";
        QTest::newRow("Jorn.Semanal Fixa") << "Jorn.Semanal Fixa" << "jornadafixada";
        QTest::newRow("Jorn. Diária Fixa") << "Jorn. Diária Fixa" << "jornadadiafixada";
        QTest::newRow("Troca Excedente") << "Troca Excedente" << "trocaexec";
        QTest::newRow("Modifica") << "Modifica" << "modificar";
        QTest::newRow("Atrasos e Faltas") << "Atrasos e Faltas" << "atrasos";
        QTest::newRow("Adiciona/Reduz Jornada Diária") << "Adiciona/Reduz Jornada Diária" << "adicionareduzjornada";
    }
    void toolButtonsOpenTheirWindows()
    {
        QFETCH(QString, caption);
        QFETCH(QString, window);
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        QPushButton* b = w.button(caption);
        QVERIFY(b->isEnabled());
        QString seen;
        // Must be in place before the click: the dialog is modal, so the click may not return
        // until something closes it. The handler notes the name, checks that the window fits a
        // 1024 by 768 screen, and rejects the dialog.
        WhenShown modal1(window, [&seen](QWidget* dlg) {
            seen = dlg->objectName();
            QVERIFY(dlg->frameGeometry().width() <= 1024 && dlg->frameGeometry().height() <= 768);
            static_cast<QDialog*>(dlg)->reject();
        });
        b->click();
        settle();
        QCOMPARE(seen, window);
        // With the tool gone, the editing window must be the active modal window again, still
        // open.
        QCOMPARE(QApplication::activeModalWidget(), &w);
        QVERIFY(w.isVisible());
    }

    void columnSwapIsModelessAndClosesWithTheWindow()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        // Moves off the first row beforehand; otherwise the check that the grid is back on record
        // 1 would pass even if opening the tool moved nothing.
        keyInCell(w.grid(), Qt::Key_Down);
        w.button(QStringLiteral("Troca Colunas"))->click();
        settle();
        // A QPointer turns null when its object is deleted, so the last check of this test proves
        // that the tool was destroyed and not merely hidden.
        QPointer<QDialog> tool = w.findChild<QDialog*>(QStringLiteral("colunatroca"));
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        QVERIFY(!tool->isModal());
        // The grid goes on at once, on its first row.
        QCOMPARE(w.grid()->currentRecno(), 1);
        // A second click brings the same window forward.
        w.button(QStringLiteral("Troca Colunas"))->click();
        settle();
        QCOMPARE(w.findChildren<QDialog*>(QStringLiteral("colunatroca")).size(), 1);
        // Closing the editing window closes the tool before the day file is handed back.
        QTest::mouseClick(w.button(QStringLiteral("Fechar")), Qt::LeftButton);
        settle();
        QVERIFY(!w.isVisible());
        QVERIFY(tool.isNull());
    }

    void columnsShownByPairs_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("tickedPairs");   // boxes of rows "E" and "S" ticked (1..5)
        // One pair of `colunas` still shows two pairs of times, yet just the first pair of boxes
        // is ticked: the columns shown and the boxes do not follow the same count.
        QTest::newRow("1") << 1 << QStringList{"DIA", "E-1", "S-1", "E-2", "S-2", "H.TRAB.", ""} << QList<int>{1};
        QTest::newRow("4") << 4
                           << QStringList{"DIA", "E-1", "S-1", "E-2", "S-2", "E-3", "S-3", "E-4", "S-4", "H.TRAB.", ""}
                           << QList<int>{1, 2, 3, 4};
        // With 10 the tenth entry has no "S-10" beside it: the prorogation column stands in that
        // place. The boxes go up to 5, so all five are ticked.
        QTest::newRow("10") << 10
                            << QStringList{"DIA", "E-1", "S-1", "E-2", "S-2", "E-3", "S-3", "E-4", "S-4",
                                           "E-5", "S-5", "E-6", "S-6", "E-7", "S-7", "E-8", "S-8", "E-9", "S-9",
                                           "E-10", "Prog.Ad.Not.", "H.TRAB.", ""}
                            << QList<int>{1, 2, 3, 4, 5};
    }
    void columnsShownByPairs()
    {
        QFETCH(int, colunas);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, tickedPairs);
        Card c({{QStringLiteral("colunas"), double(colunas)}});
        // Every flag starts at 1, so the loop below can tell whether the window clears those
        // beyond the card's count. With `colunas` 1, flags 2 to 20 must come back as 0.
        c.f.s.g.entrada.fill(1);   // whatever an earlier window left
        CardEditWindow w(c.f.s, &c.main);
        QCOMPARE(shownTitles(w), shown);
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(w.entryBox(n)->isChecked(), tickedPairs.contains(n));
            QCOMPARE(w.exitBox(n)->isChecked(), tickedPairs.contains(n));
        }
        for (int n = 1; n <= 20; ++n)
            QCOMPARE(c.f.s.g.entrada(n), n <= colunas ? 1 : 0);
        // Of the three counts tested, 10 alone brings the prorogation column, and the box must
        // agree with it.
        QCOMPARE(w.prorrogationBox()->isChecked(), colunas == 10);
        QVERIFY(!w.dayOffBox()->isChecked());
    }

    void prorrogationBoxOnACardWithoutProrrogation()
    {
        // Ten columns show the prorogation column even though the card says "N" for it. That lets
        // the test hide it first, which needs no permission, and then ask for it back, which does.
        Card c({{QStringLiteral("colunas"), 10.0}, {QStringLiteral("prorroga"), QStringLiteral("N")}});
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        QVERIFY(w.columnShown(daygrid::kColProrroga));
        QVERIFY(w.prorrogationBox()->isChecked());
        tick(w.prorrogationBox());   // unticked: hidden
        QVERIFY(!w.prorrogationBox()->isChecked());
        QVERIFY(!w.columnShown(daygrid::kColProrroga));
        QVERIFY(c.f.ui.messages.empty());
        tick(w.prorrogationBox());   // ticked again: refused
        QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
        QCOMPARE(c.f.ui.messages[0].text,
                 QStringLiteral("ATENÇÃO ESTE CARTÃO NÃO ESTÁ PREPARADO PARA\n PRORROGAÇÃO DO HORÁRIO NOTURNO"));
        QCOMPARE(c.f.ui.messages[0].icon, MsgIcon::None);
        QCOMPARE(c.f.ui.messages[0].title, QString());
        // A refusal must undo the tick as well, or the box would claim a column that is not shown.
        // The flag of exit 10 goes with this column and stays 0.
        QVERIFY(!w.prorrogationBox()->isChecked());
        QVERIFY(!w.columnShown(daygrid::kColProrroga));
        QCOMPARE(c.f.s.g.asaida(10), 0);
    }

    void prorrogationBoxOnAProrrogatedCard()
    {
        // The opposite case: three columns leave the prorogation column hidden, and "P" on the
        // card lets the box bring it up without a message.
        Card c({{QStringLiteral("colunas"), 3.0}, {QStringLiteral("prorroga"), QStringLiteral("P")}});
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        QVERIFY(!w.columnShown(daygrid::kColProrroga));
        tick(w.prorrogationBox());
        QVERIFY(c.f.ui.messages.empty());
        QVERIFY(w.columnShown(daygrid::kColProrroga));
    }

    void checkBoxesShowColumnsAndSetFlags()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        // Entry and exit of a pair are switched separately: hiding "S-2" clears its exit flag
        // while the entry flag of pair 2 stays 1. The second argument of `timeColumn` picks the
        // exit when true and the entry when false.
        tick(w.exitBox(2));
        QVERIFY(!w.columnShown(daygrid::timeColumn(2, true)));
        QCOMPARE(c.f.s.g.asaida(2), 0);
        QCOMPARE(c.f.s.g.entrada(2), 1);
        tick(w.entryBox(5));
        QVERIFY(w.columnShown(daygrid::timeColumn(5, false)));
        QCOMPARE(c.f.s.g.entrada(5), 1);
        QVERIFY(!w.columnShown(daygrid::kColFolga));
        tick(w.dayOffBox());
        QVERIFY(w.columnShown(daygrid::kColFolga));
    }

    void rowPainting()
    {
        // 15/12/2008 .. 25/01/2009: Sundays, the holidays 25/12 (Thursday) and 01/01, and two 21sts.
        Card c({{QStringLiteral("dtinicio"), QDate(2008, 12, 15)}, {QStringLiteral("dtfinal"), QDate(2009, 1, 25)}});
        ITable& d = *c.d;
        const int sunday = c.recnoOf(QDate(2008, 12, 28));
        const int sundayOver = c.recnoOf(QDate(2009, 1, 4));
        const int monday = c.recnoOf(QDate(2009, 1, 5));
        const int christmas = c.recnoOf(QDate(2008, 12, 25));
        // Writes the hours straight into the table, with no times behind them. The rows are not
        // marked for calculation, so the values survive the engine run later in this test.
        auto setWorked = [&](int recno, double h) {
            d.go(recno);
            d.set("trabalho", h);
        };
        // The values sit on both sides of the two limits used. Under the opening alert, 24.5 is
        // above it and 24.0 is not; 10.5 on a Sunday and 11.0 on a weekday pass the limit only
        // once it is lowered to 10.
        setWorked(monday, 24.5);
        setWorked(sundayOver, 10.5);
        setWorked(c.recnoOf(QDate(2009, 1, 6)), 24.0);
        setWorked(c.recnoOf(QDate(2009, 1, 7)), 11.0);
        // `setWorked` leaves the table on the last row it wrote; the window must open with the
        // first row current.
        d.top();
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        auto colour = [&](int recno) {
            // The colour is taken from the model's brush, not from pixels. A missing brush would
            // read as black, since that is the colour of a default QBrush, so white here means
            // that the model gives white explicitly.
            return w.model()->data(w.model()->index(w.model()->rowOfRecno(recno), 1), Qt::BackgroundRole)
                .value<QBrush>()
                .color();
        };
        auto bold = [&](int recno) {
            const QVariant f = w.model()->data(w.model()->index(w.model()->rowOfRecno(recno), 1), Qt::FontRole);
            return f.isValid() && f.value<QFont>().bold();
        };
        const QColor red(255, 0, 0), grey(192, 192, 192), white(255, 255, 255);
        QCOMPARE(colour(monday), red);
        QCOMPARE(colour(c.recnoOf(QDate(2009, 1, 6))), white);   // exactly the alert
        QCOMPARE(colour(sunday), grey);
        QCOMPARE(colour(sundayOver), grey);
        QCOMPARE(colour(christmas), white);                      // a weekday holiday is not grey
        QCOMPARE(colour(c.recnoOf(QDate(2008, 12, 21))), grey);

        // "Alerta - Horas" 10: every row above 10 hours is red, the Sunday one too.
        w.alertBox()->setFocus();
        settle();
        // Selecting the old number makes the typed one replace it. The focus then goes to the
        // grid, and the result is checked only after the box has been left.
        w.alertBox()->selectAll();
        QTest::keyClicks(w.alertBox(), "10");
        w.grid()->setFocus();
        settle();
        QCOMPARE(w.state().nalerta, 10);
        // The red of the alert wins over the grey of a Sunday: 10.5 is now above 10. The Sunday of
        // 28/12 has no such hours and stays grey.
        QCOMPARE(colour(sundayOver), red);
        QCOMPARE(colour(c.recnoOf(QDate(2009, 1, 7))), red);
        QCOMPARE(colour(sunday), grey);
        QCOMPARE(c.d->recno(), 1);   // the engine ran: first row current

        // Bold: the first of each month by default, then the 21st after "Início Mês".
        QVERIFY(bold(c.recnoOf(QDate(2009, 1, 1))));
        QVERIFY(!bold(c.recnoOf(QDate(2008, 12, 21))));
        w.monthStartBox()->setFocus();
        settle();
        w.monthStartBox()->selectAll();
        QTest::keyClicks(w.monthStartBox(), "21");
        w.grid()->setFocus();
        settle();
        QCOMPARE(c.f.s.g.qdiadigi, 21);
        // The 21st falls in both months of this period, so two rows turn bold, while 1 January
        // loses the weight it had as the default start of the month.
        QVERIFY(bold(c.recnoOf(QDate(2008, 12, 21))));
        QVERIFY(bold(c.recnoOf(QDate(2009, 1, 21))));
        QVERIFY(!bold(c.recnoOf(QDate(2009, 1, 1))));
    }

    void typingTimesRowByRow()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        DbGrid* g = w.grid();
        QCOMPARE(g->currentRecno(), 1);
        // Column numbers in the day grid start at 1 with "DIA", so 2 is "E-1". `gridColumn` turns
        // such a number into the grid's own column.
        QCOMPARE(g->currentCell().column(), CardEditWindow::gridColumn(2));   // E-1

        // Day 1: three digits complete to 08:30; Tab through the day's cells and the wrap.
        typeInCell(g, "083");
        // Leaving the cell is what stores the time. The missing last digit counts as zero, so 0,
        // 8, 3 becomes 08:30, and the row is marked "S" for the engine to compute later.
        keyInCell(g, Qt::Key_Tab);
        QCOMPARE(c.at(1, "ent1"), QStringLiteral("08:30"));
        QCOMPARE(c.at(1, "calcular"), QStringLiteral("S"));
        typeInCell(g, "1200");
        keyInCell(g, Qt::Key_Tab);
        typeInCell(g, "1300");
        keyInCell(g, Qt::Key_Tab);
        typeInCell(g, "1800");
        for (int i = 0; i < 4; ++i)   // S-2 -> E-3 -> S-3 -> H.TRAB. -> the wrap
            keyInCell(g, Qt::Key_Tab);
        settle();
        QCOMPARE(g->currentRecno(), 2);
        QCOMPARE(g->currentCell().column(), CardEditWindow::gridColumn(2));

        // Day 2: an hour above 24 is refused, the cell keeps the focus and nothing is stored.
        typeInCell(g, "2500");
        keyInCell(g, Qt::Key_Tab);
        QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
        QCOMPARE(c.f.ui.messages[0].text, QStringLiteral("Hora superior a 24"));
        // A refusal rings the bell ten times and gives one message.
        QCOMPARE(c.f.ui.bells, 10);
        QCOMPARE(g->currentRecno(), 2);
        QCOMPARE(g->currentCell().column(), CardEditWindow::gridColumn(2));
        QCOMPARE(c.at(2, "ent1"), QStringLiteral("00:00"));
        QCOMPARE(c.at(1, "saida2"), QStringLiteral("18:00"));   // nothing typed before is lost
        // "+" copies the day before and moves down.
        charInCell(g, '+');
        QCOMPARE(c.at(2, "ent1"), QStringLiteral("08:30"));
        QCOMPARE(c.at(2, "saida2"), QStringLiteral("18:00"));
        QCOMPARE(g->currentRecno(), 3);

        // Day 3: "-" clears it; day 4: a night to midnight.
        c.d->go(3);
        // Puts a time in the row behind the grid's back so that "-" has something to clear;
        // `syncToTable` then makes the grid follow the table.
        c.d->set("ent1", QStringLiteral("07:00"));
        g->syncToTable();
        charInCell(g, '-');
        QCOMPARE(c.at(3, "ent1"), QStringLiteral("00:00"));
        QCOMPARE(c.at(3, "calcular"), QStringLiteral("S"));
        QCOMPARE(g->currentRecno(), 4);
        typeInCell(g, "2200");
        keyInCell(g, Qt::Key_Tab);
        // 24:00 is the highest time taken: the check refuses hours above 24, not 24 itself.
        typeInCell(g, "2400");
        keyInCell(g, Qt::Key_Tab);
        QCOMPARE(c.at(4, "saida1"), QStringLiteral("24:00"));

        // "Atualizar": the marked rows computed, first row current.
        QTest::mouseClick(w.button(QStringLiteral("Atualizar")), Qt::LeftButton);
        settle();
        // From 08:30 to 12:00 is 3.5 hours and from 13:00 to 18:00 is 5, together 8.5. Row 2 has
        // the same, being a copy. Row 4 covers two clock hours, 22:00 to 24:00, but counts 2.29,
        // because night hours weigh more than clock hours.
        QCOMPARE(c.num(1, "trabalho"), 8.5);
        QCOMPARE(c.num(2, "trabalho"), 8.5);
        QCOMPARE(c.num(3, "trabalho"), 0.0);
        QCOMPARE(c.num(4, "trabalho"), 2.29);
        QCOMPARE(g->currentRecno(), 1);
    }

    void dayOffCell()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        tick(w.dayOffBox());
        DbGrid* g = w.grid();
        QVERIFY(g->moveToCell(0, CardEditWindow::gridColumn(daygrid::kColFolga)));
        c.d->go(1);
        // Reset by hand so that the final check means something: with the mark left by E-1 still
        // there, nobody could tell whether the day-off cell had set it.
        c.d->set("calcular", QStringLiteral("N"));   // leaving E-1 marked it
        typeInCell(g, "x");
        // The cell is checked on the way out. "x" is refused, so the old "N" stays and so does the
        // row; the lower-case "s" is accepted and stored as "S".
        keyInCell(g, Qt::Key_Down);
        QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
        QCOMPARE(c.f.ui.messages[0].text, QStringLiteral("Atenção folgas Marque S/N "));
        QCOMPARE(c.at(1, "folga"), QStringLiteral("N"));
        QCOMPARE(g->currentRecno(), 1);
        typeInCell(g, "s");
        keyInCell(g, Qt::Key_Down);
        QCOMPARE(c.at(1, "folga"), QStringLiteral("S"));
        QCOMPARE(g->currentRecno(), 2);
        QCOMPARE(c.at(1, "calcular"), QStringLiteral("N"));   // the day-off cell marks nothing
    }

    void alternateDaysAndGoToDay()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        DbGrid* g = w.grid();
        keyInCell(g, Qt::Key_Down);
        QCOMPARE(g->currentRecno(), 2);
        QTest::mouseClick(w.button(QStringLiteral("Dia Sim/Dia Não")), Qt::LeftButton);
        settle();
        // The alternation starts from the current day, not from the first: from record 2 the rows
        // shown are 2, 4 and so on. The second click brings all the rows back.
        QCOMPARE(w.model()->recnoAt(0), 2);
        QCOMPARE(w.model()->recnoAt(1), 4);
        QTest::mouseClick(w.button(QStringLiteral("Dia Sim/Dia Não")), Qt::LeftButton);
        settle();
        QCOMPARE(w.model()->rowCount(), c.d->reccount());

        // "Ir para o dia...": the dialog is closed with "Fechar" on the typed date.
        WhenShown irpara(QStringLiteral("irpara"), [](QWidget* dlg) {
            auto* box = dlg->findChild<QDateEdit*>();
            QVERIFY(box);
            box->setDate(QDate(2009, 1, 2));
            dlg->findChild<QPushButton*>(QStringLiteral("btn_Fechar"))->click();
        });
        QTest::mouseClick(w.button(QStringLiteral("Ir para o dia...")), Qt::LeftButton);
        settle();
        QCOMPARE(c.recnoOf(QDate(2009, 1, 2)), g->currentRecno());
        QVERIFY(c.f.ui.messages.empty());
    }

    void escapeInACellThenInTheWindow()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        DbGrid* g = w.grid();
        typeInCell(g, "0800");
        keyInCell(g, Qt::Key_Tab);
        typeInCell(g, "1200");
        keyInCell(g, Qt::Key_Tab);   // day 1 typed; on E-2
        typeInCell(g, "1300");
        // Escape undoes the cell's typing; nothing of the row changes and the window stays.
        keyInCell(g, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        // The typed 13:00 is dropped for the value stored in the row, and the cell stays in
        // editing.
        QCOMPARE(g->currentEditor()->value(), QStringLiteral("00:00"));
        QCOMPARE(g->currentRecno(), 1);
        // Ctrl+Q and Ctrl+W do nothing here.
        for (Qt::Key k : {Qt::Key_Q, Qt::Key_W}) {
            QTest::keyClick(g->currentEditor(), k, Qt::ControlModifier);
            settle();
        }
        QVERIFY(w.isVisible());
        QCOMPARE(c.at(1, "ent1"), QStringLiteral("08:00"));
        QCOMPARE(c.at(1, "saida1"), QStringLiteral("12:00"));
        QCOMPARE(c.at(1, "ent2"), QStringLiteral("00:00"));
        QCOMPARE(c.at(2, "ent1"), QStringLiteral("00:00"));
        // A second Escape is the window's: it closes as "Fechar" does, the typed day computed.
        keyInCell(g, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(c.at(1, "ent2"), QStringLiteral("00:00"));
        // Day 1 has 08:00 to 12:00, which is 4 hours; the undone 13:00 must not count. All rows
        // must read "N" afterwards, as the engine clears the marks of the rows it computes.
        QCOMPARE(c.num(1, "trabalho"), 4.0);
        for (int r = 1; r <= c.d->reccount(); ++r)
            QCOMPARE(c.at(r, "calcular"), QStringLiteral("N"));
    }

    void timeTypedWithABlankInItsPlace()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        DbGrid* g = w.grid();
        MaskedEdit* e = g->currentEditor();
        QVERIFY(e);
        QTest::keyClick(e, '8');
        // The Right key steps over the second hour place and leaves it blank. The lone 8 is then
        // read as the units of the hour, 08, and the lone 3 as the tens of the minutes, 30.
        // `typeInCell` is not used, so that each key lands where the test wants it.
        QTest::keyClick(e, Qt::Key_Right);
        QTest::keyClick(e, '3');
        QCOMPARE(e->displayText(), QStringLiteral("8 :3 "));
        keyInCell(g, Qt::Key_Tab);
        QCOMPARE(c.at(1, "ent1"), QStringLiteral("08:30"));
        typeInCell(g, "12");   // a partial hour reads as that hour
        keyInCell(g, Qt::Key_Tab);
        QCOMPARE(c.at(1, "saida1"), QStringLiteral("12:00"));
        QTest::mouseClick(w.button(QStringLiteral("Atualizar")), Qt::LeftButton);
        settle();
        // From 08:30 to 12:00.
        QCOMPARE(c.num(1, "trabalho"), 3.5);
        QCOMPARE(c.at(1, "calcular"), QStringLiteral("N"));
    }

    void workedHoursTakeTheFocusButNoTyping()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        DbGrid* g = w.grid();
        // Copies the eight times of days 3 and 4. Day 4 is included because keys that slipped past
        // the worked-hours cell could end up in the next day's entries.
        auto days = [&c] {
            QStringList out;
            for (int recno : {3, 4})
                for (const char* field : {"ent1", "saida1", "ent2", "saida2"})
                    out << c.at(recno, field);
            return out;
        };
        const QStringList before = days();
        const int worked = CardEditWindow::gridColumn(daygrid::kColTrabalho);
        const QRect r = g->visualRect(w.model()->index(2, worked));
        // Item views receive mouse events on their viewport, so the click goes there, at the
        // centre of the cell in the third row.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        settle();
        QCOMPARE(g->currentRecno(), 3);
        QCOMPARE(g->currentCell().column(), worked);
        QVERIFY(!g->currentEditor());
        // No editor is open, so the keys go to the grid itself. Qt's item views can answer typed
        // characters with a search that moves the current row; the row, its mark and the times
        // must all stay as they were.
        QTest::keyClicks(g, "0800");
        settle();
        QCOMPARE(g->currentRecno(), 3);
        QCOMPARE(c.at(3, "calcular"), QStringLiteral("N"));
        QCOMPARE(days(), before);
        // From it, the next cell is the next day's first entry.
        keyInCell(g, Qt::Key_Tab);
        settle();
        QCOMPARE(g->currentRecno(), 4);
        QCOMPARE(g->currentCell().column(), CardEditWindow::gridColumn(2));
        QCOMPARE(days(), before);
    }

    void refusedCellTakesTypingAtItsFirstPlace()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        DbGrid* g = w.grid();
        typeInCell(g, "2500");
        keyInCell(g, Qt::Key_Tab);
        settle();
        QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
        MaskedEdit* e = g->currentEditor();
        QVERIFY(e && e->hasFocus());
        QCOMPARE(e->cursorPosition(), 0);
        // The whole refused value is selected with the cursor at place 0, so the next digits
        // replace it. A cursor left at the end would have no room for them.
        QCOMPARE(e->selectedText(), QStringLiteral("25:00"));
        QTest::keyClicks(e, "0730");   // lands, without Home
        keyInCell(g, Qt::Key_Tab);
        QCOMPARE(c.at(1, "ent1"), QStringLiteral("07:30"));
        QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
    }

    void typingLandsAfterTheButtons()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        DbGrid* g = w.grid();
        // Types into whatever editor is current and fails if it lacks the focus, which is the
        // point of this test: after a button or a dialog the user must be able to go on typing
        // without touching the cell first.
        auto typeOnly = [g](const char* digits) {
            MaskedEdit* e = g->currentEditor();
            QVERIFY(e && e->hasFocus());
            QTest::keyClicks(e, digits);   // as the user types: no Home, no selection made
            keyInCell(g, Qt::Key_Tab);
        };
        typeInCell(g, "0800");
        QTest::mouseClick(w.button(QStringLiteral("Atualizar")), Qt::LeftButton);
        settle();
        typeOnly("0900");
        QCOMPARE(c.at(1, "ent1"), QStringLiteral("09:00"));
        const QDate day(2009, 1, 2);
        WhenShown irpara(QStringLiteral("irpara"), [day](QWidget* dlg) {
            dlg->findChild<QDateEdit*>()->setDate(day);
            dlg->findChild<QPushButton*>(QStringLiteral("btn_Fechar"))->click();
        });
        QTest::mouseClick(w.button(QStringLiteral("Ir para o dia...")), Qt::LeftButton);
        settle();
        // Checked separately, because a dialog that did not open would otherwise show up only as a
        // wrong row further down.
        QVERIFY(irpara.seen());
        QVERIFY(showActive(&w));   // the window manager gives the window back its activation
        QCOMPARE(g->currentRecno(), c.recnoOf(day));
        // Going to a day changes the row and keeps the column: the Tab after 09:00 had moved from
        // "E-1" to "S-1".
        QCOMPARE(g->currentCell().column(), CardEditWindow::gridColumn(3));   // S-1, as before
        typeOnly("1000");
        QCOMPARE(c.at(c.recnoOf(day), "saida1"), QStringLiteral("10:00"));
    }

    void hotLettersPressTheButtonsWithTheCellChecked()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        const QString letters = hotLetters(&w);
        QCOMPARE(letters.size(), 17);   // every button has one
        QVERIFY2(allDifferent(letters), qPrintable(letters));
        // Buttons that take no focus leave the cell's editor focused when pressed. Leaving the
        // cell therefore does not happen by itself, and each command has to have the typed time
        // checked and stored first.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w.button(QStringLiteral("Atualizar"))->text(), QStringLiteral("&Atualizar"));
        DbGrid* g = w.grid();
        typeInCell(g, "0800");   // typed, the cell not left
        QTest::keyClick(g->currentEditor(), Qt::Key_Tab);
        typeInCell(g, "1200");
        // "1200" is typed but the cell is not left. The shortcut alone must store it and then
        // compute 08:00 to 12:00 as 4 hours; QTRY_COMPARE waits, as the command may run later from
        // the event loop.
        QTest::keyClick(g->currentEditor(), Qt::Key_A, Qt::AltModifier);   // "Atualizar"
        QTRY_COMPARE(c.num(1, "trabalho"), 4.0);
        QCOMPARE(c.at(1, "saida1"), QStringLiteral("12:00"));
        QVERIFY(g->currentEditor() && g->currentEditor()->hasFocus());
        // A refused cell stops the command with the focus kept in it.
        typeInCell(g, "2600");
        QTest::keyClick(g->currentEditor(), Qt::Key_F, Qt::AltModifier);   // "Fechar"
        QTRY_COMPARE(c.f.ui.messages.size(), std::size_t(1));
        QVERIFY(w.isVisible());
    }

    void closingRecomputesAndKeepsARefusedCellOpen()
    {
        Card c;
        CardEditWindow w(c.f.s, &c.main);
        QVERIFY(showActive(&w));
        DbGrid* g = w.grid();
        typeInCell(g, "0800");
        keyInCell(g, Qt::Key_Tab);
        typeInCell(g, "0875");   // minutes above 59 in hours-and-minutes notation
        // Closes as the window's own close button would, without "Fechar". The hour 08 is fine but
        // 75 minutes is not, so the close is refused; once 12:00 replaces it, "Fechar" goes
        // through.
        w.close();
        settle();
        QVERIFY(w.isVisible());   // refused: the window stays, with what was typed
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Minuto superior a 59"));
        typeInCell(g, "1200");
        QTest::mouseClick(w.button(QStringLiteral("Fechar")), Qt::LeftButton);
        settle();
        QVERIFY(!w.isVisible());
        QCOMPARE(c.at(1, "saida1"), QStringLiteral("12:00"));
        QCOMPARE(c.num(1, "trabalho"), 4.0);
        for (int r = 1; r <= c.d->reccount(); ++r)
            QCOMPARE(c.at(r, "calcular"), QStringLiteral("N"));
        // The day table is handed back unfiltered, so whoever uses it next sees all the days.
        QVERIFY(!c.d->hasFilter());
    }
};

// Supplies `main` with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestCardGrid)
#include "tst_card_grid.moc"
