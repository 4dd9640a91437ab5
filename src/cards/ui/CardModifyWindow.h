#pragma once
// "Modifica o cartão" (`modificar`, modal): "Corrige Dias em Branco", "Hora Decimal/Normal"
// (the notation window), "Adicionar meses" (the added-months window, modeless, which the
// caller opens and keeps, so that it may outlive this menu but not the editing window) and
// "Fechar".

#include <QDialog>

#include <functional>

class Session;

class CardModifyWindow : public QDialog {
    Q_OBJECT
public:
    CardModifyWindow(Session& s, std::function<void()> openAddMonths, QWidget* parent);

private slots:
    void correctBlankDays();
    void notation();

private:
    Session& m_s;
    std::function<void()> m_openAddMonths;
};
