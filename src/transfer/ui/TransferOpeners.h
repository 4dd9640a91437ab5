#pragma once
// The menu entries "Salva Cartão", "Recupera Cartão" and "Repara Cartão" of "Utilitarios":
// each opens its modeless window over `parent`, or raises the one already open.

class QWidget;
class Session;

void openCartaoSalva(Session& s, QWidget* parent);
void openCartaoRecupera(Session& s, QWidget* parent);
void openCartaoRevisa(Session& s, QWidget* parent);
