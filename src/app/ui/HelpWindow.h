#pragma once
// The help window "ajuda": modeless, without a close control; it lists the special keys and
// closes with "Voltar".

#include <QWidget>

class Session;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(Session& s, QWidget* parent);
};
