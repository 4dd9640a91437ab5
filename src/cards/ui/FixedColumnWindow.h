#pragma once
// "Coluna Fixa" (`colunafix`, modal): one time per weekday and for holidays written into a
// chosen column of the day rows the day grid shows over a period. "Confirma" asks first
// (Cancel closes the window with no change); an empty date leaves the window open.

#include <QDialog>

#include <array>
#include <vector>

class BoundField;
class MaskedEdit;
class PeriodBoxes;
class QComboBox;
class Session;
class WeekdayTimeBoxes;

class FixedColumnWindow : public QDialog {
    Q_OBJECT
public:
    FixedColumnWindow(Session& s, QWidget* parent);

    QComboBox* columnChoice() const { return m_choice; }
    MaskedEdit* timeBox(int diasem) const;   // 1..8
    PeriodBoxes* period() const { return m_period; }

private slots:
    void confirma();

private:
    Session& m_s;
    QComboBox* m_choice = nullptr;
    PeriodBoxes* m_period = nullptr;
    std::array<QString, 8> m_times;
    WeekdayTimeBoxes* m_boxes = nullptr;
    std::vector<BoundField*> m_bound;
};
