#pragma once
// Files of an earlier installation that a new table takes over when it is created: the card
// file "CARTAO.DBF", the reduction-type file "REDUCOES.DBF" and the holiday seed file
// "FERIADO.IMP" (a table file with the fields of FERIADO).

#include "table/ITable.h"

#include <QString>
#include <vector>

class Session;

namespace legacy {

inline QString cardFile() { return QStringLiteral("CARTAO.DBF"); }
inline QString reductionFile() { return QStringLiteral("REDUCOES.DBF"); }
inline QString holidaySeedFile() { return QStringLiteral("FERIADO.IMP"); }

// Appends the live rows of the older file `fileName` (in the data folder, name in any case)
// to `target` by field name: fields named as in `target` carry over, the others stay blank;
// rows marked deleted in the older file are not taken. The older file is read from a private
// copy, so neither it nor an index file lying beside it (of an older format, or named like
// one of our own) is ever written. Returns the new record numbers; throws TableError, with a
// message naming the file, when it cannot be read.
std::vector<int> appendRows(Session& s, ITable& target, const QString& fileName);

} // namespace legacy
