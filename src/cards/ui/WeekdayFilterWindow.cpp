#include "cards/ui/WeekdayFilterWindow.h"

#include "cards/WeekdayFilter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

WeekdayFilterWindow::WeekdayFilterWindow(ITable& table, QString& cdias, const QString& name, QWidget* parent)
    : QDialog(parent), m_table(table), m_cdias(cdias)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Dias da Semana"));
    setModal(true);

    auto* lay = new QVBoxLayout(this);
    m_all = new QCheckBox(QStringLiteral("Todos Dias"), this);
    m_all->setObjectName(QStringLiteral("chk_todos"));
    // The boxes are connected through clicked, which setChecked does not emit, so the handlers can
    // change each other's boxes without setting off a second filtering.
    connect(m_all, &QCheckBox::clicked, this, &WeekdayFilterWindow::allClicked);
    lay->addWidget(m_all);
    const char* captions[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Feriado"};
    for (int d = 1; d <= 8; ++d) {
        auto* box = new QCheckBox(QString::fromUtf8(captions[d - 1]), this);
        box->setObjectName(QStringLiteral("chk_dia%1").arg(d));
        connect(box, &QCheckBox::clicked, this, [this, d](bool on) { dayClicked(d, on); });
        m_days.at(static_cast<size_t>(d - 1)) = box;
        lay->addWidget(box);
    }
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(fechar, 0, Qt::AlignHCenter);
    setFixedSize(sizeHint().expandedTo(QSize(220, 0)));
}

void WeekdayFilterWindow::dayClicked(int digit, bool on)
{
    m_cdias = weekdayfilter::ticked(m_cdias, digit, on);
    if (on)
        m_all->setChecked(false);
    weekdayfilter::apply(m_table, m_cdias);
    update();
}

void WeekdayFilterWindow::allClicked(bool on)
{
    if (on) {
        weekdayfilter::apply(m_table, QString());
        m_cdias.clear();
        for (QCheckBox* b : m_days)
            b->setChecked(false);
    }
    update();
}
