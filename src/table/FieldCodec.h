#pragma once
// Turns the bytes of one field into a value and back, as dBase stores them:
//   C: text in the file's code page, blank-padded to the width;
//   N: the number as right-aligned text with a decimal point, blanks when empty;
//   D: "YYYYMMDD", blanks when empty;
//   L: 'T' or 'F' (blank or '?' when unset, read as false).

#include "table/CodePage.h"
#include "table/RecordLayout.h"

#include <QDate>
#include <QString>
#include <QVariant>

class FieldCodec {
public:
    static QVariant decode(const FieldSlot& slot, const char* row, const CodePage& cp);
    static double decodeNumber(const char* bytes, int width);
    static QDate decodeDate(const char* bytes);
    static bool decodeLogical(char c);

    // Writes `v` into the field's bytes of `row`. Text longer than the field is cut; a number
    // that does not fit, or a value that cannot be read as the field's type, throws TableError
    // naming `where` and leaves the row as it was.
    static void encode(const FieldSlot& slot, const QVariant& v, char* row, const CodePage& cp,
                       const QString& where);
    static void blank(const FieldSlot& slot, char* row);
    // The 8 bytes of a date field: "YYYYMMDD", or blanks for no date or one outside 1..9999.
    static void putDate(const QDate& d, char* out);

    // The number as dBase text of `width` with `decimals`, rounded half away from zero after
    // removing binary noise; false when it does not fit.
    static bool formatNumber(double v, int width, int decimals, char* out);
    // Reads a date typed as "dd/MM/yyyy" or stored as "yyyyMMdd"; invalid text gives a null date
    // and sets *ok to false (empty text is a valid empty date).
    static QDate parseDate(const QString& text, bool* ok = nullptr);
    // Reads a number typed with either '.' or ',' as decimal point; false when it is not one.
    static bool parseNumber(const QString& text, double* out);
};
