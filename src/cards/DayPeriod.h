#pragma once
// The period a card tool changes: two dates typed by the user, both days included. An empty
// or impossible date in either box leaves the period empty, so that it matches no day.

#include <QDate>

struct DayPeriod {
    QDate from;
    QDate to;

    // Every day a card can hold.
    static DayPeriod everyDay() { return {QDate(100, 1, 1), QDate(9999, 12, 31)}; }

    bool filled() const { return from.isValid() && to.isValid(); }
    bool contains(const QDate& day) const { return filled() && day.isValid() && day >= from && day <= to; }
};
