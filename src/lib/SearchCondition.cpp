/*
 * Turns one or two typed search rows into a test on table rows and a readable label for it.
 * buildSearchCondition has buildRowCondition make each half, which finds the field and passes the
 * typed text to the test builder for its type. The builders parse that text once and capture the
 * result, so running a test just reads the field and compares. Tests read fields by their index in
 * the given list, so the table searched must have its fields in that same order. A row that gives
 * no condition leaves the other to stand alone.
 */
#include "lib/SearchCondition.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace {

QString upperPtBr(const QString& s)
{
    // A fixed locale keeps the folding of letters independent of the workstation's settings.
    static const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    return ptBr.toUpper(s);
}

// Texts compare as far as the right-hand text reaches.
int textCompare(QString field, const QString& value)
{
    // A shorter field is filled with blanks and a longer one is cut, so field "ABC" equals value
    // "AB", while field "A" is compared as "A " and sorts before it. An empty value equals any
    // field.
    if (field.size() < value.size())
        field += QString(value.size() - field.size(), QLatin1Char(' '));
    return QString::compare(QStringView(field).left(value.size()), value);
}

// The leading number of a text, as a value typed into the search reads.
double leadingNumber(const QString& text)
{
    // Reading stops at the first character that does not fit: "12abc" gives 12 and "-.5" gives
    // -0.5. Text with no number in front gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return 0.0;
    const double v = m.captured(0).trimmed().toDouble();
    return std::isfinite(v) ? v : 0.0;
}

double numberValue(QString text)
{
    // Commas are dropped as thousands separators, so "1,234.5" reads as 1234.5.
    text.remove(QLatin1Char(','));
    return leadingNumber(text);
}

std::optional<qint64> dateValue(const QString& text)
{
    // Day first and a four-digit year. Text of the right shape that is no real day, such as
    // 31/02/2024, is refused by the validity check below.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d.toJulianDay();
}

// An empty date sorts before every date.
qint64 dateKey(const QDate& d)
{
    // As a result, a MenorQue or Diferente search with a date also returns the rows whose date is
    // empty.
    return d.isValid() ? d.toJulianDay() : LLONG_MIN;
}

QString dateText(const QDate& d)
{
    // The blank form keeps its slashes, so a Contem search for "/" finds empty dates too.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /    ");
}

QString opName(SearchOperator op)
{
    // The operators are numbered from 1 and the list from 0; a number outside the list gives an
    // empty name.
    return searchOperatorNames().value(static_cast<int>(op) - 1);
}

RowPredicate textTest(int f, int width, SearchOperator op, const QString& typed, bool cs)
{
    auto norm = [cs](const QString& s) { return cs ? s : upperPtBr(s); };
    // Filling the value to the field's width makes the comparison cover the whole field: "ANA" on
    // a field of width 10 finds "ANA" but not "ANA MARIA". The filling comes before the case
    // folding, and fields go through the same norm when the test runs.
    QString filled = typed.left(width);
    filled += QString(width - filled.size(), QLatin1Char(' '));
    filled = norm(filled);
    // The tests outlive this call, so they capture their values by copy.
    switch (op) {
    case SearchOperator::Igual:
        return [=](const ITable& r) { return textCompare(norm(r.value(f).toString()), filled) == 0; };
    case SearchOperator::Diferente:
        return [=](const ITable& r) { return textCompare(norm(r.value(f).toString()), filled) != 0; };
    case SearchOperator::MaiorQue:
        return [=](const ITable& r) { return textCompare(norm(r.value(f).toString()), filled) > 0; };
    case SearchOperator::MenorQue:
        return [=](const ITable& r) { return textCompare(norm(r.value(f).toString()), filled) < 0; };
    case SearchOperator::EmBranco:
        return [=](const ITable& r) { return r.value(f).toString().trimmed().isEmpty(); };
    case SearchOperator::Nulo:
        return [](const ITable&) { return false; };
    case SearchOperator::Contem: {
        // The value as typed (without its outer blanks) anywhere in the field.
        const QString part = norm(typed.left(width));
        return [=](const ITable& r) { return norm(r.value(f).toString()).contains(part); };
    }
    case SearchOperator::EstaEm: {
        // The blanks were added before the split, so they stay on the last item. Earlier items
        // have none and match as beginnings of the field.
        const QStringList items = filled.split(QLatin1Char(','));
        return [=](const ITable& r) {
            const QString v = norm(r.value(f).toString());
            for (const QString& item : items)
                if (textCompare(v, item) == 0)
                    return true;
            return false;
        };
    }
    // With "A,C" the upper bound is "C" followed by blanks, so "ANA" and "BIA" pass and "CARLOS"
    // does not. A single value serves as both bounds.
    case SearchOperator::Entre: {
        const QStringList items = filled.split(QLatin1Char(','));
        const QString lo = items.value(0);
        const QString hi = items.size() > 1 ? items.at(1) : lo;
        return [=](const ITable& r) {
            const QString v = norm(r.value(f).toString());
            return textCompare(v, lo) >= 0 && textCompare(v, hi) <= 0;
        };
    }
    }
    return {};
}

