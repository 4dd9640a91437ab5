/*
 * The dialog collects a period and a yes/no choice and hands both to workingday::setProrrogation
 * over the table "dados". The constructor fills the period from the rows shown and puts the table
 * back on its row. confirma then checks the period, asks the user, writes and closes, in that
 * order, so an early return leaves the rows unwritten and the window open.
 */
#include "cards/ui/ProrrogationWindow.h"

#include "app/Session.h"
#include "cards/WorkingDay.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "lib/ui/DateEdit.h"
#include "table/ITable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

ProrrogationWindow::ProrrogationWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("prorrogahorario"));
    setWindowTitle(QStringLiteral("Prorrogação do Horário Noturno"));
    setModal(true);

    ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    m_period = new PeriodBoxes(this);
    m_period->showDaysKeepingRow(dados);   // back on the row it stood on

    auto* choice = new QGroupBox(QStringLiteral("Prorroga:"), this);
    m_yes = new QRadioButton(QStringLiteral("Sim"), choice);
    m_yes->setObjectName(QStringLiteral("opt_sim"));
    m_no = new QRadioButton(QStringLiteral("Não"), choice);
    m_no->setObjectName(QStringLiteral("opt_nao"));
    // The pair opens with a choice already made, and the two buttons exclude each other, so
    // confirma need only read m_yes: unticked means "Não".
    m_yes->setChecked(true);
    auto* cl = new QHBoxLayout(choice);
    cl->addWidget(m_yes);
    cl->addWidget(m_no);

    auto* confirma = toolButton(QStringLiteral("Confirma"), this);
    connect(confirma, &QPushButton::clicked, this, &ProrrogationWindow::confirma);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_period);
    lay->addWidget(choice);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    setFixedSize(qMax(sizeHint().width(), 360), sizeHint().height());
    m_period->fromBox()->setFocus();
}

void ProrrogationWindow::confirma()
{
    const DayPeriod p = m_period->period();
    // A period that is not filled ends here without a message, before the user is asked anything.
    if (!p.filled())
        return;
    // An answer other than Ok counts as a refusal; nothing has been written yet.
    if (m_s.ui.message(QStringLiteral("Confirme a modificação da prorrogação do horário noturno"),
                       QStringLiteral("Prorrogação Horário Noturno"), MsgIcon::Question, MsgButtons::OkCancel,
                       MsgResult::Cancel)
        != MsgResult::Ok)
        return;
    workingday::setProrrogation(m_s, m_s.ws.get(QStringLiteral("dados")), p, m_yes->isChecked());
    accept();
}
