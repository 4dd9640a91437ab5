/*
 * Keeps a fixed-size ring of change numbers and record numbers in a file that several processes
 * share. A writer gets an id from create and passes it to put or putRun; a reader passes the id
 * and two counters to changes. Apart from create, they reach the file through openFor, which keeps
 * one descriptor and reopens it when the id differs or write access is needed. Writes go through a
 * shared mapping when there is one and through pwrite otherwise. Each slot carries its own
 * counter, which tells a current entry from an overwritten one.
 */
#include "table/ChangeJournal.h"

#include "table/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 kHead = 16;
const char kMagic[4] = {'Z', 'P', 'J', '1'};

void put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t get32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// An end of file counts as failure, so a journal cut short is refused rather than read as zeros.
bool preadAll(int fd, void* buf, size_t len, qint64 at)
{
    size_t got = 0;
    while (got < len) {
        const ssize_t n = ::pread(fd, static_cast<char*>(buf) + got, len - got, at + static_cast<qint64>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool pwriteAll(int fd, const void* buf, size_t len, qint64 at)
{
    size_t done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(fd, static_cast<const char*>(buf) + done, len - done, at + static_cast<qint64>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Counter 1025 falls into slot 1, at byte 16 + 1 * 8 = 24.
qint64 slotAt(std::uint32_t counter) { return kHead + qint64(counter % ChangeJournal::kSlots) * 8; }

constexpr size_t kFileSize = static_cast<size_t>(kHead) + ChangeJournal::kSlots * 8;
} // namespace

ChangeJournal::ChangeJournal(const QString& tablePath) : m_path(pathFor(tablePath)) {}

ChangeJournal::~ChangeJournal()
{
    closeFile();
}

QString ChangeJournal::pathFor(const QString& tablePath)
{
    const QFileInfo fi(tablePath);
    // The extension follows the case of the table's: a.dbf gives a.zpj, A.DBF gives A.ZPJ. A
    // suffix without letters, such as 001, is equal in both cases and gets the upper-case form.
    const bool lower = !fi.suffix().isEmpty() && fi.suffix() == fi.suffix().toLower() && fi.suffix() != fi.suffix().toUpper();
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + (lower ? QStringLiteral(".zpj") : QStringLiteral(".ZPJ"));
}

void ChangeJournal::closeFile()
{
    if (m_map)
        ::munmap(m_map, kFileSize);
    m_map = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_id = 0;
    m_writable = false;
}

bool ChangeJournal::openFor(std::uint32_t id, bool write)
{
    // Id 0 stands for no journal: create returns it on failure and never draws it as an id.
    if (id == 0)
        return false;
    if (m_fd >= 0 && m_id == id && (m_writable || !write))
        return true;
    closeFile();
    const int fd = RegularFile::open(m_path, write ? O_RDWR : O_RDONLY, nullptr);
    if (fd < 0)
        return false;
    unsigned char head[kHead];
    if (!preadAll(fd, head, sizeof head, 0) || std::memcmp(head, kMagic, 4) != 0 || get32(head + 4) != id
        || get32(head + 8) != kSlots) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_id = id;
    m_writable = write;
    if (write)
        mapForWriter();
    return true;
}

// A writer's slots are read and written in a shared mapping of the file, the same page every
// process reads with pread, so that a write's intent costs no system call. It is mapped only
// while the file is whole (a page past its end would fault), and it is only touched under the
// append lock or the whole-file lock, under which no writer makes the journal new.
void ChangeJournal::mapForWriter()
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || st.st_size < static_cast<off_t>(kFileSize))
        return;
    void* p = ::mmap(nullptr, kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (p != MAP_FAILED)
        m_map = static_cast<unsigned char*>(p);
}

// A run that passes the ring's end is read in two parts: from 1022 with n = 4, slots 1022 and 1023
// come first, then 0 and 1. out gets two values per change, counter then record number. n must not
// exceed kSlots.
bool ChangeJournal::readSlots(std::uint32_t first, std::uint32_t n, std::vector<std::uint32_t>* out)
{
    out->assign(static_cast<size_t>(n) * 2, 0);
    std::vector<unsigned char> raw(static_cast<size_t>(n) * 8);
    const std::uint32_t start = first % kSlots;
    const std::uint32_t run = std::min(n, kSlots - start);
    if (!preadAll(m_fd, raw.data(), static_cast<size_t>(run) * 8, slotAt(first)))
        return false;
    if (run < n && !preadAll(m_fd, raw.data() + static_cast<size_t>(run) * 8, static_cast<size_t>(n - run) * 8, kHead))
        return false;
    for (size_t i = 0; i < static_cast<size_t>(n) * 2; ++i)
        (*out)[i] = get32(raw.data() + i * 4);
    return true;
}

bool ChangeJournal::changes(std::uint32_t id, std::uint32_t from, std::uint32_t to, std::vector<int>* recnos)
{
    recnos->clear();
    // Unsigned subtraction keeps the distance right when the counter passes its maximum: from
    // 0xFFFFFFFE to 1 is 3. A counter just behind from gives a huge n, which the next test
    // refuses.
    const std::uint32_t n = to - from;
    if (n == 0 || n > kSlots || !openFor(id, false))
        return false;
    std::vector<std::uint32_t> ring;
    if (!readSlots(from + 1, n, &ring))
        return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (ring[2 * i] != from + 1 + i)
            return false;   // overwritten since: more changes than the ring holds
        recnos->push_back(static_cast<int>(std::min<std::uint32_t>(ring[2 * i + 1], 0x7FFFFFF0u)));
    }
    return true;
}

// Slot 0 starts with counter 1 and the others with 0. Slot 0 serves only multiples of 1024, and 0
// itself belongs there, so no fresh slot can pass for a real change.
std::uint32_t ChangeJournal::create()
{
    closeFile();
    std::uint32_t id = 0;
    while (id == 0)
        id = QRandomGenerator::system()->generate();
    std::vector<unsigned char> bytes(static_cast<size_t>(kHead) + kSlots * 8, 0);
    std::memcpy(bytes.data(), kMagic, 4);
    put32(bytes.data() + 4, id);
    put32(bytes.data() + 8, kSlots);
    // Every slot names a counter that cannot be the one sought at its place.
    for (std::uint32_t s = 0; s < kSlots; ++s)
        put32(bytes.data() + kHead + s * 8, s == 0 ? 1u : 0u);
    const QByteArray np = QFile::encodeName(m_path);
    const int fd = ::open(np.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return 0;
    // Written over in place and only then cut to its size, so that the file is never shorter
    // than a journal while another writer may have it mapped.
    if (!pwriteAll(fd, bytes.data(), bytes.size(), 0) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        ::close(fd);
        return 0;
    }
    m_fd = fd;
    m_id = id;
    m_writable = true;
    mapForWriter();
    return id;
}

bool ChangeJournal::put(std::uint32_t id, std::uint32_t counter, int recno)
{
    return putRun(id, counter, {recno});
}

bool ChangeJournal::putRun(std::uint32_t id, std::uint32_t first, const std::vector<int>& recnos)
{
    if (!openFor(id, true))
        return false;
    size_t i = 0;
    while (i < recnos.size()) {
        const std::uint32_t c = first + static_cast<std::uint32_t>(i);
        // Each round stops at the end of the ring: five changes from 1022 go as two into slots
        // 1022 and 1023, then as three from slot 0 with counters 1024 to 1026.
        const size_t run = std::min(recnos.size() - i, static_cast<size_t>(kSlots - c % kSlots));
        std::vector<unsigned char> raw(run * 8);
        for (size_t k = 0; k < run; ++k) {
            put32(raw.data() + k * 8, c + static_cast<std::uint32_t>(k));
            put32(raw.data() + k * 8 + 4, static_cast<std::uint32_t>(recnos[i + k]));
        }
        if (m_map) {
            // slot by slot, each in one store, before whatever the caller writes next
            for (size_t k = 0; k < run; ++k) {
                std::uint64_t slot;
                std::memcpy(&slot, raw.data() + k * 8, 8);
                std::memcpy(m_map + slotAt(c) + k * 8, &slot, 8);
            }
            std::atomic_thread_fence(std::memory_order_release);
        } else if (!pwriteAll(m_fd, raw.data(), raw.size(), slotAt(c))) {
            return false;
        }
        i += run;
    }
    return true;
}

int ChangeJournal::intentAt(std::uint32_t id, std::uint32_t counter)
{
    if (!openFor(id, false))
        return -1;
    unsigned char slot[8];
    if (m_map)
        std::memcpy(slot, m_map + slotAt(counter), 8);
    else if (!preadAll(m_fd, slot, 8, slotAt(counter)))
        return -1;
    // Until an intent is written, the slot can still hold the change of one turn earlier: for
    // counter 2000 that is 976, also in slot 976, and the result is -1.
    if (get32(slot) != counter)
        return -1;
    // The cap keeps a large stored number from turning negative, so -1 stays reserved for a slot
    // that has no intent or cannot be read.
    return static_cast<int>(std::min<std::uint32_t>(get32(slot + 4), 0x7FFFFFF0u));
}
