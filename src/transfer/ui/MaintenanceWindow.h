#pragma once
// The window "manutencao" ("Utilitarios" > "Manutenção"): modal, caption "Manutenção dos
// Arquivos"; the notice that no one else may use the system meanwhile, one button per table,
// "Todos" and "Fechar". Each table button and "Todos" run the maintenance walk
// (data/FileMaintenance.h); the tables stay open, so the other windows go on as they were.

#include <QDialog>

class QPushButton;
class Session;

class MaintenanceWindow : public QDialog {
    Q_OBJECT
public:
    MaintenanceWindow(Session& s, QWidget* parent = nullptr);

    // The button with that caption ("Processos" ... "Ponto Eletrônico", "Todos", "Fechar").
    QPushButton* button(const QString& caption) const;

private:
    Session& m_s;
};

// The menu entry: the window over `parent`, modal, until it is closed.
void openManutencao(Session& s, QWidget* parent);
