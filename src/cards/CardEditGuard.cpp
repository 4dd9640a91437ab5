#include "cards/CardEditGuard.h"

#include "app/Session.h"

#include <QVariant>

namespace {
// Kept on the session itself, so that it lives and dies with the run.
constexpr const char* kProperty = "zepranCardBeingEdited";
} // namespace

bool cardBeingEdited(const Session& s) { return s.property(kProperty).toBool(); }

void setCardBeingEdited(Session& s, bool on) { s.setProperty(kProperty, on); }

QString cardBeingEditedMessage()
{
    return QStringLiteral("Há um cartão em edição na tela CARTAO.\n"
                          "Salve ou desfaça a edição do cartão antes de continuar.");
}
