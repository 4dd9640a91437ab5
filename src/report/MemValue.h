/*
 * Keeps a type tag beside one field per type. The factory functions set the tag and its own field
 * and leave the others at their defaults, a state that both the comparison and the plain getters
 * build on.
 */
#pragma once
// One value of a saved-variables file: a number, a text, a date (possibly empty) or a logical.

#include <QDate>
#include <QString>
#include <QVariant>

class MemValue {
public:
    // These numbers are stored in the file as the type byte.
    enum class Type : quint8 { Number = 0, Text = 1, Date = 2, Logical = 3 };

    MemValue() = default;   // the number 0
    static MemValue number(double v) { MemValue m; m.m_type = Type::Number; m.m_number = v; return m; }
    static MemValue text(const QString& v) { MemValue m; m.m_type = Type::Text; m.m_text = v; return m; }
    static MemValue date(const QDate& v) { MemValue m; m.m_type = Type::Date; m.m_date = v; return m; }
    static MemValue logical(bool v) { MemValue m; m.m_type = Type::Logical; m.m_logical = v; return m; }

    Type type() const { return m_type; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isText() const { return m_type == Type::Text; }
    bool isDate() const { return m_type == Type::Date; }
    bool isLogical() const { return m_type == Type::Logical; }

    // The getters neither check the type nor convert: toNumber on a text gives 0. Ask type()
    // first.
    double toNumber() const { return m_number; }
    QString toText() const { return m_text; }
    QDate toDate() const { return m_date; }
    bool toLogical() const { return m_logical; }

    bool operator==(const MemValue& o) const
    {
        // Comparing every field works because unused ones hold defaults; number 0 and logical
        // false still differ by type.
        return m_type == o.m_type && m_number == o.m_number && m_text == o.m_text && m_date == o.m_date
               && m_logical == o.m_logical;
    }

private:
    Type m_type = Type::Number;
    double m_number = 0.0;
    QString m_text;
    QDate m_date;
    bool m_logical = false;
};
