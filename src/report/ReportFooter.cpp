/*
 * Passes the footer to the caller's sink line by line; with `tamanholinha` 100 and `ptamanho` 40
 * each line starts after 60 blanks.
 */
#include "report/ReportFooter.h"

#include "report/ReportState.h"

void RODAPE(const ReportState& r, int ptamanho, const ReportLineSink& qout)
{
    const int width = r.tamanholinha - ptamanho;
    const QString indent(width > 0 ? width : 1, QLatin1Char(' '));
    qout(indent + QStringLiteral("(*)-FOLGA"));
    qout(indent + r.rodape1);
    qout(indent + r.rodape2);
}
