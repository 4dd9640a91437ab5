#pragma once
// The "Excedente" group of a card: the weekly excess, then one box a weekday, each under its
// caption. The window gives the box of a field; captions and boxes are made in that order, so
// the focus goes through them as before.

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QString>

#include <utility>

template <class MakeBox>
QGroupBox* excessBoxes(QWidget* window, MakeBox box)
{
    auto* excedente = new QGroupBox(QStringLiteral("Excedente"), window);
    auto* ex = new QGridLayout(excedente);
    ex->addWidget(new QLabel(QStringLiteral("Semanal"), window), 0, 0);
    ex->addWidget(box(QStringLiteral("excsemanal")), 1, 0);
    const std::pair<const char*, const char*> days[] = {{"Domingo:", "domingo"}, {"Segunda:", "segunda"},
                                                        {"Terca:", "terca"},     {"Quarta:", "quarta"},
                                                        {"Quinta:", "quinta"},   {"Sexta:", "sexta"},
                                                        {"Sabado:", "sabado"}};
    int c = 1;
    for (const auto& [caption, field] : days) {
        ex->addWidget(new QLabel(QString::fromLatin1(caption), window), 0, c);
        ex->addWidget(box(QString::fromLatin1(field)), 1, c);
        ++c;
    }
    return excedente;
}
