#include "report/ui/ListPages.h"

namespace {
// The widest line a portrait page takes at a readable size.
constexpr int kPortraitWidth = 110;
} // namespace

LinePages::Options ListPages::options(const ListReport& list)
{
    LinePages::Options o;
    o.orientation = list.width() > kPortraitWidth ? QPageLayout::Landscape : QPageLayout::Portrait;
    o.title = list.title;
    return o;
}

ListPages::ListPages(const ListReport& list) : m_lines(list.lines(), {}, options(list)) {}
