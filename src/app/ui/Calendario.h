#pragma once
// The calendar window (F3, "Calendário" in "Utilitarios"): a modeless month calendar in
// Brazilian Portuguese, weeks starting on Sunday, today marked.

#include <QWidget>

class QCalendarWidget;
class Session;

class Calendario : public QWidget {
    Q_OBJECT
public:
    Calendario(Session& s, QWidget* parent);
    QCalendarWidget* calendar() const { return m_calendar; }

private:
    QCalendarWidget* m_calendar;
};
