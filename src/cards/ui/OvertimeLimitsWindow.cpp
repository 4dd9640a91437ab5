/*
 * Writes a set of daily and weekly limits into the day rows of a period, or passes the work to
 * OvertimeMarkWindow for typing row by row. The boxes edit `m_horario` in place, starting from the
 * card's limits, and confirma hands that structure to overtimelimits::changeLimits. Both routes
 * end by accepting the dialog.
 */
#include "cards/ui/OvertimeLimitsWindow.h"

#include "app/Session.h"
#include "cards/ui/OvertimeMarkWindow.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "cards/ui/WeekdayTimeBoxes.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

OvertimeLimitsWindow::OvertimeLimitsWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("trocaexec"));
    setWindowTitle(QStringLiteral("Troca os Excedentes Semanais e Diários"));
    setModal(true);

    ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    m_period = new PeriodBoxes(this);
    // When the call reports false, the table is moved to its first row.
    if (!m_period->showDaysKeepingRow(dados))
        dados.top();

    // Filled before the boxes are built, because they are constructed over this member and show
    // its values.
    m_horario = overtimelimits::cardLimits(m_s.ws.get(QStringLiteral("cartao")));
    m_boxes = new WeekdayTimeBoxes(m_s, m_horario, QStringLiteral("Semanal"), true, this);
    m_bound = m_boxes->bound();

    auto* confirma = toolButton(QStringLiteral("Confirma"), this);
    connect(confirma, &QPushButton::clicked, this, &OvertimeLimitsWindow::confirma);
    auto* um = toolButton(QStringLiteral("Marcar um a um"), this);
    connect(um, &QPushButton::clicked, this, &OvertimeLimitsWindow::oneByOne);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_period);
    lay->addWidget(m_boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(um);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    setFixedSize(sizeHint());
    m_period->fromBox()->setFocus();
}

void OvertimeLimitsWindow::confirma()
{
    // Stores the value still being typed in the focused box, so that `m_horario` is complete
    // before it is used.
    if (!BoundField::commitFocused(m_bound))
        return;
    // With a date missing it returns before the question, and the window stays open.
    const DayPeriod p = m_period->period();
    if (!p.filled())
        return;
    if (m_s.ui.message(QStringLiteral("Confirme a troca dos excedentes"), QStringLiteral("Troca de Excedente"),
                       MsgIcon::Question, MsgButtons::OkCancel, MsgResult::Cancel)
        != MsgResult::Ok)
        return;
    overtimelimits::changeLimits(m_s, m_s.ws.get(QStringLiteral("dados")), p, m_horario);
    accept();
}

// Limits typed in this window's boxes are not written on this route. The window closes after the
// nested one, whatever that one returned, with the table back on its first row.
void OvertimeLimitsWindow::oneByOne()
{
    OvertimeMarkWindow w(m_s, this);
    w.exec();
    m_s.ws.get(QStringLiteral("dados")).top();
    accept();
}
