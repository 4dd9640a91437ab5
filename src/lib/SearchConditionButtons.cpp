#include "lib/SearchConditionButtons.h"

#include "app/Session.h"
#include "table/ITable.h"

SearchOutcome pressSearchButton(Session& s, ITable& table, const SearchRequest& request, SearchButton button)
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
    const SearchCondition c = buildSearchCondition(table.fields(), request);
    if (c.isEmpty()) {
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
