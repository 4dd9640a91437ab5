#pragma once
// The lines and cells of one card report as they are written: the line appender QOUT (which
// keeps only the totals in totals-only mode), the line writer IMPRELINHA, the blank-card line
// writer IMPRELINHAEMBRANCO and the header writer IMPCABECA. The lines are kept in memory
// and become the report cursors `SAIDAREL` and `SAIDAEXCEL` once the report is laid out, their
// text fields as wide as the longest text written into them.

#include "lib/Arr1.h"
#include "report/CharBuffer.h"
#include "report/ReportColumnTable.h"

#include <QString>

#include <utility>
#include <vector>

class ITable;
class Session;
class Workspace;
struct ReportLayout;

// Aliases of the two report cursors.
inline constexpr const char* kReportLineCursor = "SAIDAREL";
inline constexpr const char* kReportCellCursor = "SAIDAEXCEL";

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
    // One day line (`totals` false: one cell per printed column) or one totals line (the left
    // block's label, then the right-block cells), from the current row of `dados`; the cells
    // also go to the report cells.
    void IMPRELINHA(const std::vector<CellRule>& cells, const std::vector<int>& widths, bool totals);
    // One line of a blank card: the first cell evaluated, every other cell blank.
    void IMPRELINHAEMBRANCO(const std::vector<CellRule>& cells, const std::vector<int>& widths);
    // The nine header lines, every "-" turned into "=".
    void IMPCABECA(const Arr1<QString, 9>& acoluna);

    // The two report cursors, created in the workspace and filled.
    std::pair<ITable*, ITable*> createCursors(Workspace& ws) const;

private:
    // Whether the next line is kept, and then its page group or month.
    bool keeps() const;
    void keepMesano();
    // Room for `n` more characters of line text, written from the returned place; `n` of
    // them become the line with endLine.
    char* lineRoom(qsizetype n) { return m_text.room(n); }
    void endLine(qsizetype n);

    Session& m_s;
    const ReportLayout& m_layout;
    const ITable& m_dados;
    // The lines, in the report cursors' code page, one after the other in one buffer: where each ends, and its `mesano` among
    // the distinct ones in the order they came.
    CharBuffer m_text;
    std::vector<qsizetype> m_lineEnds;
    std::vector<int> m_lineMesano;
    std::vector<QString> m_mesanos;
    qsizetype m_longest = 0;
    // The cell records, in the same code page, one after the other in one buffer: where each record ends, and where
    // each of its cells ends, counted from the record's start.
    CharBuffer m_cellText;
    std::vector<qsizetype> m_recordEnds;
    std::vector<int> m_cellEnds;
    qsizetype m_cellWidthSum = 0;   // the fields' first widths together
    std::vector<char> m_scratch;   // a line not kept
};
