#pragma once
// The lines and cells of one card report as they are written: the line appender QOUT (which
// keeps only the totals in totals-only mode), the line writer IMPRELINHA, the blank-card line
// writer IMPRELINHAEMBRANCO and the header writer IMPCABECA. The lines are written straight
// into the rows of the report cursors `SAIDAREL` and `SAIDAEXCEL`, which are made once the
// report is laid out, their text fields as wide as the longest text written into them.

#include "lib/Arr1.h"
#include "report/ReportColumnTable.h"
#include "table/MemRowsBuilder.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ITable;
class Session;
class Workspace;
struct ReportLayout;

// Aliases of the two report cursors.
inline constexpr const char* kReportLineCursor = "SAIDAREL";
inline constexpr const char* kReportCellCursor = "SAIDAEXCEL";
// The width of `mesano` in `SAIDAREL`.
inline constexpr int kMesanoWidth = 10;

// The widths of the cells of a line such as "|-------|-----|": skipping the first character,
// the number of characters between consecutive separators ("|" or "+"), then one more 0.
std::vector<int> TAM_DIV(const QString& line);

// A number of hours as a report cell shows it: "8:30", "-0:30", "100:00" (minutes carried into
// the hour from 59.5); with `decimal`, "8.50". Binary noise below 1e-9 counts as 0, and a
// value that rounds to zero has no sign.
QString reportHoursText(double v, bool decimal);

// The text right-aligned to `width`, never cut.
QString alignedRight(const QString& text, int width);

class ReportLines {
public:
    ReportLines(Session& s, const ReportLayout& layout);
    ~ReportLines();
    ReportLines(const ReportLines&) = delete;
    ReportLines& operator=(const ReportLines&) = delete;

    // The key of the current report month ("MM/YYYY") and, in totals-only mode, the page
    // group of the lines.
    QString mudames;
    int nrlinhaprin = 1;

    // Appends one report line (in totals-only mode only while `imptotal` is set and the month
    // is known).
    void QOUT(QStringView text);
    // The same, right-aligned to the report line's length.
    void QOUTRight(QStringView text);
    // The same for a text written again and again (a separator): its row is made once while
    // the text stays the same.
    void QOUTRightRepeated(const QString& text);
    // One day line (`totals` false: one cell per printed column) or one totals line (the left
    // block's label, then the right-block cells), from the current row of `dados`; the cells
    // also go to the report cells.
    void IMPRELINHA(const std::vector<CellRule>& cells, const std::vector<int>& widths, bool totals);
    // One line of a blank card: the first cell evaluated, every other cell blank.
    void IMPRELINHAEMBRANCO(const std::vector<CellRule>& cells, const std::vector<int>& widths);
    // The nine header lines, every "-" turned into "=".
    void IMPCABECA(const Arr1<QString, 9>& acoluna);

    // The two report cursors, created in the workspace with the lines and cells written.
    std::pair<ITable*, ITable*> createCursors(Workspace& ws);

private:
    // How the cells of a line are placed, worked out once for each set of cell widths.
    struct LinePlan;

    // Whether the next line is kept, and then its page group or month.
    bool keeps() const;
    // `mesano` of the lines now, in the line cursor's code page at its field's width.
    const char* mesanoBytes();
    // reportHoursText of `v` into `out` (room for 48), in the cursors' code page; its length.
    struct HoursText;
    int hoursInto(double v, bool decimal, char* out);
    int hoursMade(HoursText& h, std::uint64_t bits, double v, bool decimal, char* out);
    LinePlan& planFor(const std::vector<int>& widths, std::size_t count, bool totals);
    // A new line row, a copy of `row`, with its `mesano`.
    char* newLineRow(const char* row);
    // Appends a line given in the cursor's code page.
    void putLine(const char* bytes, qsizetype n);
    // Appends `text` after `lead` blanks; returns its row, or null for a line longer than the
    // rows (kept aside).
    char* putText(QStringView text, qsizetype lead, bool dashesAsEquals = false);
    // Appends `text` right-aligned, its row made once while the text stays the same.
    void putRepeated(const QString& text, bool dashesAsEquals);

    Session& m_s;
    const ReportLayout& m_layout;
    const ITable& m_dados;
    const bool m_totalsOnly;
    // The rows of `SAIDAREL` (`mesano`, `linharel`) and `SAIDAEXCEL` (one field per printed
    // column) as they are written.
    MemRowsBuilder m_lines;
    MemRowsBuilder m_cells;
    int m_lineWidth = 0;               // of `linharel` as the rows are written
    std::vector<char> m_blankLine;     // a line row, blank
    std::vector<char> m_blankRecord;   // a cell row, blank
    std::vector<std::unique_ptr<LinePlan>> m_plans;
    // The `mesano` now, and what it was made from.
    char m_mesano[kMesanoWidth];
    QString m_mesanoMonth;
    int m_mesanoGroup = -1;
    bool m_mesanoKnown = false;
    // The rows of the texts written again and again (header lines, separators), by turns.
    struct RepeatedLine {
        QString text;
        bool dashesAsEquals = false;
        std::vector<char> row;
    };
    static constexpr std::size_t kRepeatedLines = 16;
    std::vector<RepeatedLine> m_repeated;
    std::size_t m_nextRepeated = 0;
    // The texts of the numbers written last, for each notation.
    struct HoursText {
        std::uint64_t bits = 0;
        int size = 0;   // 0: none yet
        char text[16];
    };
    std::array<HoursText, 512> m_hoursTexts{};
    CellRoom m_room;
    std::vector<char> m_scratch;    // a line not kept, or longer than its field
    std::vector<char> m_cellText;   // a cell's text longer than its field
};
