/*
 * Derives the index file name: PROCESSO.DBF gives PROCESSO.CDX; without a dot, .CDX is appended.
 */
#include "data/TableDef.h"

QString TableDef::indexFileName() const
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    return base + QStringLiteral(".CDX");
}
