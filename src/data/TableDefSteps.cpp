/*
 * Shared steps for creating permanent tables, rebuilding their tags and changing their structure.
 * Creation runs a caller's build step on the new table and erases the files if that step fails.
 * Structural changes go through withExclusive, which closes the alias, works under an exclusive
 * open and then reopens the table shared. The alias is closed and reopened on the way, so callers
 * must fetch the table from the workspace again afterwards.
 */
#include "data/TableDefSteps.h"

#include "app/Session.h"
#include "table/TableError.h"

#include <QFile>

#include <exception>

namespace tabledef {

namespace {

// Removes what a failed creator left: the alias is closed, the table file and its index
// file (both made by this creator moments ago) are erased.
void discardCreated(Session& s, const TableDef& def)
{
    // Closed first, because an open file cannot be erased on Windows.
    if (s.ws.isOpen(def.alias))
        s.ws.close(def.alias);
    for (const QString& name : {def.fileName, def.indexFileName()}) {
        if (const auto path = s.ws.findFile(name))
            QFile::remove(*path);
    }
}

} // namespace

bool createTable(Session& s, const TableDef& def, QString* error,
                 const std::function<void(ITable&)>& build)
{
    bool made = false;
    try {
        ITable& t = s.ws.create(def.fileName, def.fields, def.alias, true, OpenMode::Shared);
        // Set only once create has returned: if create itself throws, for instance over an
        // existing file, nothing is erased.
        made = true;
        build(t);
        t.flush();
        return true;
    } catch (const TableError& e) {
        if (error)
            *error = e.message();
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    }
    if (made) {
        try {
            discardCreated(s, def);
        } catch (const std::exception&) {
            // the files stay; the next start finds the table and opens it as it is
        }
    }
    return false;
}

bool createWithRows(Session& s, const TableDef& def, QString* error,
                    const std::vector<NamedValues>& rows)
{
    return createTable(s, def, error, [&](ITable& t) {
        // The tags are made while the table is still empty, and the starting rows are then
        // appended with tag 1 active.
        buildTags(t, def);
        if (def.hasIndex())
            t.setOrder(1);
        for (const NamedValues& row : rows)
            t.append(row);
    });
}

void buildTags(ITable& t, const TableDef& def, const std::function<void(int)>& beforeTag)
{
    int n = 0;
    for (const TagDef& tag : def.tags) {
        ++n;
        if (beforeTag)
            beforeTag(n);
        t.createTag(tag);
    }
}

void withExclusive(Session& s, const TableDef& def, const std::function<void(ITable&)>& change)
{
    if (s.ws.isOpen(def.alias))
        s.ws.close(def.alias);
    try {
        ITable& t = s.ws.open(def.fileName, def.alias, OpenMode::Exclusive);
        change(t);
        t.flush();
        s.ws.close(def.alias);
    } catch (...) {
        if (s.ws.isOpen(def.alias))
            s.ws.close(def.alias);
        // Reopened before the error travels on, so a caller that catches it, as bringUpToDate
        // does, still finds the table under its alias.
        openShared(s, def);
        throw;
    }
    openShared(s, def);
}

bool rebuildTags(Session& s, const TableDef& def)
{
    withExclusive(s, def, [&](ITable& t) { buildTags(t, def); });
    return true;
}

ITable& openShared(Session& s, const TableDef& def)
{
    ITable& t = s.ws.open(def.fileName, def.alias, OpenMode::Shared);
    toFirstRow(t);
    return t;
}

void toFirstRow(ITable& t)
{
    // Order 0 means no tag, for a table without an index.
    t.setOrder(t.tags().empty() ? 0 : 1);
    t.top();
}

void replaceAll(ITable& t, const QString& field, const QVariant& value, const RowPredicate& only)
{
    const int index = t.requireField(field);
    // The walk uses a cursor of its own instead of moving t; an empty predicate lets every visited
    // row be set.
    const auto rows = t.cursor();
    for (rows->top(); !rows->eof(); rows->skip()) {
        if (!only || only(*rows))
            rows->set(index, value);
    }
}

} // namespace tabledef
