/*
 * The dialog gathers a period and four time amounts and passes them to
 * workingday::changeWorkingDay over the table "dados". The time boxes write straight into
 * m_amounts, so confirma reads no box text itself; it first makes the focused box hand over its
 * text. It then checks the period and asks the user. Both answers to the question close the
 * window, while a refused time or an unfilled period keeps it open.
 */
#include "cards/ui/WorkingDayWindow.h"

#include "app/Session.h"
#include "cards/ui/PeriodBoxes.h"
#include "cards/ui/ToolButton.h"
#include "cards/ui/ToolTimeBox.h"
#include "engine/Calculo.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WorkingDayWindow::WorkingDayWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("adicionareduzjornada"));
    setWindowTitle(QStringLiteral("REDUZ OU AUMENTA JORNADA DE TRABALHO"));
    setModal(true);

    m_period = new PeriodBoxes(this);
    // shownDays leaves the table on the last row shown, and here it is not moved back.
    m_period->setPeriod(PeriodBoxes::shownDays(m_s.ws.get(QStringLiteral("dados"))));

    // Builds one titled group with an entry and an exit box. The strings are taken by reference
    // and their addresses go into the boxes' bindings, so they must be members such as those of
    // m_amounts, not locals.
    auto group = [this](const QString& title, QString& entry, QString& exit, const char* e, const char* x) {
        auto* g = new QGroupBox(title, this);
        auto* gl = new QGridLayout(g);
        int col = 0;
        for (auto [value, name, caption] : {std::tuple<QString*, const char*, const char*>{&entry, e, "Entrada"},
                                            std::tuple<QString*, const char*, const char*>{&exit, x, "Saída"}}) {
            ToolTimeBox t = ToolTimeBox::make(m_s, *value, QString::fromLatin1(name), g);
            // The boxes are stored in the order they are made, and amountBox counts on it: the add
            // group must be built before the reduce group, and entry before exit.
            m_boxes.push_back(t.box);
            m_bound.push_back(t.bound);
            auto* l = new QLabel(QString::fromUtf8(caption), g);
            l->setBuddy(t.box);
            gl->addWidget(l, 0, col);
            gl->addWidget(t.box, 1, col++);
        }
        return g;
    };
    QGroupBox* add = group(QStringLiteral("Adicionar (+)"), m_amounts.addEntry, m_amounts.addExit, "txt_adicentrada",
                           "txt_adicsaida");
    QGroupBox* reduce = group(QStringLiteral("Reduzir (-)"), m_amounts.reduceEntry, m_amounts.reduceExit,
                              "txt_reduzentrada", "txt_reduzsaida");

    auto* note = new QLabel(QStringLiteral("Esta função Adiciona ou Reduz a jornada de trabalho modificando a  "
                                           "Entrada e/ou  a Saída. "),
                            this);
    note->setObjectName(QStringLiteral("lbl_obs"));
    note->setWordWrap(true);

    auto* confirma = toolButton(QStringLiteral("Confirma"), this);
    connect(confirma, &QPushButton::clicked, this, &WorkingDayWindow::confirma);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_period);
    auto* groups = new QHBoxLayout;
    groups->addWidget(add);
    groups->addWidget(reduce);
    lay->addLayout(groups);
    lay->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    lay->addLayout(buttons);
    setFixedWidth(qMax(sizeHint().width(), 440));
    // The wrapped note makes the height depend on the width, so the width is fixed first.
    // heightForWidth gives -1 when the layout has no such dependence, and then the size hint is
    // used.
    setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
    m_period->fromBox()->setFocus();
}

void WorkingDayWindow::confirma()
{
    // A box that still has the focus may hold a text m_amounts has not received. It is taken now,
    // and a refused text stops the confirmation.
    if (!BoundField::commitFocused(m_bound))
        return;
    const DayPeriod p = m_period->period();
    if (!p.filled()) {
        m_period->fromBox()->setFocus();
        return;
    }
    if (m_s.ui.message(QStringLiteral("Confirme a modificação da jornada"), QStringLiteral("Almoço Fixo"),
                       MsgIcon::Question, MsgButtons::OkCancel, MsgResult::Cancel)
        != MsgResult::Ok) {
        // Declining still runs the engine before the window closes as rejected; the amounts are
        // not applied.
        CALCULO(m_s);
        reject();
        return;
    }
    workingday::changeWorkingDay(m_s, m_s.ws.get(QStringLiteral("dados")), p, m_amounts);
    accept();
}
