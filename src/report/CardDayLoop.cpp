/*
 * Prints the time card by walking `dados` once, with Walk holding the cursor, the line widths and
 * the month state that the full and the blank card share. For the full card each row goes through
 * the column procedures, then CALCUTOTAL, then the line output, and results pass between them
 * through the session's report state. Rows shortly before the period are computed but not printed,
 * and MESTOTAL then picks the month where printing starts. At a month's end the totals must be
 * printed before monthStart() clears them. The blank card uses the same frame without computing
 * anything.
 */
#include "report/CardDayLoop.h"

#include "app/Session.h"
#include "platform/UiPort.h"
#include "report/OvertimeColumns.h"
#include "report/ReportFooter.h"
#include "report/ReportLayout.h"
#include "report/ReportLines.h"
#include "report/ReportRows.h"
#include "report/WeeklyRestDays.h"
#include "report/WeeklyRestRate.h"
#include "table/ITable.h"

#include <algorithm>

namespace {

// Dates as the period reads them: an empty date comes before every other.
bool before(const QDate& a, const QDate& b)
{
    // An empty `b` has nothing before it. So an empty start date skips no rows, while an empty end
    // date puts every dated row after the period.
    if (!b.isValid())
        return false;
    return !a.isValid() || a < b;
}

bool after(const QDate& a, const QDate& b)
{
    return before(b, a);
}

// The walk over `dados` shared by the full and the blank card.
class Walk {
public:
    Walk(Session& s, ReportLayout& layout, ReportLines& out, WaitBar& bar)
        : s(s), r(s.rpt), layout(layout), out(out), bar(bar), dados(s.ws.get(QStringLiteral("dados"))),
          pin(s, dados), fDia(dados.fieldIndex(QStringLiteral("dia"))), linhames(layout.acoluna(4)),
          dayWidths(TAM_DIV(layout.acoluna(9))), totalWidths(TAM_DIV(layout.ctotal)),
          totalsOnly(r.cartotal == QLatin1String("S"))
    {
        const QString& line9 = layout.acoluna(9);
        monthBar = QLatin1Char('|') + QString(std::max(static_cast<int>(line9.size()) - 2, 0), QLatin1Char('=')) +
                   QLatin1Char('|');
        weekSeparator = line9;
        weekSeparator.replace(QLatin1Char('-'), QLatin1Char('='));
        const QString& border = layout.acoluna(5);
        // Keeps the border's width: with a border of 20, the 10 characters of the label and the
        // first 9 of the border are kept, and the final "+" makes 20.
        decimalLine = (QStringLiteral("+ Decimal ") + border).left(border.size() - 1) + QLatin1Char('+');
    }

    // The date of the current row, as the row read once for its day step holds it.
    QDate date() const
    {
        if (fDia < 0 || dados.eof())
            return QDate();
        return reportDay(s).dia;
    }
    bool inPeriod() const { return !dados.eof() && !after(date(), r.dfinal); }
    // The next row begins another report month, lies after the period or is not there.
    bool monthEnds() const
    {
        if (dados.eof() || after(date(), r.dfinal))
            return true;
        const QDate d = date();
        return d.isValid() && d.day() == r.ndiames;
    }
    void next()
    {
        dados.skip();
        // At the end of the table the row count is reported, so progress finishes on the last real
        // row.
        bar.step(dados.eof() ? dados.reccount() : dados.recno());
    }
    void procedures(int n)
    {
        // `pvar` is set before the calls, so it already holds the argument when the procedures
        // run. Columns without a procedure have a null entry and are skipped.
        r.pvar = n;
        for (ColumnProcedure p : layout.procedures)
            if (p)
                p(s, n);
    }
    void monthStart()
    {
        CALCUTOTAL(s, 0);
        procedures(0);
        // Rearms the rate lookup, which is done once per report month and not once per day.
        pegtaxa = true;
    }
    // `mudames` and header line 4 from the current row.
    void monthHeading()
    {
        const QDate d = date();
        out.mudames = reportMonthKey(d, r.ndiames);
        QString line = linhames + out.mudames;
        if (r.ndiames != 1)
            line += QStringLiteral("   (INICIO EM: ") + d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" )");
        layout.acoluna(4) = line;
    }
    void header(bool kept)
    {
        // In totals-only mode `imptotal` is up just around the output that card keeps. Headers of
        // later months are requested with `kept` false and leave it down.
        if (totalsOnly && kept)
            r.imptotal = true;
        out.IMPCABECA(layout.acoluna);
        if (totalsOnly && kept)
            r.imptotal = false;
    }
    void monthLine()
    {
        r.imptotal = true;
        const int width = static_cast<int>(layout.acoluna(9).size()) - 1;
        out.QOUT((QStringLiteral("| ") + layout.acoluna(4)).leftJustified(width, QLatin1Char(' '), true) +
                 QLatin1Char('|'));
        r.imptotal = false;
    }
    void footer()
    {
        RODAPE(r, static_cast<int>(layout.ctotal.size()), [this](const QString& line) { out.QOUT(line); });
    }
    void totalsLines()
    {
        out.IMPRELINHA(layout.plain, totalWidths, true);
        out.IMPRELINHA(layout.share, totalWidths, true);
        out.IMPRELINHA(layout.withShare, totalWidths, true);
    }
    void monthTotals(bool last)
    {
        // In mode "F" the day loop leaves the rate alone, so it is looked up here, before the
        // totals lines are written.
        if (r.mrsr == QLatin1String("F"))
            ACHATAXA(s, out.mudames, restDays);
        if (totalsOnly)
            monthLine();
        totalsLines();
        const QString& border = layout.acoluna(5);
        out.QOUTRightRepeated(decimalLine);
        r.impdecimal = true;
        if (totalsOnly)
            r.imptotal = true;
        // The same three lines a second time, now with `impdecimal` up for decimal hours.
        totalsLines();
        // The last month closes the card. In totals-only mode its footer is written with
        // `imptotal` still up, whereas the earlier months lower it before their footer.
        if (last) {
            out.QOUTRightRepeated(border);
            r.impdecimal = false;
            footer();
            CALCUTOTAL(s, 0);
            return;
        }
        if (!totalsOnly) {
            out.QOUTRightRepeated(border);
        } else if (++nrdocartao > 12) {
            out.QOUTRightRepeated(border);
            ++out.nrlinhaprin;
            nrdocartao = 1;
            header(true);
        }
        r.impdecimal = false;
        r.imptotal = false;
        footer();
    }

