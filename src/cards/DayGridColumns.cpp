/*
 * Turns a grid column number into its kind, title, field and opening visibility, and builds the
 * texts shown beside the grid. columnKind makes the basic split, and the title and field functions
 * switch on its answer. For time columns the number itself holds the rest: half of it is the pair,
 * and even means entry, odd means exit. A change to the numbering therefore has to be made in
 * columnKind, timeColumn and shownOnOpening together.
 */
#include "cards/DayGridColumns.h"

#include "app/Globals.h"

#include <algorithm>
#include <cmath>

namespace daygrid {

ColumnKind columnKind(int column)
{
    if (column == kColDia)
        return ColumnKind::DayLabel;
    if (column >= 2 && column <= kColEnt10)
        return ColumnKind::Time;
    if (column == kColProrroga)
        return ColumnKind::Prorrogation;
    if (column == kColFolga)
        return ColumnKind::DayOff;
    if (column == kColTrabalho)
        return ColumnKind::Worked;
    // Numbers outside the grid, such as 0 or 25, end here too and get an empty title and field.
    return ColumnKind::Wrap;
}

bool isTimeColumn(int column) { return columnKind(column) == ColumnKind::Time; }

// Pair 3 gives 6 for its entry and 7 for its exit. Pair 10 has only an entry, 20; its exit would
// come out as 21, the prorrogation column.
int timeColumn(int pair, bool exit) { return 2 * pair + (exit ? 1 : 0); }

QString columnTitle(int column)
{
    switch (columnKind(column)) {
    case ColumnKind::DayLabel: return QStringLiteral("DIA");
    case ColumnKind::Time:
        return (column % 2 == 0 ? QStringLiteral("E-") : QStringLiteral("S-")) + QString::number(column / 2);
    case ColumnKind::Prorrogation: return QStringLiteral("Prog.Ad.Not.");
    case ColumnKind::DayOff: return QStringLiteral("Folga");
    case ColumnKind::Worked: return QStringLiteral("H.TRAB.");
    case ColumnKind::Wrap: break;
    }
    return QString();
}

QString columnField(int column)
{
    switch (columnKind(column)) {
    case ColumnKind::DayLabel: return QStringLiteral("dia");
    case ColumnKind::Time:
        // Column 7 is odd and 7 / 2 is 3, so it reads `saida3`; column 20 reads `ent10`.
        return (column % 2 == 0 ? QStringLiteral("ent") : QStringLiteral("saida")) + QString::number(column / 2);
    case ColumnKind::Prorrogation: return QStringLiteral("saida10");
    case ColumnKind::DayOff: return QStringLiteral("folga");
    case ColumnKind::Worked: return QStringLiteral("trabalho");
    case ColumnKind::Wrap: break;
    }
    return QString();
}

bool shownOnOpening(int column, int colunas)
{
    if (column <= 5 || column == kColTrabalho || column == kColWrap)
        return true;
    if (column == kColFolga)
        return false;
    if (column == kColEnt10 || column == kColProrroga)
        return colunas >= 10;
    // Columns 6 to 19 get here. Column 13 belongs to pair 6, so it shows when colunas is 6 or
    // more.
    return colunas >= column / 2;
}

int clampPairs(double colunas)
{
    // Rounded first, then held to the range: 2.6 gives 3, 0.3 gives 1 and 14 gives 10.
    const long n = std::lround(colunas);
    return static_cast<int>(std::clamp<long>(n, 1, 10));
}

void setColumnFlags(Globals& g, int colunas)
{
    // Cleared first, so that flags from a card with more pairs do not remain.
    g.entrada.fill(0);
    g.asaida.fill(0);
    for (int i = 1; i <= clampPairs(colunas); ++i) {
        g.entrada(i) = 1;
        g.asaida(i) = 1;
    }
}

QString weekdayAbbreviation(int diasem)
{
    static const QString names = QStringLiteral("  DomSegTerQuaQuiSexSabFer");
    if (diasem < 1 || diasem > 8)
        return QStringLiteral("   ");
    // Two leading blanks put the name of day n at 3n - 1: 1 starts at 2 (`Dom`), 8 at 23 (`Fer`).
    return names.mid(3 * diasem - 1, 3);
}

// The weekday comes from diasem, not from the date, so a holiday with diasem 8 reads `Fer`. An
// invalid date leaves a blank pattern of the same ten characters.
QString dayLabel(const QDate& dia, int diasem)
{
    const QString date = dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /    ");
    return date + QStringLiteral("- ") + weekdayAbbreviation(diasem);
}

QString editingCaption(const QString& empregado, const QString& empresa)
{
    return QStringLiteral("CARTAO PONTO DE: ") + empregado.left(15) + QStringLiteral(" EMPRESA :") + empresa.left(15);
}

} // namespace daygrid
