#include "report/ReportLines.h"

#include "app/Session.h"
#include "lib/DecimalRound.h"
#include "lib/TimeHelpers.h"
#include "report/ReportLayout.h"
#include "report/ReportRows.h"
#include "table/CodePage.h"
#include "table/ITable.h"
#include "table/MemTable.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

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

namespace {

// Writes the digits of `n` (not negative) into `out`; returns the count.
template <typename C>
int digits(long long n, C* out)
{
    C tmp[24];
    int k = 0;
    do {
        tmp[k++] = static_cast<C>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = 0; i < k; ++i)
        out[i] = tmp[k - 1 - i];
    return k;
}

// The text of reportHoursText into `out` (room for 48 characters, UTF-16 or single bytes);
// returns its length.
template <typename C>
int hoursText(double v, bool decimal, C* out)
{
    if (std::fabs(v) < 1e-9) {
        // Most cells of a card: the text of zero, written at once.
        const C zero[4] = {'0', static_cast<C>(decimal ? '.' : ':'), '0', '0'};
        std::copy(zero, zero + 4, out);
        return 4;
    }
    int n = 0;
    if (decimal) {
        const long long cents = std::llround(v * 100.0);
        if (cents < 0)
            out[n++] = '-';
        const long long a = cents < 0 ? -cents : cents;
        n += digits(a / 100, out + n);
        out[n++] = '.';
        out[n++] = static_cast<C>('0' + (a % 100) / 10);
        out[n++] = static_cast<C>('0' + a % 10);
        return n;
    }
    double hours = std::trunc(v);
    double minutes = std::fabs(v - hours) * 60.0;
    if (minutes >= 59.5) {
        hours += v < 0 ? -1.0 : 1.0;
        minutes = 0.0;
    }
    const long long mm = roundHalfAwayToInt(minutes) % 100;   // STRZERO of two places
    const long long hh = static_cast<long long>(std::fabs(hours));
    if (v < 0 && (hh != 0 || mm != 0))
        out[n++] = '-';
    n += digits(hh, out + n);
    out[n++] = ':';
    out[n++] = static_cast<C>('0' + mm / 10);
    out[n++] = static_cast<C>('0' + mm % 10);
    return n;
}

// `text` in the report cursors' code page into `out` (one byte a character).
void encodeText(QStringView text, char* out)
{
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    // Every character written as its low byte, which is its code in the page when below 0x80;
    // any other character sends the whole text through the page.
    char16_t high = 0;
    for (qsizetype i = 0; i < n; ++i) {
        high |= p[i];
        out[i] = static_cast<char>(p[i]);
    }
    if (high >= 0x80)
        CodePage::windows1252().encodeInto(QString::fromRawData(text.data(), n), out, static_cast<int>(n));
}

// A few bytes; the four of the most common cell ("0:00") in one move.
void copyShort(const char* from, qsizetype n, char* to)
{
    if (n == 4)
        std::memcpy(to, from, 4);
    else if (n > 0)
        std::memcpy(to, from, static_cast<std::size_t>(n));
}

bool isZeroTime(const char* p, qsizetype size)
{
    if (size == 5)
        return p[0] == '0' && p[1] == '0' && p[2] == ':' && p[3] == '0' && p[4] == '0';
    return size == 4 && p[0] == '0' && p[1] == ':' && p[2] == '0' && p[3] == '0';
}

} // namespace

