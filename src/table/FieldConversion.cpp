/*
 * Writes one converted value into a single field's bytes of a row buffer and answers with an empty
 * text or a message in Portuguese for the user. The target's type picks the branch, then the
 * source's type picks the conversion. The small put helpers do the writing at the slot's offset,
 * so the buffer must already hold the whole record. Data that cannot be carried is reported
 * through the returned text, which a caller has to look at to learn of a loss.
 */
#include "table/FieldConversion.h"

#include "table/FieldCodec.h"

#include <cstring>

namespace {
// Strips any trailing white space, not only blanks.
QString rtrim(const QString& s)
{
    int n = static_cast<int>(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString putNumber(double d, const FieldSlot& to, char* row)
{
    char buf[64];
    // The width is tested first because buf holds 64 bytes and formatNumber fills the full width.
    // The row is touched only once the number is known to fit.
    if (to.def.width > 60 || !FieldCodec::formatNumber(d, to.def.width, to.def.decimals, buf)) {
        FieldCodec::blank(to, row);
        return QStringLiteral("o número %1 não cabe em %2 posições; ficou em branco").arg(d).arg(to.def.width);
    }
    std::memcpy(row + to.offset, buf, static_cast<size_t>(to.def.width));
    return {};
}

void putText(const QString& s, const FieldSlot& to, char* row, const CodePage& cp)
{
    cp.encodeInto(s, row + to.offset, to.def.width);
}

void putDate(const QDate& d, const FieldSlot& to, char* row)
{
    FieldCodec::putDate(d, row + to.offset);
}
} // namespace

QString FieldConversion::convert(const QVariant& v, FieldType from, int fromDecimals, const FieldSlot& to,
                                 char* row, const CodePage& cp)
{
    switch (to.def.type) {
    case FieldType::Character: {
        QString s;
        switch (from) {
        case FieldType::Character: s = v.toString(); break;
        case FieldType::Numeric: {
            char buf[64];
            // The number is set right-aligned in 40 places and then trimmed: 12.5 with 2 decimals
            // becomes "12.50". One too long for that falls back to QString's short form.
            if (!FieldCodec::formatNumber(v.toDouble(), 40, fromDecimals, buf))
                s = QString::number(v.toDouble());
            else
                s = QString::fromLatin1(buf, 40).trimmed();
            // A number is never cut as text is, since 12345 in 3 positions would read back as 123.
            if (s.size() > to.def.width) {
                FieldCodec::blank(to, row);
                return QStringLiteral("o número %1 não cabe em %2 posições; ficou em branco").arg(s).arg(to.def.width);
            }
            break;
        }
        case FieldType::Date: {
            const QDate d = v.toDate();
            // A width of 10 or more takes 31/12/2024, 8 or 9 takes 20241231, and less is refused
            // below. An empty date leaves s empty and so passes without a message.
            if (d.isValid())
                s = d.toString(to.def.width >= 10 ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("yyyyMMdd"));
            if (s.size() > to.def.width) {
                FieldCodec::blank(to, row);
                return QStringLiteral("a data %1 não cabe em %2 posições; ficou em branco").arg(s).arg(to.def.width);
            }
            break;
        }
        case FieldType::Logical: s = v.toBool() ? QStringLiteral("T") : QStringLiteral("F"); break;
        }
        putText(s, to, row, cp);
        // Padding does not count as lost text: "AB" padded to 5 going into 3 positions gives no
        // message, while "ABCD" does. The cut text is already in the row by now.
        const QString kept = rtrim(s);
        if (kept.size() > to.def.width)
            return QStringLiteral("o texto \"%1\" foi cortado em %2 letras").arg(kept).arg(to.def.width);
        return {};
    }
    case FieldType::Numeric:
        switch (from) {
        case FieldType::Numeric: return putNumber(v.toDouble(), to, row);
        case FieldType::Character: {
            double d = 0.0;
            if (!FieldCodec::parseNumber(v.toString(), &d)) {
                FieldCodec::blank(to, row);
                return QStringLiteral("\"%1\" não é um número; ficou em branco").arg(v.toString().trimmed());
            }
            if (v.toString().trimmed().isEmpty()) {
                FieldCodec::blank(to, row);
                return {};
            }
            return putNumber(d, to, row);
        }
        case FieldType::Logical: return putNumber(v.toBool() ? 1.0 : 0.0, to, row);
        case FieldType::Date:
            FieldCodec::blank(to, row);
            // The field is blank either way; an empty date lost nothing, so it is not reported.
            return v.toDate().isValid() ? QStringLiteral("uma data não vai para um campo numérico; ficou em branco") : QString();
        }
        break;
    case FieldType::Date:
        switch (from) {
        case FieldType::Date: putDate(v.toDate(), to, row); return {};
        case FieldType::Character: {
            bool ok = true;
            const QDate d = FieldCodec::parseDate(v.toString(), &ok);
            // Written before ok is looked at: invalid text gives a null date, which putDate stores
            // as blanks.
            putDate(d, to, row);
            return ok ? QString() : QStringLiteral("\"%1\" não é uma data; ficou em branco").arg(v.toString().trimmed());
        }
        default:
            // Numbers and logicals have no reading as a date, so even 0 or false is reported.
            FieldCodec::blank(to, row);
            return QStringLiteral("o valor %1 não é uma data; ficou em branco").arg(v.toString());
        }
    case FieldType::Logical: {
        bool b = false;
        switch (from) {
        case FieldType::Logical: b = v.toBool(); break;
        case FieldType::Numeric: b = v.toDouble() != 0.0; break;
        case FieldType::Character: {
            const QString s = v.toString().trimmed();
            // The first letter alone decides: "Sim", "yes" and "T" are true, and everything else
            // is false. The empty test must come first, as at(0) needs a character.
            b = !s.isEmpty() && QStringLiteral("TtYySs").contains(s.at(0));
            break;
        }
        case FieldType::Date: b = false; break;
        }
        row[to.offset] = b ? 'T' : 'F';
        return {};
    }
    }
    return {};
}

QString FieldConversion::fromText(const QString& text, const FieldSlot& to, char* row, const CodePage& cp)
{
    switch (to.def.type) {
    case FieldType::Character:
        // Text too long for the field is cut here without a message, unlike in convert.
        putText(text, to, row, cp);
        return {};
    case FieldType::Numeric: {
        double d = 0.0;
        // Tested before parsing, so that an empty column stays blank instead of becoming a number
        // or a complaint.
        if (text.trimmed().isEmpty()) {
            FieldCodec::blank(to, row);
            return {};
        }
        if (!FieldCodec::parseNumber(text, &d)) {
            FieldCodec::blank(to, row);
            return QStringLiteral("\"%1\" não é um número; ficou em branco").arg(text.trimmed());
        }
        return putNumber(d, to, row);
    }
    case FieldType::Date: {
        bool ok = true;
        const QDate d = FieldCodec::parseDate(text, &ok);
        putDate(d, to, row);
        return ok ? QString() : QStringLiteral("\"%1\" não é uma data; ficou em branco").arg(text.trimmed());
    }
    case FieldType::Logical: {
        const QString s = text.trimmed();
        // Same letters as in convert; an empty or unknown text is stored as 'F', not left blank.
        row[to.offset] = (!s.isEmpty() && QStringLiteral("TtYySs").contains(s.at(0))) ? 'T' : 'F';
        return {};
    }
    }
    return {};
}
