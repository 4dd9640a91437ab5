#pragma once
// The list painter of the registry lists and the protocol: the list's title above every page,
// its column captions and rows as a table of monospace lines, "Página n de m" below every
// page. A list wider than a portrait page is printed across a landscape sheet.

#include "report/ListReport.h"
#include "report/ui/LinePages.h"

class ListPages : public PagePainter {
public:
    explicit ListPages(const ListReport& list);

    QPageLayout::Orientation orientation() const override { return m_lines.orientation(); }
    void paint(QPagedPaintDevice& device, QPainter& painter) override { m_lines.paint(device, painter); }

    static LinePages::Options options(const ListReport& list);

private:
    LinePages m_lines;
};