    // Members are initialised in the order declared here: `dados` must stay ahead of `pin` and
    // `fDia`, which are built from it.
    Session& s;
    ReportState& r;
    ReportLayout& layout;
    ReportLines& out;
    WaitBar& bar;
    ITable& dados;
    DayFilePin pin;
    int fDia;
    QString linhames;
    std::vector<int> dayWidths;
    std::vector<int> totalWidths;
    QString monthBar;
    QString weekSeparator;
    bool totalsOnly;
    bool pegtaxa = true;
    WeeklyRestDays restDays{s};   // the weekly rest tables, read once for the whole card
    int nrdocartao = 1;
    QString decimalLine;   // the border of the decimal totals
};

} // namespace

QString reportMonthKey(const QDate& d, int ndiames)
{
    if (!d.isValid())
        return QString();
    // With months starting on the 16th, 16/03/2024 plus 30 days is 15/04/2024, giving "04/2024".
    return (ndiames != 1 ? d.addDays(30) : d).toString(QStringLiteral("MM/yyyy"));
}

// Scans forward while remembering the latest month start, then goes back to it once work is found.
// With months from the 1st and a start on 10 March, work first found on 3 April returns to 1 April
// with `otherMonth` set. When nothing is found, `dados` is left where the scan stopped.
MonthSearch MESTOTAL(Session& s, ITable& dados)
{
    const ReportState& r = s.rpt;
    const int fDia = dados.fieldIndex(QStringLiteral("dia"));
    const int fTrabalho = dados.fieldIndex(QStringLiteral("trabalho"));
    const int start = dados.recno();
    int remembered = start;
    bool mondaySeen = false;          // among the rows passed so far
    bool mondayBeforeRemembered = false;
    for (; !dados.eof(); dados.skip()) {
        const QDate d = fDia < 0 ? QDate() : dados.value(fDia).toDate();
        if (after(d, r.dfinal))
            break;
        // The starting row is left out: it belongs to the starting month even when its day equals
        // `ndiames`.
        if (dados.recno() != start && d.isValid() && d.day() == r.ndiames) {
            remembered = dados.recno();
            mondayBeforeRemembered = mondaySeen;
        }
        if (fTrabalho >= 0 && dados.value(fTrabalho).toDouble() != 0.0) {
            // Already on that row when the month's first row was worked: it is not read again.
            if (dados.recno() != remembered)
                dados.go(remembered);
            // Rows never walked would leave a finished week's sums running on.
            if (remembered != start && mondayBeforeRemembered)
                ZERASEMANA(s);
            return {true, remembered != start};
        }
        // Noted after the month test, so a month that itself begins on a Monday does not count
        // that Monday among the rows before it.
        if (d.isValid() && d.dayOfWeek() == 1)
            mondaySeen = true;
    }
    return {};
}

