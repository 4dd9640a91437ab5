/*
 * Describes the footer registry window and runs the footer list. Both are modal, and the list
 * reports through its return value whether it was accepted.
 */
#include "registries/ui/FooterWindows.h"

#include "app/Session.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/FooterRegistry.h"
#include "registries/ui/RodapeLis.h"

RegistrySpec rodapesSpec(Session& s)
{
    RegistrySpec r;
    r.name = QStringLiteral("rodapes");
    r.caption = QStringLiteral("Cadastro de Rodape");
    r.alias = QStringLiteral("rodape");
    r.modal = true;
    // The window argument is ignored: newFooter works from the session alone.
    r.newRow = [&s](RegistryWindow&) { newFooter(s); };
    r.boxes = {
        RegistryBox::of(QStringLiteral("Código"), QStringLiteral("id_rodape")),
        RegistryBox::of(QStringLiteral("Rodape 1"), QStringLiteral("rodape1")).withMaxLength(70),
        RegistryBox::of(QStringLiteral("Rodape 2"), QStringLiteral("rodape2")).withMaxLength(70),
        RegistryBox::of(QStringLiteral("Rodape 3"), QStringLiteral("rodape3")).withMaxLength(70),
    };
    return r;
}

void openRodapes(Session& s, QWidget* parent)
{
    RegistryWindow::open(s, rodapesSpec(s), parent);
}

bool rodapelis(Session& s, QWidget* parent)
{
    RodapeLis list(s, parent);
    // Shown maximised before exec(), which by itself would show the list at its normal size.
    list.showMaximized();
    return list.exec() == QDialog::Accepted;
}
