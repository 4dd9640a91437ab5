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
#include <bit>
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
        const double scaled = v * 100.0;
        const long long cents = std::fabs(scaled) < 9.0e15 ? decimalround::nearestAway(scaled) : std::llround(scaled);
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

// `text` (not in one byte a character) through the page.
[[gnu::noinline]] void encodeThroughPage(QStringView text, char* out)
{
    CodePage::windows1252().encodeInto(QString::fromRawData(text.data(), text.size()), out, static_cast<int>(text.size()));
}

// `text` in the report cursors' code page into `out` (one byte a character).
inline void encodeText(QStringView text, char* out)
{
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    // Every character written as its low byte, which is its code in the page when below 0x80
    // (four at a time: their low bytes gathered from one load); any other character sends the
    // whole text through the page.
    std::uint64_t high = 0;
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 4 <= n; i += 4) {
            std::uint64_t x;
            std::memcpy(&x, p + i, sizeof x);
            high |= x & 0xFF80FF80FF80FF80ULL;
            const auto low = static_cast<std::uint32_t>((x & 0xFFu) | ((x >> 8) & 0xFF00u) | ((x >> 16) & 0xFF0000u) |
                                                        ((x >> 24) & 0xFF000000u));
            std::memcpy(out + i, &low, sizeof low);
        }
    }
    for (; i < n; ++i) {
        high |= p[i] & 0xFF80u;
        out[i] = static_cast<char>(p[i]);
    }
    if (high != 0)
        encodeThroughPage(text, out);
}

// A few bytes (a cell's text): from four to eight in two moves of four, which overlap.
inline void copyShort(const char* from, qsizetype n, char* to)
{
    if (n >= 4 && n <= 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        std::memcpy(to, from, static_cast<std::size_t>(n));
    }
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

// The width of cell `k` of a line (0 past the widths given).
int widthAt(const std::vector<int>& v, std::size_t k)
{
    return k < v.size() ? std::max(v[k], 0) : 0;
}

// The cell of a line that goes to field `f` of the cell record: on a day line, one cell per
// field; on a totals line the label goes to the first field and the right-block cells to their
// own fields, the other left-block fields staying empty.
int fieldOfCell(std::size_t k, bool dayRecord, int leftCount, std::size_t fields)
{
    const std::size_t f = dayRecord || k == 0 ? k : static_cast<std::size_t>(leftCount) + k - 1;
    return f < fields ? static_cast<int>(f) : -1;
}

// The line cursor's fields: `mesano`, and `linharel` as long as a table line and some more
// (longer lines widen it).
FieldList lineFields(const ReportState& r)
{
    return {FieldDef::C(QStringLiteral("mesano"), kMesanoWidth), FieldDef::C(QStringLiteral("linharel"), r.tamanholinha + 10)};
}

std::vector<int> lineMinimum(const ReportState& r)
{
    return {kMesanoWidth, r.tamanholinha + 10};
}

// The least width of each cell field: its first title piece's.
std::vector<int> cellMinimum(const ReportLayout& layout)
{
    std::vector<int> m;
    for (int w : layout.cellWidths)
        m.push_back(std::max(w, 1));
    return m;
}

// The cell fields as wide as the day and totals lines of the layout make them, so that the
// rows of a usual report need not be laid out again.
FieldList cellFields(const ReportLayout& layout)
{
    const std::vector<int> minimum = cellMinimum(layout);
    const std::vector<int> day = TAM_DIV(layout.acoluna(9));
    const std::vector<int> totals = TAM_DIV(layout.ctotal);
    const std::size_t n = layout.cellFields.size();
    std::vector<int> widths = minimum;
    for (std::size_t k = 0; k < layout.work.size(); ++k) {
        const int f = fieldOfCell(k, layout.work.size() == n, layout.leftCount, n);
        if (f >= 0)
            widths[static_cast<std::size_t>(f)] = std::max(widths[static_cast<std::size_t>(f)], widthAt(day, k));
    }
    for (std::size_t k = 0; k < layout.plain.size(); ++k) {
        const int f = fieldOfCell(k, false, layout.leftCount, n);
        if (f >= 0)
            widths[static_cast<std::size_t>(f)] = std::max(widths[static_cast<std::size_t>(f)], widthAt(totals, k));
    }
    FieldList fields;
    for (std::size_t f = 0; f < n; ++f)
        fields.push_back(FieldDef::C(layout.cellFields[f], widths[f]));
    return fields;
}

std::size_t rowsOf(const ITable& dados)
{
    return static_cast<std::size_t>(std::max(dados.reccount(), 0));
}

} // namespace

