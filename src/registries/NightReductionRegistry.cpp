/*
 * Adds a blank night-reduction type and checks the value typed for "Aplica", telling the user when
 * it is refused.
 */
#include "registries/NightReductionRegistry.h"

#include "app/Session.h"
#include "table/ITable.h"

int newReductionType(Session& s)
{
    ITable& reducoes = s.ws.get(QStringLiteral("reducoes"));
    reducoes.setOrder(QStringLiteral("reducoes"));
    return reducoes.appendBlank();
}

bool aplicaAccepted(Session& s, const QString& value)
{
    // Blanks around the letter are ignored but case is not: " S " is accepted, "s" is refused.
    const QString v = value.trimmed();
    if (v == QLatin1String("S") || v == QLatin1String("N"))
        return true;
    s.ui.message(QStringLiteral("Atenção digite\n[S] para sim\n[N] para não"), QString(), MsgIcon::None, MsgButtons::Ok,
                 MsgResult::Ok);
    return false;
}
