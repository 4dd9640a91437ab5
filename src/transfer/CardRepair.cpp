/*
 * Guards the repair in a fixed order, edit in progress, then no card, then no day file, so that
 * REVISACARTAO runs only for a card that has its rows.
 */
#include "transfer/CardRepair.h"

#include "app/Session.h"
#include "cards/CardEditGuard.h"
#include "cards/CardRecordEditor.h"
#include "data/DayFile.h"

CardRepairResult reparaCartao(Session& s, CardRecordEditor& editor)
{
    if (cardBeingEdited(s)) {
        s.ui.message(cardBeingEditedMessage(), QStringLiteral("ATENÇÃO"), MsgIcon::Exclamation, MsgButtons::Ok,
                     MsgResult::Ok);
        return CardRepairResult::Refused;
    }
    if (!editor.hasCard())
        return CardRepairResult::NoCard;
    if (!editor.dayFileExists()) {
        editor.askMissingFile();
        return CardRepairResult::MissingFile;
    }
    const bool repaired = REVISACARTAO(s);
    // Refreshed even after a failed repair, so related views follow `cartao` either way.
    editor.cartao().refreshRelations();
    return repaired ? CardRepairResult::Repaired : CardRepairResult::NotRepaired;
}
