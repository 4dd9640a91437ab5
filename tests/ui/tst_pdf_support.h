#pragma once
// A PDF of the print service's PDF mode read back with poppler's pdfinfo and pdftotext: its page
// count, orientation and the text of each page; and the card report's printer that writes them.

#include "report/ui/CardReportPrinter.h"
#include "report/ui/ReportPrintService.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdftest {

// The card report's printer over a print service of its own: every job a PDF in `folder` or,
// with no folder, sent to `qprinter` (none: nowhere to print).
struct PdfPrinter {
    explicit PdfPrinter(const QString& folder, QPrinter* qprinter = nullptr)
    {
        service.setPdfFolder(folder);
        if (qprinter)
            service.setPrinter(qprinter);
    }
    ReportPrintService service;
    CardReportPrinter printer{service};
};

inline QString runTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Pdf {
    int pages = 0;
    bool landscape = false;
    QStringList pageTexts;
};

inline Pdf readPdf(const QString& path)
{
    Pdf pdf;
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpression pagesRe(QStringLiteral("Pages:\\s+(\\d+)"));
    pdf.pages = pagesRe.match(info).captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    pdf.landscape = size.captured(1).toDouble() > size.captured(2).toDouble();
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdf.pageTexts = text.split(QLatin1Char('\f'));
    if (!pdf.pageTexts.isEmpty() && pdf.pageTexts.last().trimmed().isEmpty())
        pdf.pageTexts.removeLast();
    return pdf;
}

// The whole text of the PDF at `path`, pages one after the other.
inline QString pdfText(const QString& path) { return readPdf(path).pageTexts.join(QLatin1Char('\n')); }

} // namespace pdftest
