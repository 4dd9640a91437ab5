/*
 * Converts between the fixed-width text fields of a row and QVariant values. Decoding and encoding
 * both find the field at the slot's offset and choose the conversion by its type. Reading is
 * lenient: an unreadable number becomes 0 and a bad date a null date. Writing is strict for
 * numbers and dates: text that cannot be parsed, or a number too wide for its field, throws
 * TableError. No state is kept between calls.
 */
#include "table/FieldCodec.h"

#include "table/TableError.h"

#include <QDateTime>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
int digit(char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; }

// Indexed by a count of decimals from 0 to 18; both users hold their index to that range. The
// largest entry, 1e18, still fits a long long.
const double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// std::round (halves away from zero) for |x| below 9e18, without the library call: the whole
// part is exact in the integer, and so is what is left of x after it.
double roundAway(double x)
{
    // The cast truncates toward zero, so the rest keeps the sign of x: 2.5 gives 2 and 0.5, hence
    // 3, and -2.5 gives -3.
    const auto whole = static_cast<long long>(x);
    const double rest = x - static_cast<double>(whole);
    if (rest >= 0.5)
        return static_cast<double>(whole + 1);
    if (rest <= -0.5)
        return static_cast<double>(whole - 1);
    return static_cast<double>(whole);
}

QString typeName(FieldType t)
{
    switch (t) {
    case FieldType::Numeric: return QStringLiteral("numérico");
    case FieldType::Date: return QStringLiteral("data");
    case FieldType::Logical: return QStringLiteral("lógico");
    case FieldType::Character: break;
    }
    return QStringLiteral("texto");
}

[[noreturn]] void badValue(const FieldSlot& slot, const QVariant& v, const QString& where, const QString& why)
{
    throw TableError(QStringLiteral("Valor \"%1\" não cabe no campo %2 (%3) de %4: %5")
                         .arg(v.toString(), slot.def.name, typeName(slot.def.type), where, why));
}
} // namespace