RowPredicate numberTest(int f, SearchOperator op, const QString& typed)
{
    const double x = numberValue(typed);
    switch (op) {
    case SearchOperator::Igual:
        return [=](const ITable& r) { return r.value(f).toDouble() == x; };
    case SearchOperator::Diferente:
        return [=](const ITable& r) { return r.value(f).toDouble() != x; };
    case SearchOperator::MaiorQue:
        return [=](const ITable& r) { return r.value(f).toDouble() > x; };
    case SearchOperator::MenorQue:
        return [=](const ITable& r) { return r.value(f).toDouble() < x; };
    case SearchOperator::EmBranco:
        return [=](const ITable& r) { return r.value(f).toDouble() == 0.0; };
    case SearchOperator::Nulo:
        return [](const ITable&) { return false; };
    // A field of 12.6 is searched as "13". The typed text is not converted, so one with a decimal
    // point finds nothing.
    case SearchOperator::Contem:
        // The field written as a whole number without blanks.
        return [=](const ITable& r) {
            return QString::number(std::llround(r.value(f).toDouble())).contains(typed);
        };
    // The commas separate items here, so they are split off before numberValue can drop them:
    // "10,20" means 10 and 20, whereas under Igual it reads as 1020.
    case SearchOperator::EstaEm: {
        std::vector<double> items;
        for (const QString& item : typed.split(QLatin1Char(',')))
            items.push_back(numberValue(item));
        return [=](const ITable& r) {
            const double v = r.value(f).toDouble();
            for (double i : items)
                if (v == i)
                    return true;
            return false;
        };
    }
    case SearchOperator::Entre: {
        const QStringList items = typed.split(QLatin1Char(','));
        const double lo = numberValue(items.value(0));
        // The bounds are not put in order; "20,10" matches no row.
        const double hi = items.size() > 1 ? numberValue(items.at(1)) : lo;
        return [=](const ITable& r) {
            const double v = r.value(f).toDouble();
            return v >= lo && v <= hi;
        };
    }
    }
    return {};
}

RowPredicate dateTest(int f, SearchOperator op, const QString& typed)
{
    auto never = [](const ITable&) { return false; };
    // The operators that do not take exactly one date are settled first; the four comparisons go
    // on to the parsing below.
    switch (op) {
    case SearchOperator::EmBranco:
        return [=](const ITable& r) { return !r.value(f).toDate().isValid(); };
    case SearchOperator::Nulo:
        return never;
    // The match is on the written form dd/MM/yyyy, so "/03/2024" finds the whole of March 2024.
    case SearchOperator::Contem:
        return [=](const ITable& r) { return dateText(r.value(f).toDate()).contains(typed); };
    case SearchOperator::EstaEm: {
        std::vector<qint64> items;
        // Items that are not valid dates are left out; if none is left, the test matches nothing.
        for (const QString& item : typed.split(QLatin1Char(',')))
            if (const auto d = dateValue(item))
                items.push_back(*d);
        return [=](const ITable& r) {
            const qint64 v = dateKey(r.value(f).toDate());
            for (qint64 i : items)
                if (v == i)
                    return true;
            return false;
        };
    }
    case SearchOperator::Entre: {
        const QStringList items = typed.split(QLatin1Char(','));
        const auto lo = dateValue(items.value(0));
        const auto hi = items.size() > 1 ? dateValue(items.at(1)) : lo;
        // One unreadable bound makes the whole range match nothing, and it is not treated as open.
        if (!lo || !hi)
            return never;
        return [=](const ITable& r) {
            const qint64 v = dateKey(r.value(f).toDate());
            return v >= *lo && v <= *hi;
        };
    }
    default:
        break;
    }
    // Text that is not a date matches no row, under Diferente as well.
    const auto x = dateValue(typed);
    if (!x)
        return never;
    const qint64 d = *x;
    switch (op) {
    case SearchOperator::Igual:
        return [=](const ITable& r) { return dateKey(r.value(f).toDate()) == d; };
    case SearchOperator::Diferente:
        return [=](const ITable& r) { return dateKey(r.value(f).toDate()) != d; };
    case SearchOperator::MaiorQue:
        return [=](const ITable& r) { return dateKey(r.value(f).toDate()) > d; };
    case SearchOperator::MenorQue:
        return [=](const ITable& r) { return dateKey(r.value(f).toDate()) < d; };
    default:
        return never;
    }
}

