/*
 * Describes the report's columns as data from which the lines are later written. Small builders
 * turn a pointer to a state or day field into a cell rule, and reportColumnTable places the
 * finished columns by number. A rule holds where a value lives, not the value, so figures are read
 * when the line is written and the table can be built before they are computed. The label
 * functions supply text for the cells that are not numbers. The day label also advances counters
 * in the session, so it is not a pure read.
 */
#include "report/ReportColumnTable.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "report/ReportRows.h"
#include "report/ReportState.h"
#include "table/ITable.h"

#include <algorithm>
#include <cstring>

namespace {

using Member = double ReportState::*;

QString centred(const QString& t, int width)
{
    // An odd blank goes to the right: "10" in width 5 has (5 - 2) / 2 = 1 blank before it and two
    // after. A text longer than the width is returned uncut.
    const int left = (width - static_cast<int>(t.size())) / 2;
    return (QString(left, QLatin1Char(' ')) + t).leftJustified(width, QLatin1Char(' '));
}

using Kind = CellRule::Kind;

// Stores the pointer to the member, so the cell shows what the state holds when its line is
// written.
CellRule value(Member m)
{
    CellRule c;
    c.kind = Kind::Hours;
    c.state = m;
    return c;
}

CellRule dayValue(double ReportDay::*m)
{
    CellRule c;
    c.kind = Kind::DayHours;
    c.day = m;
    return c;
}

// A day value of the row, 0 on a Saturday when Saturday overtime goes to its own columns.
CellRule saturdayTested(double ReportDay::*m)
{
    CellRule c = dayValue(m);
    c.kind = Kind::SaturdayHours;
    return c;
}

// The index matters to the time and field kinds; the other kinds leave it at -1.
CellRule ofKind(Kind kind, int index = -1)
{
    CellRule c;
    c.kind = kind;
    c.index = index;
    return c;
}

// The three totals cells of a plain total: the total, its share and the two together.
void totalsOf(ReportColumn& col, Member m)
{
    col.plain = value(m);
    // The copies keep the pointer to the total, so only the kind has to change. Any special
    // setting of a totals cell must be made after this call, which overwrites all three.
    col.share = col.withShare = col.plain;
    col.share.kind = Kind::Share;
    col.withShare.kind = Kind::WithShare;
}

ReportColumn column(const char* t1, const char* t2, const char* t3, const char* t4)
{
    ReportColumn col;
    // Decoded as UTF-8 so that an accented letter counts as one character; the width of a column
    // is the length of its fourth piece.
    col.title = {QString::fromUtf8(t1), QString::fromUtf8(t2), QString::fromUtf8(t3), QString::fromUtf8(t4)};
    return col;
}

// A column whose cell is the same value on every day and whose totals follow one total.
ReportColumn both(const char* t1, const char* t2, const char* t3, const char* t4, Member day, Member total,
                  const char* procedure = "")
{
    ReportColumn col = column(t1, t2, t3, t4);
    col.work = col.off = value(day);
    col.procedure = QString::fromLatin1(procedure);
    totalsOf(col, total);
    return col;
}

// A column shown on working days only.
ReportColumn workOnly(const char* t1, const char* t2, const char* t3, const char* t4, Member day, Member total,
                      const char* procedure = "")
{
    ReportColumn col = both(t1, t2, t3, t4, day, total, procedure);
    // An empty rule is of kind Blank, so a day off prints nothing here while the totals stay.
    col.off = {};
    return col;
}

// A time column of the day row: `field` as stored (pairs 1 to 9 as the day row is read for the
// column procedures).
ReportColumn timeColumn(bool entry, int pair, int field)
{
    ReportColumn col;
    // Each piece is six characters long, the number being centred in five after the bar.
    col.title = {QStringLiteral("|     "), entry ? QStringLiteral("| ENT.") : QStringLiteral("|SAIDA"),
                 QLatin1Char('|') + centred(QString::number(pair), 5), QStringLiteral("|-----")};
    // The row's own text, read while the line is written.
    if (pair <= kReportTextPairs)
        col.work = ofKind(entry ? Kind::EntryTime : Kind::ExitTime, pair - 1);
    else
        col.work = ofKind(Kind::FieldText, field);
    col.off = col.work;
    return col;
}

} // namespace

