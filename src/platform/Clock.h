#pragma once
// Today's date, injectable so that tests can fix it.
#include <QDate>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const { return QDate::currentDate(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDate d) : m_day(d) {}
    QDate today() const override { return m_day; }
    void set(QDate d) { m_day = d; }

private:
    QDate m_day;
};
