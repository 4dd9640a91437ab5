// The clock windows: the layouts registry (codes typed into the clock-code picture, "Desfaz"
// after "Novo" and after "Edita"), the import window's grids and boxes, the transfer window
// (lunch box, automatic transfer, registration corrected in the grid) and the manual window
// (clicks take the punches in order, an "N" punch under "ENT", nothing past the last punch).
#include "../core/tst_cards_fixture.h"
#include "ClockLine.h"
#include "tst_card_ui_support.h"

#include "clock/ClockTransfer.h"
#include "clock/ui/ClockImportWindow.h"
#include "clock/ui/ClockLayoutWindow.h"
#include "clock/ui/ClockTransferWindow.h"
#include "clock/ui/ManualTransferWindow.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/RegistryWindow.h"
#include "table/LiveRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cardfixture::Folder;
using namespace cardui;

namespace {

// The same number goes into the company row, its card and the import, and has to agree in all
// three, because the cards are restricted to this company.
constexpr int kEmpresa = 7;

// Finds the button by its object name, "btn_" followed by the caption, so it works for every
// window that follows this naming. As in any QtTest helper, a failure returns from here and not
// from the test.
void click(QWidget* w, const QString& caption)
{
    auto* b = w->findChild<QPushButton*>(QStringLiteral("btn_") + caption);
    QVERIFY2(b && b->isEnabled(), qPrintable(caption));
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

// The cast is unchecked, so the field must be one whose box is a line edit. Selecting the old text
// first lets the keys replace it, and Tab makes the window write the value to the table.
void type(RegistryWindow& w, const char* field, const QString& text)
{
    QWidget* box = w.box(QString::fromLatin1(field))->box();
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QLineEdit*>(box)->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

void clickCell(DbGrid* g, int row, int col, Qt::MouseButton b = Qt::LeftButton)
{
    // visualRect gives coordinates of the viewport, not of the grid with its headers, so the click
    // must be sent to the viewport to hit the right cell.
    const QRect r = g->visualRect(g->model()->index(row, col));
    QTest::mouseClick(g->viewport(), b, {}, r.center());
    settle();
}

// A company's card (registration 1234, 01/12/2008 .. 31/03/2009) and a movement file read.
struct Punches {
    Folder f;
    ClockImport imp;
    // The steps depend on each other: company and card must exist before the cards are restricted,
    // and the layout's entry codes must be set before the file is read, because readClockFile
    // works with them. The messages are cleared last, so a test sees only those of its own window.
    explicit Punches(const QList<QByteArray>& lines, const QString& codigoent = QStringLiteral("00/02/04/06/08/10"))
    {
        f.table("empresas").append({{QStringLiteral("id_empresa"), double(kEmpresa)},
                                    {QStringLiteral("empresa"), QStringLiteral("FUNDIÇÃO SETE")}});
        f.addWinterCardWithDays(1, {{QStringLiteral("id_empresa"), double(kEmpresa)},
                                    {QStringLiteral("matricula"), QStringLiteral("1234")},
                                    {QStringLiteral("empregado"), QStringLiteral("ANTONIO PEREIRA")}});
        const QString p = f.path(QStringLiteral("MOV.TXT"));
        QVERIFY(writeClockFile(p, clockFileBytes(lines)));
        imp.layout = seedClockLayout();
        imp.layout.codigoent = codigoent;
        imp.file = p;
        imp.read = readClockFile(f.s.ws, imp.layout, p);
        imp.idEmpresa = kEmpresa;
        restrictCardsToCompany(f.s, kEmpresa);
        f.ui.messages.clear();
    }
    // Builds one line of the movement file for a day of March 2009. Without a number it carries
    // 1234, the registration on the card; the transfer test passes 99 to get a clock registration
    // that no card has yet.
    static QByteArray line(int marchDay, const QByteArray& hhmm, const QByteArray& mov, qint64 reg = 1234)
    {
        return ClockLine(seedClockLayout()).punch(reg, QDate(2009, 3, marchDay), hhmm, mov).bytes();
    }
    QString at(int marchDay, const char* field)
    {
        // The day file has one row per day from 01/12/2008, counted from 1. For 14/03/2009 there
        // are 31 + 31 + 28 + 13 = 103 days in between, so it is record 104.
        const int recno = static_cast<int>(QDate(2008, 12, 1).daysTo(QDate(2009, 3, marchDay))) + 1;
        // An open "dados" is read as it stands and left open, since a window may be using it.
        // Otherwise the file is opened and closed again, so a call never changes whether the table
        // is open.
        if (f.s.ws.isOpen(QStringLiteral("dados")))
            return cardfixture::rowText(f.table("dados"), recno, field);
        ITable& d = f.openDays(1);
        const QString v = cardfixture::rowText(d, recno, field);
        f.s.ws.close(QStringLiteral("dados"));
        return v;
    }
};

} // namespace

class TstClockWindows : public QObject {
    Q_OBJECT
private slots:
    void layoutWindowKeepsTheCodes()
    {
        Folder f;
        ITable& p = f.table("pontoele");
        RegistryWindow w(f.s, pontoeleSpec(f.s));
        QCOMPARE(w.windowTitle(), QStringLiteral("DEFINIÇÕES DOS LAYOUT DOS PONTOS ELETRÔNICOS"));
        QVERIFY(showActive(&w));
        QCOMPARE(static_cast<QLineEdit*>(w.box(QStringLiteral("relogio"))->box())->text().trimmed(), QStringLiteral("PONTO1"));
        QVERIFY(!w.box(QStringLiteral("codigoent"))->isEnabled());
        click(&w, QStringLiteral("Edita"));
        // Only two codes are typed, yet the slashes of the picture are stored with the blank
        // places. clockEntryCodes has to skip those blanks and return just 00 and 02.
        type(w, "codigoent", QStringLiteral("0002"));
        QCOMPARE(p.text(QStringLiteral("codigoent")), QStringLiteral("00/02/  /  /  /  /  /  /  /  /"));
        QCOMPARE(clockEntryCodes(p.text(QStringLiteral("codigoent"))), (QStringList{"00", "02"}));
        type(w, "horaini", QStringLiteral("30"));
        QCOMPARE(p.num(QStringLiteral("horaini")), 30.0);
        // Both fields had already reached the table when the boxes were left, so "Desfaz" has to
        // restore the record itself and not just refresh the boxes.
        click(&w, QStringLiteral("Desfaz"));
        QCOMPARE(p.trimmed(QStringLiteral("codigoent")), QStringLiteral("00/02/04/06/08/10"));
        QCOMPARE(p.num(QStringLiteral("horaini")), 22.0);
        QCOMPARE(p.trimmed(QStringLiteral("codigosai")), QStringLiteral("01/03/05/07/09/11"));

        // "Novo" adds its record at once, so two live rows are counted before anything is saved.
        // "Desfaz" must remove it again, even after a name was stored in it.
        click(&w, QStringLiteral("Novo"));
        QCOMPARE(liveRows(p), 2);
        type(w, "relogio", QStringLiteral("novo"));
        QCOMPARE(p.trimmed(QStringLiteral("relogio")), QStringLiteral("NOVO"));
        click(&w, QStringLiteral("Desfaz"));
        QCOMPARE(liveRows(p), 1);
        QVERIFY(f.ui.messages.empty());
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("exemplo")));
    }

