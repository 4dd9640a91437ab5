#pragma once
// The registry window "Tipos de Reduções Noturnas" (`reducoes`, modeless) and the pick list
// "Selecione o Tipo de Redução Noturna" (`reducoestipo`, modal; the caller then reads codigo,
// descricao, aplica, horini and horfim of the current row of `reducoes`).

#include "lib/ui/PickSpec.h"
#include "lib/ui/RegistrySpec.h"

class QWidget;
class RegistryWindow;
class Session;

RegistrySpec reducoesSpec(Session& s);
RegistryWindow* openReducoes(Session& s, QWidget* parent);

PickSpec reducoestipoSpec(Session& s);
void reducoestipo(Session& s, QWidget* parent);
