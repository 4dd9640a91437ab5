/*
 * Describes the weekly-rest window as data and leaves its running to the generic RegistryWindow.
 * rsrSpec() fills in the table alias, the opening order, the action for a new row and the boxes in
 * display order; openRsr() passes that description on.
 */
#include "registries/ui/WeeklyRestWindows.h"

#include "lib/ui/RegistryWindow.h"
#include "table/ITable.h"

RegistrySpec rsrSpec(Session&)
{
    RegistrySpec r;
    r.name = QStringLiteral("rsr");
    r.caption = QStringLiteral("CADASTRO DE REPOUSO SEMANAL REMUNERADO");
    r.alias = QStringLiteral("resere");
    r.openOrder = QStringLiteral("resere2");   // the months one after another in time
    r.newRow = [](RegistryWindow& w) {
        w.table().setOrder(QStringLiteral("resere1"));
        w.table().appendBlank();
    };
    r.focusField = QStringLiteral("mes");
    // Shared by the four boxes that hold two numbers in one text: under the heading, working days
    // stand left of the "/" and rest days right, as in "25/05".
    const QString pair = QStringLiteral("99/99");
    r.boxes = {
        RegistryBox::of(QStringLiteral("Mês e Ano"), QStringLiteral("mes")).withPicture(QStringLiteral("99/9999")),
        RegistryBox::of(QStringLiteral("Domingos e Feriados"), QStringLiteral("domfermen"))
            .withPicture(pair)
            .withHeading(QStringLiteral("DIAS ÚTEIS / RSR")),
        RegistryBox::of(QStringLiteral("Sábados e Domingos"), QStringLiteral("sabdom")).withPicture(pair),
        RegistryBox::of(QStringLiteral("Domingos /Feriados/Sábados"), QStringLiteral("domfersem")).withPicture(pair),
        RegistryBox::of(QStringLiteral("RSR Bancários"), QStringLiteral("rsr_banca")).withPicture(pair),
        RegistryBox::of(QStringLiteral("Dias Úteis"), QStringLiteral("durs")).withPicture(QStringLiteral("99")),
    };
    return r;
}

RegistryWindow* openRsr(Session& s, QWidget* parent)
{
    return RegistryWindow::open(s, rsrSpec(s), parent);
}