    // The company of the fixture is the second row of the list, after one that is already in the
    // table. The two boxes only show the choice made in the grids, which is why they are disabled
    // and change when a row is clicked.
    void importWindowShowsTheChoice()
    {
        Punches c({Punches::line(14, "08:00", "0")});
        ClockImportWindow w(c.f.s);
        QCOMPARE(w.windowTitle(), QStringLiteral("PONTO ELETRÔNICO"));
        QVERIFY(showActive(&w));
        QCOMPARE(w.companies()->model()->rowCount(), 2);
        QCOMPARE(w.layouts()->model()->rowCount(), 1);
        auto* company = w.findChild<QLineEdit*>(QStringLiteral("box_empresa"));
        auto* layout = w.findChild<QLineEdit*>(QStringLiteral("box_relogio"));
        QVERIFY(!company->isEnabled() && !layout->isEnabled());
        QCOMPARE(layout->text().trimmed(), QStringLiteral("PONTO1"));
        clickCell(w.companies(), 1, 1);
        QCOMPARE(company->text().trimmed(), QStringLiteral("FUNDIÇÃO SETE"));
        // Cancelled chooser: told, the window stays.
        click(&w, QStringLiteral("Confirme a Importação"));
        QCOMPARE(c.f.messageTexts().last(), QStringLiteral("Ação cancelada"));
        QVERIFY(w.isVisible());
    }

