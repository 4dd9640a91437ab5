#pragma once
// Single-byte text written one after the other into memory that grows without being cleared
// first: room(n) gives the place of the next n bytes (valid until the next room), commit(n)
// keeps them. Memory reserved and never written costs no page.

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

class CharBuffer {
public:
    void reserve(qsizetype n)
    {
        if (n > m_capacity)
            grow(n);
    }
    char* room(qsizetype n)
    {
        if (m_used + n > m_capacity)
            grow(std::max(m_used + n, m_capacity * 2));
        return m_data.get() + m_used;
    }
    void commit(qsizetype n) { m_used += n; }
    // Empty again, keeping its memory.
    void clear() { m_used = 0; }
    void swap(CharBuffer& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_used, other.m_used);
    }
    qsizetype size() const { return m_used; }
    qsizetype capacity() const { return m_capacity; }
    const char* data() const { return m_data.get(); }

private:
    void grow(qsizetype capacity)
    {
        std::unique_ptr<char[]> d(new char[static_cast<std::size_t>(capacity)]);
        if (m_used > 0)
            std::memcpy(d.get(), m_data.get(), static_cast<std::size_t>(m_used));
        m_data = std::move(d);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    qsizetype m_capacity = 0;
    qsizetype m_used = 0;
};
