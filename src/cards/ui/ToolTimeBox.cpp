/*
 * Builds a masked time box, ties it to the caller's string and gives it a check that can refuse
 * the typed text or rewrite it in completed form.
 */
#include "cards/ui/ToolTimeBox.h"

#include "app/Session.h"
#include "cards/DayGridCommands.h"
#include "cards/PeriodTools.h"
#include "lib/TypedTimeCheck.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

ToolTimeBox ToolTimeBox::make(Session& s, QString& value, const QString& objectName, QWidget* parent, bool weekly)
{
    ToolTimeBox t;
    t.box = new MaskedEdit(QStringLiteral("99:99"), parent);
    t.box->setObjectName(objectName);
    t.box->setFixedWidth(t.box->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
    t.bound = BoundField::onVariable(t.box, value);
    // The session is held by reference and must outlive the box. For a weekly limit the hours are
    // replaced by "00" before the check, so "45:30" is tested as "00:30", while the value kept is
    // completed from the text as typed.
    t.bound->setCheck([&s, weekly](QVariant& v) {
        const ITable* cartao = s.ws.find(QStringLiteral("cartao"));
        const bool clockNotation = cartao && cartao->text(QStringLiteral("decimal")).startsWith(QLatin1Char('H'));
        const QString text = v.toString();
        if (!periodtools::checkTimeBox(s, weekly ? QStringLiteral("00") + text.mid(2) : text, clockNotation))
            return false;
        // Completed as a typed time of the day grid is: "08:3" is 08:30, never 08:03.
        v = completeTypedTime(v.toString());
        return true;
    });
    t.bound->refresh();
    return t;
}
