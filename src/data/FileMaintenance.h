#pragma once
// File maintenance (`manutencao`): the index tags of the permanent tables rebuilt, one table at
// a time or all together, while every table stays open under its alias. Each table is rebuilt
// in place (ITable::rebuildTagsInPlace) from its definition's tags, so the windows, private
// cursors and relations over it go on working on the same table objects; rows never change.
//
// A table's turn: its whole-file lock is taken (refused: the table's message, and "Todos" stops
// or goes on as the table says); the rebuild itself proves that no one else has the file open,
// and a refusal goes to the error handler, the table keeping its tags. "Manutenção OK" is shown
// only when every rebuild that was started ran.

#include <QString>

#include <vector>

class Session;
struct TableDef;

namespace maintenance {

// One button of the window: its caption and the table it rebuilds ("Processos" rebuilds
// AGENDA after PROCESSO, without a lock of its own).
struct MaintenanceButton {
    QString caption;
    const TableDef* table;
};

// The table buttons in the window's order (before "Todos").
const std::vector<MaintenanceButton>& buttons();

// One table's button. Returns true when every rebuild ran and "Manutenção OK" was shown.
bool rebuildOne(Session& s, const TableDef& table);

// "Todos": CARTAOPRO, ADVOGADO, FERIADO, CIDADE, REDUCOESPRO, RESERE, EMPRESAS, PONTOELE, then
// PROCESSO with AGENDA (CALCULIS only by its own button), with the wait box's bar growing.
// Returns true when it ran to the end with every rebuild done and "Manutenção OK" was shown.
bool rebuildAll(Session& s);

} // namespace maintenance
