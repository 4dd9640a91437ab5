#pragma once
// The keys of one index tag, kept in memory: every live row's key, in key order and, for equal
// keys, in record-number order. Keys are byte strings that compare code by code:
//   text keys   the stored bytes of the parts joined (C at full width, trailing blanks kept);
//   number keys a single numeric field, as 8 bytes that sort like the numbers;
//   date keys   "YYYYMMDD", the empty date as 8 blanks (so it sorts first).
// A sought key matches a stored key when the stored key begins with it, which for text is the
// rule "compared only as far as the right-hand text reaches", and for numbers and dates is
// plain equality (their keys have a fixed length).

#include "table/CodePage.h"
#include "table/RecordLayout.h"
#include "table/TagDef.h"

#include <QVariant>

#include <string>
#include <vector>

class RowSource;

class TagIndex {
public:
    enum class Kind { Text, Number, Date };

    // Throws TableError naming `where` when a part names a field the table lacks or cannot use.
    TagIndex(const TagDef& def, const RecordLayout& layout, const CodePage& cp, const QString& where);

    const TagDef& def() const { return m_def; }
    Kind kind() const { return m_kind; }

    std::string keyOf(const char* row) const;
    std::string seekKey(const QVariant& v) const;

    bool built() const { return m_built; }
    void clear();
    void build(RowSource& rows);
    // Row `recno` was changed or appended (recno may be one past the rows known so far).
    void update(int recno, const char* row);

    int size() const { return static_cast<int>(m_entries.size()); }
    int recnoAt(int pos) const { return m_entries[pos]; }
    const std::string& storedKey(int recno) const { return m_keyOf[recno - 1]; }
    bool hasRow(int recno) const { return recno >= 1 && recno <= static_cast<int>(m_keyOf.size()); }
    // The first position whose (key, recno) is not below the given one.
    int lowerBound(const std::string& key, int recno) const;
    // The first position whose key is not below `sought`.
    int lowerBoundKey(const std::string& sought) const;
    bool startsWith(int pos, const std::string& sought) const;

private:
    struct Part {
        KeyPart::Kind kind;
        int field;   // index into the layout's fields
    };
    void appendPartText(const Part& part, const char* row, std::string& out) const;

    TagDef m_def;
    RecordLayout m_layout;
    const CodePage* m_cp;
    std::vector<Part> m_parts;
    Kind m_kind = Kind::Text;

    bool m_built = false;
    std::vector<std::string> m_keyOf;   // by recno - 1
    std::vector<char> m_in;             // by recno - 1: the row is among the entries (live)
    std::vector<int> m_entries;         // recnos in key order
};
