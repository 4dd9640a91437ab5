// The one-card report option window: its defaults, the boxes' rules, the period check, the
// option file kept per card, the version message, an emission through the PDF mode and the
// "nothing to print" message.

#include "DataFolder.h"
#include "tst_pdf_support.h"
#include "tst_window_support.h"

#include "app/Session.h"
#include "lib/ui/DateEdit.h"
#include "report/ReportOptionFile.h"
#include "report/ui/CardReportPrinter.h"
#include "report/ui/GeraRelatoWindow.h"
#include "report/ui/ReportPrintService.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QtTest>

namespace {

// Card 42 with a day file from 1 March to 30 April 2008, both ends included. The period, page and
// message checks of these tests rest on those two dates.
struct Card : testsupport::DataFolder {
    // The number of columns decides which boxes start ticked: 3 ticks boxes 1 to 3. prorroga "N"
    // is what makes the window refuse the prorogation box in prorogationBox().
    explicit Card(int colunas = 3, const QString& prorroga = QStringLiteral("N"))
    {
        addCard(42, {{QStringLiteral("colunas"), colunas},
                     {QStringLiteral("prorroga"), prorroga},
                     {QStringLiteral("empregado"), QStringLiteral("JOSÉ DA SILVA")},
                     {QStringLiteral("empresa"), QStringLiteral("ACME")},
                     {QStringLiteral("nr"), QStringLiteral("0001")},
                     {QStringLiteral("junta"), QStringLiteral("1A VARA")}});
        writeDayFile(42, testsupport::daysFrom(QDate(2008, 3, 1), QDate(2008, 4, 30)));
        // The version and the card number together name the option file: "9.03" and 42 give
        // 9.0342.mem, the name that reopenRestores and olderVersionFile use.
        g().ncversao = QStringLiteral("9.03");
        g().cversao = QStringLiteral("ZEPRAN - VERSÃO 9.03");
    }
    Globals& g() { return s.g; }
    ITable& dados() { return table("dados"); }
};

// Clicks near the left edge, at half height. A check box reacts only over its mark and label, so a
// click in the middle of a wide box could miss.
void click(QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// The name must be the object name of a DateEdit in the window, because the result of the search
// is used directly.
QDate fromBox(GeraRelatoWindow& w, const char* name) { return w.findChild<DateEdit*>(QString::fromLatin1(name))->date(); }
// Text that is not a whole number reads as 0, so an empty counter shows up as a wrong count.
int counter(GeraRelatoWindow& w) { return w.findChild<QLineEdit*>(QStringLiteral("nrcolunas"))->text().toInt(); }
bool checked(GeraRelatoWindow& w, const char* radio) { return w.findChild<QRadioButton*>(QString::fromLatin1(radio))->isChecked(); }

// Every day worked 8 hours, nothing to recalculate; the day file back on its first row.
void workedDays(Card& f)
{
    ITable& d = f.dados();
    for (d.top(); !d.eof(); d.skip()) {
        d.set(QStringLiteral("trabalho"), 8.0);
        d.set(QStringLiteral("calcular"), QStringLiteral("N"));
    }
    // The window takes its first date from the current row. Left at the end of the file, it would
    // open with an invalid date, as openedPastTheEnd shows.
    d.top();
}

} // namespace

class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void openedOnADay();
    void openedPastTheEnd();
    void prorogationBox();
    void doubleOvertimeBoxes();
    void discountBox();
    void reopenRestores();
    void periodOutsideTheCard_data();
    void periodOutsideTheCard();
    void olderVersionFile();
    void emitsThroughThePrinter();
    void nothingToPrint();
    void fitsTheScreen();
    void versionChangeGivesDefaults();
    void fixedRestAsksAtEveryEmission();
    void article72AskedWhenUnset();
    void previewFromTheWindow();
    void outputChoice();
};

