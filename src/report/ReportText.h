#pragma once
// The two report cursors read into plain lists for the outputs: the lines of `SAIDAREL` with
// their group (`mesano`) and the cells of `SAIDAEXCEL` under their field names.

#include <QList>
#include <QString>
#include <QStringList>

class ITable;

struct ReportText {
    QStringList groups;             // `mesano` of each line
    QStringList lines;              // `linharel` as stored (right-aligned, blank-padded)
    QString lineFieldName;          // "LINHAREL"
    QStringList cellFieldNames;     // "C1", "C2", ...
    QList<QStringList> cellRows;    // one list of field texts per record

    // Reads both cursors from their first record; leaves them past their last.
    static ReportText read(ITable& saidarel, ITable& saidaexcel);

    // A stored text without the blanks that pad it on the right.
    static QString withoutTrailingBlanks(const QString& t)
    {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
            --n;
        return t.left(n);
    }
};
