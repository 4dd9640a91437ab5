/*
 * Sends a report's pages to a PDF file, a preview window or the printer. run counts the job and
 * picks the route; the page painter then draws onto the device that route opens, after giving it
 * the page orientation. The PDF route needs no printer, while the other two share the one set
 * beforehand and change its settings.
 */
#include "report/ui/ReportPrintService.h"

#include "report/ui/PagePainter.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

QString ReportPrintService::pdfFolderFromEnvironment()
{
    return qEnvironmentVariable("ZEPRAN_PDF");
}

bool ReportPrintService::run(Kind kind, const QString& title, PagePainter& pages)
{
    ++m_jobs;
    // The folder is tested before the printer, so the PDF mode works with no printer set. The job
    // is already counted, so a failed one still uses up its number.
    if (!m_pdfFolder.isEmpty())
        return toPdf(kind, title, pages);
    if (!m_printer)
        return false;
    return kind == Kind::Preview ? preview(title, pages) : print(pages);
}

bool ReportPrintService::toPdf(Kind kind, const QString& title, PagePainter& pages)
{
    QDir().mkpath(m_pdfFolder);
    const QString name = QStringLiteral("%1-%2-%3.pdf")
                             .arg(m_jobs, 4, 10, QLatin1Char('0'))
                             .arg(kind == Kind::Preview ? QStringLiteral("preview") : QStringLiteral("print"), title);
    const QString path = QDir(m_pdfFolder).filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The inner block ends the painter first and the writer second, so the PDF is complete in
        // the file before commit moves it into place.
        QPdfWriter pdf(&file);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("ZEPRAN"));
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(pages.orientation());
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QPainter painter(&pdf);
        pages.paint(pdf, painter);
    }
    if (!file.commit())
        return false;
    m_lastPdf = path;
    return true;
}

bool ReportPrintService::preview(const QString& title, PagePainter& pages)
{
    m_printer->setPageOrientation(pages.orientation());
    m_printer->setDocName(title);
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QPrintPreviewDialog dlg(m_printer, parent);
    dlg.setObjectName(QStringLiteral("preview"));
    dlg.setWindowTitle(QStringLiteral("Visualização - ") + title);
    dlg.setWindowModality(Qt::ApplicationModal);
    // The dialog can ask for the pages more than once, so paint must be repeatable. The reference
    // to pages holds because exec returns only after the dialog closes.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&pages](QPrinter* printer) {
        QPainter painter(printer);
        pages.paint(*printer, painter);
    });
    dlg.showMaximized();
    dlg.exec();
    return true;
}

bool ReportPrintService::print(PagePainter& pages)
{
    m_printer->setPageOrientation(pages.orientation());
    QPainter painter;
    if (!painter.begin(m_printer))
        return false;
    pages.paint(*m_printer, painter);
    return painter.end();
}