void TestReportWindow::defaults()
{
    Card f;
    GeraRelatoWindow w(f.s);
    // isVisible() is false for every child of a window not yet shown, so the check on box 6 below
    // means something only after this.
    uitest::showActive(&w);
    for (int n = 1; n <= 36; ++n)
        QCOMPARE(w.box(n)->isChecked(), n <= 3);
    // Each of the three ticked boxes sets two flags, so box 3 sets 5 and 6 and the flags from 7 to
    // 60 stay 0.
    for (int k = 1; k <= 60; ++k)
        QCOMPARE(f.s.rpt.saida(k), k <= 6 ? 1 : 0);
    // The counter agrees with one column plus two for each ticked box: 1 + 2 * 3 = 7. The later
    // tests count up from this value.
    QCOMPARE(counter(w), 7);
    QCOMPARE(fromBox(w, "de"), QDate(2008, 3, 1));
    QCOMPARE(fromBox(w, "ate"), QDate(2008, 4, 30));
    QVERIFY(checked(w, "rsr1"));
    QVERIFY(checked(w, "total1"));
    QVERIFY(checked(w, "layout1"));
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("Empregado: JOSÉ DA SILVA")));
    QVERIFY(w.windowTitle().contains(QStringLiteral("Empresa : ACME")));
    QVERIFY(!w.box(6)->isVisible());
}

void TestReportWindow::openedOnADay()
{
    Card f;
    ITable& d = f.dados();
    // The loop has no body: it only moves the table to 10 March, the row the window is then opened
    // on.
    for (d.top(); !d.eof() && d.date(QStringLiteral("dia")) != QDate(2008, 3, 10); d.skip()) {
    }
    GeraRelatoWindow w(f.s);
    QCOMPARE(fromBox(w, "de"), QDate(2008, 3, 10));
    // Opened on a later day, the period runs one month less a day, 10 March to 9 April, instead of
    // to the card's end on 30 April.
    QCOMPARE(fromBox(w, "ate"), QDate(2008, 4, 9));
}

void TestReportWindow::openedPastTheEnd()
{
    Card f;
    f.dados().goEof();
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    QVERIFY(!fromBox(w, "de").isValid());
    w.emitReport();
    // An invalid first date is answered with the same message as a date before the card starts.
    QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("Atenção dia inferior ao dia de início do cartão")});
}

void TestReportWindow::prorogationBox()
{
    // Ten columns bring box 10 into play, ticked from the start, and the counter opens at 1 + 2 *
    // 10 = 21.
    Card f(10, QStringLiteral("N"));
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    QVERIFY(w.box(10)->isChecked());
    QCOMPARE(counter(w), 21);
    click(w.box(10));
    // Runs the event loop for a moment, so that anything the click has queued is done before the
    // checks.
    QTest::qWait(10);
    QVERIFY(!w.box(10)->isChecked());
    // The counter drops by one, from 21 to 20, while both flags of box 10, 2 * 10 - 1 = 19 and 2 *
    // 10 = 20, read 0.
    QCOMPARE(counter(w), 20);
    QCOMPARE(f.s.rpt.saida(19), 0);
    QCOMPARE(f.s.rpt.saida(20), 0);
    // The box can be unticked but not ticked again, since the card has prorroga "N": the tick is
    // taken back, the counter stays at 20 and the message comes once.
    click(w.box(10));
    QTest::qWait(10);
    QVERIFY(!w.box(10)->isChecked());
    QCOMPARE(counter(w), 20);
    QCOMPARE(f.messageTexts(),
             QStringList{QStringLiteral("Atenção o Cartão não está preparado para PRORROGAÇÃO DO HORÁRIO NOTURNO")});
}

void TestReportWindow::doubleOvertimeBoxes()
{
    Card f;
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    int dialogs = 0;
    {
        // The inner block ends this watcher before the next one is made, so each click has a
        // watcher of its own.
        uitest::WhenShown close(QStringLiteral("horaprimedia"), [&](QWidget* d) { ++dialogs; d->close(); });
        click(w.box(24));
        QTest::qWait(10);
    }
    // Box 24 adds four columns to the 7 at the start.
    QCOMPARE(counter(w), 11);
    {
        uitest::WhenShown close(QStringLiteral("horaprimedia"), [&](QWidget* d) { ++dialogs; d->close(); });
        click(w.box(25));
        QTest::qWait(50);
    }
    // The counter is shared by both watchers: the two clicks together bring up the dialog once.
    QCOMPARE(dialogs, 1);
    // Box 25 adds seven more columns, 11 + 7 = 18.
    QCOMPARE(counter(w), 18);
    QVERIFY(f.s.rpt.cdupladiarasemanal);
}