RowPredicate logicalTest(int f, SearchOperator op, const QString& typed)
{
    if (op == SearchOperator::EmBranco)
        return [=](const ITable& r) { return !r.value(f).toBool(); };
    if (op == SearchOperator::Nulo)
        return [](const ITable&) { return false; };
    const bool trueLetter = typed == QLatin1String("T") || typed == QLatin1String("t") || typed == QLatin1String("Y")
                            || typed == QLatin1String("y") || typed == QLatin1String(".T.");
    const bool falseLetter = typed == QLatin1String("F") || typed == QLatin1String("f") || typed == QLatin1String("N")
                             || typed == QLatin1String("n");
    // Diferente is missing from this list because "different from .F." has to pick the true rows.
    const bool wholeFalse = typed == QLatin1String(".F.")
                            && (op == SearchOperator::Igual || op == SearchOperator::Contem
                                || op == SearchOperator::EstaEm || op == SearchOperator::Entre);
    // The search comes down to wanting false rows or true rows. Diferente turns the letters round:
    // "T" then asks for the false rows, while "F" falls through to the true ones. Text that is not
    // recognised also ends at the true rows.
    bool wantFalse = false;
    if (op == SearchOperator::Diferente)
        wantFalse = trueLetter;
    else
        wantFalse = falseLetter;
    if (wholeFalse)
        wantFalse = true;
    if (wantFalse)
        return [=](const ITable& r) { return !r.value(f).toBool(); };
    return [=](const ITable& r) { return r.value(f).toBool(); };
}

} // namespace

QStringList searchOperatorNames()
{
    // The order must follow the numbering of SearchOperator, because opName looks names up by
    // position.
    return {QStringLiteral("igual"),    QStringLiteral("diferente"), QStringLiteral("maior que"),
            QStringLiteral("menor que"), QStringLiteral("em branco"), QStringLiteral("nulo"),
            QStringLiteral("contém"),   QStringLiteral("está em"),   QStringLiteral("entre")};
}

bool searchHasText(const SearchRequest& request)
{
    // Just the values count, and blanks alone are no text; a row that uses EmBranco without a
    // value does not make this true.
    return !request.row1.value.trimmed().isEmpty() || !request.row2.value.trimmed().isEmpty();
}

SearchCondition buildRowCondition(const FieldList& fields, const SearchRow& row, bool caseSensitive)
{
    const QString typed = row.value.trimmed();
    const bool noValueOp = row.op == SearchOperator::EmBranco || row.op == SearchOperator::Nulo;
    // An empty value means that the row was not filled in, except for the two operators that work
    // without one.
    if (typed.isEmpty() && !noValueOp)
        return {};
    // Names match in either case, and the last match wins if a name occurs twice. An unknown field
    // gives an empty condition and no error.
    int f = -1;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(row.field, Qt::CaseInsensitive) == 0)
            f = static_cast<int>(i);
    if (f < 0)
        return {};
    const FieldDef& def = fields[static_cast<size_t>(f)];
    SearchCondition c;
    switch (def.type) {
    case FieldType::Character:
        c.test = textTest(f, def.width, row.op, typed, caseSensitive);
        break;
    case FieldType::Numeric:
        c.test = numberTest(f, row.op, typed);
        break;
    case FieldType::Date:
        c.test = dateTest(f, row.op, typed);
        break;
    case FieldType::Logical:
        c.test = logicalTest(f, row.op, typed);
        break;
    }
    // For example, field nome with Igual and "Ana" gives the label NOME igual 'Ana'; the value is
    // shown as typed, without its outer blanks.
    c.label = def.name.toUpper() + QLatin1Char(' ') + opName(row.op);
    if (!noValueOp)
        c.label += QStringLiteral(" '") + typed + QLatin1Char('\'');
    return c;
}

SearchCondition buildSearchCondition(const FieldList& fields, const SearchRequest& request)
{
    const SearchCondition a = buildRowCondition(fields, request.row1, request.caseSensitive);
    const SearchCondition b = buildRowCondition(fields, request.row2, request.caseSensitive);
    // This also covers two empty rows, where the result is the empty condition b.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    SearchCondition c;
    // The tests are copied out so that the joined one does not refer to a and b, which end with
    // this call. The second test runs for a row just when the first has not settled the answer.
    const RowPredicate x = a.test;
    const RowPredicate y = b.test;
    if (request.orJoin) {
        c.test = [x, y](const ITable& r) { return x(r) || y(r); };
        c.label = a.label + QStringLiteral(" OU ") + b.label;
    } else {
        c.test = [x, y](const ITable& r) { return x(r) && y(r); };
        c.label = a.label + QStringLiteral(" E ") + b.label;
    }
    return c;
}
