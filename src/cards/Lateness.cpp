/*
 * Compares the work of each day with its limit to show, mark or clear late and short days. The
 * predicates isLate and isShort hold the rules, and both the views and markPeriod use them, so a
 * change there alters what is shown as well as what is stored. markPeriod leaves the walk, the
 * record locks and the list of skipped days to periodtools::walkPeriod.
 */
#include "cards/Lateness.h"

#include "app/Session.h"
#include "cards/PeriodTools.h"
#include "lib/TimeHelpers.h"
#include "table/ITable.h"

namespace lateness {

double dayLimit(const ITable& row) { return HORAXDEC(row.text(QStringLiteral("excdia"))); }

// The result is zero or negative: 6.5 hours against a limit of 8 gives -1.5.
double shortfall(double trabalho, double limit) { return trabalho < limit ? trabalho - limit : 0.0; }

bool isLate(double trabalho, double limit) { return trabalho > 0.0 && trabalho < limit; }

bool isShort(double trabalho, double limit, const QString& folga)
{
    // A day without any work counts here but not in isLate. With 4 hours against 8 and `folga`
    // "N", both are true, so the two views can show the same row.
    return folga.startsWith(QLatin1Char('N')) && trabalho < limit;
}

QString differenceText(const ITable& row)
{
    return DECXHORAATRASO(shortfall(row.num(QStringLiteral("trabalho")), dayLimit(row)));
}

void showView(ITable& dados, View v)
{
    switch (v) {
    case View::All: dados.clearFilter(); break;
    case View::Late:
        dados.setFilter([](const ITable& t) { return isLate(t.num(QStringLiteral("trabalho")), dayLimit(t)); },
                        QStringLiteral("atrasos"));
        break;
    case View::Absent:
        dados.setFilter(
            [](const ITable& t) {
                return isShort(t.num(QStringLiteral("trabalho")), dayLimit(t), t.text(QStringLiteral("folga")));
            },
            QStringLiteral("faltas"));
        break;
    }
}

QString question(Marking m)
{
    switch (m) {
    case Marking::MarkLate: return QStringLiteral("Marcar todos os Atrasos do Período");
    case Marking::MarkAbsent: return QStringLiteral("Marcar todas as Faltas do Período");
    case Marking::ClearLate: return QStringLiteral("Limpa todos os atrasos marcados no Período");
    case Marking::ClearAbsent: break;
    }
    return QStringLiteral("Limpar todas faltas marcadas no Período");
}

ToolOutcome markPeriod(Session& s, ITable& dados, const DayPeriod& p, Marking m)
{
    dados.clearFilter();
    const int fDia = dados.requireField(QStringLiteral("dia"));
    const int fLate = dados.requireField(QStringLiteral("atestado"));
    const int fAbsent = dados.requireField(QStringLiteral("atestadsr"));
    // Serves twice: first as the test that the period's first day exists, then to put the table
    // back on that row after the walk has moved it.
    const auto startRow = [&] {
        dados.top();
        return p.from.isValid() && dados.locate([&](const ITable& t) { return t.value(fDia).toDate() == p.from; });
    };
    if (!startRow()) {
        dados.top();
        return {};
    }
    const ToolOutcome out = periodtools::walkPeriod(
        s, dados, p,
        [&](const ITable& row) -> FieldValues {
            const double trabalho = row.num(QStringLiteral("trabalho"));
            const double limit = dayLimit(row);
            switch (m) {
            case Marking::MarkLate: return {{fLate, isLate(trabalho, limit)}};
            case Marking::MarkAbsent:
                // Depends on the late mark already stored, so marking late days first keeps them
                // out of the absences. Rows that don't qualify get false, which also wipes an
                // earlier mark.
                return {{fAbsent, isShort(trabalho, limit, row.text(QStringLiteral("folga"))) && !row.value(fLate).toBool()}};
            case Marking::ClearLate: return {{fLate, false}};
            case Marking::ClearAbsent: break;
            }
            // Reached only by ClearAbsent.
            return {{fAbsent, false}};
        },
        nullptr, false);
    // walkPeriod ends on the first row, hence the second search. Its last argument was false, so
    // calcular is left as it was.
    startRow();
    return out;
}

QString dayNotFoundMessage() { return QStringLiteral("NÃO ACHEI O DIA, TENTE DE NOVO"); }

} // namespace lateness
