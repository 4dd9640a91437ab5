/*
 * Stores the numbers in chunks and finds a position by descending a tree of chunk sizes. An insert
 * or erase inside a chunk adjusts a few tree nodes; adding or removing a chunk shifts the index of
 * those after it, so the tree is rebuilt. No chunk is ever left empty, because lowerBound reads
 * the last number of each chunk it probes.
 */
#include "table/RecnoSequence.h"

#include <algorithm>

// 1300 numbers become chunks of 512, 512 and 276.
void RecnoSequence::assign(const std::vector<int>& ordered)
{
    m_chunks.clear();
    for (size_t i = 0; i < ordered.size(); i += kChunk) {
        const size_t end = std::min(ordered.size(), i + kChunk);
        m_chunks.emplace_back(ordered.begin() + static_cast<long>(i), ordered.begin() + static_cast<long>(end));
    }
    m_size = static_cast<int>(ordered.size());
    rebuildTree();
}

void RecnoSequence::clear()
{
    m_chunks.clear();
    m_tree.clear();
    m_size = 0;
}

// Linear in the chunks: each node is complete when reached and passes its sum to its parent. Sizes
// 3, 4, 5 give nodes 3, 7, 5.
void RecnoSequence::rebuildTree()
{
    const int n = static_cast<int>(m_chunks.size());
    m_tree.assign(static_cast<size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        m_tree[static_cast<size_t>(i)] += static_cast<int>(m_chunks[static_cast<size_t>(i - 1)].size());
        const int parent = i + (i & -i);
        if (parent <= n)
            m_tree[static_cast<size_t>(parent)] += m_tree[static_cast<size_t>(i)];
    }
}

void RecnoSequence::addToTree(int chunk, int delta)
{
    const int n = static_cast<int>(m_chunks.size());
    for (int i = chunk + 1; i <= n; i += i & -i)
        m_tree[static_cast<size_t>(i)] += delta;
}

int RecnoSequence::prefix(int chunk) const
{
    int s = 0;
    for (int i = chunk; i > 0; i -= i & -i)
        s += m_tree[static_cast<size_t>(i)];
    return s;
}

// With sizes 3, 4, 5 and `pos` 8, node 2 (7) is taken, leaving 1, and node 3 (5) is too large:
// chunk 2, offset 1. A `pos` equal to the size would give an index past the last chunk, so callers
// pass 0 to size - 1.
int RecnoSequence::chunkOf(int pos, int* offset) const
{
    // Descends the tree: the last chunk whose prefix is not past `pos`.
    const int n = static_cast<int>(m_chunks.size());
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    int idx = 0;
    int rest = pos;
    for (; step > 0; step /= 2) {
        const int next = idx + step;
        if (next <= n && m_tree[static_cast<size_t>(next)] <= rest) {
            idx = next;
            rest -= m_tree[static_cast<size_t>(next)];
        }
    }
    *offset = rest;
    return idx;   // 0-based chunk index
}

int RecnoSequence::at(int pos) const
{
    int off = 0;
    const int c = chunkOf(pos, &off);
    return m_chunks[static_cast<size_t>(c)][static_cast<size_t>(off)];
}

void RecnoSequence::insert(int pos, int recno)
{
    if (m_chunks.empty()) {
        m_chunks.push_back({recno});
        m_size = 1;
        rebuildTree();
        return;
    }
    int off = 0;
    // Any position at or past the end appends to the last chunk, as chunkOf has no chunk for it.
    int c = pos >= m_size ? static_cast<int>(m_chunks.size()) - 1 : chunkOf(pos, &off);
    if (pos >= m_size)
        off = static_cast<int>(m_chunks.back().size());
    std::vector<int>& chunk = m_chunks[static_cast<size_t>(c)];
    chunk.insert(chunk.begin() + off, recno);
    ++m_size;
    // At 1024 numbers the chunk splits into two of 512.
    if (static_cast<int>(chunk.size()) >= 2 * kChunk) {
        std::vector<int> upper(chunk.begin() + kChunk, chunk.end());
        chunk.resize(kChunk);
        // This can move the chunks in memory, so `chunk` must not be used after it.
        m_chunks.insert(m_chunks.begin() + c + 1, std::move(upper));
        rebuildTree();
    } else {
        addToTree(c, 1);
    }
}

void RecnoSequence::erase(int pos)
{
    int off = 0;
    const int c = chunkOf(pos, &off);
    std::vector<int>& chunk = m_chunks[static_cast<size_t>(c)];
    chunk.erase(chunk.begin() + off);
    --m_size;
    if (chunk.empty()) {
        m_chunks.erase(m_chunks.begin() + c);
        rebuildTree();
    } else {
        addToTree(c, -1);
    }
}
