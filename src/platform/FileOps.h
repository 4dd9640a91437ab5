#pragma once
// Plain file operations of the platform: names matched without regard to case (the tables'
// files were written by systems whose file names have no case), a copy that replaces its
// target, erase and a file's last-change date.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class FileOps {
public:
    // The existing file or folder for `name` in `folder`, every part of the name matched
    // without case; an absolute `name` ignores `folder`. Of several spellings of one name in a
    // folder, the exact one wins, then the first in name order.
    static std::optional<QString> find(const QString& folder, const QString& name);
    static bool exists(const QString& folder, const QString& name);

    // Copies `source` over `target`, replacing a file already there. The copy is written beside
    // the target first and then put in its place, so a failed copy leaves the old target as it
    // was. On failure returns false and, when asked, a message in Portuguese.
    static bool copyReplacing(const QString& source, const QString& target, QString* error = nullptr);

    // Erases a file; false when it is not there or cannot be erased.
    static bool erase(const QString& path);

    // Last change of a file (local time); invalid when the file is not there.
    static QDateTime lastChange(const QString& path);
    static QDate lastChangeDate(const QString& path);
};
