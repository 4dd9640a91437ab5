/*
 * Loads a clock's text file into a cursor whose columns follow the layout, then walks it once and
 * turns each readable line into a ClockPunch. Along the way the cursor is rewritten too: blank
 * rows are removed, movement texts become marks and midnight becomes hour 24. Punches are kept in
 * file order, and byRegistration lists their positions per registration, which punchesOf uses.
 * Small memos save repeated parsing and do not change results. The layout must have the seven
 * required items, and lines that cannot be read are reported in badLines.
 */
#include "clock/ClockReader.h"

#include "lib/DayListMessage.h"
#include "lib/TimeHelpers.h"
#include "table/ITable.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

bool isBlank(QStringView t)
{
    for (QChar c : t)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool allDigits(QStringView t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The value of one or two digits; -1 for anything else (empty, longer, a non-digit).
int smallNumber(QStringView t)
{
    // "7" and "07" both give 7, while "007" is refused.
    if (t.size() > 2 || !allDigits(t))
        return -1;
    return t.size() == 1 ? t[0].unicode() - '0' : (t[0].unicode() - '0') * 10 + (t[1].unicode() - '0');
}

// The date of dia/mes/"20"ano as day/month/four-digit year; null when it is not one.
QDate punchDate(QStringView dia, QStringView mes, QStringView ano)
{
    const QStringView y = ano.trimmed();
    const int d = smallNumber(dia.trimmed()), m = smallNumber(mes.trimmed());
    // The year must have exactly two digits, so "24" is 2024 and "4" makes the date null.
    const int yy = y.size() == 2 ? smallNumber(y) : -1;
    if (d < 0 || m < 0 || yy < 0)
        return {};
    const QDate date(2000 + yy, m, d);
    return date.isValid() ? date : QDate();
}

// Lines repeat a few movement texts, their neighbours' dates, the times of a working day and
// the registrations of a staff: what was worked out for one text is kept for the next lines.
struct MarkMemo {
    const QStringList& codes;
    std::vector<std::pair<QString, QChar>> seen;
    QChar markOf(const QString& movement)
    {
        for (const auto& [text, mark] : seen)
            if (text == movement)
                return mark;
        const QChar mark = clockMovementMark(movement, codes);
        // The list is searched from the start for each line, so its length is capped; later texts
        // are simply worked out afresh.
        if (seen.size() < 64)
            seen.emplace_back(movement, mark);
        return mark;
    }
};

struct DateMemo {
    QString dia, mes, ano;
    QDate date;
    bool known = false;
    QDate dateOf(const QString& d, const QString& m, const QString& y)
    {
        // Only the previous line's texts are remembered, which is enough for a file whose
        // neighbouring lines share a date. A null result is kept as well, so a repeated bad date
        // is not parsed again.
        if (!known || d != dia || m != mes || y != ano) {
            dia = d;
            mes = m;
            ano = y;
            date = punchDate(d, m, y);
            known = true;
        }
        return date;
    }
};

// The registration of each distinct registration text, and where its punches are listed.
struct RegistrationMemo {
    ClockRead& read;
    QHash<QString, std::pair<double, std::vector<int>*>> seen;
    std::pair<double, std::vector<int>*> of(const QString& text)
    {
        if (const auto it = seen.constFind(text); it != seen.constEnd())
            return *it;
        const double registration = leadingNumber(text);
        // The pointer leads into read.byRegistration, so no entry may be erased there while this
        // memo is in use. Different texts with the same number share one list.
        const std::pair<double, std::vector<int>*> r{registration, &read.byRegistration[registration]};
        // Clearing drops only the remembered texts; the lists stay in byRegistration and are found
        // again by number.
        if (seen.size() >= 65536)
            seen.clear();
        seen.insert(text, r);
        return r;
    }
};

// "HH:MM" for hour 0-24 and minute 0-59, made once each.
struct TimeTexts {
    std::vector<QString> texts = std::vector<QString>(25 * 60);
    const QString& of(int hour, int minute)
    {
        // One slot per minute: 08:05 is slot 485, and the last one, 24:59, is slot 1499. Callers
        // must check both ranges first, as the index is not tested.
        QString& t = texts[static_cast<size_t>(hour * 60 + minute)];
        if (t.isNull()) {
            const QChar c[5] = {QLatin1Char(char('0' + hour / 10)), QLatin1Char(char('0' + hour % 10)), QLatin1Char(':'),
                                QLatin1Char(char('0' + minute / 10)), QLatin1Char(char('0' + minute % 10))};
            t = QString(c, 5);
        }
        return t;
    }
};

// The line that text after the first end-of-file mark stands on, 0 when nothing but blanks and
// line ends follows the mark (or there is no mark). `rowsRead` is the number of lines the
// cursor took in before the mark.
int lineAfterEndMark(const QString& path, int rowsRead)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return 0;
    const qint64 size = f.size();
    const uchar* p = f.map(0, size);
    QByteArray copy;
    // When the file cannot be mapped it is read whole; copy is declared outside so that p stays
    // valid to the end.
    if (!p) {
        copy = f.readAll();
        p = reinterpret_cast<const uchar*>(copy.constData());
    }
    const void* mark = std::memchr(p, 0x1a, static_cast<size_t>(size));
    if (!mark)
        return 0;
    const qint64 at = static_cast<const uchar*>(mark) - p;
    bool text = false;
    for (qint64 i = at + 1; i < size && !text; ++i)
        text = !(p[i] == ' ' || p[i] == '\t' || p[i] == '\r' || p[i] == '\n' || p[i] == 0x1a);
    if (!text)
        return 0;
    // The mark ends a line that was read, or stands at the start of a line of its own.
    const bool startsLine = at == 0 || p[at - 1] == '\n' || p[at - 1] == '\r';
    // With three rows read, a mark at the start of a line gives 4 and a mark after text on the
    // third row gives 3. The minimum of 1 keeps the result apart from 0, which means nothing was
    // found.
    return startsLine ? rowsRead + 1 : std::max(rowsRead, 1);
}

} // namespace

