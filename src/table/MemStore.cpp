#include "table/MemStore.h"

#include "table/DbfHeader.h"
#include "table/TableError.h"

#include <cstring>

MemStore::MemStore(const FieldList& fields, const QString& name)
    : RowStore(RecordLayout::fromFields(fields), CodePage::windows1252()), m_name(name)
{
    DbfHeader::checkFields(fields, name, true);
}

const char* MemStore::row(int recno)
{
    if (recno < 1 || recno > m_count)
        throw TableError(QStringLiteral("Registro %1 fora de %2").arg(recno).arg(m_name));
    return m_data.data() + static_cast<size_t>(recno - 1) * static_cast<size_t>(m_layout.recordLength());
}

void MemStore::writeSpan(int recno, int offset, const char* bytes, int len)
{
    char* p = const_cast<char*>(row(recno));
    std::memcpy(p + offset, bytes, static_cast<size_t>(len));
    rowChanged(recno);
}

int MemStore::appendRows(const char* rows, int n)
{
    const int first = m_count + 1;
    const size_t rl = static_cast<size_t>(m_layout.recordLength());
    m_data.insert(m_data.end(), rows, rows + rl * static_cast<size_t>(n));
    m_count += n;
    for (int r = first; r <= m_count; ++r)
        rowChanged(r);
    return first;
}

void MemStore::reserveRows(int rows)
{
    if (rows > 0)
        m_data.reserve(static_cast<size_t>(rows) * static_cast<size_t>(m_layout.recordLength()));
}

int MemStore::appendRowsWith(int n, const std::function<void(char* row, int k)>& fill)
{
    const int first = m_count + 1;
    if (n <= 0)
        return first;
    const size_t rl = static_cast<size_t>(m_layout.recordLength());
    const size_t from = m_data.size();
    m_data.resize(from + rl * static_cast<size_t>(n), ' ');
    try {
        for (int k = 0; k < n; ++k)
            fill(m_data.data() + from + rl * static_cast<size_t>(k), k);
    } catch (...) {
        m_data.resize(from);   // none of the rows was appended
        throw;
    }
    m_count += n;
    for (int r = first; r <= m_count; ++r)
        rowChanged(r);
    return first;
}
