#pragma once
// The night-reduction types (`reducoes`): no number; the user types every field.

#include <QString>

class Session;

// "Novo": the table is put in code order and a blank row appended, which becomes current.
int newReductionType(Session& s);

// The "Aplica" box takes "S" or "N" only; anything else (the empty value of a new row
// included) is refused with the three-line message and false.
bool aplicaAccepted(Session& s, const QString& value);