    void transferWindowAutomaticAndCorrection()
    {
        Punches c({Punches::line(14, "08:00", "1", 99), Punches::line(14, "17:00", "1", 99)});
        c.f.cartao().top();
        // No punch belongs to registration A, so the card matches the clock only after the grid
        // correction to 99 that follows.
        c.f.cartao().set(QStringLiteral("matricula"), QStringLiteral("A"));
        ClockTransferWindow w(c.f.s, c.imp);
        QCOMPARE(w.windowTitle(), QStringLiteral("FUNDIÇÃO SETE"));
        QVERIFY(showActive(&w));
        QCOMPARE(w.lunchBox()->value(), QStringLiteral("01:00"));
        // The registration corrected in the grid to the clock's.
        w.cards()->moveToCell(0, 0);
        typeInCell(w.cards(), QStringLiteral("99"));
        keyInCell(w.cards(), Qt::Key_Tab);
        QCOMPARE(c.f.cartao().trimmed(QStringLiteral("matricula")), QStringLiteral("99"));
        click(&w, QStringLiteral("Transfere Automaticamente Com Horário de Almoço Fixo"));
        // The lunch begins midway between the two punches: 08:00 to 17:00 is nine hours, half of
        // which gives 12:30, and the 01:00 of the lunch box leads to 13:30. Two punches thus
        // become the four marks counted in the status text.
        QCOMPARE(c.at(14, "saida1"), QStringLiteral("12:30"));
        QCOMPARE(c.at(14, "ent2"), QStringLiteral("13:30"));
        QVERIFY(w.status()->text().contains(QStringLiteral("Marcações gravadas: 4")));
        // The transfer must close the day file itself. Had it stayed open, at() would have read it
        // without closing it, and this check would fail.
        QVERIFY(!c.f.s.ws.isOpen(QStringLiteral("dados")));
    }

    void lunchBoxRefusesMinutesOver59()
    {
        Punches c({Punches::line(14, "08:00", "1")});
        ClockTransferWindow w(c.f.s, c.imp);
        QVERIFY(showActive(&w));
        w.lunchBox()->setFocus(Qt::MouseFocusReason);
        w.lunchBox()->selectAll();
        // The digits stand for 01:75. The box refuses the 75 minutes on leaving and takes the
        // focus back, while horaalmoco() goes on giving the last valid value, 01:00.
        QTest::keyClicks(w.lunchBox(), QStringLiteral("0175"));
        QTest::keyClick(w.lunchBox(), Qt::Key_Tab);
        settle();
        QCOMPARE(c.f.messageTexts(), QStringList{QStringLiteral("Minuto superior a 59")});
        QVERIFY(w.lunchBox()->hasFocus());
        QCOMPARE(w.horaalmoco(), QStringLiteral("01:00"));
    }