QString reportHoursText(double v, bool decimal)
{
    char16_t buf[48];
    const int n = hoursText(v, decimal, buf);
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

QString alignedRight(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

namespace {

// The text memory of the last report, for the next one: its pages are already in.
struct SpareText {
    CharBuffer lines;
    CharBuffer cells;
};
thread_local SpareText spareText;

} // namespace

ReportLines::ReportLines(Session& s, const ReportLayout& layout)
    : m_s(s), m_layout(layout), m_dados(s.ws.get(QStringLiteral("dados")))
{
    m_text.swap(spareText.lines);
    m_cellText.swap(spareText.cells);
    m_text.clear();
    m_cellText.clear();
    // Room ahead for a card of every row: a line per day, a week separator, and some twenty
    // lines a month; a cell record per day and six a month.
    const qsizetype rows = m_dados.reccount();
    for (int w : layout.cellWidths)
        m_cellWidthSum += w;
    const qsizetype record = 8 + m_cellWidthSum;
    m_text.reserve((2 * rows + 64) * (s.rpt.tamanholinha + 8));
    m_lineEnds.reserve(static_cast<std::size_t>(2 * rows + 64));
    m_lineMesano.reserve(static_cast<std::size_t>(2 * rows + 64));
    m_cellText.reserve((rows + rows / 4 + 16) * record);
    m_recordEnds.reserve(static_cast<std::size_t>(rows + rows / 4 + 16));
    m_cellEnds.reserve(static_cast<std::size_t>(rows + rows / 4 + 16) * layout.cellFields.size());
}

ReportLines::~ReportLines()
{
    if (m_text.capacity() > spareText.lines.capacity())
        m_text.swap(spareText.lines);
    if (m_cellText.capacity() > spareText.cells.capacity())
        m_cellText.swap(spareText.cells);
}

bool ReportLines::keeps() const
{
    const ReportState& r = m_s.rpt;
    if (r.cartotal == QLatin1String("S"))
        return r.imptotal && !mudames.trimmed().isEmpty();
    return true;
}

void ReportLines::keepMesano()
{
    const QString mesano = m_s.rpt.cartotal == QLatin1String("S") ? alignedRight(QString::number(nrlinhaprin), 10) : mudames;
    if (m_mesanos.empty() || m_mesanos.back() != mesano)
        m_mesanos.push_back(mesano);
    m_lineMesano.push_back(static_cast<int>(m_mesanos.size()) - 1);
}

void ReportLines::endLine(qsizetype n)
{
    keepMesano();
    m_text.commit(n);
    m_lineEnds.push_back(m_text.size());
    m_longest = std::max(m_longest, n);
}

void ReportLines::QOUT(QStringView text)
{
    if (!keeps())
        return;
    encodeText(text, lineRoom(text.size()));
    endLine(text.size());
}

void ReportLines::QOUTRight(QStringView text)
{
    if (!keeps())
        return;
    const qsizetype lead = std::max<qsizetype>(m_s.rpt.tamanholinha - text.size(), 0);
    char* out = lineRoom(lead + text.size());
    std::fill(out, out + lead, ' ');
    encodeText(text, out + lead);
    endLine(lead + text.size());
}

void ReportLines::IMPRELINHA(const std::vector<CellRule>& cells, const std::vector<int>& widths, bool totals)
{
    const CellContext c{m_s, m_s.rpt, m_dados, reportDay(m_s)};
    const bool decimal = m_s.rpt.impdecimal;
    const std::size_t fields = m_layout.cellFields.size();
    // A day line's cells are its record's fields, each kept at least as wide as its field
    // starts out (the cursor is then filled a record at a time); a totals line's go to their
    // fields below. The widths are taken out once, as writing the text may alias anything.
    const bool dayRecord = !totals && cells.size() == fields;
    const std::size_t count = cells.size();   // at most one per column
    if (count > kReportColumns + 1)
        throw std::logic_error("Linha do relatório com mais células que colunas");
    const CellRule* const rules = cells.data();
    qsizetype cellWidth[kReportColumns + 1];
    qsizetype firstWidth[kReportColumns + 1];   // of the cell's field; 0 on a totals line
    qsizetype length = 1;
    qsizetype blank = 0;                  // the record's bytes at the cells' widths
    qsizetype widest = m_cellWidthSum;    // the room the cells of the record may take
    for (std::size_t k = 0; k < count; ++k) {
        cellWidth[k] = k < widths.size() ? widths[k] : 0;
        firstWidth[k] = dayRecord ? m_layout.cellWidths[k] : 0;
        length += cellWidth[k] + 1;
        blank += std::max(cellWidth[k], firstWidth[k]);
        widest += std::max<qsizetype>(cellWidth[k], 48);
    }
    // Right-aligned to the report line's length as it is built; its length is known before the
    // cells are, so it is written in place, straight into the lines when the line is kept.
    const bool kept = keeps();
    const qsizetype lead = std::max<qsizetype>(m_s.rpt.tamanholinha - length, 0);
    if (!kept)
        m_scratch.resize(static_cast<std::size_t>(lead + length));
    char* const lineStart = kept ? lineRoom(lead + length) : m_scratch.data();
    // The line blank but for its separators, the record blank at the cells' widths; then
    // only what each cell shows is written.
    std::fill(lineStart, lineStart + lead + length, ' ');
    char* out = lineStart + lead;
    *out++ = '|';
    // The cells as kept, in cell order, and where each ends.
    char* const record = m_cellText.room(widest);
    qsizetype blankTo = blank;   // the record's bytes made blank
    std::fill(record, record + blankTo, ' ');
    qsizetype used = 0;
    const std::size_t firstEnd = m_cellEnds.size();
    CellRoom room;
    for (std::size_t k = 0; k < count; ++k) {
        const CellValue v = cellValue(rules[k], c, room);
        const qsizetype width = cellWidth[k];
        char* rec = record + used;
        qsizetype stored = width;
        qsizetype shown = 0;   // the cell's last characters as the line shows them
        if (v.number) {
            char number[48];
            const qsizetype size = hoursText(v.value, decimal, number);
            if (size <= width) {
                copyShort(number, size, rec + width - size);
                shown = isZeroTime(number, size) ? 0 : size;
            } else {
                // A number that does not fit is never cut into another figure: the line shows
                // asterisks, the cell keeps the whole number (the cells after it move on).
                const qsizetype more = std::max(size, firstWidth[k]) - std::max(width, firstWidth[k]);
                std::fill(record + blankTo, record + blankTo + more, ' ');
                blankTo += more;
                copyShort(number, size, rec);
                stored = size;
                std::fill(out, out + width, '*');
            }
        } else {
            const QStringView text = v.text;
            const qsizetype size = std::min<qsizetype>(text.size(), width);
            encodeText(text.left(size), rec + width - size);
            shown = text.size() <= width && isZeroTime(rec + width - size, size) ? 0 : size;
        }
        used += std::max(stored, firstWidth[k]);
        copyShort(rec + width - shown, shown, out + width - shown);
        out += width;
        *out++ = '|';
        m_cellEnds.push_back(static_cast<int>(used));
    }
    if (kept)
        endLine(lead + length);
    if (dayRecord) {
        m_cellText.commit(used);
        m_recordEnds.push_back(m_cellText.size());
        return;
    }
    // A totals line: its label goes to the first field and its right-block cells to their own
    // columns; the other left-block fields stay empty. Each field at least as wide as it
    // starts out.
    const std::vector<char> written(record, record + used);
    std::vector<int> ends(m_cellEnds.begin() + static_cast<std::ptrdiff_t>(firstEnd), m_cellEnds.end());
    m_cellEnds.resize(firstEnd);
    qsizetype at = 0;
    for (std::size_t f = 0; f < fields; ++f) {
        std::size_t k = cells.size();
        if (f == 0)
            k = 0;
        else if (static_cast<int>(f) >= m_layout.leftCount)
            k = f - static_cast<std::size_t>(m_layout.leftCount) + 1;
        qsizetype size = 0;
        if (k < cells.size()) {
            const int from = k == 0 ? 0 : ends[k - 1];
            std::copy(written.begin() + from, written.begin() + ends[k], record + at);
            size = ends[k] - from;
        }
        const qsizetype pad = std::max<qsizetype>(m_layout.cellWidths[f] - size, 0);
        std::fill(record + at + size, record + at + size + pad, ' ');
        at += size + pad;
        m_cellEnds.push_back(static_cast<int>(at));
    }
    m_cellText.commit(at);
    m_recordEnds.push_back(m_cellText.size());
}

void ReportLines::IMPRELINHAEMBRANCO(const std::vector<CellRule>& cells, const std::vector<int>& widths)
{
    const CellContext c{m_s, m_s.rpt, m_dados, reportDay(m_s)};
    QString line(1, QLatin1Char('|'));
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int width = k < widths.size() ? widths[k] : 0;
        if (k == 0) {
            CellRoom room;
            const CellValue v = cellValue(cells[k], c, room);
            const QString text = v.number ? reportHoursText(v.value, m_s.rpt.impdecimal) : v.text.toString();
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

namespace {

MemTable& memoryCursor(ITable& t)
{
    auto* m = dynamic_cast<MemTable*>(&t);
    if (!m)
        throw TableError(QStringLiteral("O cursor %1 não está em memória").arg(t.alias()));
    return *m;
}

} // namespace

std::pair<ITable*, ITable*> ReportLines::createCursors(Workspace& ws) const
{
    const qsizetype longest = std::max<qsizetype>(m_s.rpt.tamanholinha + 10, m_longest);
    MemTable& rel = memoryCursor(ws.createCursor(QString::fromLatin1(kReportLineCursor),
                                                 {FieldDef::C(QStringLiteral("mesano"), 10),
                                                  FieldDef::C(QStringLiteral("linharel"), static_cast<int>(longest))}));

    const std::size_t n = m_layout.cellFields.size();
    const std::size_t records = m_recordEnds.size();
    auto cell = [&](std::size_t r, std::size_t f) {
        const int from = f == 0 ? 0 : m_cellEnds[r * n + f - 1];
        return std::pair<int, int>{from, m_cellEnds[r * n + f] - from};
    };
    FieldList fields;
    for (std::size_t f = 0; f < n; ++f) {
        int width = std::max(m_layout.cellWidths[f], 1);
        for (std::size_t r = 0; r < records; ++r)
            width = std::max(width, cell(r, f).second);
        fields.push_back(FieldDef::C(m_layout.cellFields[f], width));
    }
    MemTable& cells = memoryCursor(ws.createCursor(QString::fromLatin1(kReportCellCursor), fields));

    // The lines and cells were written in the code page of a memory cursor.
    if (&rel.codePage() != &CodePage::windows1252() || &cells.codePage() != &CodePage::windows1252())
        throw TableError(QStringLiteral("Os cursores do relatório não usam a página de código 1252"));
    const int lines = static_cast<int>(m_lineEnds.size());
    rel.reserveRows(lines);
    // Each line fits its field; the few distinct `mesano` are encoded once, cut to their field.
    const FieldSlot& mesanoSlot = rel.store().layout().slot(0);
    const int lineOffset = rel.store().layout().slot(1).offset;
    std::vector<std::string> mesanos;
    for (const QString& m : m_mesanos) {
        std::string bytes(static_cast<std::size_t>(m.size()), ' ');
        encodeText(m, bytes.data());
        bytes.resize(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(mesanoSlot.def.width)));
        mesanos.push_back(std::move(bytes));
    }
    rel.appendRawRows(lines, [&](int k, char* row) {
        const auto i = static_cast<std::size_t>(k);
        const qsizetype from = i == 0 ? 0 : m_lineEnds[i - 1];
        const std::string& mesano = mesanos[static_cast<std::size_t>(m_lineMesano[i])];
        std::copy(mesano.begin(), mesano.end(), row + mesanoSlot.offset);
        std::copy(m_text.data() + from, m_text.data() + m_lineEnds[i], row + lineOffset);
    });
    cells.reserveRows(static_cast<int>(records));
    // Every cell fits its field (the fields were made as wide as their longest cell), so each
    // is copied to its place in the blank row.
    std::vector<int> offsets(n);
    for (std::size_t f = 0; f < n; ++f)
        offsets[f] = cells.store().layout().slot(static_cast<int>(f)).offset;
    // When no field past the first grew beyond its first width, every record holds those
    // fields at exactly their widths, one after the other as the row does.
    bool asWritten = true;
    for (std::size_t f = 1; f < n; ++f)
        asWritten = asWritten && fields[f].width == m_layout.cellWidths[f];
    cells.appendRawRows(static_cast<int>(records), [&](int k, char* row) {
        const auto r = static_cast<std::size_t>(k);
        const char* text = m_cellText.data() + (r == 0 ? 0 : m_recordEnds[r - 1]);
        const int* ends = m_cellEnds.data() + r * n;
        if (asWritten) {
            std::copy(text, text + ends[0], row + offsets[0]);
            if (n > 1)
                std::copy(text + ends[0], text + ends[n - 1], row + offsets[1]);
            return;
        }
        int from = 0;
        for (std::size_t f = 0; f < n; ++f) {
            std::copy(text + from, text + ends[f], row + offsets[f]);
            from = ends[f];
        }
    });
    rel.top();
    cells.top();
    return {&rel, &cells};
}
