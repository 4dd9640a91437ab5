#pragma once
// The lawsuit search "Acha um processo" (`buscaprocesso`, modal): a lawsuit looked up by its
// protocol, by its number and court, by its claimant or by its defendant, each with its own
// "< Procura Por" button. The protocol search stands the lawsuits on the lawsuit found (or the
// next higher protocol) and closes; the other three open the lawsuit list in their order on
// the first lawsuit that begins with the typed text (or the next higher one), take the lawsuit
// picked there, and close in protocol order. Every search leaves near positioning on. "Fechar"
// (and Escape) closes it without moving anything.

#include "registries/LawsuitSearch.h"

#include <QDialog>

class ITable;
class MaskedEdit;
class QLineEdit;
class Session;

class BuscaProcessoDialog : public QDialog {
    Q_OBJECT
public:
    BuscaProcessoDialog(Session& s, QWidget* parent = nullptr);

    QLineEdit* protocolBox() const { return m_protocolo; }
    MaskedEdit* numberBox() const { return m_nr; }
    MaskedEdit* courtBox() const { return m_junta; }
    MaskedEdit* claimantBox() const { return m_reclam; }
    MaskedEdit* defendantBox() const { return m_reclada; }

    void procuraProtocolo();
    void procuraProcesso();
    void procuraReclamante();
    void procuraReclamada();

private:
    void listFrom(LawsuitOrder order, const QString& key);

    Session& m_s;
    ITable& m_processo;
    QLineEdit* m_protocolo = nullptr;
    MaskedEdit* m_nr = nullptr;
    MaskedEdit* m_junta = nullptr;
    MaskedEdit* m_reclam = nullptr;
    MaskedEdit* m_reclada = nullptr;
};
