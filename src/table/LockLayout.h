#pragma once
// Where the locks of a table file lie. They are byte-range locks far past the end of any data,
// so a reader that takes no lock is never refused, and they are open-file-description locks,
// so they belong to one open table: closing another handle on the same file keeps them.
//
//   kOpenByte            read-locked by every shared or read-only opener, write-locked by an
//                        exclusive one (refused while anyone else has the file open)
//   kAppendByte          held for the few calls that append rows or rewrite the header
//   kRecordBase + recno  one record's lock
//   [kRecordBase, kRecordBase + kRecordSpan)   the whole-file lock: it overlaps every record
//                        lock, so it is refused while another holds any, and the other way round

#include <cstdint>

namespace LockLayout {
inline constexpr std::int64_t kBase = std::int64_t(1) << 62;
inline constexpr std::int64_t kOpenByte = kBase;
inline constexpr std::int64_t kAppendByte = kBase + 1;
inline constexpr std::int64_t kRecordBase = kBase + (std::int64_t(1) << 32);
inline constexpr std::int64_t kRecordSpan = std::int64_t(1) << 32;
}
