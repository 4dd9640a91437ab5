#include "cards/ui/FixedColumnWindow.h"

#include "app/Session.h"
#include "cards/PeriodTools.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolTimeBox.h"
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
    m_choice->setCurrentText(QStringLiteral("Saída 10"));
    auto* choiceLabel = new QLabel(QStringLiteral("Selecione a Coluna"), this);
    choiceLabel->setBuddy(m_choice);

    auto* days = new QGridLayout;
    days->addWidget(new QLabel(QStringLiteral("Dia"), this), 0, 0);
    days->addWidget(new QLabel(QStringLiteral("Horário"), this), 0, 1);
    const char* captions[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Feriado/folga"};
    for (int d = 1; d <= 8; ++d) {
        m_times.at(static_cast<size_t>(d - 1)) = QStringLiteral("00:00");
        ToolTimeBox t = ToolTimeBox::make(m_s, m_times.at(static_cast<size_t>(d - 1)), QStringLiteral("txt_dia%1").arg(d), this);
        m_boxes.at(static_cast<size_t>(d - 1)) = t.box;
        m_bound.push_back(t.bound);
        auto* label = new QLabel(QString::fromUtf8(captions[d - 1]), this);
        label->setBuddy(t.box);
        days->addWidget(label, d, 0);
        days->addWidget(t.box, d, 1);
    }

    m_period = new PeriodBoxes(this);
    m_period->setPeriod(PeriodBoxes::shownDays(m_s.ws.get(QStringLiteral("dados"))));

    auto* confirma = new QPushButton(QStringLiteral("Confirma"), this);
    confirma->setObjectName(QStringLiteral("btn_Confirma"));
    confirma->setAutoDefault(false);
    connect(confirma, &QPushButton::clicked, this, &FixedColumnWindow::confirma);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(choiceLabel);
    lay->addWidget(m_choice);
    lay->addLayout(days);
    lay->addWidget(m_period);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    setFixedSize(sizeHint());
    m_choice->setFocus();
}

void FixedColumnWindow::confirma()
{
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
