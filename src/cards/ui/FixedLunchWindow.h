#pragma once
// "Almoço Fixo" (`almocofixo`, modal): the lunch break written into the first exit and the
// second entry of the day rows the day grid shows over a period, at fixed times ("Horário
// Fixo") or centred in the day's span ("Horário Móvel"). "Confirma" asks first; Cancel or an
// empty date closes the window with no change. The wait box shows the walk.

#include "cards/PeriodTools.h"

#include <QDialog>

#include <vector>

class BoundField;
class MaskedEdit;
class PeriodBoxes;
class QRadioButton;
class Session;

class FixedLunchWindow : public QDialog {
    Q_OBJECT
public:
    FixedLunchWindow(Session& s, QWidget* parent);

    PeriodBoxes* period() const { return m_period; }
    QRadioButton* fixedMode() const { return m_fixed; }
    QRadioButton* midShiftMode() const { return m_midShift; }
    MaskedEdit* saidaBox() const { return m_saida; }
    MaskedEdit* retornoBox() const { return m_retorno; }
    MaskedEdit* intervaloBox() const { return m_intervalo; }
    MaskedEdit* horasBox() const { return m_horas; }

private slots:
    void confirma();

private:
    void modeChanged();

    Session& m_s;
    periodtools::LunchChoice m_lunch;
    PeriodBoxes* m_period = nullptr;
    QRadioButton* m_fixed = nullptr;
    QRadioButton* m_midShift = nullptr;
    MaskedEdit* m_saida = nullptr;
    MaskedEdit* m_retorno = nullptr;
    MaskedEdit* m_intervalo = nullptr;
    MaskedEdit* m_horas = nullptr;
    std::vector<BoundField*> m_bound;
};
