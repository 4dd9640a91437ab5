/*
 * The constructor copies the card's limits and notation letter into members, binds the boxes to
 * them, and from then on the user edits those copies. On confirmation the copies are laid over the
 * card's row defaults and cardmodify::addMonths appends the rows. The bound fields share one list,
 * so that a single commit takes whatever box is still being typed in. The opener learns of new
 * rows through the added signal.
 */
#include "cards/ui/AddMonthsWindow.h"

#include "app/Session.h"
#include "cards/CardModify.h"
#include "cards/OvertimeLimits.h"
#include "cards/ui/NotationBox.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "cards/ui/WeekdayTimeBoxes.h"
#include "data/DayFile.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The address of the day file is kept, not just its name, so that confirma can tell whether
// another file has since taken that name.
AddMonthsWindow::AddMonthsWindow(Session& s, QWidget* parent)
    : QDialog(parent), m_s(s), m_dados(&s.ws.get(QStringLiteral("dados")))
{
    setObjectName(QStringLiteral("adicionames"));
    setWindowTitle(QStringLiteral("Adiciona meses ao cartão"));
    setModal(false);

    const ITable& cartao = m_s.ws.get(QStringLiteral("cartao"));
    m_period = new PeriodBoxes(this);
    m_period->setPeriod(PeriodBoxes::shownDays(*m_dados));
    m_dados->top();
    for (DateEdit* d : {m_period->fromBox(), m_period->toBox()}) {
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
    }

    m_limits = overtimelimits::cardLimits(cartao);
    m_limitBoxes = new WeekdayTimeBoxes(m_s, m_limits, QStringLiteral("Excedente Semanal"), true, this);
    m_bound = m_limitBoxes->bound();

    const QString decimal = cartao.trimmed(QStringLiteral("decimal"));
    // A blank or unknown letter on the card falls back to H, so the box starts with a valid
    // notation.
    m_letter = decimal == QLatin1String("D") || decimal == QLatin1String("H") ? decimal : QStringLiteral("H");
    // Only the two notations: any other letter would make the new rows read in decimal.
    m_letterBox = notationBox(m_s, m_letter, m_bound, this);

    m_monthsBox = new MaskedEdit(QStringLiteral("99"), this);
    m_monthsBox->setObjectName(QStringLiteral("txt_meses"));
    m_monthsBox->setFixedWidth(m_monthsBox->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    // The box writes straight into m_months, which confirma passes on; the refresh shows its
    // starting value, 1.
    BoundField* mb = BoundField::onVariable(m_monthsBox, m_months);
    mb->refresh();
    m_bound.push_back(mb);

    auto* more = new QGridLayout;
    auto* ll = new QLabel(QStringLiteral("Hora ou Decimal"), this);
    ll->setBuddy(m_letterBox);
    auto* ml = new QLabel(QStringLiteral("Adicionar  meses "), this);
    ml->setBuddy(m_monthsBox);
    more->addWidget(ll, 0, 0);
    more->addWidget(m_letterBox, 0, 1);
    more->addWidget(ml, 1, 0);
    more->addWidget(m_monthsBox, 1, 1);
    more->setColumnStretch(2, 1);

    auto* confirma = toolButton(QStringLiteral("Confirma"), this);
    connect(confirma, &QPushButton::clicked, this, &AddMonthsWindow::confirma);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_period);
    lay->addWidget(m_limitBoxes);
    lay->addLayout(more);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    // Wide enough for the whole caption.
    setFixedSize(qMax(sizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) + 160), sizeHint().height());
    m_limitBoxes->box(1)->setFocus();
}

void AddMonthsWindow::confirma()
{
    // The value still being typed has not reached its variable yet. If it is refused, the window
    // stays open and nothing is asked or written.
    if (!BoundField::commitFocused(m_bound))
        return;
    if (m_s.ws.find(QStringLiteral("dados")) != m_dados) {
        reject();   // the card it was opened over is closed: nothing to write into
        return;
    }
    if (m_s.ui.message(QStringLiteral("Confirme o acréscimo de meses"), QStringLiteral("Troca de Excedente"),
                       MsgIcon::Question, MsgButtons::OkCancel, MsgResult::Cancel)
        != MsgResult::Ok)
        return;
    ITable& cartao = m_s.ws.get(QStringLiteral("cartao"));
    // Starting from the card's own defaults keeps the values that have no box here, such as the
    // prorogation; only the limits and the letter are replaced.
    DayRowDefaults rows = cardDayRowDefaults(cartao);
    // Places 0 to 6 are the weekdays from Sunday, so the order of excdia has to match that of the
    // boxes; place 7 is the weekly limit.
    for (size_t i = 0; i < rows.excdia.size(); ++i)
        rows.excdia[i] = m_limits[i];
    rows.excsem = m_limits[7];
    rows.decimal = m_letter;
    const cardmodify::AddedMonths out = cardmodify::addMonths(m_s, *m_dados, cartao, rows, m_months);
    // The window stays open with its values, so the user can try again or close it.
    if (!out.done)
        return;
    // Sent before the window closes, so the grid has taken the new rows by the time it is gone.
    emit added();
    accept();
}
