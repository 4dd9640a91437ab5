#pragma once
// The footer list "Seleção de Rodape": one standard footer at a time in the boxes "Código"
// (disabled) and "Rodape 1" to "Rodape 3" (always open: what is typed is written into the
// shared table at once), the moves "|<", "<", ">", ">|", "Busca", and "Cancela" / "Confirme".
// "Confirme" sets prodape1 and prodape2 from the footer shown and closes; "Cancela" (and the
// close control) closes leaving them as they were.

#include <QDialog>

#include <vector>

class BoundField;
class ITable;
class QPushButton;
class Session;

class RodapeLis : public QDialog {
    Q_OBJECT
public:
    RodapeLis(Session& s, QWidget* parent = nullptr);

    BoundField* box(const QString& field) const;
    QPushButton* button(const QString& caption) const;
    void refresh();

private:
    void move(void (*step)(ITable&));
    bool settle();

    Session& m_s;
    ITable& m_t;
    std::vector<BoundField*> m_boxes;
};
