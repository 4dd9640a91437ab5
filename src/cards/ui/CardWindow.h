#pragma once
// The lawsuit card window "criacartaoemp" ("CARTAO"): one card of `cartao` at a time, in
// protocol order, its boxes bound to the card record (each accepted value written at once).
// "Novo" gives the next number and the defaults of a new card, the first "Salva" builds its day
// file, "Apaga" removes a card and its day file after the question, "DIGITAÇÃO" opens the day
// grid and "RELATÓRIOS" the report options. Modeless, one at a time; while it is open the
// menu interlock `digiempresa` is 1. A dialog window of the main window, so that it stays above
// it; its boxes scroll where the screen is smaller than the window.
//
// In the company mode it is the company employee card window "cadascartaoemp" of the company
// current in `empresas` (caption "Empresa : " and its name): `cartao` restricted to the
// company's cards in the order the caller left, without the lawsuit and company boxes, a new
// card taking the company's name, city and footers, the record search confined to the company;
// `digiempresa` 2 while it is open. Closing lifts the restriction (the order stays).
//
// The pick lists, the record search and the report option window belong to other parts of
// the system: the window reaches them through `CardWindowLinks`, and a command whose window
// is not linked stays disabled.

#include "cards/CardRecordEditor.h"

#include <QHash>
#include <QWidget>

#include <functional>

class BoundField;
class QCloseEvent;
class QPushButton;
class QVBoxLayout;
class Session;

// How the card window opens the windows of the rest of the system. Each gets the window to
// parent itself to and returns when it closes, leaving its table where the user left it.
struct CardWindowLinks {
    // Record search on `cartao`, confined to the rows the predicate accepts when it is set.
    std::function<void(Session&, QWidget*, const RowPredicate&)> busca;
    std::function<void(Session&, QWidget*)> reducoestipo;   // night-reduction types on `reducoes`
    std::function<void(Session&, QWidget*)> listaempresas;  // companies on `empresas`
    std::function<void(Session&, QWidget*)> listacidades;   // cities on `cidade`
    std::function<bool(Session&, QWidget*)> rodapelis;      // footers: true and prodape1 / prodape2 set on a choice
    std::function<void(Session&, QWidget*)> gerarelato;     // report options, `dados` open read-only

    // The windows of the system that exist in this build.
    static CardWindowLinks standard();
};

enum class CardWindowMode { Lawsuit, Company };

class CardWindow : public QWidget {
    Q_OBJECT
public:
    CardWindow(Session& s, QWidget* parent, CardWindowLinks links = CardWindowLinks::standard(),
               CardWindowMode mode = CardWindowMode::Lawsuit);
    ~CardWindow() override;

    CardWindowMode mode() const { return m_mode; }
    qint64 companyId() const { return m_idEmpresa; }   // company mode: the company shown

    CardRecordEditor& editor() { return m_editor; }
    QPushButton* button(const QString& caption) const;
    QWidget* box(const QString& field) const;    // the box of a card field, by field name
    QWidget* cityNameBox() const { return m_cityName; }
    QWidget* typeNameBox() const { return m_typeName; }

    // Shows every box again from the card current in `cartao` and sets the buttons' states.
    void repaintCard();

signals:
    void closed();   // the window has closed

protected:
    void closeEvent(QCloseEvent* e) override;

private slots:
    void primeiro();
    void anterior();
    void proximo();
    void ultimo();
    void busca();
    void edita();
    void novo();
    void apaga();
    void fechar();
    void salva();
    void desfaz();
    void listar();
    void rodapePadrao();
    void relatorios();
    void digitacao();

private:
    void buildBoxes();
    void buildButtons();
    QVBoxLayout* bodyLayout() const;   // the layout of the window's scrolled body
    void giveKeys();   // hot letters and the navigator's keys
    QPushButton* addButton(const QString& caption, void (CardWindow::*slot)());
    BoundField* bind(QWidget* box, const QString& field);
    void setEditingState(bool editing);
    bool commitFocusedBox();
    void focusCity();
    void comeBack();
    // Runs `link` (when this build has its window) over the main window, then goes on here.
    std::function<void()> opener(const std::function<void(Session&, QWidget*)>& link);
    QWidget* dialogParent() const;
    bool companyMode() const { return m_mode == CardWindowMode::Company; }
    // Company mode: the label of a box where it differs from the lawsuit window's.
    QString labelOf(const QString& field, const QString& lawsuitLabel) const;

    Session& m_s;
    CardWindowLinks m_links;
    CardWindowMode m_mode;
    qint64 m_idEmpresa = 0;
    CardRecordEditor m_editor;
    QWidget* m_body = nullptr;
    QHash<QString, QWidget*> m_boxes;
    QHash<QString, QPushButton*> m_buttons;
    QList<BoundField*> m_bound;        // the card's own boxes
    QList<BoundField*> m_shownNames;   // the city and type names beside the codes
    QWidget* m_cityName = nullptr;
    QWidget* m_typeName = nullptr;
    bool m_closed = false;
};

// Opens the lawsuit card window inside the working area of `parent` (the main window, below
// its menu bar), or brings the open one forward; then repaints the main window. Run by the menu entry "Cartão Processos".
void EDITACARTAO(Session& s, QWidget* parent);

// Opens the company employee card window of the company current in `empresas`, modal and
// maximised, and returns when it closes (`cartao` then without restriction). Run by
// "Cadastro do Empregado" of the company card control window.
void CADASCARTAOEMP(Session& s, QWidget* parent);
