#pragma once
// Whether a card is being edited in a card window (from "Edita" or "Novo" until "Salva" or
// "Desfaz"). While it is, the card table's current row and the card window's field copy belong
// to that window: the card save and repair windows ask here before they move the card table or
// take a copy of their own, and refuse with `cardBeingEditedMessage()`.

#include <QString>

class Session;

bool cardBeingEdited(const Session& s);
void setCardBeingEdited(Session& s, bool on);
QString cardBeingEditedMessage();
