/*
 * Builds a small modal menu of tools for the card current in `cartao` and starts each one from its
 * button. The blank-day correction works directly on the tables `cartao` and `dados`, the change
 * of notation goes to a nested modal window, and the added months go through the function handed
 * in by the caller. The handlers here leave the menu open, so tools can be run one after another.
 */
#include "cards/ui/CardModifyWindow.h"

#include "app/Session.h"
#include "cards/CardModify.h"
#include "cards/ui/NotationWindow.h"
#include "cards/ui/ToolButton.h"
#include "table/ITable.h"

#include <QVBoxLayout>

CardModifyWindow::CardModifyWindow(Session& s, std::function<void()> openAddMonths, QWidget* parent)
    : QDialog(parent), m_s(s), m_openAddMonths(std::move(openAddMonths))
{
    setObjectName(QStringLiteral("modificar"));
    setWindowTitle(QStringLiteral("Modifica o cartão"));
    setModal(true);

    auto* corrige = toolButton(QStringLiteral("Corrige Dias em Branco"), this);
    connect(corrige, &QPushButton::clicked, this, &CardModifyWindow::correctBlankDays);
    auto* hora = toolButton(QStringLiteral("Hora Decimal/Normal"), this);
    connect(hora, &QPushButton::clicked, this, &CardModifyWindow::notation);
    auto* meses = toolButton(QStringLiteral("Adicionar meses"), this);
    connect(meses, &QPushButton::clicked, this, [this] {
        if (m_openAddMonths)
            m_openAddMonths();
    });
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    for (QPushButton* b : {corrige, hora, meses, fechar})
        lay->addWidget(b);
    // Measured only after the layout holds all four buttons. A hint of 210 wide gives 280, one of
    // 340 stays 340.
    setFixedSize(qMax(sizeHint().width(), 280), sizeHint().height());
    corrige->setFocus();
}

void CardModifyWindow::correctBlankDays()
{
    // A notice: the correction follows in any case.
    m_s.ui.message(QStringLiteral("Confirme a correção"), QStringLiteral("Atenção"), MsgIcon::Exclamation);
    // The start date and the row defaults both come from the card row current now.
    const ITable& cartao = m_s.ws.get(QStringLiteral("cartao"));
    cardmodify::correctBlankDays(m_s, m_s.ws.get(QStringLiteral("dados")), cartao.date(QStringLiteral("dtinicio")),
                                 cardDayRowDefaults(cartao));
}

void CardModifyWindow::notation()
{
    NotationWindow w(m_s, this);
    w.exec();
}
