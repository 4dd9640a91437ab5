/*
 * Describes the registry of night reduction types and the list that picks one of them. Both use
 * the table `reducoes`, and the list has a button that opens the registry over itself. The
 * registry checks the two clock times and "Aplica" as they are entered; the list leaves its choice
 * as the table's current row.
 */
#include "registries/ui/NightReductionWindows.h"

#include "app/Session.h"
#include "lib/TypedTimeCheck.h"
#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/NightReductionRegistry.h"
#include "table/ITable.h"

RegistrySpec reducoesSpec(Session& s)
{
    RegistrySpec r;
    r.name = QStringLiteral("reducoes");
    r.caption = QStringLiteral("Tipos de Reduções Noturnas");
    r.alias = QStringLiteral("reducoes");
    r.copyName = QStringLiteral("redaeditacampos");
    r.newRow = [&s](RegistryWindow&) { newReductionType(s); };
    // The night window's ends are clock times, completed and checked as a typed cell is.
    auto clockTime = [&s](RegistryWindow&, QVariant& v) {
        // The check works on a text copy, which it may complete, so the text is written back to
        // the box value. That happens before the verdict is returned, whether the time is accepted
        // or refused.
        QString t = v.toString();
        const bool ok = checkTimeBox(s, t, true);
        v = t;
        return ok;
    };
    // Both time boxes take the same check, and neither is compared with the other here, so a
    // window that passes midnight, such as 22:00 to 05:00, is not refused for its order. The check
    // on "Aplica" gets a copy of the text and can accept or refuse it but not change it.
    r.boxes = {
        RegistryBox::of(QStringLiteral("Descrição"), QStringLiteral("descricao")).upperCase().withMaxLength(10),
        RegistryBox::of(QStringLiteral("Código"), QStringLiteral("codigo")).upperCase().withMaxLength(1),
        RegistryBox::of(QStringLiteral("Hora Início"), QStringLiteral("horini"))
            .withPicture(QStringLiteral("99:99"))
            .withCheck(clockTime),
        RegistryBox::of(QStringLiteral("Hora Fim"), QStringLiteral("horfim"))
            .withPicture(QStringLiteral("99:99"))
            .withCheck(clockTime),
        RegistryBox::of(QStringLiteral("Aplica"), QStringLiteral("aplica"))
            .upperCase()
            .withMaxLength(1)
            .withCheck([&s](RegistryWindow&, QVariant& v) { return aplicaAccepted(s, v.toString()); }),
    };
    return r;
}

RegistryWindow* openReducoes(Session& s, QWidget* parent)
{
    return RegistryWindow::open(s, reducoesSpec(s), parent);
}

PickSpec reducoestipoSpec(Session& s)
{
    PickSpec p;
    p.name = QStringLiteral("reducoestipo");
    p.caption = QStringLiteral("Selecione o Tipo de Redução Noturna");
    p.alias = QStringLiteral("reducoes");
    p.columns = {ColumnSpec::of(QStringLiteral("Tipo"), QStringLiteral("descricao")),
                 ColumnSpec::of(QStringLiteral("Código"), QStringLiteral("codigo")),
                 ColumnSpec::of(QStringLiteral("Hora Início"), QStringLiteral("horini")),
                 ColumnSpec::of(QStringLiteral("Hora Fim"), QStringLiteral("horfim")),
                 ColumnSpec::of(QStringLiteral("Aplica"), QStringLiteral("aplica"))};
    // One click in "Tipo" or "Código" closes it, instead of a double-click.
    p.closeOnDoubleClick = false;
    // These are positions in p.columns, where 0 is "Tipo" and 1 is "Código"; they must be changed
    // together with the column order.
    p.closeOnClickColumns = {0, 1};
    // The order is set at each opening, since the table may have been left in another one. This
    // spec has no onClose, so it puts no earlier order back.
    p.onOpen = [](PickList& l) { l.table().setOrder(QStringLiteral("reducoes")); };
    p.buttons = {PickButton{QStringLiteral("Cadastra "), [&s](PickList& l) { openReducoes(s, &l); }}};
    return p;
}

void reducoestipo(Session& s, QWidget* parent)
{
    PickList::run(s, reducoestipoSpec(s), parent);
}
