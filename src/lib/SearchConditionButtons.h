#pragma once
// What the buttons of the record search dialog "busca" do to its table, apart from the window.
//
// The buttons act only when a value box holds text; otherwise every button closes the dialog
// with no condition and nothing changed.
//  - "Procurar": the table's filter is removed and the condition built; with none, the first
//    row becomes current and the dialog closes. Otherwise the first row in the table's current
//    order that meets it becomes current and the dialog closes returning the condition; when
//    no row meets it, "Nenhum registro foi achado. Tente de outra forma" is shown, the dialog
//    stays open and the table stands past its last row.
//  - "Todos": the filter is removed and the dialog closes with no condition.
//  - "Fechar" (and Escape): the dialog closes with no condition and nothing changed.
// Every button, and also a search that found nothing, switches the run's near positioning off.
//
// A search confined to part of the table (`within`, e.g. one company's cards) finds only rows
// that `within` accepts as well: "Procurar" with no condition goes to the first of them, and
// the condition returned is the joined one. The caller puts its restriction back afterwards.

#include "lib/SearchCondition.h"

#include <optional>

class ITable;
class Session;

enum class SearchButton { Procurar, Todos, Fechar };

struct SearchOutcome {
    bool close = true;                        // the dialog closes
    std::optional<SearchCondition> found;     // the condition of a search that found a row
};

SearchOutcome pressSearchButton(Session& s, ITable& table, const SearchRequest& request, SearchButton button,
                                const RowPredicate& within = {});
