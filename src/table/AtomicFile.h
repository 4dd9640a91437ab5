#pragma once
// A whole file written beside its target under a temporary name (TemporaryName), flushed to
// disk and then moved into place, so that a crash leaves the old file or the new one, never a
// half-written one.

#include <QByteArray>
#include <QString>

class AtomicFile {
public:
    enum class Replace {
        Never,        // the target must not exist yet (link(): two callers never both make it)
        WhenUnused,   // a table: replaced only while no one has it open (its exclusive open is
                      // taken first, as file maintenance does), else TableError
        Always,       // an index file
    };
    static void place(const QByteArray& content, const QString& path, Replace replace);

    // Called once the new file is complete beside its target and before it is moved in (for
    // the tests of a process killed at that point; null in the program).
    static void setBeforeMoveForTests(void (*hook)()) { s_beforeMove = hook; }

private:
    static inline void (*s_beforeMove)() = nullptr;
};
