// The card report layouts through the print service: the PDF mode read back with poppler's
// pdftotext and pdfinfo (lines unchanged, a page per month group, orientation, preview and
// direct print told apart), the blank card, and the real print preview window.

#include "../core/tst_report_layout_fixture.h"
#include "tst_pdf_support.h"
#include "tst_window_support.h"

#include "report/ReportOutput.h"
#include "report/ReportText.h"
#include "report/ui/CardReportPrinter.h"
#include "report/ui/ReportPrintService.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace layoutfixture;
using pdftest::Pdf;
using pdftest::PdfPrinter;
using pdftest::readPdf;

namespace {

// The split keeps empty parts, so a blank line on the page stays in the list as an empty string
// and holds() can also match an empty report line.
QStringList pageLines(const QString& page)
{
    QStringList out;
    for (const QString& l : page.split(QLatin1Char('\n')))
        out << trimmedRight(l);
    return out;
}

// Whether the page holds the report line. pdftotext places words by their position and
// gives runs of blanks of its own, so the texts are compared with runs of blanks as one.
bool holds(const QStringList& page, const QString& line)
{
    const QString want = line.simplified();
    for (const QString& l : page)
        if (l.simplified() == want)
            return true;
    return false;
}

// Counts runs of equal neighbours, not distinct names: "3", "3", "4" gives 2, "3", "4", "3" gives
// 3, and an empty list gives 0. pdfMode turns its pages by the same comparison, so the two must
// stay alike.
int groupCount(const ReportText& t)
{
    int n = 0;
    for (qsizetype i = 0; i < t.groups.size(); ++i)
        if (i == 0 || t.groups[i] != t.groups[i - 1])
            ++n;
    return n;
}

} // namespace

class TestReportPrint : public QObject {
    Q_OBJECT
private slots:
    void pdfMode_data();
    void pdfMode();
    void batchPrintsWithoutPreview();
    void blankCard();
    void previewWindow();
    void noPrinterPrintsNothing();
};

void TestReportPrint::pdfMode_data()
{
    QTest::addColumn<int>("nrdecartoes");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("across");
    // From the value 2 up, nrdecartoes is one more than the groups side by side. Values 1 and 2
    // both give one group a page and differ only in orientation.
    QTest::newRow("1V") << 1 << false << 1;
    QTest::newRow("1H") << 2 << true << 1;
    QTest::newRow("2") << 3 << true << 2;
    QTest::newRow("3") << 4 << true << 3;
    QTest::newRow("4") << 5 << true << 4;
}

void TestReportPrint::pdfMode()
{
    QFETCH(int, nrdecartoes);
    QFETCH(bool, landscape);
    QFETCH(int, across);
    LayoutFolder f;
    // With this date the report has three month groups, checked below, while 10 April in
    // previewWindow gives two. Another date here would change the expected page counts.
    f.smallWorkedCard(QDate(2009, 5, 20));
    f.rpt().limprime = true;
    f.rpt().nrdecartoes = nrdecartoes;
    QTemporaryDir out;
    // The folder normally goes away with the test. Setting the variable to any value, even an
    // empty one, leaves the PDFs on disk for a look by eye.
    if (qEnvironmentVariableIsSet("ZP_KEEP_PDF"))
        out.setAutoRemove(false);
    PdfPrinter printing(out.path());
    const Emitted e = f.emitReport(printing.printer);
    QCOMPARE(e.result, ReportResult::Written);
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.pdf")});
    const QString layout = cardLayoutName(cardLayoutFor(nrdecartoes));
    // The name carries a running number, the print mode and the layout. Since lemitetodos is not
    // set here, the mode is "preview".
    QCOMPARE(files, QStringList{QStringLiteral("0001-preview-%1.pdf").arg(layout)});

    const Pdf pdf = readPdf(out.filePath(files[0]));
    const int groups = groupCount(e.text);
    // Pinning the count keeps the page check below meaningful: with a single group, every layout
    // would give one page.
    QCOMPARE(groups, 3);
    // Division rounded up, since a last page may be partly filled: 3 groups give 3 pages at 1
    // across, (3 + 1) / 2 = 2 at 2 across, and 5 / 3 = 1 and 6 / 4 = 1 at 3 and 4 across.
    QCOMPARE(pdf.pages, (groups + across - 1) / across);
    QCOMPARE(pdf.landscape, landscape);
    if (across == 1) {
        // One month group a page, every line as the report wrote it.
        QCOMPARE(pdf.pageTexts.size(), groups);
        int page = 0;
        // The page moves on when the group changes, so each line is looked for only on its own
        // group's page. The size check above keeps the index within pageTexts.
        for (qsizetype i = 0; i < e.text.lines.size(); ++i) {
            if (i > 0 && e.text.groups[i] != e.text.groups[i - 1])
                ++page;
            QVERIFY2(holds(pageLines(pdf.pageTexts[page]), e.text.lines[i]),
                     qPrintable(QStringLiteral("page %1 lacks [%2]").arg(page + 1).arg(e.text.lines[i].trimmed())));
        }
    } else {
        // Side by side, each group begins with the card's name line.
        const QString all = pdf.pageTexts.join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("JOSE")));
        // One page label for each sheet, not for each group: at 2 across, three groups show it
        // twice.
        QCOMPARE(all.count(QStringLiteral("Página ")), pdf.pages);
    }
}

