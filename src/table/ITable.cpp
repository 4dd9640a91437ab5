/*
 * Builds the convenience calls of a table on the few operations that each kind of table supplies.
 * Reads and writes by name turn the name into a position and go on to the positional call, and
 * writes of several rows come down to go, setFields and set. All of them act on the current row,
 * so the position must be right before a call, and the calls for several rows move it. The virtual
 * ones are defaults that a table may replace with something faster.
 */
#include "table/ITable.h"

#include "table/TableError.h"

#include <algorithm>

// Turns the -1 of fieldIndex into an exception, so the by-name calls never pass a negative
// position on. The name is looked up at each call; a long loop can keep the position instead.
int ITable::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw TableError(QStringLiteral("Campo %1 não existe na tabela %2").arg(name.toUpper(), alias().toUpper()));
    return i;
}

QVariant ITable::value(const QString& name) const { return value(requireField(name)); }
QString ITable::text(const QString& name) const { return text(requireField(name)); }
QString ITable::text(int field) const { return value(field).toString(); }

int ITable::textInto(int field, char16_t* out, int room) const
{
    const QString t = text(field);
    // A text of exactly `room` characters still fits, as no closing zero is written. On -1 `out`
    // is untouched.
    if (t.size() > room)
        return -1;
    std::copy(t.utf16(), t.utf16() + t.size(), out);
    return static_cast<int>(t.size());
}

QString ITable::trimmed(const QString& name) const
{
    QString s = text(name);
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    // Only blanks at the end go; leading blanks and other white space stay.
    s.truncate(n);
    return s;
}

double ITable::num(const QString& name) const { return value(name).toDouble(); }
QDate ITable::date(const QString& name) const { return value(name).toDate(); }
bool ITable::logical(const QString& name) const { return value(name).toBool(); }

std::vector<QVariant> ITable::rowValues() const
{
    std::vector<QVariant> row;
    const int n = static_cast<int>(fields().size());
    row.reserve(n);
    for (int i = 0; i < n; ++i)
        row.push_back(value(i));
    return row;
}

void ITable::set(const QString& name, const QVariant& v) { set(requireField(name), v); }

void ITable::setFieldsOfRows(const std::vector<std::pair<int, FieldValues>>& rows)
{
    for (const auto& [recno, values] : rows) {
        // go ignores order and filter, so rows hidden by a filter are reached too. A false result
        // leaves the table at eof, where there is no row to write.
        if (!go(recno))
            throw TableError(QStringLiteral("Registro %1 fora da tabela %2").arg(recno).arg(alias().toUpper()));
        setFields(values);
    }
}

void ITable::setFieldsOfRows(const std::vector<int>& fields, const std::vector<int>& recnos,
                             const std::vector<QVariant>& values)
{
    // Must come before the loop, which indexes values without a check of its own.
    requireRowValues(fields, recnos, values);
    std::vector<std::pair<int, FieldValues>> rows;
    rows.reserve(recnos.size());
    for (size_t i = 0; i < recnos.size(); ++i) {
        FieldValues v;
        v.reserve(fields.size());
        // Values lie row after row: with 2 fields, the second record (i = 1) takes values[2] and
        // values[3].
        for (size_t k = 0; k < fields.size(); ++k)
            v.emplace_back(fields[k], values[i * fields.size() + k]);
        rows.emplace_back(recnos[i], std::move(v));
    }
    setFieldsOfRows(rows);
}

void ITable::requireRowValues(const std::vector<int>& fields, const std::vector<int>& recnos,
                              const std::vector<QVariant>& values) const
{
    // Compares counts only: 2 fields and 3 records need 6 values. Whether the positions and record
    // numbers exist is not tested here.
    if (values.size() != fields.size() * recnos.size())
        throw TableError(QStringLiteral("%1 valores para %2 registros de %3 campos em %4")
                             .arg(values.size()).arg(recnos.size()).arg(fields.size()).arg(alias().toUpper()));
}

// Tables that cannot do better write the fields one by one.
void ITable::setFields(const FieldValues& values)
{
    // Goes in list order, so a field named twice ends with its later value.
    for (const auto& [field, v] : values)
        set(field, v);
}
