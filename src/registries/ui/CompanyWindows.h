#pragma once
// The company registry window "Cadastro de Empresas" (`empresas`, modeless) and the company
// pick list "SELECIONE A EMPRESA" (`listaempresas`, modal; the caller then reads id_empresa,
// empresa, rodape1 and rodape2 of the current row of `empresas`).

#include "lib/ui/PickSpec.h"
#include "lib/ui/RegistrySpec.h"

class QWidget;
class RegistryWindow;
class Session;

RegistrySpec empresasSpec(Session& s);
RegistryWindow* openEmpresas(Session& s, QWidget* parent);

PickSpec listaempresasSpec();
void listaempresas(Session& s, QWidget* parent);
