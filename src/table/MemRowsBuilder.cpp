/*
 * Builds rows in one flat byte buffer at first widths and passes them to a new memory cursor once
 * the longest text of each field is known. A row is appended, written in place, and its text
 * lengths are reported before the next append, because keepLong works on the last row.
 * createCursor moves the whole buffer into the cursor when no width changed, and otherwise copies
 * row by row into the new layout. The buffer comes from MemStore's spare memory and is offered
 * back to it.
 */
#include "table/MemRowsBuilder.h"

#include "table/MemStore.h"
#include "table/MemTable.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <algorithm>
#include <cstring>

MemRowsBuilder::MemRowsBuilder(const FieldList& fields, std::vector<int> minimum, std::size_t rowsAhead)
    : m_fields(fields), m_layout(RecordLayout::fromFields(fields)), m_longest(std::move(minimum))
{
    if (m_longest.size() != m_fields.size())
        throw TableError(QStringLiteral("Larguras mínimas de campos em número errado"));
    m_bytes = MemStore::takeSpare(rowsAhead * static_cast<std::size_t>(m_layout.recordLength()));
}

MemRowsBuilder::~MemRowsBuilder()
{
    MemStore::keepSpare(std::move(m_bytes));
}

// Needs at least one appended row: the last row is found by stepping back one record from the end
// of the buffer. With a first width of 10 and 14 bytes of text, the row gets 10 and m_long all 14.
// A shorter text is not padded here; the bytes after it stay as append copied them.
void MemRowsBuilder::keepLong(int field, const char* bytes, int len)
{
    noteLength(field, len);
    const int w = width(field);
    std::memcpy(m_bytes.data() + m_bytes.size() - static_cast<std::size_t>(recordLength()) + offset(field), bytes,
                static_cast<std::size_t>(std::min(len, w)));
    if (len > w)
        m_long.push_back({m_rows - 1, field, std::string(bytes, static_cast<std::size_t>(len))});
}

FieldList MemRowsBuilder::finalFields() const
{
    FieldList fields = m_fields;
    // A field whose minimum is 0 and that got no text still becomes one byte wide.
    for (std::size_t f = 0; f < fields.size(); ++f)
        fields[f].width = std::max(m_longest[f], 1);
    return fields;
}

MemTable& MemRowsBuilder::createCursor(Workspace& ws, const QString& alias)
{
    const FieldList fields = finalFields();
    auto* t = dynamic_cast<MemTable*>(&ws.createCursor(alias, fields));
    if (!t)
        throw TableError(QStringLiteral("O cursor %1 não está em memória").arg(alias));
    bool same = m_long.empty();
    for (std::size_t f = 0; same && f < fields.size(); ++f)
        same = fields[f].width == m_fields[f].width;
    if (same) {
        t->adoptRows(std::move(m_bytes), m_rows);
    } else {
        // Laid out again: each field's bytes as written (blank beyond its text), cut or padded
        // to the final width, a text kept aside in place of its cut part.
        const RecordLayout& to = t->store().layout();
        const int n = static_cast<int>(fields.size());
        // Row then field is the order in which the copy below asks for them, so one forward pass
        // of `kept` finds every text. The stable sort keeps two texts of the same field and row in
        // call order, the later written last.
        std::stable_sort(m_long.begin(), m_long.end(), [](const LongText& a, const LongText& b) {
            return a.row != b.row ? a.row < b.row : a.field < b.field;
        });
        auto kept = m_long.begin();
        t->reserveRows(m_rows);
        t->appendRawRows(m_rows, [&](int r, char* row) {
            const char* from = m_bytes.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(recordLength());
            row[0] = from[0];
            for (int f = 0; f < n; ++f) {
                const FieldSlot& slot = to.slot(f);
                bool placed = false;
                for (; kept != m_long.end() && kept->row == r && kept->field == f; ++kept) {
                    // Fits, since keepLong noted this length and the final width is at least that.
                    std::memcpy(row + slot.offset, kept->bytes.data(), kept->bytes.size());
                    placed = true;
                }
                if (!placed) {
                    // From 20 to 12 bytes only 12 are copied; from 12 to 20 the last 8 stay blank
                    // from appendRawRows.
                    std::memcpy(row + slot.offset, from + offset(f),
                                static_cast<std::size_t>(std::min(slot.def.width, width(f))));
                }
            }
        });
    }
    t->top();
    MemStore::keepSpare(std::move(m_bytes));
    // keepSpare leaves a small buffer untouched, so the old rows are dropped here.
    m_bytes = std::vector<char>();
    m_rows = 0;
    m_long.clear();
    return *t;
}
