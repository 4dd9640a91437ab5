#pragma once
// A time box of a card tool window ("99:99") bound to a text the window keeps: on every leave
// it refuses more than 24 hours, and more than 59 minutes on a card in hours and minutes,
// with the bells and the messages of a typed time; a refused text keeps the focus and is not
// taken. An accepted text is completed as the day grid completes it ("08:3" -> "08:30"). A
// weekly limit (`weekly`) may hold up to 99 hours: only its minutes are checked.

#include <QString>

class BoundField;
class MaskedEdit;
class QWidget;
class Session;

struct ToolTimeBox {
    MaskedEdit* box = nullptr;
    BoundField* bound = nullptr;

    static ToolTimeBox make(Session& s, QString& value, const QString& objectName, QWidget* parent,
                            bool weekly = false);
};
