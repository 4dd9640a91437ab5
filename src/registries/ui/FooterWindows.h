#pragma once
// The footer registry "Cadastro de Rodape" (`rodapes`, modal) and the footer list "Seleção de
// Rodape" (`rodapelis`, modal, maximised), whose "Confirme" sets prodape1 and prodape2.

#include "lib/ui/RegistrySpec.h"

class QWidget;
class Session;

RegistrySpec rodapesSpec(Session& s);
void openRodapes(Session& s, QWidget* parent);

// True when the list was closed with "Confirme".
bool rodapelis(Session& s, QWidget* parent);
