/*
 * Keeps a cursor's rows end to end in one vector and recycles large buffers through a pool that
 * all stores in the process share. Appends grow the vector first, then raise m_count, then report
 * each new record through rowChanged, so a record is already readable when it is reported. A
 * closing store gives its vector to the pool, and reserveRows or an outside builder takes one back
 * through takeSpare.
 */
#include "table/MemStore.h"

#include "table/DbfHeader.h"
#include "table/TableError.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// The memory of the last large stores closed (from 1 MB up, the four largest), for the next
// large ones.
struct SpareRows {
    std::mutex lock;
    std::vector<std::vector<char>> buffers;
};

SpareRows& spareRows()
{
    static SpareRows spare;
    return spare;
}

constexpr size_t kSpareFrom = size_t(1) << 20;
constexpr size_t kSpareBuffers = 4;

} // namespace

MemStore::MemStore(const FieldList& fields, const QString& name)
    : RowStore(RecordLayout::fromFields(fields), CodePage::windows1252()), m_name(name)
{
    DbfHeader::checkFields(fields, name, true);
}

// Record numbers start at 1: with 50-byte records, record 3 begins at byte 100. The pointer holds
// until an append, a reservation or an adoption replaces the vector's memory.
const char* MemStore::row(int recno)
{
    if (recno < 1 || recno > m_count)
        throw TableError(QStringLiteral("Registro %1 fora de %2").arg(recno).arg(m_name));
    return m_data.data() + static_cast<size_t>(recno - 1) * static_cast<size_t>(m_layout.recordLength());
}

// Only the record number is checked, by row(); the caller keeps offset + len within the record.
// The cast is allowed because m_data itself is not const.
void MemStore::writeSpan(int recno, int offset, const char* bytes, int len)
{
    char* p = const_cast<char*>(row(recno));
    std::memcpy(p + offset, bytes, static_cast<size_t>(len));
    rowChanged(recno);
}

// `rows` must not point into this store's own data, which a vector does not allow for a range
// insert.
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

MemStore::~MemStore()
{
    keepSpare(std::move(m_data));
}

// Capacity decides, not size, so a reserved but empty buffer counts as large. Below 1 MB the
// buffer is not moved from and stays with the caller.
void MemStore::keepSpare(std::vector<char>&& buffer)
{
    if (buffer.capacity() < kSpareFrom)
        return;
    SpareRows& spare = spareRows();
    const std::lock_guard<std::mutex> guard(spare.lock);
    spare.buffers.push_back(std::move(buffer));
    // The newcomer is already among the five compared, so it is the one dropped when it is the
    // smallest.
    if (spare.buffers.size() > kSpareBuffers) {
        auto smallest = std::min_element(spare.buffers.begin(), spare.buffers.end(),
                                         [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
        spare.buffers.erase(smallest);
    }
}

// Picks the smallest spare that is large enough, leaving larger ones for larger requests: from 2,
// 5 and 9 MB, a request for 4 MB gets the 5 MB one. Requests under 1 MB skip the pool and its
// lock.
std::vector<char> MemStore::takeSpare(size_t bytes)
{
    std::vector<char> taken;
    if (bytes >= kSpareFrom) {
        SpareRows& spare = spareRows();
        const std::lock_guard<std::mutex> guard(spare.lock);
        auto fit = spare.buffers.end();
        for (auto it = spare.buffers.begin(); it != spare.buffers.end(); ++it)
            if (it->capacity() >= bytes && (fit == spare.buffers.end() || it->capacity() < fit->capacity()))
                fit = it;
        if (fit != spare.buffers.end()) {
            taken.swap(*fit);
            spare.buffers.erase(fit);
            // Drops the old rows but keeps the capacity, which is the point of reusing the buffer.
            taken.clear();
            return taken;
        }
    }
    taken.reserve(bytes);
    return taken;
}

void MemStore::reserveRows(int rows)
{
    if (rows <= 0)
        return;
    const size_t need = static_cast<size_t>(rows) * static_cast<size_t>(m_layout.recordLength());
    if (need <= m_data.capacity())
        return;
    std::vector<char> room = takeSpare(need);
    // The copy fits in the capacity just obtained, so nothing is allocated again; the former
    // memory is released when `room` goes out of scope.
    room.assign(m_data.begin(), m_data.end());
    m_data.swap(room);
}

void MemStore::adoptRows(std::vector<char>&& rows, int n)
{
    const size_t rl = static_cast<size_t>(m_layout.recordLength());
    if (m_count != 0)
        throw TableError(QStringLiteral("As linhas só podem ser entregues a %1 enquanto vazia").arg(m_name));
    if (n < 0 || rows.size() != rl * static_cast<size_t>(n))
        throw TableError(QStringLiteral("As linhas entregues a %1 não têm o tamanho do registro").arg(m_name));
    // An empty store may still own memory from reserveRows; it is offered to the pool before being
    // replaced.
    keepSpare(std::move(m_data));
    m_data = std::move(rows);
    m_count = n;
    for (int r = 1; r <= m_count; ++r)
        rowChanged(r);
}

int MemStore::appendRowsWith(int n, const std::function<void(char* row, int k)>& fill)
{
    const int first = m_count + 1;
    if (n <= 0)
        return first;
    const size_t rl = static_cast<size_t>(m_layout.recordLength());
    const size_t from = m_data.size();
    // Blank bytes also mean a blank deleted flag, so a new row starts as not deleted. Until
    // m_count rises below, row() refuses these records, even to `fill`.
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
