#pragma once
// The rows of a memory cursor built before the cursor is made, when its text fields are to be
// as wide as the longest text written into them and that is known only at the end. The rows
// are laid out at first widths chosen ahead and written in place; a field's text longer than
// its first width is kept aside. The cursor made at the end has each field as wide as the
// widest of its minimum and its texts: when that is the first width everywhere the rows are
// handed over as they are, otherwise they are laid out again once.

#include "table/FieldDef.h"
#include "table/RecordLayout.h"

#include <QString>

#include <string>
#include <vector>

class MemTable;
class Workspace;

class MemRowsBuilder {
public:
    // `fields` at their first widths; `minimum`, one per field, the least width each field has
    // in the cursor (at most its first width); room ahead for `rowsAhead` rows.
    MemRowsBuilder(const FieldList& fields, std::vector<int> minimum, std::size_t rowsAhead);
    ~MemRowsBuilder();
    MemRowsBuilder(const MemRowsBuilder&) = delete;
    MemRowsBuilder& operator=(const MemRowsBuilder&) = delete;

    const RecordLayout& layout() const { return m_layout; }
    int offset(int field) const { return m_layout.slot(field).offset; }
    int width(int field) const { return m_layout.slot(field).def.width; }
    int recordLength() const { return m_layout.recordLength(); }
    int rows() const { return m_rows; }

    // Appends a row, a copy of `row` (recordLength() bytes), and returns it to be written in
    // place until the next append.
    char* append(const char* row)
    {
        const std::size_t at = m_bytes.size();
        m_bytes.insert(m_bytes.end(), row, row + m_layout.recordLength());
        ++m_rows;
        return m_bytes.data() + at;
    }
    // The text of `field` in the last row is `len` bytes long: the cursor's field is at least
    // as wide. Longer than the field's first width, the bytes are kept aside for it (the row
    // then holds their first part, as many as fit).
    void noteLength(int field, int len)
    {
        if (len > m_longest[static_cast<std::size_t>(field)])
            m_longest[static_cast<std::size_t>(field)] = len;
    }
    void keepLong(int field, const char* bytes, int len);

    // The fields of the cursor at their final widths.
    FieldList finalFields() const;
    // Creates the cursor `alias` in `ws` with finalFields() and gives it the rows; the builder
    // is empty afterwards.
    MemTable& createCursor(Workspace& ws, const QString& alias);

private:
    struct LongText {
        int row;     // from 0
        int field;
        std::string bytes;
    };

    FieldList m_fields;
    RecordLayout m_layout;
    std::vector<int> m_longest;   // per field: its minimum, then the longest text noted
    std::vector<char> m_bytes;
    int m_rows = 0;
    std::vector<LongText> m_long;
};
