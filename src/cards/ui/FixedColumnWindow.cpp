/*
 * Collects a column, eight times and a period, and passes them to periodtools::fixColumn to be
 * written into the `dados` rows. The time boxes work on m_times through the bound fields kept in
 * m_bound, so confirma() first commits the focused box and only then reads the array. The period
 * and the column are read from their controls at that same moment, and the table is not written
 * before the question is answered with Ok.
 */
#include "cards/ui/FixedColumnWindow.h"

#include "app/Session.h"
#include "cards/PeriodTools.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "cards/ui/WeekdayTimeBoxes.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/MaskedEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FixedColumnWindow::FixedColumnWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("colunafix"));
    setWindowTitle(QStringLiteral("Coluna Fixa"));
    setModal(true);

    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("cbo_coluna"));
    m_choice->addItems(periodtools::fixedColumnChoices());
    // The caption must match an entry of fixedColumnChoices() exactly; in a list that is not
    // editable, an unknown text leaves the selection as it was.
    m_choice->setCurrentText(QStringLiteral("Saída 10"));
    auto* choiceLabel = new QLabel(QStringLiteral("Selecione a Coluna"), this);
    choiceLabel->setBuddy(m_choice);

    // The times are filled before the boxes are built over them. A time left alone goes to
    // fixColumn as "00:00".
    m_times.fill(QStringLiteral("00:00"));
    m_boxes = new WeekdayTimeBoxes(m_s, m_times, QStringLiteral("Feriado/folga"), false, this);
    m_bound = m_boxes->bound();

    m_period = new PeriodBoxes(this);
    m_period->setPeriod(PeriodBoxes::shownDays(m_s.ws.get(QStringLiteral("dados"))));

    auto* confirma = toolButton(QStringLiteral("Confirma"), this);
    connect(confirma, &QPushButton::clicked, this, &FixedColumnWindow::confirma);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(choiceLabel);
    lay->addWidget(m_choice);
    lay->addWidget(m_boxes);
    lay->addWidget(m_period);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    setFixedSize(sizeHint());
    m_choice->setFocus();
}

MaskedEdit* FixedColumnWindow::timeBox(int diasem) const { return m_boxes->box(diasem); }

void FixedColumnWindow::confirma()
{
    // A refused time returns here with the window still open, before the period is looked at.
    if (!BoundField::commitFocused(m_bound))
        return;
    const DayPeriod p = m_period->period();
    if (!p.filled())
        return;
    if (m_s.ui.message(QStringLiteral("Confirme "), QStringLiteral("Coluna Fixa"), MsgIcon::Question,
                       MsgButtons::OkCancel, MsgResult::Cancel)
        != MsgResult::Ok) {
        reject();
        return;
    }
    periodtools::fixColumn(m_s, m_s.ws.get(QStringLiteral("dados")), p, periodtools::choiceField(m_choice->currentText()),
                           m_times);
    accept();
}
