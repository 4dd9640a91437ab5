#pragma once
// The period boxes of the card's period tools: "De:" and "Até" under "Entre com o período a
// alterar", opening with the first and the last day that the day grid shows. An empty or
// impossible date reads as the empty date, and then the period matches no day.

#include "cards/DayPeriod.h"

#include <QWidget>

class DateEdit;
class ITable;

class PeriodBoxes : public QWidget {
    Q_OBJECT
public:
    explicit PeriodBoxes(QWidget* parent = nullptr);

    DateEdit* fromBox() const { return m_from; }
    DateEdit* toBox() const { return m_to; }
    DayPeriod period() const;
    void setPeriod(const DayPeriod& p);

    // The first and the last day row that the table's restriction lets through; the table is
    // left on the last of them (past its end when none shows).
    static DayPeriod shownDays(ITable& dados);
    // The boxes set to the shown days, then the table back on the row it stood on; false when
    // it stood on none (past its end), and then it is left where shownDays leaves it.
    bool showDaysKeepingRow(ITable& dados);

private:
    DateEdit* m_from;
    DateEdit* m_to;
};
