#pragma once
// What a printed report draws: its orientation and its pages, painted on any paged device
// (the run's printer in a preview or a print, a PDF writer in the PDF mode).

#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

class PagePainter {
public:
    virtual ~PagePainter() = default;
    virtual QPageLayout::Orientation orientation() const = 0;
    // Paints every page; the painter is open on `device`, on its first page, and the painter
    // asks the device for each further page (`device.newPage()`).
    virtual void paint(QPagedPaintDevice& device, QPainter& painter) = 0;
};
