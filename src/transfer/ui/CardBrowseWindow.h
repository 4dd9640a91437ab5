#pragma once
// The two card-browsing windows of the card transfer, one class: "SALVA CARTÃO EM DISQUETE"
// (`cartaosalva`, button "Salvar") and "REPARA OS CARTÕES" (`cartaorevisa`, button
// "Reparar"). Modeless; they show the card current in `cartao`, every box disabled, with the
// four moves, "Busca" and "Fechar". While one is open the menu interlock `digiempresa` is 1;
// the city and night-reduction type stay related to the card after it closes, and any
// restriction of the card table is lifted then. While the card window is editing a card, no
// command here moves the card table.

#include "cards/CardRecordEditor.h"
#include "transfer/CardSave.h"

#include <QHash>
#include <QWidget>

#include <vector>

class BoundField;
class QCloseEvent;
class QPushButton;
class Session;

class CardBrowseWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Save, Repair };

    CardBrowseWindow(Session& s, Kind kind, QWidget* parent = nullptr);
    ~CardBrowseWindow() override;

    Kind kind() const { return m_kind; }
    QPushButton* button(const QString& caption) const { return m_buttons.value(caption); }
    QWidget* box(const QString& field) const { return m_boxes.value(field); }
    // The drive chooser, free space and drive folders of "Salvar" (tests put their own).
    CardSaveDrive& saveDrive() { return m_drive; }

    void repaintCard();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool mayMove();
    void move(void (*step)(ITable&));
    void primeiro();
    void anterior();
    void proximo();
    void ultimo();
    void fechar();
    void busca();
    void salvar();
    void reparar();
    void buildBoxes();
    void buildButtons();
    QWidget* bind(QWidget* box, const QString& field);
    QPushButton* addButton(const QString& caption, void (CardBrowseWindow::*slot)());

    Session& m_s;
    Kind m_kind;
    CardRecordEditor m_editor;
    CardSaveDrive m_drive;
    std::vector<BoundField*> m_bound;
    QHash<QString, QWidget*> m_boxes;
    QHash<QString, QPushButton*> m_buttons;
    bool m_closed = false;
};
