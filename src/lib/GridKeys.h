#pragma once
// The keys of the time cells of every day grid and template grid.
//
// "+" copies the previous row's flagged times into the current row, "-" clears them; the
// flags are `entrada` / `asaida` of the globals, and only pairs 1 to 7 take part, in the
// order ent1, saida1, ..., ent7, saida7 (pairs 8 to 10 are never touched). The routines
// work on the current row of the table given: a card's day file (`dados`) or the
// fixed-schedule template (`jornafix`). Moving the cursor down afterwards is the grid's.

struct Globals;
class ITable;
class KeyBuffer;

// Key "+": when a row precedes the current one in the table's current view (order and
// filter: under a weekday filter, the same weekday one week earlier), its flagged fields
// are written into the current row under one record lock, and calcular becomes "S" when
// at least one field was written. The table is left on the current row.
void REPETEDIA(ITable& t, const Globals& g);

// Key "-": under one record lock, the flagged fields of the current row become "00:00",
// and calcular "S" when at least one field was set.
void APAGADIA(ITable& t, const Globals& g);

// Wrap column of a grid row: puts Right-arrow and then Down-arrow into the keyboard
// buffer, so typing goes on in the next day's row; returns true.
bool SALTA(KeyBuffer& keys);