double FieldCodec::decodeNumber(const char* bytes, int width)
{
    int b = 0;
    int e = width;
    // Padding may be blanks or NULs on either side; a field of nothing else reads as 0.
    while (b < e && (bytes[b] == ' ' || bytes[b] == '\0'))
        ++b;
    while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == '\0'))
        --e;
    if (b == e)
        return 0.0;
    // Fast path for the common forms: optional sign, digits, optional '.' or ',' and digits.
    int i = b;
    bool neg = false;
    if (bytes[i] == '-' || bytes[i] == '+') {
        neg = bytes[i] == '-';
        ++i;
    }
    long long whole = 0;
    long long frac = 0;
    int fracDigits = 0;
    bool any = false;
    for (; i < e && digit(bytes[i]) >= 0; ++i) {
        whole = whole * 10 + digit(bytes[i]);
        any = true;
        // Stops before another digit could overflow. The break skips the increment, so i stays
        // short of e and the whole text goes to the general reader.
        if (whole > 100000000000000000LL)
            break;
    }
    if (i < e && (bytes[i] == '.' || bytes[i] == ',')) {
        ++i;
        // Eighteen digits keep frac within a long long and the kPow10 index in range. A nineteenth
        // digit leaves i before e, which also leads to the general reader.
        for (; i < e && digit(bytes[i]) >= 0 && fracDigits < 18; ++i) {
            frac = frac * 10 + digit(bytes[i]);
            ++fracDigits;
            any = true;
        }
    }
    // The flag turns away a lone sign or point, which would otherwise pass as 0 without a digit
    // having been read.
    if (i == e && any) {
        double v;
        if (fracDigits == 0) {
            v = static_cast<double>(whole);
        } else if (whole < 900000000000000LL / static_cast<long long>(kPow10[fracDigits])) {
            // One exact integer divided once: the nearest double to the decimal text.
            v = static_cast<double>(whole * static_cast<long long>(kPow10[fracDigits]) + frac) / kPow10[fracDigits];
        } else {
            // Too many digits to join into one integer under the bound, so the two parts are
            // converted apart and added. With 12.34 the bound is 9000000000000 and the branch
            // above computes 1234 / 100; with 15 decimals the bound is 0 and every value comes
            // here.
            v = static_cast<double>(whole) + static_cast<double>(frac) / kPow10[fracDigits];
        }
        return neg ? -v : v;
    }
    // Anything else (exponent forms, overflow stars): the general reader, 0 when unreadable.
    QByteArray text(bytes + b, e - b);
    text.replace(',', '.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QDate FieldCodec::decodeDate(const char* p)
{
    // Reads exactly eight bytes as YYYYMMDD, with no terminator needed; a single non-digit, such
    // as a blank, makes the date null.
    int v[8];
    for (int i = 0; i < 8; ++i) {
        v[i] = digit(p[i]);
        if (v[i] < 0)
            return {};
    }
    const int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    const int m = v[4] * 10 + v[5];
    const int d = v[6] * 10 + v[7];
    if (y == 0)
        return {};
    const QDate date(y, m, d);
    return date.isValid() ? date : QDate();
}

bool FieldCodec::decodeLogical(char c)
{
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

QVariant FieldCodec::decode(const FieldSlot& slot, const char* row, const CodePage& cp)
{
    const char* p = row + slot.offset;
    switch (slot.def.type) {
    case FieldType::Character: return cp.decode(p, slot.def.width);
    case FieldType::Numeric: return decodeNumber(p, slot.def.width);
    case FieldType::Date: return decodeDate(p);
    case FieldType::Logical: return decodeLogical(*p);
    }
    return {};
}

void FieldCodec::blank(const FieldSlot& slot, char* row)
{
    std::memset(row + slot.offset, ' ', static_cast<size_t>(slot.def.width));
}

void FieldCodec::putDate(const QDate& d, char* out)
{
    // The year stays 0 for an invalid date, so it shares the blank-filling branch with years that
    // do not fit four digits.
    int y = 0;
    int m = 0;
    int day = 0;
    if (d.isValid())
        d.getDate(&y, &m, &day);
    if (y < 1 || y > 9999) {
        std::memset(out, ' ', 8);
        return;
    }
    const int digits[8] = {y / 1000, y / 100 % 10, y / 10 % 10, y % 10, m / 10, m % 10, day / 10, day % 10};
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<char>('0' + digits[i]);
}

bool FieldCodec::formatNumber(double v, int width, int decimals, char* out)
{
    // On false, out is untouched. On true, exactly width bytes are filled, without a terminator.
    if (!std::isfinite(v))
        return false;
    if (decimals < 0 || decimals > 18)
        return false;
    double scaled = v * kPow10[decimals];
    if (std::fabs(scaled) >= 9e17)
        return false;
    // Remove the binary noise (1.005 * 100 = 100.49999...) before rounding half away from zero.
    if (std::fabs(scaled) < 1e11)
        scaled = roundAway(scaled * 1e6) / 1e6;
    // With two decimals, 1.005 arrives here as 100.5 and becomes 101, later printed as 1.01.
    long long n = static_cast<long long>(roundAway(scaled));   // half away from zero, exact below 9e17
    // The sign is taken after rounding, so -0.001 with two decimals prints as 0.00 without a
    // minus.
    const bool neg = n < 0;
    unsigned long long u = neg ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
    char buf[48];
    int len = 0;
    // digits in reverse
    int produced = 0;
    // Runs for at least decimals + 1 digits, which supplies the zeros around the point: 5 with two
    // decimals yields 5, 0, point, 0, that is 0.05 once reversed.
    do {
        if (decimals > 0 && produced == decimals)
            buf[len++] = '.';
        buf[len++] = static_cast<char>('0' + u % 10);
        u /= 10;
        ++produced;
    } while (u != 0 || produced <= decimals);
    if (neg)
        buf[len++] = '-';
    // A number too long is refused rather than cut; a shorter one is right-aligned, so 12.5 in
    // width 8 with two decimals gets three leading blanks.
    if (len > width)
        return false;
    const int pad = width - len;
    std::memset(out, ' ', static_cast<size_t>(pad));
    for (int i = 0; i < len; ++i)
        out[pad + i] = buf[len - 1 - i];
    return true;
}

QDate FieldCodec::parseDate(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    if (ok)
        *ok = true;
    // An empty date is a success with a null result, so callers must look at ok to tell it from a
    // bad one. An unfilled mask of blanks and slashes trims to the second form.
    if (t.isEmpty() || t == QLatin1String("/  /") || t == QLatin1String("00/00/0000"))
        return {};
    QDate d;
    // The slash test is needed because 1/2/2024 also has eight characters; the size test ensures
    // decodeDate has its eight bytes.
    if (t.size() == 8 && !t.contains(QLatin1Char('/'))) {
        const QByteArray b = t.toLatin1();
        d = decodeDate(b.constData());
    } else {
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    }
    if (!d.isValid()) {
        if (ok)
            *ok = false;
        return {};
    }
    return d;
}

bool FieldCodec::parseNumber(const QString& text, double* out)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        *out = 0.0;
        return true;
    }
    // Only the decimal mark is adapted: 1.234,5 becomes 1.234.5 and is refused, leaving out
    // unchanged.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

void FieldCodec::encode(const FieldSlot& slot, const QVariant& v, char* row, const CodePage& cp,
                        const QString& where)
{
    char* p = row + slot.offset;
    const int w = slot.def.width;
    const int vt = v.metaType().id();
    switch (slot.def.type) {
    case FieldType::Character: {
        if (vt == QMetaType::QString) {   // the common case, read in place
            cp.encodeInto(*static_cast<const QString*>(v.constData()), p, w);
            return;
        }
        QString s;
        if (vt == QMetaType::QDate)
            s = v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
        else if (vt == QMetaType::Bool)
            s = v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
        else
            s = v.toString();
        cp.encodeInto(s, p, w);
        return;
    }
    case FieldType::Numeric: {
        double d = 0.0;
        if (vt == QMetaType::Double) {   // the common case, first, read in place
            d = *static_cast<const double*>(v.constData());
        } else if (!v.isValid() || (vt == QMetaType::QString && v.isNull())) {
            // An invalid value is stored as blanks, not as a written zero; decodeNumber reads
            // either as 0.
            std::memset(p, ' ', static_cast<size_t>(w));
            return;
        } else if (vt == QMetaType::QString || vt == QMetaType::QByteArray) {
            if (!parseNumber(v.toString(), &d))
                badValue(slot, v, where, QStringLiteral("não é um número"));
        } else if (vt == QMetaType::Bool) {
            d = v.toBool() ? 1.0 : 0.0;
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok)
                badValue(slot, v, where, QStringLiteral("não é um número"));
        }
        char tmp[64];
        // The width is checked first, so that formatNumber cannot write past tmp. Formatting there
        // also leaves the row's bytes as they were when the number is refused.
        if (w > 60 || !formatNumber(d, w, slot.def.decimals, tmp))
            badValue(slot, v, where, QStringLiteral("número grande demais para %1 posições com %2 decimais")
                                         .arg(w).arg(slot.def.decimals));
        std::memcpy(p, tmp, static_cast<size_t>(w));
        return;
    }
    case FieldType::Date: {
        QDate d;
        if (vt == QMetaType::QDate) {
            d = v.toDate();
        } else if (vt == QMetaType::QDateTime) {
            d = v.toDateTime().date();
        } else if (!v.isValid()) {
            d = QDate();
        } else {
            // Empty text passes with ok still true and is stored as blanks by putDate.
            bool ok = true;
            d = parseDate(v.toString(), &ok);
            if (!ok)
                badValue(slot, v, where, QStringLiteral("data inválida"));
        }
        putDate(d, p);
        return;
    }
    case FieldType::Logical: {
        bool b = false;
        if (vt == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            // Text is true by its first letter, T, Y or S in either case; the row receives only T
            // or F, which decodeLogical reads back.
            b = !s.isEmpty() && QStringLiteral("TtYySs").contains(s.at(0));
        } else {
            b = v.toBool();
        }
        *p = b ? 'T' : 'F';
        return;
    }
    }
}
