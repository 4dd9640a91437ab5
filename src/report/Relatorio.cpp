/*
 * Runs one card report from layout to output. The layout is built first because the line writer
 * works from it, then the blank or the filled card procedure writes the lines. Cursors are made
 * only after that procedure reports success, and the output step uses them before they close.
 */
#include "report/Relatorio.h"

#include "app/Session.h"
#include "platform/UiPort.h"
#include "report/CardDayLoop.h"
#include "report/ReportLayout.h"
#include "report/ReportLines.h"
#include "table/ITable.h"

namespace {

// Closes the report cursors however the report ends.
struct ReportCursorsGuard {
    Workspace& ws;
    ~ReportCursorsGuard()
    {
        ws.close(QString::fromLatin1(kReportLineCursor));
        ws.close(QString::fromLatin1(kReportCellCursor));
    }
};

constexpr int kBarWhileWalking = 38;
constexpr int kBarWhenDone = 48;

} // namespace

ReportResult RELATORIO(Session& s, const Arr1<int, kNtammatriz>& saida, const ReportOutputStep& output)
{
    // Declared first so that it is destroyed last, after the wait bar and the line writer.
    ReportCursorsGuard cursors{s.ws};
    ReportLayout layout = buildReportLayout(s, saida);
    ReportLines lines(s, layout);
    const int rows = s.ws.get(QStringLiteral("dados")).reccount();
    WaitBar bar(s.ui, QStringLiteral("AGUARDE"), rows, QLatin1Char('>'), kBarWhileWalking);
    const bool blank = s.rpt.embranco;
    const bool written = blank ? CARTAOEMBRANCO(s, layout, lines, bar) : CARTAOIMP(s, layout, lines, bar);
    if (!written)
        return ReportResult::NothingToPrint;
    s.ui.waitText(QString(kBarWhenDone, QLatin1Char('>')));
    const auto [saidarel, saidaexcel] = lines.createCursors(s.ws);
    // An empty `output` is skipped, and the result is still Written.
    if (output)
        output(*saidarel, *saidaexcel, blank);
    return ReportResult::Written;
}
