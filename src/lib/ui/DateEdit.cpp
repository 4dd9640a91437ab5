/*
 * Converts between the box's masked text and a QDate through the fieldtext helpers.
 */
#include "lib/ui/DateEdit.h"

#include "lib/ui/FieldText.h"

DateEdit::DateEdit(QWidget* parent) : MaskedEdit(QStringLiteral("99/99/9999"), parent) {}

QDate DateEdit::date() const
{
    return fieldtext::readDate(text());
}

void DateEdit::setDate(const QDate& d)
{
    setValue(fieldtext::showDate(d));
}