struct ReportLines::LinePlan {
    struct Cell {
        int width = 0;        // in the line
        int lineAt = 0;       // where the cell starts, from the line's first "|"
        int field = -1;       // of the cell record; -1: the cell goes to no field
        int at = 0;           // where that field starts in the record
        int length = 0;       // of the field's text: the cell, padded to the field's first width
        bool inPlace = false; // that text fits the field as the rows are written
    };
    std::vector<int> widths;
    std::size_t count = 0;
    bool totals = false;
    qsizetype lead = 0;       // blanks before the line, right-aligned to the report line
    qsizetype length = 0;     // of the line after them
    bool fits = false;        // lead and line fit `linharel` as the rows are written
    std::vector<char> lineRow;    // a line row with the line blank but its separators (when it fits)
    std::vector<char> lineText;   // the same line alone
    std::vector<Cell> cells;
    bool noted = false;       // its fields' lengths told to the cell rows
};

ReportLines::ReportLines(Session& s, const ReportLayout& layout)
    : m_s(s), m_layout(layout), m_dados(s.ws.get(QStringLiteral("dados"))),
      m_totalsOnly(s.rpt.cartotal == QLatin1String("S")),
      // Room ahead for a card of every row: a line per day, a week separator, and some twenty
      // lines a month; a cell record per day and six a month.
      m_lines(lineFields(s.rpt), lineMinimum(s.rpt), 2 * rowsOf(m_dados) + 64),
      m_cells(cellFields(layout), cellMinimum(layout), rowsOf(m_dados) + rowsOf(m_dados) / 4 + 16)
{
    m_lineWidth = m_lines.width(1);
    m_blankLine.assign(static_cast<std::size_t>(m_lines.recordLength()), ' ');
    m_blankRecord.assign(static_cast<std::size_t>(m_cells.recordLength()), ' ');
    std::fill(std::begin(m_mesano), std::end(m_mesano), ' ');
}

ReportLines::~ReportLines() = default;

bool ReportLines::keeps() const
{
    if (m_totalsOnly)
        return m_s.rpt.imptotal && !mudames.trimmed().isEmpty();
    return true;
}

const char* ReportLines::mesanoBytes()
{
    const bool same = m_mesanoKnown && (m_totalsOnly ? m_mesanoGroup == nrlinhaprin : m_mesanoMonth == mudames);
    if (!same) {
        const QString text = m_totalsOnly ? alignedRight(QString::number(nrlinhaprin), kMesanoWidth) : mudames;
        const QStringView cut = QStringView(text).left(kMesanoWidth);
        std::fill(std::begin(m_mesano), std::end(m_mesano), ' ');
        encodeText(cut, m_mesano);
        m_mesanoGroup = nrlinhaprin;
        m_mesanoMonth = mudames;
        m_mesanoKnown = true;
    }
    return m_mesano;
}

char* ReportLines::newLineRow(const char* row)
{
    char* out = m_lines.append(row);
    std::memcpy(out + m_lines.offset(0), mesanoBytes(), kMesanoWidth);
    return out;
}

void ReportLines::putLine(const char* bytes, qsizetype n)
{
    newLineRow(m_blankLine.data());
    m_lines.keepLong(1, bytes, static_cast<int>(n));
}

char* ReportLines::putText(QStringView text, qsizetype lead, bool dashesAsEquals)
{
    const qsizetype n = lead + text.size();
    char* row = nullptr;
    char* line = nullptr;
    if (n <= m_lineWidth) {
        row = newLineRow(m_blankLine.data());
        line = row + m_lines.offset(1);
    } else {
        m_scratch.assign(static_cast<std::size_t>(n), ' ');
        line = m_scratch.data();
    }
    encodeText(text, line + lead);
    if (dashesAsEquals)
        std::replace(line + lead, line + n, '-', '=');
    if (n > m_lineWidth)
        putLine(line, n);
    return row;
}

