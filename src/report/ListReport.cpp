/*
 * Lays a list out as text lines, with captions and rows passing through the same function so that
 * they line up under each other.
 */
#include "report/ListReport.h"

namespace {
const QString kGap = QStringLiteral("  ");

QString cell(const ListColumn& c, const QString& text)
{
    // Cut first, then padded: "abcdef" in a width of 4 gives "abcd".
    const QString t = text.trimmed().left(c.width);
    return c.right ? t.rightJustified(c.width) : t.leftJustified(c.width);
}

QString line(const std::vector<ListColumn>& columns, const QStringList& texts)
{
    QStringList cells;
    // The columns decide the cell count: a short row is filled with blanks, surplus texts are
    // dropped.
    for (std::size_t i = 0; i < columns.size(); ++i)
        cells << cell(columns[i], i < std::size_t(texts.size()) ? texts[int(i)] : QString());
    return cells.join(kGap);
}
} // namespace

int ListReport::width() const
{
    int w = 0;
    for (const ListColumn& c : columns)
        w += c.width;
    // Widths 10 and 5 give 17.
    return columns.empty() ? 0 : w + kGap.size() * int(columns.size() - 1);
}

QStringList ListReport::lines() const
{
    QStringList captions;
    for (const ListColumn& c : columns)
        captions << c.caption;
    QStringList out;
    out << line(columns, captions) << QString(width(), QLatin1Char('-'));
    for (const QStringList& r : rows)
        out << line(columns, r);
    return out;
}
