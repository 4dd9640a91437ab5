/*
 * Eight labelled time boxes are built in one loop, each writing to its own element of the caller's
 * array, which must outlive this widget. The bound fields are collected in the same order, for the
 * caller to use.
 */
#include "cards/ui/WeekdayTimeBoxes.h"

#include "cards/ui/ToolTimeBox.h"
#include "lib/ui/MaskedEdit.h"

#include <QGridLayout>
#include <QLabel>

WeekdayTimeBoxes::WeekdayTimeBoxes(Session& s, std::array<QString, 8>& times, const QString& eighthCaption,
                                   bool eighthWeekly, QWidget* parent)
    : QWidget(parent)
{
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("Dia"), this), 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("Horário"), this), 0, 1);
    const char* captions[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    for (int d = 1; d <= 8; ++d) {
        // Box d uses element d - 1, so box 1 is "Domingo" and writes to times[0]; only box 8 can
        // be a weekly limit.
        ToolTimeBox t = ToolTimeBox::make(s, times.at(static_cast<size_t>(d - 1)), QStringLiteral("txt_dia%1").arg(d), this,
                                            d == 8 && eighthWeekly);
        m_boxes.at(static_cast<size_t>(d - 1)) = t.box;
        m_bound.push_back(t.bound);
        // There are seven captions, so the eighth box must take the caller's text instead of
        // indexing past them.
        auto* label = new QLabel(d <= 7 ? QString::fromUtf8(captions[d - 1]) : eighthCaption, this);
        label->setBuddy(t.box);
        lay->addWidget(label, d, 0);
        lay->addWidget(t.box, d, 1);
    }
    lay->setColumnStretch(2, 1);
}