std::vector<ClockPunch> ClockRead::punchesOf(double registration) const
{
    std::vector<ClockPunch> out;
    // The number is the key and must match exactly; an unknown registration gives an empty list.
    const auto it = byRegistration.find(registration);
    if (it == byRegistration.end())
        return out;
    out.reserve(it->second.size());
    for (int k : it->second)
        out.push_back(punches[static_cast<size_t>(k)]);
    return out;
}

FieldList clockCursorFields(const ClockLayout& layout)
{
    struct Piece {
        int start;
        FieldDef def;
    };
    std::vector<Piece> pieces;
    // Marks the columns an item covers, so that the rest can be given fillers.
    std::array<bool, kClockColumns + 1> taken{};
    for (int k = 0; k < kClockItems; ++k) {
        const ClockItemPlace& p = layout.items[static_cast<size_t>(k)];
        if (p.start <= 0 || p.width <= 0)
            continue;
        pieces.push_back({p.start, FieldDef::C(clockItemField(static_cast<ClockItem>(k)), p.width)});
        for (int c = p.start; c < p.start + p.width && c <= kClockColumns; ++c)
            taken[static_cast<size_t>(c)] = true;
    }
    int filler = 11;
    // The file is cut by field widths alone, so columns no item uses need one-character fields to
    // keep later items in place. With the starting layout, columns 27 to 80 become c11 to c64.
    for (int c = 1; c <= kClockColumns; ++c)
        if (!taken[static_cast<size_t>(c)])
            pieces.push_back({c, FieldDef::C(QStringLiteral("c%1").arg(filler++), 1)});
    // Cursor fields must follow the order of the columns, while the pieces were gathered items
    // first and fillers after.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.start < b.start; });
    FieldList fields;
    for (const Piece& p : pieces)
        fields.push_back(p.def);
    return fields;
}

