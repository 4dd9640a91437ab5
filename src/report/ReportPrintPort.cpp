/*
 * Maps card layouts to their report names and the choices 1 to 5 to layouts, falling back to the
 * first layout.
 */
#include "report/ReportPrintPort.h"

QString cardLayoutName(CardLayout layout)
{
    switch (layout) {
    case CardLayout::Rel1V: return QStringLiteral("SAIDAREL1V");
    case CardLayout::Rel1H: return QStringLiteral("SAIDAREL1H");
    case CardLayout::Rel2: return QStringLiteral("SAIDAREL2");
    case CardLayout::Rel3: return QStringLiteral("SAIDAREL3");
    case CardLayout::Rel4: return QStringLiteral("SAIDAREL4");
    case CardLayout::RelBranco: return QStringLiteral("SAIDARELBRANCO");
    }
    return QStringLiteral("SAIDAREL1V");
}

CardLayout cardLayoutFor(int nrdecartoes)
{
    // The cast relies on the enumerators starting at 1; 6 is refused, so no choice reaches
    // RelBranco.
    if (nrdecartoes >= 1 && nrdecartoes <= 5)
        return static_cast<CardLayout>(nrdecartoes);
    return CardLayout::Rel1V;
}
