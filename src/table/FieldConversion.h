#pragma once
// Carries a value from a field of one table into a field of another by name, converting type
// and width soundly: text is cut or padded, numbers are range-checked, dates that cannot be
// read become empty. A value that cannot be carried leaves the target field blank and says so,
// so nothing is written that cannot be read back.

#include "table/CodePage.h"
#include "table/FieldDef.h"
#include "table/RecordLayout.h"

#include <QString>
#include <QVariant>

class FieldConversion {
public:
    // Writes `v` (a value of a field of type `from`) into `to` in `row`. Returns an empty text,
    // or what had to be changed or dropped.
    static QString convert(const QVariant& v, FieldType from, int fromDecimals, const FieldSlot& to,
                           char* row, const CodePage& cp);
    // A piece of a fixed-column text line into `to`.
    static QString fromText(const QString& text, const FieldSlot& to, char* row, const CodePage& cp);
};
