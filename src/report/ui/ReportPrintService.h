#pragma once
// The print service of every report: a preview in the platform's print preview window on the
// run's printer (from which the user prints), a direct print on that printer without a dialog
// (batches, blank cards), or, in the PDF mode, each job written as a PDF file in a folder.
//
// The PDF mode is on when the environment variable ZEPRAN_PDF names a folder (or a test sets
// one). Its files are named "<n>-preview-<title>.pdf" and "<n>-print-<title>.pdf", n counting
// the jobs of the run from 0001, so that a preview can be told from a direct print.

#include <QString>

class PagePainter;
class QPrinter;
class QWidget;

class ReportPrintService {
public:
    enum class Kind { Preview, Print };

    // The run's printer; the main window hands it over. Without one, jobs go nowhere (false).
    void setPrinter(QPrinter* printer) { m_printer = printer; }
    QPrinter* printer() const { return m_printer; }

    // The PDF mode's folder; empty turns it off.
    void setPdfFolder(const QString& folder) { m_pdfFolder = folder; }
    QString pdfFolder() const { return m_pdfFolder; }
    static QString pdfFolderFromEnvironment();   // $ZEPRAN_PDF

    // Runs a job; false when nothing could be printed (no printer, a PDF file not written).
    bool run(Kind kind, const QString& title, PagePainter& pages);

    // The PDF file of the last job in the PDF mode.
    QString lastPdf() const { return m_lastPdf; }

private:
    bool toPdf(Kind kind, const QString& title, PagePainter& pages);
    bool preview(const QString& title, PagePainter& pages);
    bool print(PagePainter& pages);

    QPrinter* m_printer = nullptr;
    QString m_pdfFolder = pdfFolderFromEnvironment();
    QString m_lastPdf;
    int m_jobs = 0;
};
