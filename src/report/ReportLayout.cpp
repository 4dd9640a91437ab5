/*
 * Turns the column choice and the options of a run into a finished plan for printing a card. The
 * choice becomes one flag per column beside a private copy of the column table; numbered steps
 * then change flags, titles and procedures, later steps overriding earlier ones. Only after that
 * is the run order of the procedures drawn from the result and the header lines, cell rules and
 * totals template assembled. Some results go back into the shared report state, so a caller must
 * build the layout before reading them there.
 */
#include "report/ReportLayout.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "table/ITable.h"

#include <algorithm>
#include <cmath>

namespace {

using Table = std::vector<ReportColumn>;

bool isWeekProcedure(const QString& name)
{
    return name == QLatin1String("ACUMSEMADI") || name == QLatin1String("ACUMSEMANAL") ||
           name == QLatin1String("ACUMTOTSEMANAL");
}

// A number of hours in the four places of the interval titles: two decimals below ten
// ("1.00"), one from ten ("10.5"), whole hours from a hundred.
QString intervalPlaces(double v)
{
    // The limits sit half a last digit below 10 and 100, so rounding cannot add a place: 9.99
    // gives "9.99", but 9.996 would become "10.00" and so takes one decimal, "10.0".
    QString t;
    if (std::fabs(v) < 9.995)
        t = QString::number(v, 'f', 2);
    else if (std::fabs(v) < 99.95)
        t = QString::number(v, 'f', 1);
    else
        t = QString::number(std::llround(v));
    // A minus sign counts as a place: -1.0 makes "-1.00", five characters, and shows as asterisks
    // rather than cut.
    if (t.size() > 4)
        return QStringLiteral("****");
    // Three characters leave one spare place, halved to 0, so it falls on the right: 100 gives
    // "100 ".
    const int left = (4 - static_cast<int>(t.size())) / 2;
    return (QString(left, QLatin1Char(' ')) + t).leftJustified(4, QLatin1Char(' '));
}

// The weekly limit right-aligned in four places: whole hours as they are ("  10"), a fraction
// with as many decimals as fit ("9.50", "10.5").
QString limitPlaces(double v)
{
    QString t;
    if (v == std::trunc(v))
        t = QString::number(static_cast<long long>(v));
    else {
        // Decimals are dropped until the text fits: 10.5 goes from "10.50" to "10.5"; 100.5 fails
        // with both and ends as " 101".
        t = QString::number(v, 'f', 2);
        if (t.size() > 4)
            t = QString::number(v, 'f', 1);
        if (t.size() > 4)
            t = QString::number(std::llround(v));
    }
    return t.size() > 4 ? QStringLiteral("****") : t.rightJustified(4, QLatin1Char(' '));
}

void replaceIn(QString& piece, const QString& what, const QString& with)
{
    // Only the first occurrence is replaced, and a title without the marker stays as it is. The
    // column keeps its width only if both texts have the same length.
    const qsizetype at = piece.indexOf(what);
    if (at >= 0)
        piece.replace(at, what.size(), with);
}

// Article 71: the minimum and maximum read in the notation of the period's first row, and
// their titles.
void articleSeventyOne(Session& s, ITable& dados, Table& t, Arr1<bool, kReportColumns>& ch)
{
    ReportState& r = s.rpt;
    const int fDia = dados.fieldIndex(QStringLiteral("dia"));
    const int fDecimal = dados.fieldIndex(QStringLiteral("decimal"));
    dados.top();
    bool found = false;
    if (fDia >= 0 && r.dinicio.isValid())
        for (; !dados.eof(); dados.skip())
            if (dados.value(fDia).toDate() == r.dinicio) {
                found = true;
                break;
            }
    // Without a valid start date, a `dia` field or a matching row, the notation comes from the
    // first row instead.
    if (!found)
        dados.top();
    // A missing `decimal` field gives an empty notation, which matches neither "H" nor "D" and
    // leaves both limits as they were.
    const QString notation = fDecimal < 0 ? QString() : dados.text(fDecimal).trimmed();
    if (r.nremitetodos == 1) {
        // The typed number goes to the conversion as text of at least five places, so 1.3 is
        // passed as " 1.30".
        auto clock = [](double typed) { return HORAXDEC(QString::number(typed, 'f', 2).rightJustified(5, QLatin1Char(' '))); };
        if (notation == QLatin1String("H")) {
            if (r.tintermax > 0)
                r.intermax = clock(r.tintermax);
            if (r.tintermin > 0)
                r.intermin = clock(r.tintermin);
        } else if (notation == QLatin1String("D")) {
            if (r.tintermax > 0)
                r.intermax = r.tintermax;
            if (r.tintermin > 0)
                r.intermin = r.tintermin;
        }
    }
    const QString kind = r.fixedInterval() ? QStringLiteral("H-F") : QStringLiteral("H-N");
    // Four places and the three of `kind` fill exactly the seven of the marker. The titles show
    // the typed limits, not the converted ones.
    replaceIn(t[31].title[2], QStringLiteral("HMINI  "), intervalPlaces(r.tintermin) + kind);
    replaceIn(t[32].title[2], QStringLiteral("HMAXI  "), intervalPlaces(r.tintermax) + kind);
    dados.top();
    // An empty procedure keeps column 32 out of the run order; the column itself is still printed.
    if (ch(31) && ch(32))
        t[32].procedure.clear();
}

} // namespace