void ReportLines::putRepeated(const QString& text, bool dashesAsEquals)
{
    const qsizetype lead = std::max<qsizetype>(m_s.rpt.tamanholinha - text.size(), 0);
    // The text held here keeps its data: a text sharing it is the same text.
    for (const RepeatedLine& r : m_repeated)
        if (r.text.isSharedWith(text) && r.dashesAsEquals == dashesAsEquals) {
            newLineRow(r.row.data());
            return;
        }
    const char* row = putText(text, lead, dashesAsEquals);
    if (!row)
        return;
    RepeatedLine& r = m_repeated.size() < kRepeatedLines ? m_repeated.emplace_back() : m_repeated[m_nextRepeated];
    if (m_repeated.size() == kRepeatedLines)
        m_nextRepeated = (m_nextRepeated + 1) % kRepeatedLines;
    r.text = text;
    r.dashesAsEquals = dashesAsEquals;
    r.row.assign(row, row + m_lines.recordLength());
}

void ReportLines::QOUT(QStringView text)
{
    if (keeps())
        putText(text, 0);
}

void ReportLines::QOUTRight(QStringView text)
{
    if (keeps())
        putText(text, std::max<qsizetype>(m_s.rpt.tamanholinha - text.size(), 0));
}

void ReportLines::QOUTRightRepeated(const QString& text)
{
    if (keeps())
        putRepeated(text, false);
}

inline int ReportLines::hoursInto(double v, bool decimal, char* out)
{
    // The values of a card repeat from day to day: the texts of the last ones are kept, each
    // in a place picked by the value's bits.
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const std::size_t place = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 56) +
                              (decimal ? m_hoursTexts.size() / 2 : 0);
    HoursText& h = m_hoursTexts[place];
    if (h.size > 0 && h.bits == bits) {
        std::memcpy(out, h.text, sizeof h.text);
        return h.size;
    }
    return hoursMade(h, bits, v, decimal, out);
}

int ReportLines::hoursMade(HoursText& h, std::uint64_t bits, double v, bool decimal, char* out)
{
    const int n = hoursText(v, decimal, out);
    if (n <= static_cast<int>(sizeof h.text)) {
        h.bits = bits;
        h.size = n;
        std::memcpy(h.text, out, sizeof h.text);
    }
    return n;
}

ReportLines::LinePlan& ReportLines::planFor(const std::vector<int>& widths, std::size_t count, bool totals)
{
    for (const auto& p : m_plans)
        if (p->count == count && p->totals == totals && p->widths == widths)
            return *p;
    auto plan = std::make_unique<LinePlan>();
    LinePlan& p = *plan;
    p.widths = widths;
    p.count = count;
    p.totals = totals;
    const std::size_t fields = m_layout.cellFields.size();
    const bool dayRecord = !totals && count == fields;
    p.length = 1;
    for (std::size_t k = 0; k < count; ++k) {
        LinePlan::Cell c;
        c.width = widthAt(widths, k);
        c.lineAt = static_cast<int>(p.length);
        c.field = fieldOfCell(k, dayRecord, m_layout.leftCount, fields);
        if (c.field >= 0) {
            c.at = m_cells.offset(c.field);
            c.length = std::max(c.width, m_layout.cellWidths[static_cast<std::size_t>(c.field)]);
            c.inPlace = c.length <= m_cells.width(c.field);
        }
        p.length += c.width + 1;
        p.cells.push_back(c);
    }
    p.lead = std::max<qsizetype>(m_s.rpt.tamanholinha - p.length, 0);
    p.fits = p.lead + p.length <= m_lineWidth;
    p.lineText.assign(static_cast<std::size_t>(p.lead + p.length), ' ');
    char* line = p.lineText.data() + p.lead;
    line[0] = '|';
    for (const LinePlan::Cell& c : p.cells)
        line[c.lineAt + c.width] = '|';
    if (p.fits) {
        p.lineRow = m_blankLine;
        std::copy(p.lineText.begin(), p.lineText.end(), p.lineRow.begin() + m_lines.offset(1));
    }
    m_plans.push_back(std::move(plan));
    return p;
}

