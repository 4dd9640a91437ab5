#pragma once
// The four moves of the registry windows' button rows, in the table's current order with
// deleted rows hidden: "|<" the first row, "<" the row before (the first stays), ">" the row
// after (the last stays), ">|" the last row.

#include "table/ITable.h"

namespace recordmoves {

inline void first(ITable& t)
{
    t.top();
}

inline void previous(ITable& t)
{
    t.skip(-1);   // before the first row it stands on the first, flagged
}

inline void next(ITable& t)
{
    t.skip(1);
    if (t.eof())
        t.bottom();
}

inline void last(ITable& t)
{
    t.bottom();
}

} // namespace recordmoves
