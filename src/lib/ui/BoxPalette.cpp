/*
 * Copies a box's active text colours over its disabled ones and leaves the rest of its palette
 * alone.
 */
#include "lib/ui/BoxPalette.h"

#include <QPalette>
#include <QWidget>

void BoxPalette::readableWhenDisabled(QWidget* box)
{
    if (!box)
        return;
    QPalette p = box->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    box->setPalette(p);
}
