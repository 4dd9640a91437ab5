/*
 * Turns report lines into printed pages, in two stages. The constructor splits the lines into
 * blocks by group and strips the blanks a block has in common; this needs no device. plan() then
 * measures the blocks on a device, chooses one font size for the whole report and cuts the blocks
 * into slots. Both pageCount() and paint() call plan() afresh, so the count matches the painted
 * pages as long as both get a device with the same page and resolution.
 */
#include "report/ui/LinePages.h"

#include "report/ReportText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {
qsizetype leadingBlanks(const QString& l)
{
    qsizetype n = 0;
    while (n < l.size() && l.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}
} // namespace

LinePages::LinePages(const QStringList& lines, const QStringList& groups, const Options& options)
    : m_options(options)
{
    // At least one slot per sheet, since plan() and paint() divide by this number.
    m_options.across = std::max(1, m_options.across);
    QStringList current;
    QString group;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // value() gives an empty string past the end of the list, so lines without a group entry
        // fall together into the group "".
        const QString g = groups.value(i);
        // The test on i keeps the first line from pushing an empty block when its group is not "".
        if (i > 0 && g != group) {
            m_groups << current;
            current.clear();
        }
        group = g;
        current << ReportText::withoutTrailingBlanks(lines.at(i));
    }
    // With no lines at all, one empty block is still kept, so a report without rows prints one
    // page with its title and number.
    if (!current.isEmpty() || m_groups.isEmpty())
        m_groups << current;
    for (QStringList& block : m_groups) {
        // -1 means that no line with text has been seen yet. Empty lines do not count, or a single
        // one would bring the indent to 0: lines indented by 12 and 8 with an empty line between
        // them lose 8 each, and the empty one loses nothing.
        qsizetype indent = -1;
        for (const QString& l : block)
            if (!l.isEmpty())
                indent = indent < 0 ? leadingBlanks(l) : std::min(indent, leadingBlanks(l));
        if (indent > 0)
            for (QString& l : block)
                l.remove(0, std::min(indent, l.size()));
    }
}

QFont LinePages::font(double points) const
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(points);
    return f;
}

LinePages::Plan LinePages::plan(QPagedPaintDevice& device) const
{
    Plan p;
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Starting at 1 keeps the width and height divisions below from dividing by zero when every
    // line is empty.
    qsizetype widest = 1, tallest = 1;
    for (const QStringList& g : m_groups) {
        tallest = std::max(tallest, g.size());
        for (const QString& l : g)
            widest = std::max(widest, l.size());
    }
    // Room for the title and the page number: two lines each.
    const int bands = (m_options.title.isEmpty() ? 0 : 2) + (m_options.pageNumbers ? 2 : 0);
    const double gap = m_options.across > 1 ? page.width() * 0.02 : 0.0;
    const double slotWidth = (page.width() - gap * (m_options.across - 1)) / m_options.across;
    // The text is measured at 10 points and scaled in proportion: if the widest line takes 800
    // units and the slot has 600, byWidth is 7.5 points. The tighter of width and height wins,
    // within the limits of the options.
    QFontMetricsF unit(font(10.0), &device);
    const double byWidth = 10.0 * slotWidth / (unit.horizontalAdvance(QString(widest, QLatin1Char('M'))));
    const double byHeight = 10.0 * page.height() / (unit.lineSpacing() * double(tallest + bands));
    p.points = std::clamp(std::min(byWidth, byHeight), m_options.minPoints, m_options.maxPoints);

    // Metrics do not scale exactly with the size: step down until the tallest block fits.
    auto linesPerSlot = [&](double points) {
        // At least one line per slot, even on a tiny page; the cutting loop below steps by this
        // number and would not end with 0.
        return std::max(1, static_cast<int>(page.height() / QFontMetricsF(font(points), &device).lineSpacing()) - bands);
    };
    // A block too tall even at the smallest size ends the loop at minPoints and is continued in
    // further slots.
    while (p.points > m_options.minPoints && linesPerSlot(p.points) < tallest)
        p.points = std::max(m_options.minPoints, p.points - 0.25);
    const int perSlot = linesPerSlot(p.points);
    for (const QStringList& g : m_groups) {
        // Cuts a block into slots: 130 lines at 60 per slot give 60, 60 and 10. The test for 0
        // lets an empty block take one slot too.
        for (qsizetype at = 0; at < g.size() || at == 0; at += perSlot) {
            p.blocks << Block{g.mid(at, perSlot)};
            if (g.isEmpty())
                break;
        }
    }
    // Rounded up: 5 slots at 2 across need 3 pages.
    p.pages = std::max<int>(1, static_cast<int>((p.blocks.size() + m_options.across - 1) / m_options.across));
    return p;
}

int LinePages::pageCount(QPagedPaintDevice& device)
{
    return plan(device).pages;
}

void LinePages::paint(QPagedPaintDevice& device, QPainter& painter)
{
    const Plan p = plan(device);
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QFont f = font(p.points);
    const QFontMetricsF fm(f, &device);
    const double line = fm.lineSpacing();
    const double gap = m_options.across > 1 ? page.width() * 0.02 : 0.0;
    const double slotWidth = (page.width() - gap * (m_options.across - 1)) / m_options.across;
    // Two lines for the title, the same amount plan() set aside in its bands; the two must change
    // together.
    const double top = m_options.title.isEmpty() ? 0.0 : 2 * line;
    painter.setFont(f);
    painter.setPen(Qt::black);
    for (int pg = 0; pg < p.pages; ++pg) {
        // The painter is already on the first page, so a new one is asked for only from the second
        // on.
        if (pg > 0)
            device.newPage();
        if (!m_options.title.isEmpty())
            painter.drawText(QPointF(0, fm.ascent()), m_options.title);
        for (int k = 0; k < m_options.across; ++k) {
            // Slots fill a sheet from left to right before the next sheet: at 2 across, the second
            // page starts with slot 2. The last sheet may stay partly empty.
            const qsizetype slot = static_cast<qsizetype>(pg) * m_options.across + k;
            if (slot >= p.blocks.size())
                break;
            const double x = k * (slotWidth + gap);
            painter.save();
            // Clipping cuts an over-wide line at its slot's edge, so it cannot run into the block
            // beside it; restore() lifts the clip for the next slot and the page number.
            painter.setClipRect(QRectF(x, 0, slotWidth, page.height()));
            // drawText() takes the baseline, so the first line goes down by the ascent to stay
            // wholly inside the page.
            double y = top + fm.ascent();
            for (const QString& l : p.blocks.at(slot).lines) {
                painter.drawText(QPointF(x, y), l);
                y += line;
            }
            painter.restore();
        }
        if (m_options.pageNumbers) {
            const QString n = QStringLiteral("Página %1 de %2").arg(pg + 1).arg(p.pages);
            painter.drawText(QPointF(page.width() - fm.horizontalAdvance(n), page.height() - fm.descent()), n);
        }
    }
}
