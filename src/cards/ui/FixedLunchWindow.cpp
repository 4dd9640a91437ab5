/*
 * Collects a period and a lunch break, either as two clock times or as a length with a minimum of
 * hours worked, and passes them to periodtools::fixLunch for the `dados` rows. The four time boxes
 * are bound to the fields of m_lunch, and modeChanged() keeps its midShift flag and the enabled
 * boxes in step with the radio buttons. confirma() commits the focused box before m_lunch is used,
 * then checks the period and asks for confirmation.
 */
#include "cards/ui/FixedLunchWindow.h"

#include "app/Session.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "cards/ui/ToolTimeBox.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FixedLunchWindow::FixedLunchWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("almocofixo"));
    setWindowTitle(QStringLiteral("Almoço Fixo"));
    setModal(true);

    m_period = new PeriodBoxes(this);
    m_period->setPeriod(PeriodBoxes::shownDays(m_s.ws.get(QStringLiteral("dados"))));

    // Each box edits the m_lunch field it is given by reference, and its binding joins m_bound so
    // that confirma() can commit whichever has the focus.
    auto box = [this](QString& value, const char* name) {
        ToolTimeBox t = ToolTimeBox::make(m_s, value, QString::fromLatin1(name), this);
        m_bound.push_back(t.bound);
        return t.box;
    };
    m_saida = box(m_lunch.saida, "txt_saida");
    m_retorno = box(m_lunch.retorno, "txt_retorno");
    m_intervalo = box(m_lunch.intervalo, "txt_intervalo");
    m_horas = box(m_lunch.horas, "txt_horas");

    m_fixed = new QRadioButton(QStringLiteral("Horário Fixo"), this);
    m_fixed->setObjectName(QStringLiteral("opt_fixo"));
    m_midShift = new QRadioButton(QStringLiteral("Horário Móvel"), this);
    m_midShift->setObjectName(QStringLiteral("opt_movel"));
    m_fixed->setChecked(true);
    // One connection serves both buttons: they exclude each other, so choosing either one toggles
    // m_fixed. By the time the signal comes, m_midShift already has its new state.
    connect(m_fixed, &QRadioButton::toggled, this, &FixedLunchWindow::modeChanged);

    auto* modes = new QGroupBox(this);
    auto* modesLay = new QGridLayout(modes);
    auto label = [modes](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, modes);
        l->setBuddy(buddy);
        return l;
    };
    // Adding the radio buttons to this layout makes the group box their parent. They must keep a
    // common parent, since Qt's automatic exclusion works among siblings.
    modesLay->addWidget(m_fixed, 0, 0, 1, 2);
    modesLay->addWidget(label(QStringLiteral("Saída"), m_saida), 1, 0);
    modesLay->addWidget(m_saida, 1, 1);
    modesLay->addWidget(label(QStringLiteral("Retorno"), m_retorno), 2, 0);
    modesLay->addWidget(m_retorno, 2, 1);
    modesLay->addWidget(m_midShift, 0, 2, 1, 2);
    modesLay->addWidget(label(QStringLiteral("Intervalo:"), m_intervalo), 1, 2);
    modesLay->addWidget(m_intervalo, 1, 3);
    modesLay->addWidget(label(QStringLiteral("Horas trabalhadas"), m_horas), 2, 2);
    modesLay->addWidget(m_horas, 2, 3);

    auto* note = new QLabel(QStringLiteral("No horário móvel será lançado o intervalo indicado no meio da jornada diária,  "
                                           "para os dias que tiverem trabalho igual ou superior ao informado em Horas "
                                           "Trabalhadas."),
                            this);
    note->setObjectName(QStringLiteral("lbl_obs"));
    note->setWordWrap(true);

    auto* confirma = toolButton(QStringLiteral("Confirma"), this);
    connect(confirma, &QPushButton::clicked, this, &FixedLunchWindow::confirma);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_period);
    lay->addWidget(modes);
    lay->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    // The initial setChecked() ran before the signal was connected, so the boxes are enabled or
    // disabled here for the first time.
    modeChanged();
    // The wrapped note makes the height depend on the width, so the width is fixed first: a hint
    // of 400 becomes 460, and the height is then worked out for 460. If the layout gives no height
    // for a width, the plain size hint is used.
    setFixedWidth(qMax(sizeHint().width(), 460));
    setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
    m_period->fromBox()->setFocus();
}

void FixedLunchWindow::modeChanged()
{
    // Only the flag and the enabled state change. Times already typed for the other mode stay in
    // m_lunch, and midShift tells fixLunch which pair applies.
    const bool mid = m_midShift->isChecked();
    m_lunch.midShift = mid;
    m_saida->setEnabled(!mid);
    m_retorno->setEnabled(!mid);
    m_intervalo->setEnabled(mid);
    m_horas->setEnabled(mid);
}

void FixedLunchWindow::confirma()
{
    if (!BoundField::commitFocused(m_bound))
        return;
    const DayPeriod p = m_period->period();
    // Unlike a refused time, which keeps the window open, an unfilled period closes it without
    // asking.
    if (!p.filled()) {
        reject();
        return;
    }
    if (m_s.ui.message(QStringLiteral("Confirme a alteração do horário do almoço"), QStringLiteral("Almoço Fixo"),
                       MsgIcon::Question, MsgButtons::OkCancel, MsgResult::Cancel)
        != MsgResult::Ok) {
        reject();
        return;
    }
    periodtools::fixLunch(m_s, m_s.ws.get(QStringLiteral("dados")), p, m_lunch);
    accept();
}
