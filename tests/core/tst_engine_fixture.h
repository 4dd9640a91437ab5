#pragma once
// Day rows written the way the cases are read: "08:00-12:00 13:00-18:00" fills pairs 1 and 2;
// a "_" stands for a blank inside a time text ("_8:00").
#include "engine/CardNight.h"
#include "engine/DayInput.h"

#include <QString>
#include <QStringList>

namespace enginefixture {

inline DayInput dayOf(const QString& pairs, const QString& excdia = QStringLiteral("08:00"),
                      const QString& decimal = QStringLiteral("H"), const QString& folga = QStringLiteral("N"),
                      const QString& saida10 = QStringLiteral("N"))
{
    DayInput d;
    const QStringList list = pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int k = 0; k < list.size() && k < 5; ++k) {
        const QStringList io = list.at(k).split(QLatin1Char('-'));
        d.ent[k] = io.value(0).replace(QLatin1Char('_'), QLatin1Char(' '));
        d.saida[k] = io.value(1).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    d.excdia = excdia;
    d.decimal = decimal;
    d.folga = folga;
    d.saida10 = saida10;
    return d;
}

// The card of the worked examples: night 22:00 to 05:00, reduced night hour, no prorogation.
inline CardNight cardOf(const QString& ininoturno = QStringLiteral("22:00"),
                        const QString& fimnoturno = QStringLiteral("05:00"),
                        const QString& reducao = QStringLiteral("S"), const QString& prorroga = QStringLiteral("N"))
{
    return CardNight::fromCard(ininoturno, fimnoturno, reducao, prorroga);
}

inline QString two(double v) { return QString::number(v, 'f', 2); }

} // namespace enginefixture