void TestReportWindow::discountBox()
{
    Card f;
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    click(w.box(34));
    QTest::qWait(10);
    // Box 34 brings boxes 31 and 32 with it, both ways. The counter goes from 7 to 10, in step
    // with the three boxes now ticked.
    QVERIFY(w.box(31)->isChecked());
    QVERIFY(w.box(32)->isChecked());
    QCOMPARE(counter(w), 10);
    click(w.box(34));
    QTest::qWait(10);
    QVERIFY(!w.box(31)->isChecked());
    QVERIFY(!w.box(32)->isChecked());
}

void TestReportWindow::reopenRestores()
{
    Card f;
    {
        GeraRelatoWindow w(f.s);
        uitest::showActive(&w);
        w.findChild<DateEdit*>(QStringLiteral("de"))->setDate(QDate(2008, 3, 5));
        w.findChild<QRadioButton*>(QStringLiteral("rsr4"))->click();
        w.findChild<QRadioButton*>(QStringLiteral("layout5"))->click();
        w.findChild<QRadioButton*>(QStringLiteral("total2"))->click();
        {
            // Ticking box 27 opens this dialog, so the watcher that closes it has to be in place
            // before the click.
            uitest::WhenShown close(QStringLiteral("excdesemanal"), [](QWidget* d) { d->close(); });
            click(w.box(27));
            QTest::qWait(20);
        }
        // Closing with the button is what the reopened window depends on: the option file must
        // exist afterwards.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("fechar")), Qt::LeftButton);
    }
    QVERIFY(QFile::exists(f.path(QStringLiteral("9.0342.mem"))));
    // The session outlives the first window. Clearing these values means that what the second
    // window shows must come from the file, not from what was left in memory.
    f.s.rpt.cduplasemanal = false;
    f.s.rpt.saida.fill(0);
    GeraRelatoWindow w(f.s);
    QCOMPARE(fromBox(w, "de"), QDate(2008, 3, 5));
    QVERIFY(checked(w, "rsr4"));
    QVERIFY(checked(w, "layout5"));
    // The choice total2 made above is not carried over: the totals go back to total1, while the
    // date, rsr4, layout5 and box 27 are restored.
    QVERIFY(checked(w, "total1"));
    QVERIFY(w.box(27)->isChecked());
    // Seven columns at the start and seven for box 27 give 14, so the counter is worked out again
    // from the restored boxes.
    QCOMPARE(counter(w), 14);
    QVERIFY(f.s.rpt.cduplasemanal);
    QCOMPARE(f.s.rpt.saida(38), 1);
    QVERIFY(f.messageTexts().isEmpty());
}

void TestReportWindow::periodOutsideTheCard_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("message");
    // Each row breaks one end of the period by a single day. 2008 is a leap year, so 29 February
    // is the day before the card's first.
    QTest::newRow("a day before") << QDate(2008, 2, 29) << QDate(2008, 4, 30) << "Atenção dia inferior ao dia de início do cartão";
    QTest::newRow("a day after") << QDate(2008, 3, 1) << QDate(2008, 5, 1) << "Atenção dia superior ao ultimo dia do cartão";
}

void TestReportWindow::periodOutsideTheCard()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, message);
    Card f;
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    w.findChild<DateEdit*>(QStringLiteral("de"))->setDate(from);
    w.findChild<DateEdit*>(QStringLiteral("ate"))->setDate(to);
    w.emitReport();
    // The list is compared whole, so a second message after the period message would also fail the
    // test.
    QCOMPARE(f.messageTexts(), QStringList{message});
}

