#pragma once
// The lawsuit registry and what it opens:
// - "Cadastro de Processos" (`processo`, modeless): the pattern's buttons with "Buscar" in the
//   place of "Busca", then "Emit.Protocolo" and "Listar" (browse mode only); the lawsuit's
//   events in a grid under the boxes with "Adiciona Evento", both usable in either mode;
// - the lawsuit search "Acha um processo" (`buscaprocesso`, modal, BuscaProcessoDialog.h);
// - the lawsuit list "Busca Processo" (`processobusca`, modal): returns the record number of
//   the lawsuit picked, when there is one and it is still live, and leaves protocol order;
// - the protocol list "Emite Protocolo" (`emiteprotocolo`, modal, EmiteProtocoloWindow.h).

#include "lib/ui/PickSpec.h"
#include "lib/ui/RegistrySpec.h"

#include <optional>

class QWidget;
class RegistryWindow;
class Session;

RegistrySpec processoSpec(Session& s);
RegistryWindow* openProcesso(Session& s, QWidget* parent);

PickSpec processobuscaSpec();
// Runs the list on the lawsuits in their current order, on the current lawsuit; returns the
// highlighted lawsuit's record number (nothing when none is highlighted).
std::optional<int> processobusca(Session& s, QWidget* parent);
// Runs the list and makes the lawsuit it returns the current one; when it returns none, or a
// lawsuit that another workstation deleted meanwhile, the lawsuits stand where they stood.
// True when a lawsuit was taken.
bool pickLawsuit(Session& s, QWidget* parent);

// "Acha um processo".
void buscaprocesso(Session& s, QWidget* parent);
// "Emit.Protocolo": a new, empty protocol list for the time the window is open.
void EMITEPROTOCOLO(Session& s, QWidget* parent);
