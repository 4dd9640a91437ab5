#pragma once
// The colours of a box that is switched off: it still looks switched off (the style's grey
// ground), but its text keeps the normal colour, so that what the box holds can be read while
// the window is only browsing.

class QWidget;

class BoxPalette {
public:
    // The box's text (and that of the parts it is made of) keeps its normal colour when the
    // box is disabled.
    static void readableWhenDisabled(QWidget* box);
};
