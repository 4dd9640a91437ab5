#pragma once
// The lawyer and calculation-expert registries and their pick lists:
// - "Cadastro de Advogados" (`advogado`, modeless) and "Cadastro de Calculistas"
//   (`calculista`, modeless), each on its table as it stands; "Novo" gives the id of the last
//   live row in id order plus 1;
// - "SELECIONE O ADVOGADO" (`listaadvogado`, modal): ordered by "Código" or "Nome", back in id
//   order however it closes; "Cadastrar Novo" opens the lawyer registry over it;
// - "SELECIONE O CALCULISTA" (`listacalculista`, modal): read again each time it becomes active;
//   "Cadastrar" opens the expert registry over it.
// After a list closes the caller reads idadvogado / idcalculis and nome of the table's current row.

#include "lib/ui/PickSpec.h"
#include "lib/ui/RegistrySpec.h"

class QWidget;
class RegistryWindow;
class Session;

RegistrySpec advogadoSpec(Session& s);
RegistryWindow* openAdvogado(Session& s, QWidget* parent);
PickSpec listaadvogadoSpec(Session& s);
void listaadvogado(Session& s, QWidget* parent);

RegistrySpec calculistaSpec(Session& s);
RegistryWindow* openCalculista(Session& s, QWidget* parent);
PickSpec listacalculistaSpec(Session& s);
void listacalculista(Session& s, QWidget* parent);
