#pragma once
// The openers of the clock windows, for the menu bar:
//   "Cartão Empresas" > "Tipos de Ponto Eletrônico"   openPontoele(s, parent)   modeless
//   "Cartão Empresas" > "Importar Ponto Eletrônico"   openPontoelet(s, parent)  modal

#include "clock/ui/ClockImportWindow.h"
#include "clock/ui/ClockLayoutWindow.h"
