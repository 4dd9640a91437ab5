#pragma once
// The steps that every creator and index rebuilder of the permanent tables shares.

#include "data/TableDef.h"
#include "table/ITable.h"

#include <functional>
#include <vector>

class Session;

namespace tabledef {

// Runs a creator's work on a new, empty table file opened shared under the table's alias.
// `build` creates the tags, takes over older files and appends the starting rows. Any
// failure (the file cannot be made, a tag cannot be built, an older file cannot be read)
// closes the alias and removes the files made here, so that the next start tries again
// from nothing, and returns false with the reason in `error`.
bool createTable(Session& s, const TableDef& def, QString* error,
                 const std::function<void(ITable&)>& build);

// A creator for the common case: the tags in order, tag 1 as the order, the starting rows.
bool createWithRows(Session& s, const TableDef& def, QString* error,
                    const std::vector<NamedValues>& rows);

// Creates the table's tags in their order, each replacing a tag of the same name.
// `beforeTag` (optional) is told the 1-based number of each tag just before it is built.
void buildTags(ITable& t, const TableDef& def, const std::function<void(int)>& beforeTag = {});

// The rebuilder for every table with tags: opens it exclusively under its alias, creates
// its tags, closes it and opens it again shared on tag 1 at its first row. When the
// exclusive opening is refused the table is opened shared with its tags unchanged and the
// TableError is thrown on.
bool rebuildTags(Session& s, const TableDef& def);

// Closes the table and opens it exclusively, runs `change`, then opens it shared again under
// the same alias, whatever happened; a failure is thrown on after the shared reopening.
void withExclusive(Session& s, const TableDef& def, const std::function<void(ITable&)>& change);

// Opens an existing table shared under its alias on tag 1 (file order when it has no tags),
// at its first row.
ITable& openShared(Session& s, const TableDef& def);

// Puts the table on tag 1 when it has tags (file order otherwise) and on its first row.
void toFirstRow(ITable& t);

// Writes `value` into `field` of every live row, ignoring order and filter.
void replaceAll(ITable& t, const QString& field, const QVariant& value,
                const RowPredicate& only = {});

} // namespace tabledef
