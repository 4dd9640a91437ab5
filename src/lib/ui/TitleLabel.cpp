/*
 * Builds a window's heading label from the font the label inherits, so the heading follows the
 * application's font.
 */
#include "lib/ui/TitleLabel.h"

#include <QFont>
#include <QLabel>

QLabel* newTitleLabel(const QString& caption, QWidget* parent)
{
    auto* title = new QLabel(caption, parent);
    title->setObjectName(QStringLiteral("lbl_titulo"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    return title;
}
