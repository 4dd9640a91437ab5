#pragma once
// Index tag definitions. Keys are declared as data, so no expression parser is needed:
//   key := part ('+' part)*   -- with more than one part every part yields text
//   part := the field as stored (C: full width with trailing blanks, N: number, D: date)
//         | NumText10(field)  -- number right-aligned in 10 characters
//         | DateKey(field)    -- date as "YYYYMMDD", empty date as 8 blanks
//         | DmyDate01(field)  -- the date read from "01/" + field as day/month/year (empty if invalid)

#include <QString>
#include <vector>

struct KeyPart {
    enum class Kind { Field, NumText10, DateKey, DmyDate01 };
    Kind kind = Kind::Field;
    QString field;

    static KeyPart of(const QString& field) { return {Kind::Field, field}; }
    static KeyPart numText10(const QString& field) { return {Kind::NumText10, field}; }
    static KeyPart dateKey(const QString& field) { return {Kind::DateKey, field}; }
    static KeyPart dmyDate01(const QString& field) { return {Kind::DmyDate01, field}; }
};

struct TagDef {
    QString name;                 // at most 10 characters, looked up without case
    std::vector<KeyPart> parts;   // joined with '+'

    static TagDef on(const QString& tagName, const QString& field) { return {tagName, {KeyPart::of(field)}}; }
};

using TagList = std::vector<TagDef>;
