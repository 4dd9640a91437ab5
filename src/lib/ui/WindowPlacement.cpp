/*
 * Works out how large a window may be and where it goes, counting the frame that the window
 * manager puts around Qt's own area. frameAllowance() measures or assumes that frame, and
 * fitToScreen() and placeInside() both reserve it before they limit the size. fitToScreen()
 * corrects a window against its screen; placeInside() centres it in the part of the owner given by
 * workingArea(). Other helpers widen for captions, narrow buttons, and find or raise open windows.
 */
#include "lib/ui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// A title bar and thin borders, for a window not shown yet whose owner has no frame either.
const QMargins kFrameAllowance(4, 30, 4, 4);

// Room beside a caption: the window's icon, the three frame buttons and their padding.
const int kCaptionButtons = 140;

// Only a visible top-level window has a frame to measure; others give zero margins. A frame top at
// 100 with the inner area at 130 gives a top margin of 30.
QMargins measuredFrame(const QWidget* w)
{
    if (!w || !w->isWindow() || !w->isVisible())
        return QMargins();
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// A maximised window may have a title bar but no side borders, so the top alone is enough.
bool hasFrame(const QMargins& m) { return m.top() > 0 || m.left() > 0; }

} // namespace

// Tries the window's own frame, then its owner's, then the fixed allowance, so a usable guess
// exists before the window is first shown.
QMargins WindowPlacement::frameAllowance(const QWidget* w)
{
    const QMargins own = measuredFrame(w);
    if (hasFrame(own))
        return own;
    // The owner's frame tells how high the window manager's title bar is; a maximised owner
    // has no side borders, so those keep the allowance.
    const QWidget* owner = w && w->parentWidget() ? w->parentWidget()->window() : nullptr;
    const QMargins theirs = measuredFrame(owner);
    if (!hasFrame(theirs))
        return kFrameAllowance;
    // A maximised owner measuring 28 at the top and 0 elsewhere gives 4, 28, 4, 4 for left, top,
    // right and bottom.
    return QMargins(std::max(theirs.left(), kFrameAllowance.left()), theirs.top(),
                    std::max(theirs.right(), kFrameAllowance.right()), std::max(theirs.bottom(), kFrameAllowance.bottom()));
}

// The available area leaves out space reserved by the desktop, such as a task bar. With no screen
// at all, a fixed rectangle keeps the size sums working.
QRect WindowPlacement::availableArea(const QWidget* w)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// An area of 1920 by 1040 with the fixed allowance leaves 1912 by 1006. The result does not go
// below 1 by 1.
QSize WindowPlacement::usableSize(const QWidget* w)
{
    const QMargins m = frameAllowance(w);
    const QSize room = availableArea(w).size() - QSize(m.left() + m.right(), m.top() + m.bottom());
    return room.expandedTo(QSize(1, 1));
}

// Measured in bold from the widget's own font as an estimate of the title bar's text.
int WindowPlacement::captionWidth(const QWidget* w, const QString& caption)
{
    QFont f = w ? w->font() : QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(caption) + kCaptionButtons;
}

// Only ever widens, and the caption asks for no more than the usable width. w must not be null, as
// its title is read.
QSize WindowPlacement::withCaptionRoom(const QWidget* w, QSize size)
{
    const int wanted = std::min(captionWidth(w, w->windowTitle()), usableSize(w).width());
    size.setWidth(std::max(size.width(), wanted));
    return size;
}

void WindowPlacement::fitToScreen(QWidget* w)
{
    const QSize room = usableSize(w);
    // WA_Resized tells that a size was set explicitly, and that size is kept; otherwise the
    // layout's hint counts.
    const QSize want = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint().expandedTo(w->minimumSize());
    // The minimum size is applied last and wins over the screen: a minimum width of 900 stays 900
    // in a room of 800.
    const QSize size = want.boundedTo(room).expandedTo(w->minimumSize());
    if (size != w->size())
        w->resize(size);
    if (!w->isVisible() && !w->testAttribute(Qt::WA_Moved))
        return;   // the window system places it
    const QRect area = availableArea(w);
    const QMargins m = frameAllowance(w);
    const QSize outer = size + QSize(m.left() + m.right(), m.top() + m.bottom());
    // QRect::right() is the last pixel inside, hence the + 1: on an area from 0 to 1919, a window
    // 808 wide can start at 1112 at most. The inner max keeps the upper bound from falling below
    // the lower, which std::clamp requires; an oversized window then starts at the left edge.
    const int x = std::clamp(w->x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(w->y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != w->pos())
        w->move(x, y);
}

// For a main window only the central widget counts, which leaves out menus and tool bars. The part
// off the screen is cut away, and when nothing remains the whole screen area is used.
QRect WindowPlacement::workingArea(const QWidget* owner)
{
    const QRect screen = availableArea(owner);
    if (!owner)
        return screen;
    const QWidget* top = owner->window();
    const QWidget* inner = top;
    if (const auto* main = qobject_cast<const QMainWindow*>(top); main && main->centralWidget())
        inner = main->centralWidget();
    const QRect area(inner->mapToGlobal(QPoint(0, 0)), inner->size());
    const QRect within = area.intersected(screen);
    return within.isEmpty() ? screen : within;
}

void WindowPlacement::placeInside(QWidget* w, const QWidget* owner)
{
    const QRect area = workingArea(owner);
    const QMargins m = frameAllowance(w);
    const QSize frame(m.left() + m.right(), m.top() + m.bottom());
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    const QSize want = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint().expandedTo(w->minimumSize());
    const QSize size = want.boundedTo(room).expandedTo(w->minimumSize());
    w->resize(size);
    const QSize outer = size + frame;
    // In an area 1000 wide, a window of 600 with its frame starts 200 in. One larger than the area
    // starts at its left and top edges.
    const int x = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    w->move(x, y);
}

void WindowPlacement::compactButtons(QWidget* window)
{
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        // The caption as shown: "&&" is an ampersand, a single one marks the hot letter.
        QString shown = b->text();
        // A placeholder character protects "&&" while the single marks are removed: "Sal&va &&
        // Sai" is measured as "Salva & Sai".
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
        // The text width plus 18 pixels, and at least 36 so that a caption like "<" stays easy to
        // hit.
        b->setMinimumWidth(std::max(36, b->fontMetrics().horizontalAdvance(shown) + 18));
    }
}

// Only direct children are searched, by object name. Hidden ones are passed over, so a closed
// window still waiting for its deletion is not returned.
QWidget* WindowPlacement::openWindow(const QWidget* owner, const QString& name)
{
    if (!owner)
        return nullptr;
    const auto open = owner->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    for (QWidget* w : open)
        if (w->isWindow() && w->isVisible())
            return w;
    return nullptr;
}

void WindowPlacement::bringForward(QWidget* w)
{
    // Only the minimised bit is cleared, so a window that was maximised before comes back
    // maximised.
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    // raise() changes the stacking and activateWindow() asks for the keyboard focus; neither does
    // the other's work reliably.
    w->raise();
    w->activateWindow();
}
