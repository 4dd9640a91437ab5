#pragma once
// A date box typed as day/month/four-digit year under the picture "99/99/9999". Unlike a
// calendar spin box it may be empty, and a text that is no date (29/02 of a common year,
// "00/00/0000", a half-typed date) reads as the empty date.

#include "lib/ui/MaskedEdit.h"

#include <QDate>

class DateEdit : public MaskedEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QDate date() const;               // null when empty or impossible
    void setDate(const QDate& d);     // a null date empties the box
};
