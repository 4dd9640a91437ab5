#pragma once
// Bringing the permanent tables into use at start-up.

#include "data/TableDef.h"

#include <vector>

class Session;

// The thirteen permanent tables in the order in which they are brought into use.
std::vector<const TableDef*> startupTables();

// Opens every permanent table shared under its alias, on tag 1 at its first row:
// - a table whose file is missing is created with its tags and starting rows (taking over
//   "CARTAO.DBF", "REDUCOES.DBF" and "FERIADO.IMP" where they lie in the data folder);
// - a table whose index file is missing, damaged or written by another program has all its
//   tags rebuilt (before any older-layout step, which then finds nothing to add);
// - a table of an older layout gets the tags it lacks, once;
// - when FERIADO already existed, moving through `cidade` positions `feriado` on the city's
//   first holiday.
// Closes every open table first. Returns false, after telling the user why, when a table
// cannot be created (one box: "nao consegui criar o arquivo " + the table's word, and on a
// second line the reason, naming the file), opened or given its index: the caller then stops
// the program.
bool ABREARQUIVOS(Session& s);