// Writes exactly `kDayLabelLength` characters and no terminator, so `out` needs room for seven.
// Each call counts the day, so calling it again for the same row would inflate the day counts.
void dayLabelInto(Session& s, const ReportDay& day, char16_t* out)
{
    static const char* const kByDiasem[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB", "FER"};   // 2 to 8
    // The date wins over `diasem`: a holiday (8) that falls on a Sunday is labelled DOM, not FER,
    // and so takes the "*" when it is a day off.
    const bool sunday = day.dia.isValid() && day.dia.dayOfWeek() == 7;
    // A code outside 2 to 8 gives three blanks, which keeps the label's length.
    const char* byDiasem = day.diasem >= 2 && day.diasem <= 8 ? kByDiasem[day.diasem - 2] : "   ";
    const char* name = sunday ? "DOM" : byDiasem;
    const bool mark = !day.workingDay() && std::strcmp(name, "FER") != 0;
    ReportState& r = s.rpt;
    ++r.diastraba;
    // Goes by the code alone, not by the name printed: a Sunday by date whose `diasem` is 3 is not
    // counted here.
    if (day.diasem == 1 || day.diasem == 8)
        ++r.diasfolgas;
    // The day of the month in two places (a day is never above 31), "-", the name, the mark.
    const int n = day.dia.isValid() ? day.dia.day() : 0;
    // Day 7 gives 7 / 10 = 0 and 7 % 10 = 7, so "07"; an invalid date gives "00".
    const char16_t text[kDayLabelLength] = {static_cast<char16_t>(u'0' + n / 10), static_cast<char16_t>(u'0' + n % 10),
                                            u'-', static_cast<char16_t>(name[0]), static_cast<char16_t>(name[1]),
                                            static_cast<char16_t>(name[2]), mark ? u'*' : u' '};
    std::copy(text, text + kDayLabelLength, out);
}

QString QUALDIA(Session& s, const ReportDay& day)
{
    char16_t text[kDayLabelLength];
    dayLabelInto(s, day, text);
    // The length is passed because the buffer has no terminator. QChar has the same layout as
    // char16_t, which is what the cast relies on.
    return QString(reinterpret_cast<const QChar*>(text), kDayLabelLength);
}

QString totalsLabelPlain()
{
    // Fifteen blanks and the 18 characters of the text make 33, the same length as the share
    // label, so the arrows line up.
    return QString(15, QLatin1Char(' ')) + QStringLiteral("T O T A I S  ---->");
}

QString totalsLabelShare()
{
    return QStringLiteral(" REPOUSO SEMANAL REMUNERADO ---->");
}

std::vector<ReportColumn> reportColumnTable(const ITable& dados)
{
    using R = ReportState;
    using D = ReportDay;
    // One entry more than there are columns, so that column n sits at index n. Entries that are
    // not assigned keep empty titles, width 0 and blank cells.
    std::vector<ReportColumn> t(static_cast<std::size_t>(kReportColumns) + 1);
    // The references handed out stay valid because the vector is not resized after this point.
    auto at = [&](int n) -> ReportColumn& { return t[static_cast<std::size_t>(n)]; };

    ReportColumn& dia = at(1) = column("|       ", "|       ", "| DIA   ", "|-------");
    dia.work = dia.off = ofKind(Kind::DayLabel);
    // Pair n fills columns 2n and 2n + 1: pair 1 gives 2 and 3, pair 9 gives 18 and 19.
    for (int n = 1; n <= 9; ++n) {
        at(2 * n) = timeColumn(true, n, dados.fieldIndex(QStringLiteral("ent%1").arg(n)));
        at(2 * n + 1) = timeColumn(false, n, dados.fieldIndex(QStringLiteral("saida%1").arg(n)));
    }
    at(20) = timeColumn(true, 10, dados.fieldIndex(QStringLiteral("ent10")));

    ReportColumn& pror = at(21) = column("|PROR.", "| HOR.", "| NOT.", "|-----");
    pror.work = pror.off = ofKind(Kind::Prorogation);
    // The totals cells of this column hold the labels of the three totals lines instead of
    // figures.
    pror.plain = ofKind(Kind::TotalsLabel);
    pror.share = ofKind(Kind::ShareLabel);
    pror.withShare = ofKind(Kind::RestDaysLabel);

    ReportColumn& traba = at(22) = column("| TOTAL", "| HORAS", "| TRAB.", "|------");
    traba.work = traba.off = dayValue(&D::trabalho);
    totalsOf(traba, &R::tot_traba);
    ReportColumn& hexdia = at(23) = column("| HORA ", "| EXTRA", "|DIURNA", "|------");
    // `off` is left blank, so daytime overtime shows on working days only. The Saturday test
    // touches the day cell alone; the totals are read as they stand. Columns 24 and 25 work the
    // same way.
    hexdia.work = saturdayTested(&D::hextradia);
    totalsOf(hexdia, &R::tot_hexdia);
    ReportColumn& hexnot = at(24) = column("|   HORA", "|  EXTRA", "|NOTURNA", "|-------");
    hexnot.work = saturdayTested(&D::hextranot);
    totalsOf(hexnot, &R::tot_hexnot);
    ReportColumn& hextra = at(25) = column("|  TOTAL", "|  HORAS", "| EXTRAS", "|-------");
    hextra.work = saturdayTested(&D::hextra);
    totalsOf(hextra, &R::tot_hextra);
    ReportColumn& adnot = at(26) = column("|       ", "| ADIC. ", "|NOTURNO", "|-------");
    adnot.work = adnot.off = dayValue(&D::adnoturno);
    totalsOf(adnot, &R::tot_adnotu);
    at(27) = workOnly("|HOR.NOT.", "| NORMAL ", "| S/H.E. ", "|--------", &R::hornotnor, &R::tot_hornotnor);
    ReportColumn& rsr = at(28) = column("|DOM/FER ", "|E FOLGAS", "| LABOR. ", "|--------");
    rsr.work = rsr.off = dayValue(&D::rsrdia);
    totalsOf(rsr, &R::tot_rsrdia);

    // Columns 29 and 30 name the same procedure, as do 31 and 32.
    at(29) = both("|ARTIGO", "|  66  ", "|      ", "|------", &R::hor_art66, &R::tot_art66, "CALCART66");
    at(30) = both("|ARTIGO", "|  67  ", "|      ", "|------", &R::hor_art67, &R::tot_art67, "CALCART66");
    at(31) = both("|ART.71  ", "| MIN.   ", "|HMINI   ", "|--------", &R::hor_intemi, &R::tot_intemi, "CALCINTERV");
    at(32) = both("|ART.71  ", "| MAX.   ", "|HMAXI   ", "|--------", &R::hor_intema, &R::tot_intema, "CALCINTERV");
    at(33) = both("|ARTIGO", "|  72  ", "|      ", "|------", &R::hor_int72, &R::tot_int72, "CALCINTE72");
    // The titles of 34 to 37 run on from one column to the next ("|-DUAS P" and "RIMEIRAS"), so
    // they read properly only side by side and in this order. Only 34 names a procedure; the other
    // three leave it empty.
    at(34) = both("|  HORAS", "|-DUAS P", "| DIURNA", "|-------", &R::hor_duaspridia, &R::tot_duaspridia, "CALCUEXCDUPLA");
    at(35) = both(" EXTRAS ", "RIMEIRAS", "|NOTURNA", "|-------", &R::hor_duasprinot, &R::tot_duasprinot);
    at(36) = both("DIARIAS", "| SEGUI", "|DIURNA", "|------", &R::hor_duassegdia, &R::tot_duassegdia);
    at(37) = both("        ", "NTES    ", "|NOTURNA", "|-------", &R::hor_duassegnot, &R::tot_duassegnot);
    // The same pattern with the titles of 38 and 39, and of 40 and 41, each pair sharing one
    // heading.
    at(38) = workOnly("|ATE -10A", "|========", "|DIURNA  ", "|--------", &R::hexdia10, &R::tot_exd10, "CALCEXC10");
    at(39) = workOnly("-SEMANAL", "========", "|NOTURNA", "|-------", &R::hexnot10, &R::tot_exn10);
    at(40) = workOnly("|APOS -10A", "|=========", "| DIURNA  ", "|---------", &R::hex10dia, &R::tot_ex10d);
    at(41) = workOnly("-SEMANAL", "========", "|NOTURNA", "|-------", &R::hex10not, &R::tot_ex10n);
    ReportColumn& acomoda = at(42) = workOnly("|ACOMODAÇÃO", "|  00 MIN. ", "|          ", "|----------",
                                              &R::hvlracomodacao, &R::tot_acomodacao, "CALCUACOMODA");
    // This total takes no weekly rest share: the share cell is blank and the last line repeats the
    // plain total.
    acomoda.share = {};
    acomoda.withShare = value(&R::tot_acomodacao);
    at(43) = both("|H.E.TOTAL ", "|DESCONTADA", "|ACOMODAÇÃO", "|----------", &R::hextraacomodacao,
                  &R::tot_hextraacomodacao);
    ReportColumn& acum = at(44) = column("|       ", "|ACUMUL.", "|SEMANAL", "|-------");
    // A running figure for working days; with no totals rules set, its three totals cells stay
    // blank.
    acum.work = value(&R::hacum_sem);
    at(45) = workOnly("| EXCED", "|======", "|DIURNA", "|------", &R::hacum_semdia, &R::tot_hacum_semdia);
    at(46) = workOnly(".SEMANAL", "========", "|NOTURNA", "|-------", &R::hacum_semnot, &R::tot_hacum_semnot);
    at(47) = workOnly("|HE TOT.", "|=======", "|DIURNA ", "|-------", &R::hacum_semtdia, &R::tot_hacum_semtdia,
                      "ACUMSEMADI");
    at(48) = workOnly("EXC.SEM.", "========", "|NOTURNA", "|-------", &R::hacum_semtnot, &R::tot_hacum_semtnot);
    at(49) = workOnly("+DIARIAS", "========", "|  TOTAL", "|-------", &R::hacum_semtot, &R::tot_hacum_semtot);
    // 50: a switch only, never printed.
    at(51) = both("|ATRASOS ", "|   OU   ", "|SAI.ANT.", "|--------", &R::hatrasos, &R::tot_hatrasos, "ATRASOS");
    at(52) = both("| FALTAS", "|       ", "|       ", "|-------", &R::hfaltas, &R::tot_hfaltas, "FALTAS");
    // Reads the same day value and total as column 49, under a title that stands on its own.
    at(53) = workOnly("| TOTAL  ", "|H.EXTRAS", "|SEM+DIA.", "|--------", &R::hacum_semtot, &R::tot_hacum_semtot);
    // 54: the discounted total is worked out from the totals as they stand when its totals
    // line is written, so that the last day of the month is in it.
    ReportColumn& liquida = at(54) = column("|H.EXTRAS", "|  DESC. ", "|AT.+FAL.", "|--------");
    liquida.procedure = QStringLiteral("DESCFALTAS");
    totalsOf(liquida, &R::tot_liquida);
    // The flag makes cellValue run DESCFALTAS before it reads `tot_liquida`. It is set on all
    // three cells because each may be evaluated by itself, and after totalsOf, which would clear
    // it. The day cells stay blank.
    liquida.plain.discounted = liquida.share.discounted = liquida.withShare.discounted = true;
    ReportColumn& ferdia = at(55) = both("|DOMINGOS/", " FOLGAS LA", "| DIURNO  ", "|---------", &R::hor_ferdia,
                                         &R::tot_hor_ferdia, "DOMINGOS");
    // The reverse of workOnly: the value shows on days off and working days stay blank. Column 56
    // does the same.
    ferdia.work = {};
    ReportColumn& fernot = at(56) = both("FERIADOS", "BORADOS ", "|NOTURNO", "|-------", &R::hor_fernot,
                                         &R::tot_hor_fernot);
    fernot.work = {};
    // Columns 57 to 59 share one heading split inside the words, "H.EX", "TRAS SÁB" and "ADOS", so
    // the three belong together. They show on rows that are not days off.
    at(57) = workOnly("|  H.EX", "|      ", "|DIURNO", "|------", &R::hor_sabdia, &R::tot_hor_sabdia, "SABADOS");
    at(58) = workOnly("TRAS SÁB", "        ", "|NOTURNO", "|-------", &R::hor_sabnot, &R::tot_hor_sabnot);
    at(59) = workOnly("ADOS   ", "       ", "|TOTAL ", "|------", &R::hor_sabtot, &R::tot_hor_sabtot);
    return t;
}
