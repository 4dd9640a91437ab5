/*
 * Resolves a column's procedure name to a function pointer through one constant table. The search
 * ignores case and surrounding blanks, and an unknown name gives nullptr, which the card's day
 * loop skips.
 */
#include "report/ColumnProcedures.h"

#include "report/DayColumns.h"
#include "report/OvertimeColumns.h"
#include "report/RestColumns.h"
#include "report/WeeklyColumns.h"

#include <QString>

#include <array>

namespace {

// The size is fixed: a new entry needs a higher count, and a count above the entries would leave
// null ones.
constexpr std::array<NamedColumnProcedure, 14> kProcedures{{
    {"CALCART66", &CALCART66},
    {"CALCINTERV", &CALCINTERV},
    {"CALCINTE72", &CALCINTE72},
    {"ACUMSEMADI", &ACUMSEMADI},
    {"ACUMTOTSEMANAL", &ACUMTOTSEMANAL},
    {"ACUMSEMANAL", &ACUMSEMANAL},
    {"DOMINGOS", &DOMINGOS},
    {"SABADOS", &SABADOS},
    {"ATRASOS", &ATRASOS},
    {"FALTAS", &FALTAS},
    {"DESCFALTAS", &DESCFALTAS},
    {"CALCUEXCDUPLA", &CALCUEXCDUPLA},
    {"CALCEXC10", &CALCEXC10},
    {"CALCUACOMODA", &CALCUACOMODA},
}};

} // namespace

std::span<const NamedColumnProcedure> columnProcedures()
{
    // The span views static storage, so it stays valid for the whole run.
    return kProcedures;
}

ColumnProcedure columnProcedure(QStringView name)
{
    const QStringView wanted = name.trimmed();
    for (const NamedColumnProcedure& p : kProcedures)
        if (wanted.compare(QLatin1StringView(p.name), Qt::CaseInsensitive) == 0)
            return p.run;
    return nullptr;
}
