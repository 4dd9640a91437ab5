#pragma once
// Numbers of new cards. Lawsuit and company cards share one number space: a new card takes one
// above the highest live card of the whole card table (deleted cards do not count, so the
// number of a deleted highest card is given again), moved up past every number whose day file
// lies in the data folder (names compared without case).

#include "table/ITable.h"

#include <QtGlobal>

class Session;
class Workspace;

// `number`, or the first higher number whose day file does not exist.
qint64 movePastDayFiles(const Workspace& ws, qint64 number);

// Appends a new card to `cartao` with its number and the values of a new card (`overrides`
// put in place of the defaults), and leaves `cartao` on it. The number is taken and the row
// appended under a short lock on the whole card table, so two workstations never get the same
// number; a restriction of `cartao` does not hide any card from the count. Returns the number.
// A failure of the table raises TableError.
qint64 appendNewCard(Session& s, const NamedValues& overrides = {});
