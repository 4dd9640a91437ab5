#pragma once
// An allocator for the large buffers of a tag's build (keys by record number, the items being
// sorted): elements are left uninitialised (every byte is written before it is read), and a
// buffer of 2 MB or more is mapped on its own in large pages, faulted in at once, since
// touching tens of megabytes page by page costs more than writing them.

#include <cstddef>
#include <new>

#include <sys/mman.h>

template <class T>
class BulkAllocator {
public:
    using value_type = T;

    BulkAllocator() = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMapFrom)
            return static_cast<T*>(::operator new(bytes));
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        // Advice only: without large pages, or on an older kernel, the pages come one by one.
        ::madvise(p, bytes, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
        ::madvise(p, bytes, MADV_POPULATE_WRITE);
#endif
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMapFrom)
            ::operator delete(p);
        else
            ::munmap(p, bytes);
    }

    // Default-initialised: no zero fill for plain bytes and numbers.
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }

    template <class U>
    bool operator==(const BulkAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    static constexpr std::size_t kMapFrom = std::size_t(2) << 20;
};
