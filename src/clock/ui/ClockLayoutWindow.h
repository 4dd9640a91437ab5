#pragma once
// The clock layouts window `pontoele`, "DEFINIÇÕES DOS LAYOUT DOS PONTOS ELETRÔNICOS": one
// registry window over `pontoele` in the order of `pontoele1`, modeless.

#include "lib/ui/RegistrySpec.h"

class QWidget;
class Session;

RegistrySpec pontoeleSpec(Session& s);
RegistryWindow* openPontoele(Session& s, QWidget* parent);
