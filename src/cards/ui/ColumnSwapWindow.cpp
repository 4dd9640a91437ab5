/*
 * Builds a small modeless dialog with a period and two column choices and, once confirmed,
 * exchanges the two chosen columns in the day rows of that period. The constructor takes the table
 * open as `dados` and fills the period from the days it shows. The confirm slot then goes through
 * its checks in order (same table still open, period filled, the user's OK, the owner's hook) and
 * writes only when each has passed. `swapped` goes out before the dialog closes itself.
 */
#include "cards/ui/ColumnSwapWindow.h"

#include "app/Session.h"
#include "cards/PeriodTools.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "table/ITable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ColumnSwapWindow::ColumnSwapWindow(Session& s, QWidget* parent)
    : QDialog(parent), m_s(s), m_dados(&s.ws.get(QStringLiteral("dados")))
{
    setObjectName(QStringLiteral("colunatroca"));
    setWindowTitle(QStringLiteral("Troca colunas "));
    setModal(false);

    m_period = new PeriodBoxes(this);
    m_period->setPeriod(PeriodBoxes::shownDays(*m_dados));

    auto choice = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(periodtools::swapChoices());
        c->setCurrentIndex(0);
        return c;
    };
    m_origin = choice("cbo_origem");
    m_destination = choice("cbo_destino");

    auto* choices = new QGridLayout;
    auto* lo = new QLabel(QStringLiteral("Selecione a Coluna Origem"), this);
    lo->setBuddy(m_origin);
    auto* ld = new QLabel(QStringLiteral("Selecione a Coluna Destino"), this);
    ld->setBuddy(m_destination);
    choices->addWidget(lo, 0, 0);
    choices->addWidget(m_origin, 1, 0);
    choices->addWidget(ld, 0, 1);
    choices->addWidget(m_destination, 1, 1);

    auto* confirma = toolButton(QStringLiteral("Confirma"), this);
    connect(confirma, &QPushButton::clicked, this, &ColumnSwapWindow::confirma);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_period);
    lay->addLayout(choices);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    setFixedSize(sizeHint());
}

void ColumnSwapWindow::confirma()
{
    // The dialog is modeless, so the day file can be closed while it stands open. The table open
    // now is compared by address with the one taken in the constructor, and `m_dados` is not used
    // before this test.
    if (m_s.ws.find(QStringLiteral("dados")) != m_dados) {
        reject();   // the card it was opened over is closed: nothing to write into
        return;
    }
    const DayPeriod p = m_period->period();
    if (!p.filled())
        return;
    if (m_s.ui.message(QStringLiteral("Confirme a troca das colunas"), QStringLiteral("Troca colunas"), MsgIcon::Question,
                       MsgButtons::OkCancel, MsgResult::Cancel)
        != MsgResult::Ok)
        return;
    // Runs after the question, so that a Cancel there leaves the cell being typed as it is. No
    // hook set counts as consent.
    if (m_beforeSwap && !m_beforeSwap())
        return;
    periodtools::swapColumns(m_s, *m_dados, p, periodtools::choiceField(m_origin->currentText()),
                             periodtools::choiceField(m_destination->currentText()));
    emit swapped();
    accept();
}
