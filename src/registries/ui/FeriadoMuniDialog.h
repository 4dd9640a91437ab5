#pragma once
// The dialog "Cadastro de Feriado Municipal": one holiday of the city on which it was opened,
// for a run of years. "Dia/Mes:" (stored with its "/") starts at "00/00", "Ano de:" and "Até:"
// at the current year, "Descrição" at "FERIADO MUNICIPAL". "Confirma" asks "Confirme a
// inclusão" (Cancel the default): Yes adds one holiday per year, earliest first, and closes;
// No and Cancel leave the dialog open. "Fechar" closes it without adding anything.

#include <QDialog>

class MaskedEdit;
class QLineEdit;
class Session;

class FeriadoMuniDialog : public QDialog {
    Q_OBJECT
public:
    FeriadoMuniDialog(Session& s, int idCidade, const QString& cityName, QWidget* parent = nullptr);

    MaskedEdit* dayMonthBox() const { return m_dayMonth; }
    MaskedEdit* fromYearBox() const { return m_from; }
    MaskedEdit* toYearBox() const { return m_to; }
    MaskedEdit* descriptionBox() const { return m_desc; }
    int added() const { return m_added; }

    void confirma();

private:
    Session& m_s;
    int m_idCidade;
    MaskedEdit* m_dayMonth;
    MaskedEdit* m_from;
    MaskedEdit* m_to;
    MaskedEdit* m_desc;
    int m_added = 0;
};
