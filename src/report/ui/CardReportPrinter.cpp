/*
 * Maps a card layout to page options and hands the laid out pages to the print service, whose
 * result goes back to the caller unchanged.
 */
#include "report/ui/CardReportPrinter.h"

#include "report/ListReport.h"
#include "report/ReportText.h"
#include "report/ui/ListPages.h"
#include "report/ui/ReportPrintService.h"

LinePages::Options CardReportPrinter::layoutOptions(CardLayout layout)
{
    LinePages::Options o;
    switch (layout) {
    case CardLayout::Rel1V:
    case CardLayout::RelBranco:
        o.orientation = QPageLayout::Portrait;
        break;
    case CardLayout::Rel1H:
        o.orientation = QPageLayout::Landscape;
        break;
    case CardLayout::Rel2:
    case CardLayout::Rel3:
    case CardLayout::Rel4:
        o.orientation = QPageLayout::Landscape;
        // The count comes from the enumerator's value, so reordering `CardLayout` would change how
        // many groups share a sheet.
        o.across = static_cast<int>(layout) - 1;
        break;
    }
    return o;
}

bool CardReportPrinter::printCardReport(CardLayout layout, PrintMode mode, const ReportText& text)
{
    LinePages pages(text.lines, text.groups, layoutOptions(layout));
    // Blank cards skip the preview even when the caller asks for one.
    const bool direct = mode == PrintMode::Direct || layout == CardLayout::RelBranco;
    return m_service.run(direct ? ReportPrintService::Kind::Print : ReportPrintService::Kind::Preview,
                         cardLayoutName(layout), pages);
}

bool CardReportPrinter::previewList(const ListReport& list)
{
    ListPages pages(list);
    return m_service.run(ReportPrintService::Kind::Preview, list.layout, pages);
}
