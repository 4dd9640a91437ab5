/*
 * Runs the list reports: most ask for a search condition first, then build the list from the rows
 * that meet it and send it to the preview. An empty condition stands for every row, and all the
 * reports end in previewListReport().
 */
#include "registries/ui/ListReportWindows.h"

#include "app/Session.h"
#include "lib/ui/BuscaDialog.h"
#include "registries/ListReports.h"
#include "report/ReportPrintPort.h"

namespace {
// The condition of the search dialog over a private cursor of `alias` in id order; empty
// when the user asks for every row or closes the dialog.
RowPredicate searched(Session& s, const QString& alias, QWidget* parent)
{
    // The cursor ends with this function, so its order and position never reach the shared table;
    // the condition is copied out.
    auto c = s.ws.get(alias).cursor();
    c->setOrder(1);
    const std::optional<SearchCondition> cond = BuscaDialog::busca(s, *c, parent);
    return cond ? cond->test : RowPredicate{};
}
} // namespace

void previewListReport(Session& s, const ListReport& list)
{
    // A missing print service and a preview that fails give the same message. The null test comes
    // first and guards the call.
    if (!s.reportPrinter || !s.reportPrinter->previewList(list))
        s.ui.message(QStringLiteral("Não foi possível mostrar o relatório: verifique a impressora em \"Impressoras\"."),
                     QStringLiteral("Atenção"), MsgIcon::Exclamation);
}

void REL_PROCESSO(Session& s, QWidget* parent)
{
    const RowPredicate only = searched(s, QStringLiteral("processo"), parent);
    previewListReport(s, lawsuitList(s, only));
}

void REL_ADVOGADO(Session& s, QWidget* parent)
{
    const RowPredicate only = searched(s, QStringLiteral("advogado"), parent);
    previewListReport(s, lawyerList(s, only));
}

void REL_CALCULISTA(Session& s, QWidget* parent)
{
    (void)parent;
    previewListReport(s, expertList(s));
}

void REL_FERIADO(Session& s, QWidget* parent)
{
    // The condition tests cities, not holidays; holidayList applies it to choose whose holidays
    // are listed.
    const RowPredicate cities = searched(s, QStringLiteral("cidade"), parent);
    previewListReport(s, holidayList(s, cities));
}

void REL_EMPRESAS(Session& s, QWidget* parent)
{
    // Likewise, this one chooses companies, and the rows listed are their employees.
    const RowPredicate companies = searched(s, QStringLiteral("empresas"), parent);
    previewListReport(s, employeeList(s, companies));
}
