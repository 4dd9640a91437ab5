#pragma once
// The company card control window "cartaoempresa" ("Controle de Cartões Pontos"), modal and
// centred: a client company chosen in the list of `empresas` (code order), its employees'
// cards listed from `cartao` restricted to the company, by protocol ("Código") or by name
// ("Nome"), their "Ativo" ticked or unticked at once, and the day that "Iniciar a digitação
// em:" names. From here the company's cards are kept ("Cadastro do Empregado"), a card is
// typed from that day ("Digitação do Cartão", without the prorogation switch of the card
// windows), one card is reported ("Imprime") and the company report opens on the first active
// card with a day file ("Imprime Todos Ativos").
//
// The restriction is put back after every window opened from here and every deletion; however
// the window closes, it is lifted and `cartao` is back in protocol order. `digiempresa` is 2
// while the window is open and 0 after it.

#include "cards/CardRecordEditor.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class DateEdit;
class DbGrid;
class DbTableModel;
class QPushButton;
class QRadioButton;
class Session;

// How the control window opens the windows of the rest of the system. Each gets the window to
// parent itself to and returns when it closes; a button whose window is not linked is disabled.
struct CompanyCardLinks {
    std::function<void(Session&, QWidget*)> cadascartaoemp;   // the company's cards, `empresas` on the company
    std::function<void(Session&, QWidget*)> cartaeditafol2;   // the day grid, `dados` open shared and positioned
    std::function<void(Session&, QWidget*)> gerarelato;       // one card's report options, `dados` positioned
    // The company report options on the first qualifying card, `dados` positioned; it closes
    // `dados` itself.
    std::function<void(Session&, QWidget*)> gerelatoempresa;

    // The windows of the system that exist in this build.
    static CompanyCardLinks standard();
};

class CompanyCardControlWindow : public QDialog {
    Q_OBJECT
public:
    CompanyCardControlWindow(Session& s, QWidget* parent, CompanyCardLinks links = CompanyCardLinks::standard());
    ~CompanyCardControlWindow() override;

    DbGrid* companies() const { return m_companies; }
    DbGrid* cards() const { return m_cards; }
    DbTableModel* cardModel() const { return m_cardModel.get(); }
    DateEdit* startBox() const { return m_start; }
    QRadioButton* byCode() const { return m_byCode; }
    QRadioButton* byName() const { return m_byName; }
    QPushButton* button(const QString& caption) const { return m_buttons.value(caption); }

    // The company chosen (0 when there is none).
    qint64 companyId() const { return m_idEmpresa; }

    // Opens the window centred over `parent` and returns when it closes. Refused, with the
    // message of the guard, while a card window is editing a card.
    static void run(Session& s, QWidget* parent, CompanyCardLinks links = CompanyCardLinks::standard());

public slots:
    void done(int r) override;

private:
    void build();
    QPushButton* addButton(const QString& caption, void (CompanyCardControlWindow::*slot)());
    void companyChosen();
    void orderBy(const QString& tag);
    void putRestrictionBack();
    void refresh();     // both lists and the buttons
    void showCards();   // the card list in the table's order, and the buttons
    void tell(const QString& text);
    // The checks before a card is opened: a company with cards, the day file there (else the
    // missing-file question). True when the current card's day file may be opened.
    bool cardReady();
    QWidget* subParent() const;

    void cadastro();
    void digitacao();
    void imprime();
    void imprimeTodosAtivos();

    Session& m_s;
    CompanyCardLinks m_links;
    CardRecordEditor m_editor;
    qint64 m_idEmpresa = 0;
    bool m_hasCompany = false;
    std::unique_ptr<DbTableModel> m_companyModel;
    std::unique_ptr<DbTableModel> m_cardModel;
    DbGrid* m_companies = nullptr;
    DbGrid* m_cards = nullptr;
    QRadioButton* m_byCode = nullptr;
    QRadioButton* m_byName = nullptr;
    DateEdit* m_start = nullptr;
    QHash<QString, QPushButton*> m_buttons;
    bool m_closed = false;
};

// "Cartão Empresas" > "Digitação/Relatórios".
void openCartaoEmpresa(Session& s, QWidget* parent);
