/*
 * Builds a one-character box whose binding writes straight into the caller's string, so `letter`
 * must live as long as the box.
 */
#include "cards/ui/NotationBox.h"

#include "app/Session.h"
#include "cards/CardModify.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/MaskedEdit.h"

MaskedEdit* notationBox(Session& s, QString& letter, std::vector<BoundField*>& bound, QWidget* parent)
{
    auto* box = new MaskedEdit(QStringLiteral("X"), parent);
    box->setObjectName(QStringLiteral("txt_decimal"));
    box->setUpperCase(true);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    BoundField* b = BoundField::onVariable(box, letter);
    // The entry is trimmed and capitalised before the test, and the cleaned letter is put back
    // into `v`: " d" is stored as "D". Returning false refuses the entry after the message.
    b->setCheck([&s](QVariant& v) {
        const QString typed = v.toString().trimmed().toUpper();
        if (cardmodify::isNotationLetter(typed)) {
            v = typed;
            return true;
        }
        s.ui.message(cardmodify::notationLetterMessage(), QStringLiteral("Atenção"), MsgIcon::Exclamation);
        return false;
    });
    b->refresh();
    bound.push_back(b);
    return box;
}
