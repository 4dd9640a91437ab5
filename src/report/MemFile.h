#pragma once
// The saved-variables file: a named group of array variables of typed values, written to a
// file as a whole and read back. The format is our own and versioned:
//   "ZPMEM" 0x1A, format version (u16 = 1), variable count (u32), then per variable its name
//   (u16 byte length, UTF-8), its element count (u32) and per element a type byte and the value:
//   a number as an IEEE double, a text as u32 byte length + UTF-8, a date as its Julian day
//   (i64; -1 the empty date), a logical as one byte. All little-endian.
// Reading checks every length against what is left, so a short, altered or foreign file is
// refused as a whole (no value of it is used), never read past its end.

#include "report/MemValue.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

using MemArray = QList<MemValue>;
using MemVariables = QMap<QString, MemArray>;   // by name, upper case

class MemFile {
public:
    static QByteArray encode(const MemVariables& vars);
    static std::optional<MemVariables> decode(const QByteArray& bytes);

    // Written under a temporary name and renamed over the file; the error text, empty when written.
    static QString save(const QString& path, const MemVariables& vars);
    // Nothing when the file is missing, unreadable or not a saved-variables file.
    static std::optional<MemVariables> restore(const QString& path);
};
