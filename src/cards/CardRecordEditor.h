#pragma once
// What the card windows do with the card record, without the windows: the card current in
// `cartao` is edited in place (each box writes its accepted value into the record at once),
// "Novo" numbers and appends a card with its defaults, the first "Salva" of a new card builds
// its day file, "Desfaz" marks a new card deleted or writes the copy back, "Apaga" erases the
// card's day file and marks the card deleted, and "DIGITAÇÃO" / "RELATÓRIOS" open the day file
// as `dados` for the editing window or the report options. The remembered prorogation flag
// `cmodi_prorroga` follows the current card, and the switch to "P" marks every day row.
//
// Questions and messages go through the session's UiPort; pick lists and the footer list are
// opened by the window through the callbacks it passes in.

#include "cards/CardEditState.h"
#include "table/ITable.h"
#include "table/OpenMode.h"

#include <QString>

#include <functional>

class Session;

class CardRecordEditor {
public:
    explicit CardRecordEditor(Session& s);

    Session& session() const { return m_s; }
    ITable& cartao() const;
    CardEditState& state() { return m_state; }
    const CardEditState& state() const { return m_state; }

    bool hasCard() const;          // a card is current
    bool editing() const { return m_state.editing; }

    // Opening the lawsuit card window: `cartao` without restriction, in protocol order, a card
    // made current (the last one when the table was past its end, the first when it was before
    // its beginning); `cidade`, `reducoes` and `empresas` in their first order, the city and the
    // night-reduction type related to the card; the copy taken, the flag remembered.
    void openLawsuitWindow();
    // Opening the company employee card window: `cartao` restricted to company `idEmpresa`,
    // its order kept (the control window's), the current card kept when it is the company's,
    // else the company's first card; then as the lawsuit window.
    void openCompanyWindow(qint64 idEmpresa);
    // `cidade`, `reducoes` and `empresas` in their first order and the city and night-reduction
    // type related to `cartao` (they stay so); the card table does not move. The card save and
    // repair windows open with this too.
    void relateCardTable();
    // Ending: no card is being edited any more.
    void closeWindow();

    // Navigation in the window's order; each renews the remembered flag.
    void first();
    void previous();   // stays on the first card
    void next();       // stays on the last card
    void last();
    void goRecord(int recno);   // "Listar" and "Busca" leave a card current
    void renewRemembered();     // cmodi_prorroga = the current card's prorroga

    // "Edita": the copy taken, the flag remembered. False when there is no card.
    bool edita();
    // "Novo": a card appended with its number and the defaults (`overrides` put in their
    // place); the remembered flag "N". Returns the number.
    qint64 novo(const NamedValues& overrides = {});
    // "Salva": written through to disk; a new card gets its day file. When the day file cannot
    // be built (the user has been told why, e.g. a last day before the first) the card stays in
    // the editing state, still new, and the result is false.
    bool salva();
    // "Desfaz": a new card is marked deleted and the preceding card made current; an edited
    // card gets its copy back.
    void desfaz();
    // "Apaga": the two-line question; Yes erases the day file and marks the card deleted (the
    // first card then current), or, without a day file, asks the missing-file question.
    void apaga();

    bool dayFileExists() const;
    QString dayFileNameOfCard() const;
    // "Arquivo não achado, Apago esta referencia": Yes marks the card deleted and makes a
    // neighbour current. True when the card was deleted.
    bool askMissingFile();

    // "Rodapé Padrão": the footer list (`chooseFooter`, true when a footer was confirmed, which
    // sets prodape1 and prodape2); after a choice the card's first two footer lines take
    // prodape1 and prodape2. A list left without a choice ("Cancela") or no list at all leaves
    // the card's footers as they were.
    void rodapePadrao(const std::function<bool()>& chooseFooter);

    // "DIGITAÇÃO": the day file opened shared as `dados` on its first row, the prorogation
    // switch applied. nullptr (after the missing-file question or a message) when it cannot be.
    ITable* openDayFileForTyping();
    // "RELATÓRIOS": the day file opened read-only as `dados` on its first row.
    ITable* openDayFileForReport();
    // After the called window: the day file closed.
    void closeDayFile();

private:
    void startBrowsing();   // relations set, the flag remembered, the copy taken
    void setEditing(bool on);
    void takeCopy();
    qint64 protocolo() const;
    bool eraseDayFile();
    // The card's day file opened as `dados` on its first row; nullptr after the missing-file
    // question or a message.
    ITable* openDayFileOfCard(OpenMode mode);

    Session& m_s;
    CardEditState m_state;
};

// The text of the question of "Apaga".
QString cardDeleteQuestion();
// The text and title of the missing-file question.
QString missingDayFileQuestion();
QString missingDayFileTitle();
