#pragma once
// "Importar" > "Cartão" (IMP_CARTOES): the cards of an earlier installation or of the older
// DOS edition. The live rows of the folder's "CARTAO.DBF" go into the cursor IMPCARTAO (the
// card table's fields, with the logical `importar` before `ativo`); the pick list lets the user
// tick them; each ticked card whose day file "CA" + its old number + ".DBF" lies in the folder
// is appended to `cartao` with a new number (one above the live cards, moved past the day
// files of the data folder, taken under a short lock on the whole card table) and the date of
// its old day file's last change as `inclusao`, and gets a new day file with the old one's
// rows. Its dates come from the first and last day rows and its notation from the last; a
// day file without rows leaves the card's own dates. Neither the holiday marking nor the day
// engine runs: the rows keep their values and their recalculation marks.
//
// Older day files may lack fields; only for those fields each row gets what a new card's day
// row of that date has (the card's notation, or "H"; its prorogation flag in saida10; folga
// "N"; the card's limits of the weekday; diasem of the date; calcular "S"). A card with no
// notation gets "H" and one with colunas 0 gets 3. A ticked card without its day file is
// passed over without a message; a day file whose rows are not consecutive days (gaps, or
// deleted rows left out) is copied as it is and the card named at the end.
//
// Refused while a card window is editing a card (`cardBeingEdited`).

#include <QString>

#include "table/FieldDef.h"

#include <QtGlobal>

#include <functional>
#include <vector>

class DriveMap;
class ITable;
class Session;

// The pick list: shown over the open IMPCARTAO; it leaves the ticks in `importar`.
using CardPickList = std::function<void(ITable& impcartao)>;

// The cursor IMPCARTAO's fields: the card table's, with `importar` (L) before `ativo`.
FieldList cardImportFields();

// From the folder on. True when the import ran; false when the folder holds no card file, it
// cannot be read, nothing was ticked or a card is being edited. `imported`, when given, gets
// the new numbers in order.
bool importCardsFrom(Session& s, const QString& folder, const CardPickList& pick,
                     std::vector<qint64>* imported = nullptr);

// The whole routine of the menu entry: asks for the folder ("ORIGEM DADOS"), imports, and
// comes back to the data folder.
bool IMP_CARTOES(Session& s, const DriveMap& drives, const CardPickList& pick);
