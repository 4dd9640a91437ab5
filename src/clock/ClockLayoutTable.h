#pragma once
// The clock layouts (file PONTOELE, alias pontoele): one row per model of electronic time
// clock, giving the first column and the width of each item of a punch line and the codes
// that mean an entry.

#include "data/TableDef.h"

class Session;

const TableDef& pontoeleTable();

// Creates the table with its tag pontoele1 and the starting layout "PONTO1".
bool CR_PONTOELE(Session& s, QString* error = nullptr);
// Rebuilds the tag pontoele1; the alias must be closed (see TableRebuilder).
bool CRX_PONTOELE(Session& s);
