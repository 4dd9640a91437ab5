/*
 * Turns report lines into one-field quoted records and builds all of the text in memory before
 * writeWholeFile is called.
 */
#include "report/DelimitedTextFile.h"

#include "report/SavedFile.h"
#include "table/CodePage.h"

QByteArray delimitedText(const QStringList& lines)
{
    const CodePage& cp = CodePage::windows1252();
    QByteArray out;
    for (const QString& line : lines) {
        qsizetype n = line.size();
        while (n > 0 && line.at(n - 1) == QLatin1Char(' '))
            --n;
        QString text = line.left(n);
        // Doubling comes after the trim and before the enclosing quotes: a "b" becomes "a ""b""".
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out += '"';
        out += cp.encode(text);
        out += "\"\r\n";
    }
    return out;
}

QString writeDelimitedText(const QString& path, const QStringList& lines)
{
    return writeWholeFile(path, delimitedText(lines));
}
