#pragma once
// The card report layouts over the print service: SAIDAREL1V (portrait) and SAIDAREL1H
// (landscape) print one month group a page; SAIDAREL2, 3 and 4 put that many groups side by
// side on a landscape sheet, cutting what is wider than their part; SAIDARELBRANCO (the blank
// cards) is portrait and always printed directly. The list reports preview through it too.

#include "report/ReportPrintPort.h"
#include "report/ui/LinePages.h"

class ReportPrintService;

class CardReportPrinter : public ReportPrintPort {
public:
    explicit CardReportPrinter(ReportPrintService& service) : m_service(service) {}

    // The page options of a layout.
    static LinePages::Options layoutOptions(CardLayout layout);

    bool printCardReport(CardLayout layout, PrintMode mode, const ReportText& text) override;
    // The list reports, painted by `ListPages`, previewed under their layout's name.
    bool previewList(const ListReport& list) override;

private:
    ReportPrintService& m_service;
};
