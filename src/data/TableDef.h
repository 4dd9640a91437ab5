#pragma once
// The layout of one permanent table of the data folder: its file, the alias it is opened
// under for the whole run, its fields in order, its index tags in order (tag 1 is the order
// it is opened in), the routines that create it and rebuild its tags, and the word that ends
// the message shown when it cannot be created.

#include "table/FieldDef.h"
#include "table/TagDef.h"

#include <QString>

class Session;

// Creates the table with its tags and starting rows and leaves it open shared under its
// alias. Returns false when the table could not be made; `error` (may be null) then gets the
// reason, and nothing of the half-made table is left in the data folder.
using TableCreator = bool (*)(Session& s, QString* error);

// Rebuilds the index tags of a table that is not open under its alias and leaves it open
// shared, on tag 1, at its first row. Returns true; throws TableError when the table cannot
// be opened exclusively (it is then open shared again, with its tags as they were, whenever
// that is possible).
using TableRebuilder = bool (*)(Session& s);

struct TableDef {
    QString fileName;                    // "PROCESSO.DBF": the name in the data folder, any case
    QString alias;                       // "processo"
    FieldList fields;
    TagList tags;                        // empty: the table has no index file
    TableCreator creator = nullptr;
    TableRebuilder rebuilder = nullptr;  // null for a table without an index file
    QString failureWord;                 // ends "nao consegui criar o arquivo "

    bool hasIndex() const { return !tags.empty(); }
    // The index file: the table file's base name with the extension ".CDX".
    QString indexFileName() const;
};
