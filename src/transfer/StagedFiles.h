#pragma once
// Files written beside their targets and then moved in all together, so that a failure part
// way leaves the targets' folder as it was: a full, write-protected or removed medium never
// keeps half a file. Each file is first written under a temporary name in its target's folder
// and flushed to the medium (fsync); `commit` then moves every one into place. A staged file
// that is never committed is removed when the object goes.

#include <QString>

#include <vector>

class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // A temporary name beside `target` for the caller to write (it does not exist yet); it
    // will be moved to `target` by `commit`.
    QString stage(const QString& target);
    // Copies `source` byte for byte to a staged temporary name of `target`, flushed to the
    // medium. False, with a message in Portuguese, when it cannot be done.
    bool stageCopy(const QString& source, const QString& target, QString* error);

    // Moves every staged file into place. With `replace`, a target already there is replaced
    // (kept aside until all are in, and put back when one fails); without it, a target that
    // exists makes the commit fail (a link, never a replacement). All or nothing: on failure
    // the targets are as they were, the temporary files are removed, and `error` says why.
    bool commit(bool replace, QString* error);

    // Removes the staged files that were not committed.
    void discard();

private:
    struct Entry {
        QString temp;
        QString target;
    };
    std::vector<Entry> m_entries;
};
