/*
 * Takes and releases byte-range locks through fcntl requests that return at once. Waiting is done
 * by asking again with growing pauses until a deadline, and the errno of the failed request tells
 * lock() whether waiting can help.
 */
#include "table/OfdLock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {
bool request(int fd, short type, std::int64_t start, std::int64_t len)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(len);
    // The kernel refuses an open-file-description lock request whose l_pid is not 0.
    fl.l_pid = 0;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}
} // namespace

bool OfdLock::tryLock(int fd, std::int64_t start, std::int64_t len, bool exclusive)
{
    return request(fd, exclusive ? F_WRLCK : F_RDLCK, start, len);
}

bool OfdLock::lock(int fd, std::int64_t start, std::int64_t len, bool exclusive, int waitMs)
{
    if (tryLock(fd, start, len, exclusive))
        return true;
    // A bad descriptor or an invalid range does not get better with time, so only other failures
    // are retried.
    if (waitMs <= 0 || errno == EBADF || errno == EINVAL)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto pause = std::chrono::microseconds(200);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(pause);
        if (tryLock(fd, start, len, exclusive))
            return true;
        // Doubles from 0.2 ms and stops growing at 12.8 ms, the first value not below 10 ms. The
        // try after each sleep means a pause that overruns the deadline still ends in a last
        // attempt.
        if (pause < std::chrono::milliseconds(10))
            pause *= 2;
    }
    return false;
}

void OfdLock::unlock(int fd, std::int64_t start, std::int64_t len)
{
    request(fd, F_UNLCK, start, len);
}
