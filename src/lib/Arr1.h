#pragma once
// A fixed array indexed from 1, so that element numbers in code match the documented ones.

#include <array>
#include <cassert>
#include <cstddef>

template <typename T, int N>
class Arr1 {
public:
    Arr1() { m_v.fill(T{}); }
    T& operator()(int i)
    {
        assert(i >= 1 && i <= N);
        return m_v[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i) const
    {
        assert(i >= 1 && i <= N);
        return m_v[static_cast<std::size_t>(i - 1)];
    }
    static constexpr int size() { return N; }
    void fill(const T& v) { m_v.fill(v); }

private:
    std::array<T, N> m_v;
};
