#pragma once
// The hour-slot overtime splitter on the current day row of `dados` for the card current in
// `cartao` (see SlotSplitter.h). The row pointer does not move; the day file is left without
// a filter. The results go to `vthextradia`, `vthextranot` and `vthextra` of the session's
// engine state.

class Session;

void CALCULAEXC44C(Session& s, double valorexcdia, double valorlimite);
