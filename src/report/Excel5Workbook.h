#pragma once
// An Excel 5 (BIFF5) workbook of one worksheet of text cells: the field names in row 1, then
// one row per record; every cell a LABEL in code page 1252 ('?' for what the page lacks),
// inside a compound document whose stream is "Book".

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace excel5 {

inline constexpr int kMaxRows = 16384;       // rows of a BIFF5 sheet, the names' row included
inline constexpr int kMaxColumns = 256;
inline constexpr int kMaxCellBytes = 2072;   // the text a 2080-byte LABEL record holds

// The workbook's bytes, or an error text in Portuguese when the sheet does not fit the format
// (too many rows or columns, a text too long for its record). Trailing blanks are trimmed.
struct Built {
    QByteArray bytes;
    QString error;
};
Built build(const QString& sheetName, const QStringList& header, const QList<QStringList>& rows);

// Builds and writes the file through a temporary name; the error text, empty when written.
QString write(const QString& path, const QString& sheetName, const QStringList& header,
              const QList<QStringList>& rows);

}
