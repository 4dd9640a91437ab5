/*
 * Sends a finished report to one destination: the print port, or export files named by the user.
 * The callable made by step reads both cursors into text and passes it to run, which picks the
 * destination from the session's report state. The export writers ask for the file name before
 * building anything and end without a message when the dialog is cancelled. Otherwise they close
 * with either an error or a confirmation through the session's user interface.
 */
#include "report/ReportOutput.h"

#include "app/Session.h"
#include "report/DelimitedTextFile.h"
#include "report/Excel5Workbook.h"
#include "report/ReportPrintPort.h"
#include "report/ReportText.h"
#include "report/SavedFile.h"

namespace reportoutput {

namespace {
// Both save dialogs offer this name, and excelWrittenMessage searches the chosen path for it, so
// changing it also affects which confirmation is shown.
const QString kDefaultName = QStringLiteral("Sem título");

void failed(Session& s, const QString& error)
{
    s.ui.message(error + QStringLiteral("\nNenhum arquivo foi gravado."), QStringLiteral("Atenção"),
                 MsgIcon::Stop);
}

void writeExcel(Session& s, const ReportText& text)
{
    const QString chosen = s.ui.chooseFile(excelRequest());
    if (chosen.isEmpty())
        return;
    // The lines sheet has a single field, so each text line becomes a row of one cell.
    QList<QStringList> lineRows;
    lineRows.reserve(text.lines.size());
    for (const QString& l : text.lines)
        lineRows << QStringList{l};
    // Both workbooks are built before either is written, so that a sheet the format cannot
    // hold leaves no file behind.
    const excel5::Built lines = excel5::build(QStringLiteral("SAIDAREL"), {text.lineFieldName}, lineRows);
    if (!lines.error.isEmpty())
        return failed(s, lines.error);
    const excel5::Built cells = excel5::build(QStringLiteral("SAIDAEXCEL"), text.cellFieldNames, text.cellRows);
    if (!cells.error.isEmpty())
        return failed(s, cells.error);
    const bool batch = s.rpt.lemitetodos;
    QString error = writeWholeFile(chosen, lines.bytes);
    if (error.isEmpty())
        error = writeWholeFile(cellsFileName(chosen, batch), cells.bytes);
    if (!error.isEmpty())
        return failed(s, error);
    s.ui.message(excelWrittenMessage(chosen, batch), QString(), MsgIcon::None);
}

void writeText(Session& s, const ReportText& text)
{
    const QString chosen = s.ui.chooseFile(textRequest());
    if (chosen.isEmpty())
        return;
    const QString error = writeDelimitedText(chosen, text.lines);
    if (!error.isEmpty())
        return failed(s, error);
    s.ui.message(QStringLiteral("GRAVADO O ARQUIVO ") + chosen, QString(), MsgIcon::None);
}
} // namespace

// The suffix goes at the very end: "abril.xls" gives "abril.xlsTESTE", or "abril.xlsTESTE2" in a
// batch.
QString cellsFileName(const QString& chosen, bool batch)
{
    return chosen + (batch ? QStringLiteral("TESTE2") : QStringLiteral("TESTE"));
}

QString excelWrittenMessage(const QString& chosen, bool batch)
{
    // The batch is tested first, so a batch saved under the default name still gets the batch
    // wording.
    if (batch)
        return QStringLiteral("GRAVADO O ARQUIVO --SAIDAEXCEL ") + chosen;
    if (chosen.contains(kDefaultName))
        return QStringLiteral("GRAVADO O ARQUIVO --TESTE") + chosen;
    return QStringLiteral("GRAVADO O ARQUIVO--TESTE ") + chosen;
}

FileRequest excelRequest()
{
    FileRequest r;
    r.kind = FileRequest::Kind::Save;
    r.caption = QStringLiteral("Salvar para EXCEL");
    r.acceptText = QStringLiteral("Gravar");
    r.fileType = QStringLiteral("XLS");
    r.defaultName = kDefaultName;
    r.defaultSuffix = QStringLiteral("xls");
    return r;
}

FileRequest textRequest()
{
    FileRequest r;
    r.kind = FileRequest::Kind::Save;
    r.caption = QStringLiteral("Salvar para arquivo TEXTO");
    r.acceptText = QStringLiteral("Gravar");
    r.fileType = QStringLiteral("TXT");
    r.defaultName = kDefaultName;
    r.defaultSuffix = QStringLiteral("txt");
    return r;
}

void run(Session& s, ReportPrintPort& printer, const ReportText& text, bool blankCard)
{
    const ReportState& r = s.rpt;
    // A blank card comes before the state flags: it is printed directly even when `limprime` is
    // off and an export is selected.
    if (blankCard) {
        printer.printCardReport(CardLayout::RelBranco, PrintMode::Direct, text);
        return;
    }
    if (r.limprime) {
        // The result is not examined, because the port itself tells the user when a job could not
        // be made.
        printer.printCardReport(cardLayoutFor(r.nrdecartoes), r.lemitetodos ? PrintMode::Direct : PrintMode::Preview,
                                text);
        return;
    }
    // The value 1 alone selects the workbooks; any other value gives the delimited text.
    if (r.nsaidaexcel == 1)
        writeExcel(s, text);
    else
        writeText(s, text);
}

ReportOutputStep step(Session& s, ReportPrintPort& printer)
{
    // The session and the printer are captured by reference and must outlive the step. The report
    // state is read when the step runs, not when it is made.
    return [&s, &printer](ITable& saidarel, ITable& saidaexcel, bool blankCard) {
        run(s, printer, ReportText::read(saidarel, saidaexcel), blankCard);
    };
}

} // namespace reportoutput
