#pragma once
// The report's column procedures by name, for the column table: each takes the session and
// the protocol argument (0 clears its day values and totals, 1 computes the current row of
// `dados` and adds to its totals). A column names its procedure once; the table resolves it.

#include <QStringView>

#include <span>

class Session;

using ColumnProcedure = void (*)(Session& s, int nzera);

struct NamedColumnProcedure {
    const char* name;
    ColumnProcedure run;
};

// The fourteen procedures, in no particular order.
std::span<const NamedColumnProcedure> columnProcedures();

// The procedure of that name (without regard to case), or nullptr.
ColumnProcedure columnProcedure(QStringView name);
