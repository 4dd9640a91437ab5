#pragma once
// Open-file-description byte-range locks (Linux F_OFD_SETLK): held by the open file, not by
// the process, and never blocking a reader that takes no lock.

#include <cstdint>

class OfdLock {
public:
    // Tries once; false when another open file holds a conflicting lock.
    static bool tryLock(int fd, std::int64_t start, std::int64_t len, bool exclusive);
    // Tries until `waitMs` milliseconds have passed (0 = once).
    static bool lock(int fd, std::int64_t start, std::int64_t len, bool exclusive, int waitMs);
    static void unlock(int fd, std::int64_t start, std::int64_t len);
};
