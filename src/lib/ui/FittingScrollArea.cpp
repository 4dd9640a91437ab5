#include "lib/ui/FittingScrollArea.h"

#include "lib/ui/WindowPlacement.h"

#include <QApplication>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("rolagem"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

QSize FittingScrollArea::sizeHint() const
{
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    const QSize least = content->minimumSizeHint() + QSize(f, f);
    QSize want = content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(f, f);
    // The margins of the layout this area sits in come on top of it.
    QSize around(0, 0);
    if (const QWidget* holder = parentWidget(); holder && holder->layout()) {
        const QMargins m = holder->layout()->contentsMargins();
        around = QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    const QSize room = (WindowPlacement::usableSize(this) - around).expandedTo(QSize(1, 1));
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A scroll bar takes room only where the content cannot shrink to the screen.
    if (least.width() > room.width())
        want.rheight() += bar;
    if (least.height() > room.height())
        want.rwidth() += bar;
    return want.boundedTo(room);
}

QSize FittingScrollArea::minimumSizeHint() const
{
    // As small as its scroll bars: the content scrolls.
    return QScrollArea::minimumSizeHint();
}

void FittingScrollArea::followFocus(QWidget* now)
{
    if (now && widget() && widget()->isAncestorOf(now))
        ensureWidgetVisible(now, 8, 8);
}
