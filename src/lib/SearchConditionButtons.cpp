/*
 * Turns one button press into changes of the table's filter and position plus a SearchOutcome,
 * whose defaults already mean closing without a condition, so a search without a match has to set
 * `close` itself.
 */
#include "lib/SearchConditionButtons.h"

#include "app/Session.h"
#include "table/ITable.h"

SearchOutcome pressSearchButton(Session& s, ITable& table, const SearchRequest& request, SearchButton button,
                                const RowPredicate& within)
{
    SearchOutcome out;
    if (button == SearchButton::Fechar || !searchHasText(request)) {
        s.ws.setNearPositioning(false);
        return out;
    }
    table.clearFilter();
    if (button == SearchButton::Todos) {
        s.ws.setNearPositioning(false);
        return out;
    }
    SearchCondition c = buildSearchCondition(table.fields(), request);
    // clearFilter() above has dropped the table's filter, so the restriction must be part of the
    // test, where it is asked first.
    if (within && !c.isEmpty())
        c.test = [test = c.test, within](const ITable& t) { return within(t) && test(t); };
    if (c.isEmpty()) {
        if (!within || !table.locate(within))
            table.top();
    } else if (table.locate(c.test)) {
        out.found = c;
    } else {
        s.ui.message(QStringLiteral("Nenhum registro foi achado. Tente de outra forma"), QString(), MsgIcon::None,
                     MsgButtons::Ok, MsgResult::Ok);
        out.close = false;
    }
    s.ws.setNearPositioning(false);
    return out;
}