bool CARTAOIMP(Session& s, ReportLayout& layout, ReportLines& out, WaitBar& bar)
{
    Walk w(s, layout, out, bar);
    ReportState& r = s.rpt;
    ITable& dados = w.dados;
    dados.top();
    r.imptotal = false;
    out.nrlinhaprin = 1;

    CALCUTOTAL(s, 0);
    ZERASEMANA(s);
    w.procedures(0);

    // Up to eleven days before the period are computed, not printed: the week's sums, and the
    // month's totals for the days of the first report month.
    const QDate first = w.date();
    // The jump is made only if the file begins more than ten days before the period; otherwise the
    // run-in starts at the first row. For a start on 20 March and a file from 1 March, rows before
    // 9 March are skipped and 9 to 19 March are computed.
    if (r.dinicio.isValid() && (!first.isValid() || r.dinicio > first.addDays(10))) {
        const QDate from = r.dinicio.addDays(-11);
        while (!dados.eof() && before(w.date(), from))
            dados.skip();
        bar.step(dados.eof() ? dados.reccount() : dados.recno());
    }
    // ACHATAXA needs the month's key during the run-in, before any heading has set it.
    out.mudames = reportMonthKey(w.date(), r.ndiames);
    while (!dados.eof() && before(w.date(), r.dinicio)) {
        w.procedures(1);
        CALCUTOTAL(s, 1);
        if (w.pegtaxa) {
            ACHATAXA(s, out.mudames, w.restDays);
            w.pegtaxa = false;
        }
        w.next();
        const QDate d = w.date();
        // Totals gathered for the previous report month must not leak into this one. The week's
        // sums are not restarted here, since a week may span both.
        if (!dados.eof() && d.isValid() && d.day() == r.ndiames) {
            out.mudames = reportMonthKey(d, r.ndiames);
            w.monthStart();
        }
    }

    // Searched before any output, so returning false leaves no header behind.
    const MonthSearch found = MESTOTAL(s, dados);
    if (!found.found)
        return false;
    if (found.otherMonth)
        w.monthStart();   // the run-in's month is not the one printed
    w.monthHeading();
    w.header(true);

    // The loop alternates between printing days and closing a month. The end of the period also
    // counts as a month's end, but the loop then stops, and the closing totals come from the call
    // after it.
    bool novomes = false;
    while (w.inPeriod()) {
        if (!novomes) {
            w.procedures(1);
            CALCUTOTAL(s, 1);
            if (w.pegtaxa && r.mrsr != QLatin1String("F")) {
                ACHATAXA(s, out.mudames, w.restDays);
                w.pegtaxa = false;
            }
            out.IMPRELINHA(reportDay(s).dayOff() ? layout.off : layout.work, w.dayWidths, false);
            w.next();
            if (w.monthEnds()) {
                out.QOUTRightRepeated(w.monthBar);
                novomes = true;
            } else if (w.date().isValid() && w.date().dayOfWeek() == 1) {
                out.QOUTRightRepeated(w.weekSeparator);
            }
        } else {
            // `out.mudames` still names the finished month here; monthHeading() changes it only
            // after the totals are out and cleared.
            w.monthTotals(false);
            w.monthStart();
            // No worked day is left, and the finished month's totals are already printed.
            if (!MESTOTAL(s, dados).found)
                return true;
            novomes = false;
            w.monthHeading();
            w.header(false);
        }
    }
    // The loop stops one row past the period, so the table steps back onto its last row before the
    // final totals.
    dados.skip(-1);
    w.monthTotals(true);
    return true;
}

bool CARTAOEMBRANCO(Session& s, ReportLayout& layout, ReportLines& out, WaitBar& bar)
{
    Walk w(s, layout, out, bar);
    ReportState& r = s.rpt;
    ITable& dados = w.dados;
    dados.top();
    out.nrlinhaprin = 1;
    // There is no run-in and no search for worked days: nothing is computed, and months without
    // work are printed too.
    while (!dados.eof() && before(w.date(), r.dinicio))
        dados.skip();
    if (!w.inPeriod())
        return false;
    const QString& daySeparator = layout.acoluna(9);
    w.monthHeading();
    w.header(true);
    bool ended = false;
    while (w.inPeriod()) {
        if (!ended) {
            out.IMPRELINHAEMBRANCO(layout.off, w.dayWidths);
            w.next();
            if (w.monthEnds()) {
                out.QOUTRightRepeated(daySeparator);
                ended = true;
            } else {
                const bool monday = w.date().isValid() && w.date().dayOfWeek() == 1;
                // Unlike the full card, a line is drawn after each day, with the heavier one ahead
                // of a Monday.
                out.QOUTRightRepeated(monday ? w.weekSeparator : daySeparator);
            }
        } else {
            if (w.totalsOnly)
                w.monthLine();
            out.IMPRELINHAEMBRANCO(layout.plain, w.totalWidths);
            w.footer();
            w.monthHeading();
            w.header(false);
            ended = false;
        }
    }
    // The last month leaves the loop before its totals row is drawn, so the row is added here,
    // above the signature line.
    out.IMPRELINHAEMBRANCO(layout.plain, w.totalWidths);
    out.QOUTRight(layout.acoluna(5));
    out.QOUTRight(QString());
    out.QOUTRight(QStringLiteral("Assinatura:") + QString(36, QLatin1Char('_')));
    return true;
}
