#pragma once
// Where the program's windows go and how big they may be.
//
// - Every window fits the available area of its screen with its frame (title bar and borders):
//   a window bigger than that is shrunk to it, and its layout scrolls (FittingScrollArea).
// - A window opened from the main window opens inside its working area, below the menu bar.
// - A window is at least as wide as its caption needs in the title bar, so that the window
//   manager does not cut it.
// - The program's windows are owned by the window that opened them (dialog windows of it), so
//   that they stay above it; a modeless window already open is brought forward instead of a
//   second one being made.

#include <QMargins>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class WindowPlacement {
public:
    // The room the window manager's frame takes around `w`: measured once the window is shown
    // with a frame, else the frame of the window that owns it, else an allowance.
    static QMargins frameAllowance(const QWidget* w);
    // The available area of the screen `w` is on (the primary screen when it is on none).
    static QRect availableArea(const QWidget* w);
    // The largest size a window's own area may take so that it fits with its frame.
    static QSize usableSize(const QWidget* w);

    // The width a window needs to show `caption` whole in its title bar, beside the frame's
    // icon and buttons.
    static int captionWidth(const QWidget* w, const QString& caption);
    // `size` made wide enough for the caption of `w` (within the usable width).
    static QSize withCaptionRoom(const QWidget* w, QSize size);

    // Shrinks a window that would not fit the available area with its frame, and moves it so
    // that the whole frame is on the screen.
    static void fitToScreen(QWidget* w);

    // The part of the screen an owner window works in: the main window's area below its menu
    // bar (its central widget), else the owner's own area.
    static QRect workingArea(const QWidget* owner);
    // Puts the window, frame included, inside the owner's working area: centred across it, near
    // its top, and shrunk to it when bigger.
    static void placeInside(QWidget* w, const QWidget* owner);

    // Lets the push buttons of a window shrink to their captions (the style keeps a text
    // button at least 80 pixels wide), so that a row of them fits a narrow screen.
    static void compactButtons(QWidget* window);

    // The visible window named `name` that `owner` owns, nullptr when there is none.
    static QWidget* openWindow(const QWidget* owner, const QString& name);
    // Shows the window (restored when minimised), raises it and makes it the active window.
    static void bringForward(QWidget* w);
};
