#pragma once
// The weekday filter "Dias da Semana" (modal): a box per weekday and for holidays; each tick
// adds its digit to `cdias` and restricts the table to the rows of the ticked days, each
// untick takes it away, and "Todos Dias" shows every row again and starts afresh. The boxes
// open unticked while `cdias` keeps its digits, so a new tick joins the days chosen before.
// Over the day file it is the day grid's filter "diasemana"; over the schedule template
// (restricted to its weekly rows) it is the weekly window's picker "diasemanafix".

#include <QDialog>

#include <array>

class ITable;
class QCheckBox;
class QPushButton;

class WeekdayFilterWindow : public QDialog {
    Q_OBJECT
public:
    WeekdayFilterWindow(ITable& table, QString& cdias, const QString& name, QWidget* parent);

    QCheckBox* allDaysBox() const { return m_all; }
    QCheckBox* dayBox(int digit) const { return m_days.at(static_cast<size_t>(digit - 1)); }   // 1..8

private:
    void dayClicked(int digit, bool on);
    void allClicked(bool on);

    ITable& m_table;
    QString& m_cdias;
    QCheckBox* m_all = nullptr;
    std::array<QCheckBox*, 8> m_days{};
};
