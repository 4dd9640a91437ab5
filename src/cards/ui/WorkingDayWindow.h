#pragma once
// The working-day window `adicionareduzjornada` ("REDUZ OU AUMENTA JORNADA DE TRABALHO",
// modal): the first entry and the last exit of every worked day of a period moved by the four
// amounts. The engine runs before and after the change; on Cancel only after. When the user
// declines at the engine's lock question nothing changes.

#include "cards/WorkingDay.h"

#include <QDialog>

#include <vector>

class BoundField;
class MaskedEdit;
class PeriodBoxes;
class Session;

class WorkingDayWindow : public QDialog {
    Q_OBJECT
public:
    WorkingDayWindow(Session& s, QWidget* parent);

    PeriodBoxes* period() const { return m_period; }
    // 1 "Adicionar (+)" "Entrada", 2 its "Saída", 3 "Reduzir (-)" "Entrada", 4 its "Saída".
    MaskedEdit* amountBox(int n) const { return m_boxes.at(static_cast<size_t>(n - 1)); }

private slots:
    void confirma();

private:
    Session& m_s;
    PeriodBoxes* m_period = nullptr;
    workingday::Amounts m_amounts;
    std::vector<MaskedEdit*> m_boxes;
    std::vector<BoundField*> m_bound;
};
