/*
 * Detects a card's change to "P" and then flags its day rows. The caller compares the new flag
 * with the remembered one first; markEveryRowProrrogated doesn't test this itself.
 */
#include "cards/ProrrogaSwitch.h"

#include "app/Session.h"
#include "table/ITable.h"
#include "table/RowLockGuard.h"

bool prorrogaSwitchDue(const QString& cardProrroga, const QString& remembered)
{
    // "N" to "P" is due, "P" to "P" is not, so an unchanged card isn't rewritten.
    return cardProrroga.startsWith(QLatin1Char('P')) && !remembered.startsWith(QLatin1Char('P'));
}

void markEveryRowProrrogated(Session& s, ITable& dados)
{
    const int fSaida10 = dados.fieldIndex(QStringLiteral("saida10"));
    const int fCalcular = dados.fieldIndex(QStringLiteral("calcular"));
    const QString flag = QStringLiteral("P    ");
    const QString marked = QStringLiteral("S");

    dados.clearFilter();
    {
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados.reccount());
        int done = 0;
        for (dados.top(); !dados.eof(); dados.skip()) {
            {
                // The guard lives in its own block so that each record is released before the walk
                // moves on.
                const RowLockGuard lock(dados, dados.recno());
                dados.set(fSaida10, flag);
                dados.set(fCalcular, marked);
            }
            bar.step(++done);
        }
    }
    dados.top();
}
