#pragma once
// What a card report prints, worked out once per report from the column choice and the
// report options: the nine header lines, the totals-line template, the cells of the day and
// totals lines, the cell fields of the report cells cursor and the column procedures in the
// order they run.

#include "lib/Arr1.h"
#include "report/ColumnProcedures.h"
#include "report/ReportColumnTable.h"
#include "report/ReportState.h"

#include <QString>

#include <vector>

class Session;

struct ReportLayout {
    Arr1<QString, 9> acoluna;   // header lines 1 to 9
    QString ctotal;             // totals-line template
    std::vector<int> printed;   // printed column numbers, in print order
    int leftCount = 0;          // of those, the columns of the left block (1 to 19)
    // One rule per printed column.
    std::vector<CellRule> work;
    std::vector<CellRule> off;
    // The left block's label, then one rule per printed right-block column.
    std::vector<CellRule> share;
    std::vector<CellRule> plain;
    std::vector<CellRule> withShare;
    // The procedures, each once, in the order a day step runs them, with their names.
    std::vector<ColumnProcedure> procedures;
    std::vector<QString> procedureNames;
    // The report cells cursor: "C" + column number, as wide as the column's first title piece.
    std::vector<QString> cellFields;
    std::vector<int> cellWidths;

    bool prints(int column) const;
};

// The column choice of element `saida`: column 1 always, elements 1 to 20 columns 2 to 21,
// elements 22 to 59 the columns of the same number (element 21 is not read).
Arr1<bool, kReportColumns> chosenColumns(const Arr1<int, kNtammatriz>& saida);

// Reads the card (`cartao`), the first row of the period in `dados` (which goes back to its
// first row) and the options; sets `intermin`, `intermax` and `valorqualinterv` while
// `nremitetodos` is 1, the footer lines `rodape1`/`rodape2`, and clears `diastraba` and
// `diasfolgas`. `saida` is not changed.
ReportLayout buildReportLayout(Session& s, const Arr1<int, kNtammatriz>& saida);
