#pragma once
// The weekly-rest table "CADASTRO DE REPOUSO SEMANAL REMUNERADO" (`rsr`, modeless) over
// `resere`: it opens in month order by the month's first day; "Novo" puts the table in
// month-text order, where it stays until the window is opened again, and appends a blank row.
// The month and the four pairs are stored with their "/".

#include "lib/ui/RegistrySpec.h"

class QWidget;
class RegistryWindow;
class Session;

RegistrySpec rsrSpec(Session& s);
RegistryWindow* openRsr(Session& s, QWidget* parent);
