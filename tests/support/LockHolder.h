#pragma once
// Another workstation holding a lock on a table file: the test program started again with
// "--hold-lock <file> file" (the whole-file lock), "--hold-lock <file> row <recno>" (one
// row's lock) or "--hold-lock <file> open" (the table only open, shared, without a lock). The lock is held until the holder is destroyed. A test program that uses it
// calls LockHolder::runIfAsked(argc, argv) first in its main().

#include <QProcess>
#include <QString>

class LockHolder {
public:
    static LockHolder wholeFile(const QString& path) { return LockHolder(path, {QStringLiteral("file")}); }
    static LockHolder row(const QString& path, int recno)
    {
        return LockHolder(path, {QStringLiteral("row"), QString::number(recno)});
    }
    static LockHolder openOnly(const QString& path) { return LockHolder(path, {QStringLiteral("open")}); }
    LockHolder(LockHolder&& other) noexcept;
    ~LockHolder();

    bool holding() const { return m_holding; }

    // In the started program: holds the lock asked for until its input closes, and returns the
    // exit code; -1 when the program was not started as a holder.
    static int runIfAsked(int argc, char** argv);

private:
    LockHolder(const QString& path, const QStringList& what);

    QProcess* m_p = nullptr;
    bool m_holding = false;
};
