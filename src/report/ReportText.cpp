/*
 * Copies both report cursors into string lists, each in one forward pass; `groups` and `lines`
 * grow by one entry per record, so the same index in both names the same record.
 */
#include "report/ReportText.h"

#include "table/ITable.h"

ReportText ReportText::read(ITable& saidarel, ITable& saidaexcel)
{
    ReportText t;
    const int group = saidarel.fieldIndex(QStringLiteral("mesano"));
    const int line = saidarel.fieldIndex(QStringLiteral("linharel"));
    t.lineFieldName = line >= 0 ? saidarel.fields().at(line).name.toUpper() : QStringLiteral("LINHAREL");
    for (saidarel.top(); !saidarel.eof(); saidarel.skip()) {
        // A missing field gives an empty text for the record, not a skipped entry, which keeps the
        // two lists equally long.
        t.groups << (group >= 0 ? saidarel.text(group) : QString());
        t.lines << (line >= 0 ? saidarel.text(line) : QString());
    }
    const int n = static_cast<int>(saidaexcel.fields().size());
    for (int i = 0; i < n; ++i)
        t.cellFieldNames << saidaexcel.fields().at(i).name.toUpper();
    for (saidaexcel.top(); !saidaexcel.eof(); saidaexcel.skip()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << saidaexcel.text(i);
        t.cellRows << row;
    }
    return t;
}
