#pragma once
// A push button of a card window or a card tool window: named "btn_" + its caption, never the default button
// (Return in a box does not press it).

#include <QPushButton>

inline QPushButton* toolButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QStringLiteral("btn_") + caption);
    b->setAutoDefault(false);
    return b;
}