void TestReportWindow::olderVersionFile()
{
    Card f;
    // A copy, so the session itself stays at version 9.03 and only the saved array carries 4.01.
    Globals old = f.s.g;
    old.ncversao = QStringLiteral("4.01");
    ReportOptions o;
    o.layout = 3;
    MemArray a = ReportOptionFile::toArray(o, old);
    MemVariables v;
    v.insert(QStringLiteral("ASALVA"), a);
    // save() returns an empty text on success. The file has the name of the current version but
    // older contents, which is the case that brings the message.
    QCOMPARE(MemFile::save(f.path(QStringLiteral("9.0342.mem")), v), QString());
    GeraRelatoWindow w(f.s);
    QCOMPARE(f.messageTexts(), QStringList{ReportOptionFile::olderVersionMessage()});
    // The file asked for layout 3. Finding layout 1 and a counter of 7 shows that its options were
    // dropped and the defaults used.
    QVERIFY(checked(w, "layout1"));
    QCOMPARE(counter(w), 7);
}

void TestReportWindow::emitsThroughThePrinter()
{
    Card f;
    // Without worked hours the emission would stop at the "nothing to print" message, as in
    // nothingToPrint().
    workedDays(f);
    QTemporaryDir out;
    pdftest::PdfPrinter printing(out.path());
    // The session keeps a plain pointer to a printer that belongs to this test and is destroyed
    // before the session, so it is set back to null at the end.
    f.s.reportPrinter = &printing.printer;
    f.s.rpt.limprime = true;
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("emite")), Qt::LeftButton);
    // Joining the messages puts the text of an unexpected one into the failure output.
    QCOMPARE(f.messageTexts().join(QLatin1Char('|')), QString());
    QCOMPARE(QDir(out.path()).entryList({QStringLiteral("*.pdf")}), QStringList{QStringLiteral("0001-preview-SAIDAREL1V.pdf")});
    QVERIFY(w.isVisible());
    // The default choice rsr1 gives "U" with the empty date "00/00". fixedRestAsksAtEveryEmission
    // shows the other case, "F" with a real date.
    QCOMPARE(f.s.rpt.mrsr, QStringLiteral("U"));
    QCOMPARE(f.s.rpt.rsrfixo, QStringLiteral("00/00"));
    f.s.reportPrinter = nullptr;
}

void TestReportWindow::nothingToPrint()
{
    Card f;
    QTemporaryDir out;
    pdftest::PdfPrinter printing(out.path());
    f.s.reportPrinter = &printing.printer;
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    // workedDays() is not called here, so the period is valid but no day in it has hours, and the
    // emission ends with the message and no file.
    w.emitReport();
    QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("Não há dia trabalhado no período escolhido: nada a imprimir.")});
    QVERIFY(QDir(out.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    f.s.reportPrinter = nullptr;
}

void TestReportWindow::fitsTheScreen()
{
    Card f;
    GeraRelatoWindow w(f.s);
    // Measured on the smallest size the layout allows, so the window need not be shown. On failure
    // the real width and height are printed.
    QVERIFY2(w.minimumSizeHint().width() <= 1024 && w.minimumSizeHint().height() <= 740,
             qPrintable(QStringLiteral("%1x%2").arg(w.minimumSizeHint().width()).arg(w.minimumSizeHint().height())));
}

void TestReportWindow::versionChangeGivesDefaults()
{
    Card f;
    {
        GeraRelatoWindow w(f.s);
        w.findChild<QRadioButton*>(QStringLiteral("layout3"))->click();
        w.done(QDialog::Accepted);
    }
    // The file name changes with the version, from 9.0342.mem to 9.0442.mem, so the earlier choice
    // of layout 3 is not found. Unlike in olderVersionFile, there is no message.
    f.s.g.ncversao = QStringLiteral("9.04");
    GeraRelatoWindow w(f.s);
    QVERIFY(checked(w, "layout1"));
    QVERIFY(f.messageTexts().isEmpty());
}

void TestReportWindow::fixedRestAsksAtEveryEmission()
{
    Card f;
    workedDays(f);
    QTemporaryDir out;
    pdftest::PdfPrinter printing(out.path());
    f.s.reportPrinter = &printing.printer;
    f.s.rpt.limprime = true;
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    w.findChild<QRadioButton*>(QStringLiteral("rsr6"))->click();
    int asked = 0;
    for (int i = 0; i < 2; ++i) {
        // A new watcher on each pass shows that the dialog comes up for the second emission too,
        // although the first has already set a date.
        uitest::WhenShown close(QStringLiteral("rsrfixado"), [&](QWidget* d) { ++asked; d->close(); });
        w.emitReport();
        QVERIFY(close.seen());
    }
    QCOMPARE(asked, 2);
    QCOMPARE(f.s.rpt.mrsr, QStringLiteral("F"));
    // The dialog is closed without an entry, and the date is still "26/04", not the "00/00" of the
    // default choice.
    QCOMPARE(f.s.rpt.rsrfixo, QStringLiteral("26/04"));
    f.s.reportPrinter = nullptr;
}

void TestReportWindow::article72AskedWhenUnset()
{
    Card f;
    workedDays(f);
    f.s.rpt.limprime = false;
    f.s.rpt.nsaidaexcel = 0;   // a text file; the save dialog is cancelled
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    // Both values are set after the window is built, because opening it sets the flags itself.
    // Flag 33 on with intermin72 at zero is the case that asks for the value.
    f.s.rpt.saida(33) = 1;
    f.s.rpt.intermin72 = 0.0;
    {
        uitest::WhenShown confirm(QStringLiteral("artigo72"), [](QWidget* d) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("confirma")), Qt::LeftButton);
        });
        w.emitReport();
        QVERIFY(confirm.seen());
    }
    // Confirming the dialog as it stands stores its proposed value, compared within a tolerance
    // because it is a rounded decimal.
    QVERIFY(qAbs(f.s.rpt.intermin72 - 1.667) < 0.001);
    {
        uitest::WhenShown again(QStringLiteral("artigo72"), [](QWidget* d) { d->close(); });
        w.emitReport();
        // The value is no longer zero, so the second emission goes on without asking.
        QVERIFY(!again.seen());
    }
    // One save request for each emission: both got past the article 72 question to the choice of
    // file.
    QCOMPARE(f.ui.fileRequests.size(), size_t(2));
}

