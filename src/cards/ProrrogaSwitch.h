#pragma once
// The night-prorogation switch of a card's day rows. When a card's prorroga has been changed to
// "P" since that card became current (or since its edit began), every day row of its day file
// gets the prorogation flag "P    " in saida10 and is marked for recalculation, so that the
// engine applies the prorogation from then on. A switch from "P" to "N" changes no row.

#include <QString>

class ITable;
class Session;

// True when the card's flag is "P" and the remembered flag is not.
bool prorrogaSwitchDue(const QString& cardProrroga, const QString& remembered);

// Writes "P    " into saida10 and "S" into calcular of every row of `dados` (its restriction
// removed), each row under its own record lock, with the wait box; leaves `dados` on its
// first row. A row that another workstation holds raises TableError; the rows before it keep
// their change.
void markEveryRowProrrogated(Session& s, ITable& dados);
