/*
 * Asks for a period and a notation letter and applies the letter to the rows of `dados`. The
 * constructor takes the period from the days shown and the starting letter from the table and the
 * card; the box then edits `m_letter` through its binding. confirma commits that box, asks for
 * confirmation and hands both values to cardmodify::setNotation.
 */
#include "cards/ui/NotationWindow.h"

#include "app/Session.h"
#include "cards/CardModify.h"
#include "cards/ui/NotationBox.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

NotationWindow::NotationWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("horadecimal"));
    setWindowTitle(QStringLiteral("Adiciona meses ao cartão"));
    setModal(true);

    ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    m_period = new PeriodBoxes(this);
    m_period->setPeriod(PeriodBoxes::shownDays(dados));
    // Typed into by a click only: Tab goes round the letter and the buttons.
    m_period->fromBox()->setFocusPolicy(Qt::ClickFocus);
    m_period->toBox()->setFocusPolicy(Qt::ClickFocus);
    // Must be set before notationBox is called, which shows the variable's current value as it
    // binds the box.
    m_letter = cardmodify::notationAtOpening(dados, m_s.ws.get(QStringLiteral("cartao")));

    m_letterBox = notationBox(m_s, m_letter, m_bound, this);
    auto* label = new QLabel(QStringLiteral("[H]- hora normal ou [D] -decimal"), this);
    label->setBuddy(m_letterBox);

    auto* confirma = toolButton(QStringLiteral("Confirma"), this);
    connect(confirma, &QPushButton::clicked, this, &NotationWindow::confirma);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_period);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_letterBox);
    row->addStretch(1);
    lay->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    // Wide enough for the whole caption.
    setFixedSize(qMax(sizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) + 160), sizeHint().height());
    m_letterBox->setFocus();
}

void NotationWindow::confirma()
{
    // The focused box may hold a letter not yet stored in `m_letter`; if it is refused, nothing is
    // asked or changed.
    if (!BoundField::commitFocused(m_bound))
        return;
    ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    // Cancel is the default answer; it sends the table to its first row and leaves the window open
    // for another try.
    if (m_s.ui.message(QStringLiteral("Confirme a modificação"), QStringLiteral("Troca de tipo de horário"),
                       MsgIcon::Question, MsgButtons::OkCancel, MsgResult::Cancel)
        != MsgResult::Ok) {
        dados.top();
        return;
    }
    cardmodify::setNotation(m_s, dados, m_period->period(), m_letter);
    accept();
}
