#pragma once
// The ring of recent row rewrites of a shared table, in a small file beside it (same name,
// extension ".ZPJ"), so that a workstation that finds the change counter moved by k learns
// which k rows changed instead of rebuilding everything.
//
// Layout (little-endian):
//   0   4  magic "ZPJ1"
//   4   4  id: the same number stands at bytes 16-19 of the table's header; a journal whose id
//          differs belongs to an earlier file of that name and is not read
//   8   4  number of slots (kSlots)
//   12  4  zero
//   16  ..  kSlots slots of 8 bytes: change counter, record number
// The change numbered c sits in slot c % kSlots. A writer, under the append lock (or the
// whole-file lock), first puts the slot of the next counter (its intent), then the row, then
// raises the counter in the table's header. A reader that needs changes a+1..b reads their
// slots; any slot not holding its own counter (overwritten: the ring has wrapped) means the
// reader can no longer know, and it rebuilds. An intent whose counter was never raised (its
// writer was killed after it) is announced by the next writer.

#include <QString>

#include <cstdint>
#include <vector>

class ChangeJournal {
public:
    static constexpr std::uint32_t kSlots = 1024;
    static constexpr int kIdAt = 16;   // where the id stands in the table's header

    explicit ChangeJournal(const QString& tablePath);
    ~ChangeJournal();
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;

    static QString pathFor(const QString& tablePath);

    // For readers: the record numbers of changes from+1 .. to (to - from <= kSlots), in order;
    // false when the journal is missing, belongs to another id, or has wrapped past them.
    bool changes(std::uint32_t id, std::uint32_t from, std::uint32_t to, std::vector<int>* recnos);
    // For writers (holding the append lock): makes the journal new with a fresh id, returned
    // (0 when the file cannot be written: the table then works without one).
    std::uint32_t create();
    // The journal is there for `id` and can be written.
    bool canWrite(std::uint32_t id) { return openFor(id, true); }
    // The slot of change `counter`; false when it cannot be written.
    bool put(std::uint32_t id, std::uint32_t counter, int recno);
    // Several consecutive changes from `first` on, one write per run of slots.
    bool putRun(std::uint32_t id, std::uint32_t first, const std::vector<int>& recnos);
    // The record number of an intent for change `counter` left by a writer that never raised
    // the counter, 0 for an intent that names no row (a run of rows under the whole-file
    // lock: any row may have changed), -1 when there is none.
    int intentAt(std::uint32_t id, std::uint32_t counter);

private:
    bool openFor(std::uint32_t id, bool write);
    bool readSlots(std::uint32_t first, std::uint32_t n, std::vector<std::uint32_t>* out);
    void mapForWriter();
    void closeFile();

    QString m_path;
    int m_fd = -1;
    bool m_writable = false;
    unsigned char* m_map = nullptr;   // the whole file, for a writer (see mapForWriter)
    std::uint32_t m_id = 0;
};
