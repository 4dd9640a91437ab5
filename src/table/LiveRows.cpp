/*
 * Counts the stops of a fresh cursor from top to eof, giving 0 for an empty table.
 */
#include "table/LiveRows.h"

#include "table/ITable.h"

int liveRows(const ITable& t)
{
    auto c = t.cursor();
    int n = 0;
    for (c->top(); !c->eof(); c->skip(1))
        ++n;
    return n;
}
