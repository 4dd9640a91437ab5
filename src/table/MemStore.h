#pragma once
// Rows held in private memory: temporary cursors. Text fields may be wider than a DBF file
// allows; nothing is shared, so locks always succeed.

#include "table/RowStore.h"

#include <functional>
#include <vector>

class MemStore : public RowStore {
public:
    MemStore(const FieldList& fields, const QString& name);
    ~MemStore() override;

    QString path() const override { return {}; }
    QString displayName() const override { return m_name; }
    const char* row(int recno) override;
    const char* rowForWrite(int recno) override { return row(recno); }
    void writeSpan(int recno, int offset, const char* bytes, int len) override;
    int appendRows(const char* rows, int n) override;
    WalkBlock walkBlock() const override { return {1, m_count, m_data.data()}; }

    // Room for `rows` rows in all, so that appends up to there move no row. The memory of the
    // largest store closed before is taken when it is large enough, so that a cursor filled
    // again and again (a report run after report) does not fault its pages in every time.
    void reserveRows(int rows);
    // Appends `n` rows, each blank when `fill`(row, k) (k from 0) writes its bytes in place;
    // returns the first new recno.
    int appendRowsWith(int n, const std::function<void(char* row, int k)>& fill);
    // Takes `rows` as the store's rows: `n` rows in this store's record layout, one after the
    // other, the memory handed over without a copy. The store must be empty.
    void adoptRows(std::vector<char>&& rows, int n);

    // Memory for rows built elsewhere before a store takes them: an empty buffer with room for
    // `bytes`, one of the spare buffers of stores closed before when one is large enough.
    static std::vector<char> takeSpare(size_t bytes);
    // A buffer no longer needed, kept for the next large store when it is large.
    static void keepSpare(std::vector<char>&& buffer);

private:
    QString m_name;
    std::vector<char> m_data;
};
