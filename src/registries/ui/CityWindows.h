#pragma once
// The cities and holidays window "Cadastro de Feriados e Cidades" (`cidades`, modeless), and
// the city pick list "CIDADES" (`listacidades`, modal; the caller then reads id_cidade and
// cidade of the current row of `cidade`).

#include "lib/ui/PickSpec.h"

class CidadesWindow;
class QWidget;
class Session;

CidadesWindow* openCidades(Session& s, QWidget* parent);

PickSpec listacidadesSpec();
void listacidades(Session& s, QWidget* parent);
