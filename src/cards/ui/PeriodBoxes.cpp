/*
 * Two date boxes stand in one row and are exchanged with callers as a DayPeriod. The opening
 * values come from the table: shownDays goes to its first and its last visible row and reads "dia"
 * on both. That moves the table, so showDaysKeepingRow wraps it for callers that need their row
 * back.
 */
#include "cards/ui/PeriodBoxes.h"

#include "lib/ui/DateEdit.h"
#include "table/ITable.h"

#include <QGridLayout>
#include <QLabel>

PeriodBoxes::PeriodBoxes(QWidget* parent) : QWidget(parent)
{
    m_from = new DateEdit(this);
    m_from->setObjectName(QStringLiteral("txt_dataini"));
    m_to = new DateEdit(this);
    m_to->setObjectName(QStringLiteral("txt_datafim"));
    const int w = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    m_from->setFixedWidth(w);
    m_to->setFixedWidth(w);

    auto* title = new QLabel(QStringLiteral("Entre com o período a alterar"), this);
    auto* de = new QLabel(QStringLiteral("De:"), this);
    de->setBuddy(m_from);
    auto* ate = new QLabel(QStringLiteral("Até"), this);
    ate->setBuddy(m_to);
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(title, 0, 0, 1, 4);
    lay->addWidget(de, 1, 0);
    lay->addWidget(m_from, 1, 1);
    lay->addWidget(ate, 1, 2);
    lay->addWidget(m_to, 1, 3);
    lay->setColumnStretch(4, 1);
}

DayPeriod PeriodBoxes::period() const { return {m_from->date(), m_to->date()}; }

void PeriodBoxes::setPeriod(const DayPeriod& p)
{
    m_from->setDate(p.from);
    m_to->setDate(p.to);
}

DayPeriod PeriodBoxes::shownDays(ITable& dados)
{
    DayPeriod p;
    dados.top();
    // Past the end straight after top() means no row shows; the period goes back as it was built,
    // with no day read.
    if (dados.eof())
        return p;
    p.from = dados.date(QStringLiteral("dia"));
    dados.bottom();
    p.to = dados.date(QStringLiteral("dia"));
    return p;
}

bool PeriodBoxes::showDaysKeepingRow(ITable& dados)
{
    // Must be taken before shownDays moves the table; 0 stands for a table past its end.
    const int recno = dados.eof() ? 0 : dados.recno();
    setPeriod(shownDays(dados));
    if (recno <= 0)
        return false;
    dados.go(recno);
    return true;
}
