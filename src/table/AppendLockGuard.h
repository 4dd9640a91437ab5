#pragma once
// The append lock of a row store for the life of a scope: taken on entry (or a TableError
// when another workstation keeps it), given back on every way out.

#include "table/RowStore.h"

class AppendLockGuard {
public:
    explicit AppendLockGuard(RowStore& store) : m_store(store) { m_store.lockAppend(); }
    ~AppendLockGuard() { m_store.unlockAppend(); }
    AppendLockGuard(const AppendLockGuard&) = delete;
    AppendLockGuard& operator=(const AppendLockGuard&) = delete;

private:
    RowStore& m_store;
};
