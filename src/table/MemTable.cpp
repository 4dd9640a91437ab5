#include "table/MemTable.h"

#include "table/TableError.h"

MemTable::MemTable(const QString& alias, const FieldList& fields, std::shared_ptr<EngineSettings> settings)
    : TableCursor(std::make_shared<MemStore>(fields, alias.toUpper()), std::move(settings), alias),
      m_mem(static_cast<MemStore*>(&store()))
{
}

void MemTable::RowTexts::set(int field, QStringView text)
{
    if (field < 0 || field >= m_layout.fieldCount())
        throw TableError(QStringLiteral("Campo %1 fora da tabela").arg(field + 1));
    const FieldSlot& slot = m_layout.slot(field);
    if (slot.def.type != FieldType::Character)
        throw TableError(QStringLiteral("Campo %1 não é de texto").arg(slot.def.name));
    m_cp.encodeInto(QString::fromRawData(text.data(), text.size()), m_row + slot.offset, slot.def.width);
}

void MemTable::reserveRows(int rows)
{
    m_mem->reserveRows(rows);
}

void MemTable::appendTextRows(int n, const std::function<void(int k, RowTexts& row)>& fill)
{
    if (n <= 0)
        return;
    RowTexts row(m_mem->layout(), m_mem->codePage());
    const int first = m_mem->appendRowsWith(n, [&](char* bytes, int k) {
        row.m_row = bytes;
        fill(k, row);
    });
    go(first + n - 1);
}
