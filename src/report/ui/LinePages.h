#pragma once
// The banded page painter of the text reports: lines in a monospace font, printed as they are
// (never re-wrapped), a new block at every change of group, blocks side by side in `across`
// blocks of a sheet, an optional title at the top of every page and the page number at the
// bottom. A block taller than its slot goes on in the next slot; a line wider than its slot is
// cut at the slot's edge. The blanks that every line of a block begins with are left out, so a
// right-aligned report starts at the slot's left edge.

#include "report/ui/PagePainter.h"

#include <QList>
#include <QString>
#include <QStringList>

class QFont;

class LinePages : public PagePainter {
public:
    struct Options {
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        int across = 1;           // blocks side by side on a sheet
        QString title;            // above every page; empty: none
        bool pageNumbers = true;  // "Página n de m" below every page
        double maxPoints = 9.0;   // the font's largest size
        double minPoints = 4.5;   // and its smallest, below which lines are cut
    };

    // `groups` gives each line's group; an empty list makes one group.
    LinePages(const QStringList& lines, const QStringList& groups, const Options& options);

    QPageLayout::Orientation orientation() const override { return m_options.orientation; }
    void paint(QPagedPaintDevice& device, QPainter& painter) override;

    // The pages painted on `device`.
    int pageCount(QPagedPaintDevice& device);

private:
    struct Block {
        QStringList lines;
    };
    struct Plan {
        double points = 9.0;
        QList<Block> blocks;     // each slot's lines, in order
        int pages = 0;
    };
    Plan plan(QPagedPaintDevice& device) const;
    QFont font(double points) const;

    QList<QStringList> m_groups;   // lines per group, common leading blanks removed
    Options m_options;
};
