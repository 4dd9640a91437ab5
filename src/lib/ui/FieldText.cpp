/*
 * Turns field values into text, reads typed text back and compares two values, each by switching
 * on the field's type. The date and number helpers do the parsing, and nothing is kept between
 * calls. Unreadable text gives a null date or 0 instead of an error, so a caller cannot tell a
 * typed 0 from nonsense.
 */
#include "lib/ui/FieldText.h"

#include <QRegularExpression>

#include <cmath>

namespace fieldtext {

namespace {
// Drops only the space character: a tab or line break at the end stays, and a text of blanks
// becomes empty.
QString trimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}
} // namespace

QDate readDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    // QDate takes year, month, day, so the captures go in backwards. 31/02/2024 passes the pattern
    // and is turned down only by isValid.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? d : QDate();
}

QString showDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

double readNumber(const QString& text)
{
    QString t;
    for (QChar c : text) {
        if (c.isSpace())
            continue;
        t += c;
    }
    // Without a point a comma is the decimal mark, so "8,50" gives 8.5; with one, commas are
    // dropped as separators, so "1,234.50" gives 1234.5.
    if (!t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    else
        t.remove(QLatin1Char(','));
    // The leading number of the text, as far as it reads.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    // Matching only the start lets "12abc" read as 12, while "abc" gives 0.
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return 0.0;
    bool ok = false;
    const double v = m.captured(0).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString show(const FieldDef& f, const QVariant& v)
{
    switch (f.type) {
    case FieldType::Character:
        return trimRight(v.toString());
    case FieldType::Numeric:
        return QString::number(v.toDouble(), 'f', f.decimals);
    case FieldType::Date:
        return showDate(v.toDate());
    case FieldType::Logical:
        return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    }
    return v.toString();
}

QVariant read(const FieldDef& f, const QString& text)
{
    switch (f.type) {
    case FieldType::Character:
        return text;
    case FieldType::Numeric:
        return readNumber(text);
    case FieldType::Date:
        return readDate(text);
    case FieldType::Logical: {
        // Small letters count too; any other text, the empty one included, reads as false.
        const QString t = text.trimmed().toUpper();
        return t == QLatin1String("S") || t == QLatin1String("T") || t == QLatin1String("Y")
               || t == QLatin1String(".T.");
    }
    }
    return text;
}

bool sameValue(const FieldDef& f, const QVariant& a, const QVariant& b)
{
    switch (f.type) {
    case FieldType::Character:
        return trimRight(a.toString()) == trimRight(b.toString());
    case FieldType::Numeric:
        return a.toDouble() == b.toDouble();
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        // Null and impossible dates all count as the same empty date.
        return (!x.isValid() && !y.isValid()) || x == y;
    }
    case FieldType::Logical:
        return a.toBool() == b.toBool();
    }
    return a == b;
}

} // namespace fieldtext
