#pragma once
// The output step of the card report: what RELATORIO is given to do with its two cursors.
// By the report state: a blank card prints directly on its layout; `limprime` prints through
// the layout of `nrdecartoes` (a preview, or directly in a batch, `lemitetodos`); otherwise the
// user names an export file: two Excel 5 workbooks (`nsaidaexcel` 1) or a delimited text.

#include "platform/UiPort.h"
#include "report/Relatorio.h"

#include <QString>

class ReportPrintPort;
struct ReportText;

namespace reportoutput {

// The name of the cells workbook beside the lines workbook chosen: the name as given, then
// "TESTE" ("TESTE2" in a batch), after the extension.
QString cellsFileName(const QString& chosen, bool batch);

// The confirmation shown once both workbooks are written.
QString excelWrittenMessage(const QString& chosen, bool batch);

// The save dialog of each export.
FileRequest excelRequest();
FileRequest textRequest();

// Runs the output for text already read from the cursors.
void run(Session& s, ReportPrintPort& printer, const ReportText& text, bool blankCard);

// The step to hand to RELATORIO.
ReportOutputStep step(Session& s, ReportPrintPort& printer);

}
