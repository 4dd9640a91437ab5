#pragma once
// The record numbers of a tag in key order, as a sequence that takes inserts and erases at
// any position in O(log n): short chunks of at most 2 * kChunk numbers, and a Fenwick tree
// over the chunk sizes that turns a position into its chunk and back.

#include <cstddef>
#include <vector>

class RecnoSequence {
public:
    static constexpr int kChunk = 512;

    void assign(const std::vector<int>& ordered);
    void clear();
    int size() const { return m_size; }
    int at(int pos) const;
    void insert(int pos, int recno);
    void erase(int pos);
    // The first position whose number `below` does not put before the sought place (the
    // numbers must be ordered by it), and size() when there is none.
    template <class Below>
    int lowerBound(Below below) const
    {
        int lo = 0;
        int hi = static_cast<int>(m_chunks.size());
        while (lo < hi) {   // the first chunk whose last number is not below
            const int mid = (lo + hi) / 2;
            if (below(m_chunks[static_cast<std::size_t>(mid)].back()))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == static_cast<int>(m_chunks.size()))
            return m_size;
        const std::vector<int>& c = m_chunks[static_cast<std::size_t>(lo)];
        int a = 0;
        int b = static_cast<int>(c.size());
        while (a < b) {
            const int mid = (a + b) / 2;
            if (below(c[static_cast<std::size_t>(mid)]))
                a = mid + 1;
            else
                b = mid;
        }
        return prefix(lo) + a;
    }

private:
    int prefix(int chunk) const;               // numbers in the chunks before `chunk`
    int chunkOf(int pos, int* offset) const;   // the chunk holding position `pos`
    void addToTree(int chunk, int delta);
    void rebuildTree();

    std::vector<std::vector<int>> m_chunks;
    std::vector<int> m_tree;   // Fenwick tree, 1-based, over the chunk sizes
    int m_size = 0;
};
