/*
 * Splits the current day's overtime by the card's night window and stores the three totals in the
 * session's engine state.
 */
#include "engine/Calculaexc44c.h"

#include "app/Session.h"
#include "engine/CardNight.h"
#include "engine/DayRowReader.h"
#include "engine/SlotSplitter.h"

void CALCULAEXC44C(Session& s, double valorexcdia, double valorlimite)
{
    // Zeroed first, so that an exception in a later step leaves no totals from an earlier day.
    s.eng.vthextra = 0.0;
    s.eng.vthextradia = 0.0;
    s.eng.vthextranot = 0.0;
    ITable& dados = s.ws.get(QStringLiteral("dados"));
    const ITable& cartao = s.ws.get(QStringLiteral("cartao"));
    dados.clearFilter();
    const CardNight card = cardNightOf(cartao);
    const DayRowReader reader(dados);
    const SlotOvertime r = splitOvertimeBySlots(card, reader.read(dados), valorexcdia, valorlimite);
    s.eng.vthextradia = r.vthextradia;
    s.eng.vthextranot = r.vthextranot;
    s.eng.vthextra = r.vthextra;
}
