/*
 * Puts marked captions on the buttons found under their plain captions, skipping those without
 * one.
 */
#include "lib/ui/HotLetters.h"

#include <QPushButton>

void setHotLetters(const QHash<QString, QPushButton*>& buttons, const QStringList& marked)
{
    for (const QString& m : marked)
        if (QPushButton* b = buttons.value(QString(m).remove(QLatin1Char('&'))))
            b->setText(m);
}
