#pragma once
// The menu entries "Salva Cartão", "Recupera Cartão" and "Repara Cartão" of "Utilitarios":
// each opens its modeless window over `parent`, or raises the one already open.
// The entries of "Importar": each asks for the folder of the earlier installation and imports
// (`importLegacyTable`, `IMP_CARTOES` with the pick list `cartaoimp`, `IMP_EMPREGADOS`).

#include "transfer/LegacyImport.h"

class QWidget;
class Session;

void openCartaoSalva(Session& s, QWidget* parent);
void openCartaoRecupera(Session& s, QWidget* parent);
void openCartaoRevisa(Session& s, QWidget* parent);

void openImport(Session& s, LegacyTable table);
void openImportCartoes(Session& s, QWidget* parent);
void openImportEmpregados(Session& s);
