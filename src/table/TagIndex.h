#pragma once
// The keys of one index tag, kept in memory: every live row's key, in key order and, for equal
// keys, in record-number order. Keys are byte strings that compare code by code:
//   text keys   the stored bytes of the parts joined (C at full width, trailing blanks kept);
//   number keys a single numeric field, as 8 bytes that sort like the numbers;
//   date keys   "YYYYMMDD", the empty date as 8 blanks (so it sorts first).
// A sought key matches a stored key when the stored key begins with it, which for text is the
// rule "compared only as far as the right-hand text reaches", and for numbers and dates is
// plain equality (their keys have a fixed length).
//
// Every key of a tag has one width. The keys sit in one buffer by record number, so a row's
// key is compared with memcmp and never allocated; the live rows' numbers sit in key order in
// a RecnoSequence (O(log n) inserts and erases). Building fills the buffer from the rows' blocks
// and sorts the record numbers by the first eight bytes where keys differ (a radix sort that
// keeps record order), then those alike there by the rest of their bytes.

#include "table/CodePage.h"
#include "table/RecordLayout.h"
#include "table/TagDef.h"

#include <QVariant>

#include "table/BulkAllocator.h"
#include "table/RecnoSequence.h"

#include <string>
#include <string_view>
#include <vector>

class RowSource;

class TagIndex {
public:
    enum class Kind { Text, Number, Date };

    // Throws TableError naming `where` when a part names a field the table lacks or cannot use.
    TagIndex(const TagDef& def, const RecordLayout& layout, const CodePage& cp, const QString& where);

    const TagDef& def() const { return m_def; }
    Kind kind() const { return m_kind; }

    int keyWidth() const { return m_width; }
    std::string keyOf(const char* row) const;
    std::string seekKey(const QVariant& v) const;

    bool built() const { return m_built; }
    void clear();
    void build(RowSource& rows);
    // Row `recno` was changed or appended (recno may be one past the rows known so far).
    // Nothing is touched when its key and its live state are what they were.
    void update(int recno, const char* row);

    int size() const { return m_entries.size(); }
    int recnoAt(int pos) const { return m_entries.at(pos); }
    std::string_view storedKey(int recno) const
    {
        return {m_keys.data() + static_cast<size_t>(recno - 1) * static_cast<size_t>(m_width), static_cast<size_t>(m_width)};
    }
    bool hasRow(int recno) const { return recno >= 1 && recno <= m_rows; }
    bool isLive(int recno) const { return hasRow(recno) && m_in[static_cast<size_t>(recno - 1)]; }
    // The first position whose (key, recno) is not below the given one.
    int lowerBound(std::string_view key, int recno) const;
    // The first position whose key is not below `sought`.
    int lowerBoundKey(std::string_view sought) const;
    bool startsWith(int pos, std::string_view sought) const;
    // The position of a live row, or -1.
    int positionOf(int recno) const;
    // Entries taken out or put in since the keys were built (for tests).
    quint64 entryMoves() const { return m_moves; }

private:
    struct Part {
        KeyPart::Kind kind;
        int field;   // index into the layout's fields
    };
    // Writes the row's key (m_width bytes) at `out`.
    void writeKey(const char* row, char* out) const;
    char* writePart(const Part& part, const char* row, char* out) const;
    int partWidth(const Part& part) const;
    size_t keyRoomFor(int rows) const;

    TagDef m_def;
    RecordLayout m_layout;
    const CodePage* m_cp;
    std::vector<Part> m_parts;
    Kind m_kind = Kind::Text;

    int m_width = 0;

    bool m_built = false;
    int m_rows = 0;                     // rows whose keys are known
    std::vector<char, BulkAllocator<char>> m_keys;   // m_width bytes per row, by recno - 1
    std::vector<char> m_in;             // by recno - 1: the row is among the entries (live)
    RecnoSequence m_entries;            // live recnos in key order
    std::vector<char> m_scratch;        // one key
    quint64 m_moves = 0;
};