bool ReportLayout::prints(int column) const
{
    return std::find(printed.begin(), printed.end(), column) != printed.end();
}

Arr1<bool, kReportColumns> chosenColumns(const Arr1<int, kNtammatriz>& saida)
{
    Arr1<bool, kReportColumns> ch;
    ch(1) = true;
    for (int i = 1; i <= 20; ++i)
        ch(i + 1) = saida(i) == 1;
    for (int i = 22; i < kReportColumns; ++i)
        ch(i) = saida(i) == 1;
    ch(kReportColumns) = false;   // never defined
    return ch;
}

ReportLayout buildReportLayout(Session& s, const Arr1<int, kNtammatriz>& saida)
{
    ReportState& r = s.rpt;
    ITable& cartao = s.ws.get(QStringLiteral("cartao"));
    ITable& dados = s.ws.get(QStringLiteral("dados"));

    r.rodape1 = cartao.text(QStringLiteral("roda1"));
    r.rodape2 = cartao.text(QStringLiteral("roda2"));
    r.diastraba = 0;
    r.diasfolgas = 0;

    // Both are local copies, so the steps below can change them freely without touching `saida`.
    Arr1<bool, kReportColumns> ch = chosenColumns(saida);
    Table t = reportColumnTable(dados);
    std::vector<bool> moved(t.size(), false);   // a procedure came here by an exchange
    // Only the procedures change places; titles and cell rules stay with their columns. Marking
    // both ends makes a moved procedure run even where its new column is not printed.
    auto exchange = [&](int a, int b) {
        std::swap(t[static_cast<std::size_t>(a)].procedure, t[static_cast<std::size_t>(b)].procedure);
        moved[static_cast<std::size_t>(a)] = moved[static_cast<std::size_t>(b)] = true;
    };

    ReportLayout out;
    const QString nr = cartao.text(QStringLiteral("nr"));
    const QString junta = cartao.text(QStringLiteral("junta"));
    const QString matricula = cartao.text(QStringLiteral("matricula"));
    const QString employee = QStringLiteral("Empregado: ") + cartao.text(QStringLiteral("empregado")) +
                             (matricula.trimmed().isEmpty() ? QStringLiteral("  ")
                                                            : QStringLiteral(" Matricula: ") + matricula);
    const QString company = QStringLiteral("Empresa  : ") + cartao.text(QStringLiteral("empresa"));
    if (nr.trimmed().isEmpty() && junta.trimmed().isEmpty()) {
        out.acoluna(1) = QStringLiteral("  ");
        out.acoluna(2) = company;
        out.acoluna(3) = employee;
    } else {
        out.acoluna(1) = QStringLiteral("Processo : ") + nr + QLatin1Char(' ') + junta;
        out.acoluna(2) = employee;
        out.acoluna(3) = company;
    }
    out.acoluna(4) = QStringLiteral("Mes      : ");

    // 1. Article 71.
    if (ch(31) || ch(32))
        articleSeventyOne(s, dados, t, ch);
    // 2. Articles 66 and 67 share one procedure.
    if (ch(29) && ch(30))
        t[29].procedure.clear();
    // 3. First and following hours without the day and night split.
    if (ch(34) && !ch(35)) {
        // These titles must be set before step 4, which looks for "-DUAS" in the second one to put
        // the interval there.
        t[34].title = {QStringLiteral("| HORAS "), QStringLiteral("| -DUAS "), QStringLiteral("| PRIM. "),
                       QStringLiteral("|-------")};
        t[36].title = {QStringLiteral(" EXTRAS"), QStringLiteral("|      "), QStringLiteral("| SEG. "),
                       QStringLiteral("|------")};
    }
    // 4. The first hours of a day's overtime.
    if (ch(34) || ch(35) || ch(36)) {
        if (r.cdupladiarasemanal) {
            exchange(34, 47);
            t[37].title[0] = QStringLiteral("+SEMANAL");
        }
        if (r.nremitetodos == 1)
            r.valorqualinterv = r.qualinterv;
        replaceIn(t[34].title[1], QStringLiteral("-DUAS"), DECXHORA(r.valorqualinterv));
    }
    // 5. The weekly overtime limit.
    if (ch(38)) {
        replaceIn(t[38].title[0], QStringLiteral("-10A"), limitPlaces(r.vqtde10));
        replaceIn(t[40].title[0], QStringLiteral("-10A"), limitPlaces(r.vqtde10));
        // This can follow the exchange of step 4, and the order counts: column 38 then receives
        // what 34 held, 47 what 38 held, and 34 what 47 held.
        if (r.cduplasemanal)
            exchange(38, 47);
    }
    // 6. The overtime allowance in minutes.
    if (ch(42)) {
        // The minutes as typed in this run; after a reopen only the hours were kept.
        const int typed = r.valordaacomodacao != 0 ? r.valordaacomodacao
                                                   : static_cast<int>(std::lround(r.hacomodacao * 60.0));
        // Five minutes show as " 5", while 120 needs three places and shows as "**".
        const QString minutes = QString::number(typed);
        replaceIn(t[42].title[1], QStringLiteral("00"),
                  minutes.size() > 2 ? QStringLiteral("**") : minutes.rightJustified(2, QLatin1Char(' ')));
    }
    // 7. Weekly excess beside the daily overtime.
    bool weekOnColumn44 = false;
    if (ch(44) && !ch(50)) {
        // With either option on, column 47 keeps its own choice; without them, 44 to 49 all print.
        if (r.cdupladiarasemanal || r.cduplasemanal) {
            ch(44) = ch(45) = ch(46) = false;
        } else {
            ch(45) = ch(46) = ch(47) = true;
        }
        ch(48) = ch(49) = true;
    }
    // 8. Weekly excess alone.
    if (ch(50)) {
        ch(44) = ch(45) = ch(46) = ch(49) = true;
        // Column 50 only selects this arrangement and is not printed itself.
        ch(47) = ch(48) = ch(50) = false;
        t[44].procedure = QStringLiteral("ACUMSEMANAL");
        weekOnColumn44 = true;
        t[45].title[0] = QStringLiteral("|EXCED.");
        t[46].title[0] = QStringLiteral(" SEMANAL");
        t[49].title[0] = QStringLiteral("|       ");
    }
    // 9. Weekly excess and daily overtime as one total.
    if (ch(53)) {
        // Being last, this wins when columns 50 and 53 are both chosen: 46 goes off again and the
        // procedure of column 44 is replaced.
        ch(44) = ch(45) = ch(49) = true;
        ch(46) = ch(47) = ch(48) = ch(50) = ch(53) = false;
        // The whole entry is copied, so column 49 takes over the titles, cell rules and procedure
        // of 53, which is itself switched off.
        t[49] = t[53];
        t[44].procedure = QStringLiteral("ACUMTOTSEMANAL");
        weekOnColumn44 = true;
        t[45].title = {QStringLiteral("| EXCED."), QStringLiteral("|       "), QStringLiteral("|SEMANAL"),
                       QStringLiteral("|-------")};
    }

    // The procedures in column order: those of printed columns and those an exchange moved
    // onto a column, printed or not. One week procedure only, at the first place any of them
    // holds: column 44's when the weekly excess alone or as one total put one there.
    std::vector<int> runAt;
    for (int c = 1; c < kReportColumns; ++c)
        if (!t[static_cast<std::size_t>(c)].procedure.isEmpty() && (ch(c) || moved[static_cast<std::size_t>(c)]))
            runAt.push_back(c);
    // The discounted total reads the lateness and absence totals.
    if (ch(54))
        for (int c : {51, 52})
            if (std::find(runAt.begin(), runAt.end(), c) == runAt.end())
                runAt.insert(std::lower_bound(runAt.begin(), runAt.end(), c), c);
    const QString week = weekOnColumn44 ? t[44].procedure : QStringLiteral("ACUMSEMADI");
    bool weekPlaced = false;
    for (int c : runAt) {
        QString name = t[static_cast<std::size_t>(c)].procedure;
        // If columns 44 and 47 both hold a week procedure, it runs at 44 and the one at 47 is
        // skipped.
        if (isWeekProcedure(name)) {
            if (weekPlaced)
                continue;
            weekPlaced = true;
            name = week;
        }
        // Names and functions are added together, so the same index in both lists means the same
        // procedure.
        out.procedureNames.push_back(name);
        out.procedures.push_back(columnProcedure(name));
    }

    // Assembly: the left block, then the right block.
    QString lines[4];
    int leftWidth = 0;
    auto add = [&](int c) {
        const ReportColumn& col = t[static_cast<std::size_t>(c)];
        out.printed.push_back(c);
        out.work.push_back(col.work);
        out.off.push_back(col.off);
        for (int k = 0; k < 4; ++k)
            lines[k] += col.title[static_cast<std::size_t>(k)];
        out.cellFields.push_back(QStringLiteral("C%1").arg(c));
        out.cellWidths.push_back(static_cast<int>(col.title[0].size()));
    };
    for (int c = 1; c <= kLeftBlockLast; ++c)
        if (ch(c)) {
            add(c);
            leftWidth += t[static_cast<std::size_t>(c)].width();
        }
    // Taken between the two loops, while `printed` holds the left block alone.
    out.leftCount = static_cast<int>(out.printed.size());
    // The opening bar takes one place of the left width: a width of 20 gives the bar and 19
    // dashes.
    out.ctotal = QLatin1Char('|') + QString(std::max(leftWidth - 1, 0), QLatin1Char('-'));
    const ReportColumn& labels = t[21];
    // The label goes in first, so a totals line has its label in cell 0 and the right-block cells
    // from 1 on. It comes from entry 21 whether or not that column is chosen.
    out.plain.push_back(labels.plain);
    out.share.push_back(labels.share);
    out.withShare.push_back(labels.withShare);
    for (int c = kRightBlockFirst; c < kReportColumns; ++c) {
        if (!ch(c))
            continue;
        add(c);
        const ReportColumn& col = t[static_cast<std::size_t>(c)];
        out.plain.push_back(col.plain);
        out.share.push_back(col.share);
        out.withShare.push_back(col.withShare);
        out.ctotal += col.title[3];
    }
    for (int k = 0; k < 4; ++k)
        out.acoluna(6 + k) = lines[k] + QLatin1Char('|');
    out.ctotal += QLatin1Char('|');
    out.acoluna(5) = QLatin1Char('+') + QString(std::max(static_cast<int>(out.acoluna(9).size()) - 2, 0), QLatin1Char('=')) +
                     QLatin1Char('+');

    // These read the columns really printed, after the steps above, and so can differ from the
    // choice in `saida`.
    r.descFaltasSemanal = out.prints(44) || out.prints(46);
    r.excDuplaSemDivisao = out.prints(34) && !out.prints(35);
    // The longest of the rule, employee and company lines counts, plus three: 120, 95 and 60 give
    // 123.
    r.tamanholinha = static_cast<int>(std::max({out.acoluna(5).size(), out.acoluna(3).size(), out.acoluna(2).size()})) + 3;
    dados.top();
    return out;
}
