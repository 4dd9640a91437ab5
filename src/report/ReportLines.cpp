#include "report/ReportLines.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "report/ReportLayout.h"
#include "report/ReportRows.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <algorithm>
#include <cmath>

std::vector<int> TAM_DIV(const QString& line)
{
    std::vector<int> widths;
    int run = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('|') || c == QLatin1Char('+')) {
            widths.push_back(run);
            run = 0;
        } else {
            ++run;
        }
    }
    widths.push_back(0);
    return widths;
}

QString reportHoursText(double v, bool decimal)
{
    if (std::fabs(v) < 1e-9)
        v = 0.0;
    if (decimal) {
        QString t = QString::number(v, 'f', 2);
        return t == QLatin1String("-0.00") ? QStringLiteral("0.00") : t;
    }
    double hours = std::trunc(v);
    double minutes = std::fabs(v - hours) * 60.0;
    if (minutes >= 59.5) {
        hours += v < 0 ? -1.0 : 1.0;
        minutes = 0.0;
    }
    const QString mm = STRZERO(minutes, 2);
    if (hours == 0.0)
        return (v < 0 && mm != QLatin1String("00") ? QStringLiteral("-0:") : QStringLiteral("0:")) + mm;
    return QString::number(static_cast<long long>(hours)) + QLatin1Char(':') + mm;
}

QString alignedRight(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

ReportLines::ReportLines(Session& s, const ReportLayout& layout) : m_s(s), m_layout(layout)
{
}

void ReportLines::QOUT(const QString& text)
{
    const ReportState& r = m_s.rpt;
    if (r.cartotal == QLatin1String("S")) {
        if (!r.imptotal || mudames.trimmed().isEmpty())
            return;
        m_lines.emplace_back(alignedRight(QString::number(nrlinhaprin), 10), text);
        return;
    }
    m_lines.emplace_back(mudames, text);
}

void ReportLines::QOUTRight(const QString& text)
{
    QOUT(alignedRight(text, m_s.rpt.tamanholinha));
}

CellValue ReportLines::evaluate(const CellRule& rule, const CellContext& c) const
{
    return rule ? rule(c) : CellValue::of(QString());
}

void ReportLines::IMPRELINHA(const std::vector<CellRule>& cells, const std::vector<int>& widths, bool totals)
{
    const ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    const CellContext c{m_s, dados, reportDay(m_s)};
    const bool decimal = m_s.rpt.impdecimal;
    QString line;
    line.reserve(m_s.rpt.tamanholinha + 1);
    line += QLatin1Char('|');
    std::vector<QString> record(m_layout.cellFields.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const CellValue v = evaluate(cells[k], c);
        const QString text = v.number ? reportHoursText(v.value, decimal) : v.text;
        const int width = k < widths.size() ? widths[k] : 0;
        QString cell;
        QString kept;
        if (text.size() <= width) {
            cell = alignedRight(text, width);
            kept = cell;
        } else {
            // A number that does not fit is never cut into another figure.
            cell = v.number ? QString(width, QLatin1Char('*')) : text.left(width);
            kept = v.number ? text : cell;
        }
        const bool zeroTime = text == QLatin1String("00:00") || text == QLatin1String("0:00");
        line += zeroTime ? QString(width, QLatin1Char(' ')) : cell;
        line += QLatin1Char('|');
        // A totals line's label goes to the first field, its right-block cells to their columns.
        const std::size_t field = !totals || k == 0 ? k : static_cast<std::size_t>(m_layout.leftCount) + k - 1;
        if (field < record.size())
            record[field] = kept;
    }
    QOUTRight(line);
    m_cells.push_back(std::move(record));
}

void ReportLines::IMPRELINHAEMBRANCO(const std::vector<CellRule>& cells, const std::vector<int>& widths)
{
    const ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    const CellContext c{m_s, dados, reportDay(m_s)};
    QString line(1, QLatin1Char('|'));
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int width = k < widths.size() ? widths[k] : 0;
        if (k == 0) {
            const CellValue v = evaluate(cells[k], c);
            const QString text = v.number ? reportHoursText(v.value, m_s.rpt.impdecimal) : v.text;
            line += text.size() <= width ? alignedRight(text, width) : text.left(width);
        } else {
            line += QString(width, QLatin1Char(' '));
        }
        line += QLatin1Char('|');
    }
    QOUTRight(line);
}

void ReportLines::IMPCABECA(const Arr1<QString, 9>& acoluna)
{
    for (int k = 1; k <= 9; ++k) {
        QString line = acoluna(k);
        line.replace(QLatin1Char('-'), QLatin1Char('='));
        QOUTRight(line);
    }
}

std::pair<ITable*, ITable*> ReportLines::createCursors(Workspace& ws) const
{
    auto trimmedRight = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
            --n;
        return n;
    };
    qsizetype longest = m_s.rpt.tamanholinha + 10;
    for (const auto& [mesano, linharel] : m_lines)
        longest = std::max(longest, trimmedRight(linharel));
    ITable& rel = ws.createCursor(QString::fromLatin1(kReportLineCursor),
                                  {FieldDef::C(QStringLiteral("mesano"), 10),
                                   FieldDef::C(QStringLiteral("linharel"), static_cast<int>(longest))});

    FieldList fields;
    for (std::size_t f = 0; f < m_layout.cellFields.size(); ++f) {
        qsizetype width = std::max(m_layout.cellWidths[f], 1);
        for (const std::vector<QString>& record : m_cells)
            width = std::max(width, record[f].size());
        fields.push_back(FieldDef::C(m_layout.cellFields[f], static_cast<int>(width)));
    }
    ITable& cells = ws.createCursor(QString::fromLatin1(kReportCellCursor), fields);

    std::vector<QVariant> row(2);
    for (const auto& [mesano, linharel] : m_lines) {
        rel.appendBlank();
        row[0] = mesano;
        row[1] = linharel.left(trimmedRight(linharel));
        rel.setRowValues(row);
    }
    std::vector<QVariant> values(fields.size());
    for (const std::vector<QString>& record : m_cells) {
        cells.appendBlank();
        for (std::size_t f = 0; f < record.size(); ++f)
            values[f] = record[f];
        cells.setRowValues(values);
    }
    rel.top();
    cells.top();
    return {&rel, &cells};
}