ClockRead readClockFile(Workspace& ws, const ClockLayout& layout, const QString& path,
                        const std::function<void(int, int)>& progress)
{
    const QString alias = QString::fromLatin1(kCodinAlias);
    ITable& codin = ws.createCursor(alias, clockCursorFields(layout));
    ClockRead out;
    try {
        codin.appendFromSdf(path);
    } catch (const TableError&) {
        // A failed load must not leave a partly filled cursor open under the alias; the error
        // still reaches the caller.
        ws.close(alias);
        throw;
    }
    const QStringList codes = clockEntryCodes(layout.codigoent);
    // Field numbers are looked up once, before the loop. Only required items are asked for, since
    // an absent optional item has no field in the cursor.
    const auto field = [&codin](ClockItem i) { return codin.requireField(clockItemField(i)); };
    const int fMat = field(ClockItem::Matricula), fDia = field(ClockItem::Dia), fMes = field(ClockItem::Mes),
              fAno = field(ClockItem::Ano), fHora = field(ClockItem::Hora), fMin = field(ClockItem::Minuto),
              fMov = field(ClockItem::Movimento);
    const int movWidth = layout.at(ClockItem::Movimento).width;
    const int nFields = static_cast<int>(codin.fields().size());
    const int total = codin.reccount();
    out.lines = total;
    out.punches.reserve(static_cast<size_t>(total));
    int done = 0;
    // Fills the mark up to the width of the movement field: width 3 writes "E" and two blanks.
    const QString blankMark = QString(QLatin1Char(' ')).repeated(std::max(movWidth - 1, 0));
    const QString hour24 = QStringLiteral("24");
    // The writes of a row, one set per mark, with and without the hour of a 00:00 punch.
    const auto writesOf = [&](QChar mark, bool midnight) {
        FieldValues w{{fMov, QString(mark) + blankMark}};
        if (midnight)
            w.emplace_back(fHora, hour24);
        return w;
    };
    const QChar marks[3] = {QLatin1Char('E'), QLatin1Char('S'), QLatin1Char('N')};
    FieldValues writes[3][2];
    for (int k = 0; k < 3; ++k)
        for (int midnight = 0; midnight < 2; ++midnight)
            writes[k][midnight] = writesOf(marks[k], midnight != 0);
    MarkMemo markMemo{codes, {}};
    DateMemo dateMemo;
    TimeTexts timeTexts;
    RegistrationMemo registrations{out, {}};
    for (codin.top(); !codin.eof(); codin.skip(1), ++done) {
        // Reports on the first row and then every 16384 rows; the call after the loop brings the
        // count to the total.
        if (progress && (done & 0x3fff) == 0)
            progress(done, total);
        const int line = codin.recno();
        const QString mat = codin.text(fMat), dia = codin.text(fDia), mes = codin.text(fMes), ano = codin.text(fAno),
                      hora = codin.text(fHora), minuto = codin.text(fMin), mov = codin.text(fMov);
        // The seven items are tested first because they are already read. Only when they are blank
        // are the other fields examined, as a filler or optional column may still hold text.
        if (isBlank(mat) && isBlank(dia) && isBlank(mes) && isBlank(ano) && isBlank(hora) && isBlank(minuto)
            && isBlank(mov)) {
            bool blank = true;
            for (int f = 0; f < nFields && blank; ++f)
                blank = isBlank(codin.text(f));
            if (blank) {
                codin.remove();
                ++out.blankLines;
                continue;
            }
        }
        const QChar mark = markMemo.markOf(mov);
        const QStringView h0 = QStringView(hora).trimmed(), m = QStringView(minuto).trimmed();
        // Exactly 00:00 is turned into 24:00, on the same date; 00:01 stays as it is.
        const bool midnight = h0 == QLatin1String("00") && m == QLatin1String("00");
        const int k = mark == QLatin1Char('E') ? 0 : mark == QLatin1Char('S') ? 1 : 2;
        // Written before the line is judged, so a row reported as bad also carries its mark in the
        // cursor.
        codin.setFields(writes[k][midnight ? 1 : 0]);

        // A view, not a copy: hour24 and hora must both live until the hour has been read.
        const QStringView h = midnight ? QStringView(hour24) : h0;
        const QDate date = dateMemo.dateOf(dia, mes, ano);
        const int hour = smallNumber(h), minute = smallNumber(m);
        QString fault;
        if (date.isNull())
            fault = QStringLiteral("data inválida (%1/%2/%3)").arg(dia.trimmed(), mes.trimmed(), ano.trimmed());
        else if (hour < 0 || hour > 24)
            fault = QStringLiteral("hora inválida (%1)").arg(hora.trimmed());
        else if (minute < 0 || minute > 59)
            fault = QStringLiteral("minuto inválido (%1)").arg(minuto.trimmed());
        if (!fault.isEmpty()) {
            out.badLines << QStringLiteral("Linha %1: %2").arg(line).arg(fault);
            // Leaving before the registration is looked up means a bad line creates no entry in
            // byRegistration.
            continue;
        }
        ClockPunch p;
        p.line = line;
        const auto [registration, listed] = registrations.of(mat);
        p.registration = registration;
        p.date = date;
        p.time = timeTexts.of(hour, minute);
        p.mark = mark;
        // The size before the append is the position this punch is about to take, so this line
        // must come before the push_back into out.punches.
        listed->push_back(static_cast<int>(out.punches.size()));
        out.punches.push_back(std::move(p));
    }
    if (progress)
        progress(total, total);
    // Done after the loop, so this report comes last in badLines. The rows before the mark have
    // been read normally.
    if (const int after = lineAfterEndMark(path, total); after > 0)
        out.badLines << QStringLiteral("Linha %1: texto depois da marca de fim de arquivo (^Z)").arg(after);
    // The cursor stays open and is left on its first row for the caller.
    codin.top();
    return out;
}

QString clockBadLinesMessage(const QString& file, const QStringList& badLines)
{
    // No bad lines give an empty text, so the caller can tell there is nothing to show.
    if (badLines.isEmpty())
        return {};
    return QStringLiteral("As linhas abaixo do arquivo %1 não foram lidas; as demais linhas foram lidas:")
               .arg(QFileInfo(file).fileName())
         + listedDays(badLines, 15, QStringLiteral("linha(s)"));
}