void TestReportWindow::previewFromTheWindow()
{
    Card f;
    workedDays(f);
    QTemporaryDir out;
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(out.filePath(QStringLiteral("printer.pdf")));
    pdftest::PdfPrinter printing(QString(), &qprinter);
    f.s.reportPrinter = &printing.printer;
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    w.findChild<QRadioButton*>(QStringLiteral("saida1"))->click();
    // The click alone switches the output to the printer. The test does not set limprime itself,
    // as emitsThroughThePrinter does.
    QVERIFY(f.s.rpt.limprime);
    int pages = -1;
    uitest::WhenShown close(QStringLiteral("preview"), [&](QWidget* p) {
        QVERIFY(qobject_cast<QPrintPreviewDialog*>(p));
        if (auto* pw = p->findChild<QPrintPreviewWidget*>()) {
            pw->updatePreview();
            pages = pw->pageCount();
        }
        p->close();
    });
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("emite")), Qt::LeftButton);
    QVERIFY(close.seen());
    QCOMPARE(pages, 2);   // March and April
    f.s.reportPrinter = nullptr;
}

void TestReportWindow::outputChoice()
{
    Card f;
    f.s.rpt.limprime = true;
    GeraRelatoWindow w(f.s);
    uitest::showActive(&w);
    // Each choice takes effect at its own click.
    w.findChild<QRadioButton*>(QStringLiteral("saida2"))->click();
    // saida2 and saida3 both turn printing off and differ only in nsaidaexcel, 0 for the first and
    // 1 for the second.
    QVERIFY(!f.s.rpt.limprime);
    QCOMPARE(f.s.rpt.nsaidaexcel, 0);
    w.findChild<QRadioButton*>(QStringLiteral("saida3"))->click();
    QVERIFY(!f.s.rpt.limprime);
    QCOMPARE(f.s.rpt.nsaidaexcel, 1);
    w.findChild<QRadioButton*>(QStringLiteral("saida1"))->click();
    QVERIFY(f.s.rpt.limprime);
    // Going back to the printer also resets nsaidaexcel, so the 1 from saida3 does not linger.
    QCOMPARE(f.s.rpt.nsaidaexcel, 0);
}

QTEST_MAIN(TestReportWindow)
#include "tst_report_window.moc"
