#pragma once
// "Troca os Excedentes Semanais e Diários" (`trocaexec`, modal): the daily limit of each
// weekday and the weekly limit written into the day rows shown over a period, opening with
// the card's limits; "Marcar um a um" types them day by day instead. Cancel or an empty date
// leaves the window open.

#include "cards/OvertimeLimits.h"

#include <QDialog>

#include <vector>

class BoundField;
class PeriodBoxes;
class Session;
class WeekdayTimeBoxes;

class OvertimeLimitsWindow : public QDialog {
    Q_OBJECT
public:
    OvertimeLimitsWindow(Session& s, QWidget* parent);

    PeriodBoxes* period() const { return m_period; }
    WeekdayTimeBoxes* limitBoxes() const { return m_boxes; }

private slots:
    void confirma();
    void oneByOne();

private:
    Session& m_s;
    PeriodBoxes* m_period = nullptr;
    WeekdayTimeBoxes* m_boxes = nullptr;
    overtimelimits::Limits m_horario;
    std::vector<BoundField*> m_bound;
};
