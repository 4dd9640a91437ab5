#pragma once
// Finding a file by name without regard to case, without listing the folder each time: the
// exact spelling, then the name in upper and in lower case (one stat each), and only then a
// listing of the folder's names of mixed case (the others are found by those stats), kept per
// folder and read again when the folder's modification time moves (a file made, renamed or
// removed there). The listing is plain readdir(): no sort, no stat per entry.

#include <QString>

#include <functional>
#include <optional>

class FolderNames {
public:
    // The path of the entry of `folder` named `name` in any case (regular files and anything
    // else that is not a folder), or nothing.
    static std::optional<QString> find(const QString& folder, const QString& name);
    // Every name in `folder` except "." and ".." and sub-folders, in the order the system gives.
    static void forEach(const QString& folder, const std::function<void(const char* name)>& fn);
    // How many times a folder was listed (for tests).
    static quint64 listings();
};
