/*
 * Keeps the card-editing mark as one flag in the session's globals, so windows sharing a session
 * read the same value.
 */
#include "cards/CardEditGuard.h"

#include "app/Session.h"

bool cardBeingEdited(const Session& s) { return s.g.cardBeingEdited; }

void setCardBeingEdited(Session& s, bool on) { s.g.cardBeingEdited = on; }

QString cardBeingEditedMessage()
{
    return QStringLiteral("Há um cartão em edição na tela CARTAO.\n"
                          "Salve ou desfaça a edição do cartão antes de continuar.");
}
