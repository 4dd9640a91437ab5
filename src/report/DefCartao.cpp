#include "report/DefCartao.h"

#include "app/Session.h"

void DEFCARTAO(Session& s)
{
    // The start values are those of ReportState's members.
    s.rpt = ReportState{};
}
