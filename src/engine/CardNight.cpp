/*
 * Builds a card's night settings from its texts; only the first letter of each flag counts, so a
 * blank `reducao` keeps the reduced hour.
 */
#include "engine/CardNight.h"

#include "lib/TimeHelpers.h"

CardNight CardNight::fromCard(QStringView ininoturno, QStringView fimnoturno, QStringView reducao,
                              QStringView prorroga)
{
    CardNight c;
    c.window.hora22 = HORAXDEC(ininoturno);
    c.window.hora05 = HORAXDEC(fimnoturno);
    c.oitoporsete = reducao.startsWith(QLatin1Char('N')) ? 1.0 : kOitoPorSete;
    c.prorroga = prorroga.startsWith(QLatin1Char('P'));
    return c;
}
