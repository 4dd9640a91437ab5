#pragma once
// `gerelatoempresa`: the report options of a client company's employees, the one-card window's
// variant that the company card control window opens on the company's first reportable card
// (`cartao` restricted to the company, that card's day file open as `dados`). It reports one
// employee at a time, moving with "Próximo Empregado" / "Empregado Anterior" over the cards that
// are active, of the company and with a day file, or prints every such card in one run
// ("Emite Todos Empregados", filled, or "Emite Todos Em Branco", blank cards), which the Space
// key stops. Its single emissions print directly too, until a run is stopped at the question on
// a card outside the period. The options are kept per company ("9.03LUZEEEEE.MEM"). The window
// closes the day file it holds whenever it closes.

#include "report/ui/GeraRelatoWindow.h"

#include <QtGlobal>

class QLineEdit;

class GeraRelatoEmpresaWindow : public GeraRelatoWindow {
    Q_OBJECT
public:
    GeraRelatoEmpresaWindow(Session& s, QWidget* parent = nullptr);

    // Opens the window at its normal size over `parent` and returns when it closes.
    static void run(Session& s, QWidget* parent);

    void nextEmployee() { moveTo(1); }       // "Próximo Empregado"
    void previousEmployee() { moveTo(-1); }  // "Empregado Anterior"
    void emitAll() { runBatch(false); }      // "Emite Todos Empregados"
    void emitAllBlank() { runBatch(true); }  // "Emite Todos Em Branco"
    void done(int r) override;

    // "Prepare a Impressora" CR "Para interromper use a tecla [Espaço]".
    static QString prepareMessage();
    // "Atenção este Cartão está fora do limite de impressão" CR "Continua com o próximo".
    static QString outsideQuestion();

protected:
    QString optionFileName() const override { return m_fileName; }
    ReportOptionFile::Layout optionLayout() const override { return ReportOptionFile::Layout::Company; }
    ReportOptions defaultOptions(int colunas, bool onFirstRow, const QDate& current, bool older) override;
    QString caption(ReportOptionFile::Status status) const override;
    void addCardFields(QHBoxLayout* row) override;
    void addButtons(QHBoxLayout* row) override;

private:
    void moveTo(int step);
    void runBatch(bool blank);
    // The day file of the card current in `cartao` opened shared as `dados` in place of the
    // one open; false (told, `dados` closed) when it will not open.
    bool openCardDays();
    void showCard();
    QString cardLabel() const;
    void closeDays();

    qint64 m_company = 0;
    QString m_fileName;   // formed once, from the card the window opened on
    QLineEdit* m_matricula = nullptr;
    QLineEdit* m_empregado = nullptr;
    bool m_running = false;
};
