#pragma once
// The report's delimited text export: one line per report line, trailing blanks trimmed,
// enclosed in double quotes with embedded quotes doubled, code page 1252, CRLF line ends.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of the file.
QByteArray delimitedText(const QStringList& lines);

// Writes the file through a temporary name; the error text, empty when written.
QString writeDelimitedText(const QString& path, const QStringList& lines);
