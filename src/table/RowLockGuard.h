#pragma once
// The record lock of one row for the life of a scope, taken without testing it: when it was
// not granted, the first write tries again itself and raises TableError instead of writing
// blind. Released at the end only when this scope took it (a lock the caller already held
// stays with the caller).

#include "table/ITable.h"

class RowLockGuard {
public:
    explicit RowLockGuard(ITable& t, int recno = 0, int waitMs = 1000)
        : m_t(t), m_recno(recno > 0 ? recno : t.recno())
    {
        m_took = !t.holdsRecordLock(m_recno) && t.lockRecord(m_recno, waitMs);
    }
    ~RowLockGuard()
    {
        if (m_took)
            m_t.unlockRecord(m_recno);
    }
    RowLockGuard(const RowLockGuard&) = delete;
    RowLockGuard& operator=(const RowLockGuard&) = delete;

private:
    ITable& m_t;
    int m_recno;
    bool m_took = false;
};
