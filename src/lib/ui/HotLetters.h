#pragma once
// Hot letters (Alt+letter) for a window's buttons. Each caption is given with an "&" before its
// letter ("&Atualizar"); the button listed under the plain caption shows that text. The buttons
// keep their plain captions as names, and a button that takes no focus still takes none:
// Alt+letter presses it with the focus left where it was, so the command checks that box first.

#include <QHash>
#include <QString>
#include <QStringList>

class QPushButton;

void setHotLetters(const QHash<QString, QPushButton*>& buttons, const QStringList& marked);
