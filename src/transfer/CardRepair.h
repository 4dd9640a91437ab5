#pragma once
// "Reparar" of the card repair window on the card current in `cartao`: the day file is
// re-dated and recomputed by REVISACARTAO; a card without its day file gets the missing-file
// question (Yes deletes the card and makes a neighbour current).

class CardRecordEditor;
class Session;

enum class CardRepairResult {
    Refused,       // a card is being edited in the card window
    NoCard,
    MissingFile,   // the deletion question was asked
    NotRepaired,   // REVISACARTAO told the user why
    Repaired,
};

CardRepairResult reparaCartao(Session& s, CardRecordEditor& editor);
