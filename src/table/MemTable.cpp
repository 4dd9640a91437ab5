/*
 * Puts a table cursor over a MemStore and adds bulk appends that write straight into the store's
 * bytes. The store grows by blank rows and calls back once for each, and the cursor then moves to
 * the last new row. When a callback throws, the store takes all the new rows back and the cursor
 * is not moved.
 */
#include "table/MemTable.h"

#include "table/TableError.h"

#include <algorithm>
#include <cstring>

// The base class is built first and holds the store; m_mem is a typed pointer to that same object,
// not a second owner.
MemTable::MemTable(const QString& alias, const FieldList& fields, std::shared_ptr<EngineSettings> settings)
    : TableCursor(std::make_shared<MemStore>(fields, alias.toUpper()), std::move(settings), alias),
      m_mem(static_cast<MemStore*>(&store()))
{
}

// Fields count from 0 here, but the message shows them from 1.
const FieldSlot& MemTable::RowTexts::textSlot(int field) const
{
    if (field < 0 || field >= m_layout.fieldCount())
        throw TableError(QStringLiteral("Campo %1 fora da tabela").arg(field + 1));
    const FieldSlot& slot = m_layout.slot(field);
    if (slot.def.type != FieldType::Character)
        throw TableError(QStringLiteral("Campo %1 não é de texto").arg(slot.def.name));
    return slot;
}

void MemTable::RowTexts::set(int field, QStringView text)
{
    const FieldSlot& slot = textSlot(field);
    // fromRawData wraps the characters without copying them, so `text` has to stay alive during
    // this call.
    m_cp.encodeInto(QString::fromRawData(text.data(), text.size()), m_row + slot.offset, slot.def.width);
}

// With a width of 10, a `len` of 4 gives 4 bytes and 6 blanks, 15 is cut to 10, and a negative one
// blanks the field.
void MemTable::RowTexts::setEncoded(int field, const char* bytes, int len)
{
    const FieldSlot& slot = textSlot(field);
    const int n = std::min(std::max(len, 0), slot.def.width);
    char* out = m_row + slot.offset;
    std::memcpy(out, bytes, static_cast<size_t>(n));
    std::memset(out + n, ' ', static_cast<size_t>(slot.def.width - n));
}

void MemTable::reserveRows(int rows)
{
    m_mem->reserveRows(rows);
}

void MemTable::appendTextRows(int n, const std::function<void(int k, RowTexts& row)>& fill)
{
    if (n <= 0)
        return;
    // One RowTexts serves all rows and is pointed at the next before each call, so `fill` must not
    // keep it.
    RowTexts row(m_mem->layout(), m_mem->codePage());
    const int first = m_mem->appendRowsWith(n, [&](char* bytes, int k) {
        row.m_row = bytes;
        fill(k, row);
    });
    go(first + n - 1);
}

void MemTable::appendRawRows(int n, const std::function<void(int k, char* row)>& fill)
{
    if (n <= 0)
        return;
    const int first = m_mem->appendRowsWith(n, [&](char* bytes, int k) { fill(k, bytes); });
    go(first + n - 1);
}

void MemTable::adoptRows(std::vector<char>&& rows, int n)
{
    m_mem->adoptRows(std::move(rows), n);
    // Without rows there is no record to stand on, so the position is left alone.
    if (n > 0)
        go(n);
}
