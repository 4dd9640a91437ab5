/*
 * Fills in the fixed version stamp and returns its number part.
 */
#include "app/Version.h"

QString VERSAO(VersionInfo& info)
{
    info.fatualizado = QStringLiteral("24/04/2009");
    info.cversao = QStringLiteral("ZEPRAN - VERSÃO 9.03");
    info.ncversao = QStringLiteral("9.03");
    return info.ncversao;
}