    void manualClicksTakeThePunchesInOrder()
    {
        Punches c({Punches::line(15, "08:00", "0"), Punches::line(15, "12:00", "1"), Punches::line(15, "13:00", "0"),
                 Punches::line(15, "17:00", "1")});
        QVERIFY(openManualTransfer(c.f.s, c.imp));
        {
            // The inner block destroys the window before closeManualTransfer runs, so its grids
            // are gone when the tables they show are closed.
            ManualTransferWindow w(c.f.s);
            QCOMPARE(w.windowTitle(), QStringLiteral("EMPREGADO : ANTONIO PEREIRA"));
            QVERIFY(showActive(&w));
            DbGrid* days = w.days();
            // The grid opens on the day of the first punch, not on the first day of the period,
            // and the test takes that row for its clicks.
            const int row = days->currentCell().row();
            QVERIFY(row >= 0);
            QCOMPARE(days->tableModel()->cellText(row, 0), QStringLiteral("15/03/2009- Dom"));
            // In the punch grid column 1 holds entries and column 2 exits: 08:00 has an entry code
            // and stands in the first, 12:00 in the second with column 1 left blank.
            QCOMPARE(w.punches()->tableModel()->cellText(0, 1), QStringLiteral("08:00"));
            QCOMPARE(w.punches()->tableModel()->cellText(1, 2), QStringLiteral("12:00"));
            QCOMPARE(w.punches()->tableModel()->cellText(1, 1), QString());
            // The first cell is current with its editor open: the click lands in the editor.
            QCOMPARE(days->currentCell().column(), 1);
            QVERIFY(days->currentEditor());
            QTest::mouseClick(days->currentEditor(), Qt::LeftButton);
            settle();
            QCOMPARE(c.at(15, "ent1"), QStringLiteral("08:00"));
            // Each left click writes the current punch into the clicked cell and moves on to the
            // next one. Columns 1 to 4 are "ent1", "saida1", "ent2" and "saida2", so after three
            // clicks the fourth punch, 17:00, is waiting.
            clickCell(days, row, 2);
            clickCell(days, row, 3);
            QCOMPARE(c.at(15, "ent1"), QStringLiteral("08:00"));
            QCOMPARE(c.at(15, "saida1"), QStringLiteral("12:00"));
            QCOMPARE(c.at(15, "ent2"), QStringLiteral("13:00"));
            QCOMPARE(w.punches()->currentRecno(), 4);   // on the fourth punch
            clickCell(days, row, 4);
            QCOMPARE(c.at(15, "saida2"), QStringLiteral("17:00"));
            // Past the last punch a click writes nothing.
            clickCell(days, row, 5);
            QCOMPARE(c.at(15, "ent3"), QStringLiteral("00:00"));
            // A right click lets the cell be typed into.
            clickCell(days, row, 6, Qt::RightButton);
            QCOMPARE(days->currentCell().column(), 6);
            QVERIFY(days->currentEditor());
            QVERIFY(days->currentEditor()->hasFocus());
            QTest::keyClicks(days->currentEditor(), QStringLiteral("1830"));
            QTest::keyClick(days->currentEditor(), Qt::Key_Tab);
            settle();
            QCOMPARE(c.at(15, "saida3"), QStringLiteral("18:30"));
            QVERIFY(c.f.ui.messages.empty());
        }
        closeManualTransfer(c.f.s);
        // Closing also calculates the days that were changed. By now "dados" is closed, so at()
        // opens the file again and reads what was stored.
        QCOMPARE(c.at(15, "calcular"), QStringLiteral("N"));
    }

    // The layout is given no entry codes here. The 12:00 punch with code 1, which the test above
    // finds in column 2, then stands in column 1 like the 08:00 one, and column 2 stays blank.
    void noDirectionPunchShowsUnderEnt()
    {
        Punches c({Punches::line(15, "08:00", "0"), Punches::line(15, "12:00", "1")}, QString());
        QVERIFY(openManualTransfer(c.f.s, c.imp));
        ManualTransferWindow w(c.f.s);
        QCOMPARE(w.punches()->tableModel()->cellText(0, 1), QStringLiteral("08:00"));
        QCOMPARE(w.punches()->tableModel()->cellText(1, 1), QStringLiteral("12:00"));
        QCOMPARE(w.punches()->tableModel()->cellText(1, 2), QString());
        QCOMPARE(w.punches()->tableModel()->cellText(0, 0), QStringLiteral("15/03"));
    }
};

QTEST_MAIN(TstClockWindows)
#include "tst_clock_windows.moc"
