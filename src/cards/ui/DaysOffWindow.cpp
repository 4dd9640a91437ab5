/*
 * Offers one button for each way of marking days off and applies the choice to the `dados` table
 * the window was opened over. The rule buttons go through run(), which checks ready(), applies the
 * rule, returns the table to its first row and emits changed(). Manual marking makes the same
 * check but opens a modal grid instead of calling a rule. As the window is modeless, the table can
 * be closed or replaced while it is open, so ready() has to come before any use of m_dados.
 */
#include "cards/ui/DaysOffWindow.h"

#include "app/Session.h"
#include "cards/DaysOff.h"
#include "cards/ui/DayOffMarkWindow.h"
#include "cards/ui/ToolButton.h"
#include "table/ITable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

DaysOffWindow::DaysOffWindow(Session& s, QWidget* parent)
    : QDialog(parent), m_s(s), m_dados(&s.ws.get(QStringLiteral("dados")))
{
    setObjectName(QStringLiteral("folgas"));
    setWindowTitle(QStringLiteral("Marcar Folgas"));
    setModal(false);

    auto* lay = new QVBoxLayout(this);
    auto* rules = new QGridLayout;
    // The click handler copies `f`, because the parameter is gone by the time the button is
    // pressed.
    auto rule = [this](const QString& caption, std::function<void(ITable&)> f) {
        QPushButton* b = toolButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, f] { run(f); });
        return b;
    };
    using daysoff::WholeFileRule;
    rules->addWidget(rule(QStringLiteral("Domingos e Feriados"),
                          [this](ITable& d) { daysoff::markWholeFile(m_s, d, WholeFileRule::SundaysAndHolidays); }),
                     0, 0);
    rules->addWidget(rule(QStringLiteral("Sábados , Domingos e Feriados"),
                          [this](ITable& d) {
                              daysoff::markWholeFile(m_s, d, WholeFileRule::SaturdaysSundaysAndHolidays);
                          }),
                     0, 1);
    rules->addWidget(rule(QStringLiteral("Só Feriados Limpa Domingos"), [this](ITable& d) { daysoff::holidaysOnly(m_s, d); }),
                     1, 0);
    rules->addWidget(rule(QStringLiteral("Limpa Todas Folgas"),
                          [this](ITable& d) { daysoff::markWholeFile(m_s, d, WholeFileRule::ClearAll); }),
                     1, 1);
    rules->addWidget(rule(QStringLiteral("Remarca os Feriados"), [this](ITable& d) { daysoff::remarkHolidays(m_s, d); }),
                     2, 0);
    rules->addWidget(rule(QStringLiteral("Folgas Compensatórias"), [this](ITable& d) { daysoff::compensatory(m_s, d); }),
                     2, 1);
    lay->addLayout(rules);

    auto* fixed = new QGroupBox(QStringLiteral("Folga Dia Fixo"), this);
    auto* fl = new QGridLayout(fixed);
    const char* days[] = {"Domingos", "Segundas", "Terças", "Quartas", "Quintas", "Sextas", "Sábados"};
    // Weekdays count from 1 for Sunday, so wd - 1 indexes the captions. Four buttons fit in a row:
    // wd 4 goes to row 0, column 3, and wd 5 to row 1, column 0.
    for (int wd = 1; wd <= 7; ++wd) {
        QPushButton* b = toolButton(QString::fromUtf8(days[wd - 1]), fixed);
        connect(b, &QPushButton::clicked, this, [this, wd] {
            // The question comes before run(), so Cancel leaves the table untouched and does not
            // even call the m_beforeChange hook.
            if (m_s.ui.message(daysoff::fixedWeekdayQuestion(), QStringLiteral("FOLGA DIA FIXO"), MsgIcon::Question,
                               MsgButtons::OkCancel, MsgResult::Cancel)
                != MsgResult::Ok)
                return;
            run([this, wd](ITable& d) { daysoff::fixedWeekday(m_s, d, wd); });
        });
        fl->addWidget(b, (wd - 1) / 4, (wd - 1) % 4);
    }
    lay->addWidget(fixed);

    auto* manual = toolButton(QStringLiteral("Marcar Manualmente"), this);
    connect(manual, &QPushButton::clicked, this, [this] {
        if (!ready())
            return;
        // The manual grid must list all the day rows, so a filter left on the table is removed
        // first.
        m_dados->clearFilter();
        m_dados->top();
        DayOffMarkWindow w(m_s, this);
        w.exec();
        // Emitted however the modal window was closed, since its cells write to the table while it
        // is open.
        emit changed();
    });
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QGridLayout;
    bottom->addWidget(manual, 0, 0);
    bottom->addWidget(fechar, 0, 1);
    lay->addLayout(bottom);
    setFixedSize(sizeHint());
}

bool DaysOffWindow::ready()
{
    // Only the pointer is compared here; m_dados is not dereferenced, as its table may already be
    // gone.
    if (m_s.ws.find(QStringLiteral("dados")) != m_dados) {
        reject();   // the card it was opened over is closed: nothing to write into
        return false;
    }
    // With no hook set the change goes ahead; otherwise the hook can stop it by returning false.
    return !m_beforeChange || m_beforeChange();
}

void DaysOffWindow::run(const std::function<void(ITable& dados)>& rule)
{
    if (!ready())
        return;
    rule(*m_dados);
    m_dados->top();
    emit changed();
}
