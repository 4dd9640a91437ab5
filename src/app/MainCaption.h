#pragma once
// The main window's caption. The running-instance check looks for it and the error box is
// titled with it.
#include <QString>

inline QString mainCaption()
{
    return QStringLiteral("ZEPRAN - SISTEMA DE APURAÇÃO DE CARTÃO PONTO");
}
