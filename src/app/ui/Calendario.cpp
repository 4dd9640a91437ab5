/*
 * Shows a month calendar in a small window that deletes itself when closed. Everything is set up
 * in the constructor; picking a day has no effect on the session.
 */
#include "app/ui/Calendario.h"

#include "app/Session.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>
#include <QVBoxLayout>

Calendario::Calendario(Session& s, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("calendario"));
    setWindowTitle(QStringLiteral("Calendário"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("cal_calendario"));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    m_calendar->setLocale(br);
    // Fixed explicitly, so the week layout does not rest on the locale's own first day.
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Taken from the session's clock rather than the system date, so a test can supply its own
    // day.
    const QDate today = s.clock.today();
    m_calendar->setSelectedDate(today);
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setForeground(QColor(0, 0, 160));
    // The format belongs to this one date, so the mark stays on it when the user selects another
    // day.
    m_calendar->setDateTextFormat(today, mark);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(m_calendar);
}