void TestReportPrint::batchPrintsWithoutPreview()
{
    LayoutFolder f;
    f.smallWorkedCard();
    f.rpt().limprime = true;
    // This flag turns the mode in the file name from "preview" to "print".
    f.rpt().lemitetodos = true;
    f.rpt().nrdecartoes = 2;
    QTemporaryDir out;
    PdfPrinter printing(out.path());
    f.emitReport(printing.printer);
    // The second emission through the same printer takes number 0002, so it does not overwrite the
    // first file.
    f.emitReport(printing.printer);
    QCOMPARE(QDir(out.path()).entryList({QStringLiteral("*.pdf")}),
             (QStringList{QStringLiteral("0001-print-SAIDAREL1H.pdf"), QStringLiteral("0002-print-SAIDAREL1H.pdf")}));
}

void TestReportPrint::blankCard()
{
    LayoutFolder f;
    f.smallWorkedCard(QDate(2009, 4, 10));
    f.rpt().embranco = true;
    f.rpt().limprime = true;
    QTemporaryDir out;
    PdfPrinter printing(out.path());
    const Emitted e = f.emitReport(printing.printer);
    QCOMPARE(e.result, ReportResult::Written);
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.pdf")});
    // The blank card is sent as "print" although lemitetodos is not set, and it uses its own
    // layout name whatever nrdecartoes holds.
    QCOMPARE(files, QStringList{QStringLiteral("0001-print-SAIDARELBRANCO.pdf")});
    const Pdf pdf = readPdf(out.filePath(files[0]));
    QVERIFY(!pdf.landscape);
    QCOMPARE(pdf.pages, groupCount(e.text));
    const QString all = pdf.pageTexts.join(QLatin1Char('\n'));
    QVERIFY(all.contains(QStringLiteral("Assinatura:____")));
    QVERIFY(all.contains(QStringLiteral("JOSE")));
    // No hours: the worked days' 8:00 and the pairs' times are not printed.
    QVERIFY2(!all.contains(QStringLiteral("8:00")), qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("12:00")));
}

void TestReportPrint::previewWindow()
{
    LayoutFolder f;
    f.smallWorkedCard(QDate(2009, 4, 10));
    f.rpt().limprime = true;
    f.rpt().nrdecartoes = 1;
    QTemporaryDir out;
    QPrinter qprinter(QPrinter::HighResolution);
    // With PDF as the output format, anything really printed would leave printer.pdf in the
    // folder, which the last check expects to be empty.
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(out.filePath(QStringLiteral("printer.pdf")));
    // An empty folder together with a real QPrinter leads to the preview window instead of
    // numbered PDF files.
    PdfPrinter printing(QString(), &qprinter);
    int pages = -1;
    bool modal = false;
    // The watcher has to exist before emitReport() is called, because the modal preview holds that
    // call until the window closes.
    uitest::WhenShown close(QStringLiteral("preview"), [&](QWidget* w) {
        auto* preview = w->findChild<QPrintPreviewWidget*>();
        modal = w->isModal() && QApplication::activeModalWidget() == w;
        if (preview) {
            // The preview is laid out now, so that pageCount() does not depend on whether the
            // window has painted yet. If the widget is not found, pages stays -1 and the
            // comparison fails.
            preview->updatePreview();
            pages = preview->pageCount();
        }
        w->close();
    });
    const Emitted e = f.emitReport(printing.printer);
    QVERIFY(close.seen());
    QVERIFY(modal);
    QCOMPARE(pages, groupCount(e.text));
    QCOMPARE(pages, 2);
    QVERIFY(QDir(out.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());   // nothing printed
}

void TestReportPrint::noPrinterPrintsNothing()
{
    // Braces are needed: with round brackets the line would declare a function instead of an
    // object. Having neither folder nor printer, printCardReport must return false.
    PdfPrinter printing{QString()};
    ReportText t;
    t.lines = QStringList{QStringLiteral("x")};
    t.groups = QStringList{QStringLiteral("1")};
    QVERIFY(!printing.printer.printCardReport(CardLayout::Rel1V, PrintMode::Direct, t));
}

QTEST_MAIN(TestReportPrint)
#include "tst_report_print.moc"