void ReportLines::IMPRELINHA(const std::vector<CellRule>& cells, const std::vector<int>& widths, bool totals)
{
    const std::size_t count = cells.size();   // at most one per column
    if (count > kReportColumns + 1)
        throw std::logic_error("Linha do relatório com mais células que colunas");
    const CellContext c{m_s, m_s.rpt, m_dados, reportDay(m_s)};
    const bool decimal = m_s.rpt.impdecimal;
    LinePlan& plan = planFor(widths, count, totals);
    // The line is written straight into its row when it is kept and fits, the cells straight
    // into their record; each only where it shows something, the rows being blank before.
    const bool kept = keeps();
    char* line = nullptr;
    if (kept && plan.fits) {
        line = newLineRow(plan.lineRow.data()) + m_lines.offset(1) + plan.lead;
    } else {
        m_scratch = plan.lineText;
        line = m_scratch.data() + plan.lead;
    }
    char* const record = m_cells.append(m_blankRecord.data());
    const CellRule* const rules = cells.data();
    const char zeroText[4] = {'0', decimal ? '.' : ':', '0', '0'};
    for (std::size_t k = 0; k < count; ++k) {
        const CellValue v = cellValue(rules[k], c, m_room);
        const LinePlan::Cell& cell = plan.cells[k];
        const int width = cell.width;
        char* const out = line + cell.lineAt;
        // The cell's text in the record: in place, or (a number wider than its cell, a field
        // narrower than the cell) made aside and kept whole.
        if (v.number && width >= 4 && cell.inPlace && std::fabs(v.value) < 1e-9) {
            // Zero, most cells of a card: "0:00" blank on the line, "0.00" shown.
            std::memcpy(record + cell.at + width - 4, zeroText, 4);
            if (decimal)
                std::memcpy(out + width - 4, zeroText, 4);
        } else if (v.number) {
            char number[48];
            const int size = hoursInto(v.value, decimal, number);
            if (size <= width) {
                if (cell.inPlace) {
                    copyShort(number, size, record + cell.at + width - size);
                } else if (cell.field >= 0) {
                    m_cellText.assign(static_cast<std::size_t>(cell.length), ' ');
                    std::memcpy(m_cellText.data() + width - size, number, static_cast<std::size_t>(size));
                    m_cells.keepLong(cell.field, m_cellText.data(), cell.length);
                }
                if (!isZeroTime(number, size))
                    copyShort(number, size, out + width - size);
            } else {
                // A number that does not fit is never cut into another figure: the line shows
                // asterisks, the cell keeps the whole number.
                std::fill(out, out + width, '*');
                if (cell.field >= 0)
                    m_cells.keepLong(cell.field, number, size);
            }
        } else {
            const QStringView text = v.text;
            const int size = static_cast<int>(std::min<qsizetype>(text.size(), width));
            char* shown = nullptr;
            if (cell.inPlace) {
                shown = record + cell.at + width - size;
            } else {
                m_cellText.assign(static_cast<std::size_t>(std::max(cell.length, width)), ' ');
                shown = m_cellText.data() + width - size;
            }
            encodeText(text.left(size), shown);
            if (!cell.inPlace && cell.field >= 0)
                m_cells.keepLong(cell.field, m_cellText.data(), cell.length);
            if (text.size() > width || !isZeroTime(shown, size))
                copyShort(shown, size, out + width - size);
        }
    }
    if (!plan.noted) {
        plan.noted = true;
        for (const LinePlan::Cell& cell : plan.cells)
            if (cell.field >= 0 && cell.inPlace)
                m_cells.noteLength(cell.field, cell.length);
    }
    if (kept && !plan.fits)
        putLine(m_scratch.data(), plan.lead + plan.length);
}

void ReportLines::IMPRELINHAEMBRANCO(const std::vector<CellRule>& cells, const std::vector<int>& widths)
{
    const CellContext c{m_s, m_s.rpt, m_dados, reportDay(m_s)};
    QString line(1, QLatin1Char('|'));
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int width = widthAt(widths, k);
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
    if (!keeps())
        return;
    for (int k = 1; k <= 9; ++k)
        putRepeated(acoluna(k), true);
}

std::pair<ITable*, ITable*> ReportLines::createCursors(Workspace& ws)
{
    MemTable& rel = m_lines.createCursor(ws, QString::fromLatin1(kReportLineCursor));
    MemTable& cells = m_cells.createCursor(ws, QString::fromLatin1(kReportCellCursor));
    // The lines and cells were written in the code page of a memory cursor.
    if (&rel.codePage() != &CodePage::windows1252() || &cells.codePage() != &CodePage::windows1252())
        throw TableError(QStringLiteral("Os cursores do relatório não usam a página de código 1252"));
    return {&rel, &cells};
}
