#pragma once
// How a field's value is shown in a box or a grid cell and read back from what was typed.
//   C: the text without its trailing blanks; typed text is stored as typed (the table pads it)
//   N: digits with the field's decimals ("12", "8.50"); typed text is read as a number, the
//      comma or the point being the decimal point, anything unreadable as 0
//   D: day/month/four-digit year, empty for an empty date; an impossible date reads as empty
//   L: "S" / "N" in text form (grids show logical fields as check boxes)

#include "table/FieldDef.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace fieldtext {

QString show(const FieldDef& f, const QVariant& v);
QVariant read(const FieldDef& f, const QString& text);

// "dd/MM/yyyy" with one- or two-digit day and month and a four-digit year; null otherwise.
QDate readDate(const QString& text);
QString showDate(const QDate& d);

// A typed number: blanks ignored, "," or "." as the decimal point; 0 when nothing readable.
double readNumber(const QString& text);

// Two values of a field are the same as stored (texts compared without trailing blanks).
bool sameValue(const FieldDef& f, const QVariant& a, const QVariant& b);

} // namespace fieldtext
