/*
 * Reserves a number by appending a row, then fills that row with the new card's values, leaving
 * fields without a value as the append made them.
 */
#include "cards/CardNumbering.h"

#include "app/Session.h"
#include "cards/CardDefaults.h"
#include "data/DayFile.h"
#include "table/Workspace.h"

qint64 movePastDayFiles(const Workspace& ws, qint64 number)
{
    // If 120 is proposed and day files exist for 120 and 121, the result is 122.
    while (ws.fileExists(dayFileName(number)))
        ++number;
    return number;
}

qint64 appendNewCard(Session& s, const NamedValues& overrides)
{
    ITable& cartao = s.ws.get(QStringLiteral("cartao"));
    const Workspace& ws = s.ws;
    const qint64 number =
        cartao.appendNextNumber(QStringLiteral("protocolo"), [&ws](qint64 n) { return movePastDayFiles(ws, n); });
    const int recno = cartao.recno();

    // The new row holds only its number so far; the defaults go in with one write.
    NamedValues values = withOverrides(newCardValues(s.clock.today()), overrides);
    // Added last so that it overwrites any protocolo among the overrides.
    values.emplace_back(QStringLiteral("protocolo"), double(number));
    std::vector<QVariant> row = cartao.rowValues();
    for (const auto& [name, value] : values) {
        const int f = cartao.fieldIndex(name);
        if (f >= 0)
            row[static_cast<std::size_t>(f)] = value;
    }
    cartao.go(recno);
    cartao.setRowValues(row);
    return number;
}
