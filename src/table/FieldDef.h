#pragma once
// Field layout of a table: dBase-style types C, N, D and L.

#include <QString>
#include <vector>

enum class FieldType : char {
    Character = 'C',
    Numeric = 'N',
    Date = 'D',
    Logical = 'L',
};

struct FieldDef {
    QString name;        // at most 10 characters, stored in upper case, looked up without case
    FieldType type = FieldType::Character;
    int width = 1;       // C: 1..254 in DBF files (cursors may be wider), N: 1..20, D: 8, L: 1
    int decimals = 0;    // N only

    static FieldDef C(const QString& name, int width) { return {name, FieldType::Character, width, 0}; }
    static FieldDef N(const QString& name, int width, int decimals = 0) { return {name, FieldType::Numeric, width, decimals}; }
    static FieldDef D(const QString& name) { return {name, FieldType::Date, 8, 0}; }
    static FieldDef L(const QString& name) { return {name, FieldType::Logical, 1, 0}; }
};

using FieldList = std::vector<FieldDef>;
