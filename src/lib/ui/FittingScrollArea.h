#pragma once
// The body of a window whose layout cannot shrink to every screen: it asks for the whole size
// of its content as long as that fits the screen (with the window's frame), and scrolls the
// content where it does not. The box that takes the focus is scrolled into view.
//
// Put it as the only item of the window's layout, with no margins: the content keeps its own.

#include <QScrollArea>

class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    // Takes `content` (its layout set) as the scrolled widget.
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void followFocus(QWidget* now);
};
