#pragma once
// Names of the files written beside a target and then moved into place (new tables, copies,
// index files). They carry a fixed marker, the workstation and the process that writes them:
//   <target name>.zptmp-<host>-<pid>-<random>.tmp
// so that a start-up can tell the leftovers of a process that no longer runs from the files of
// one that is still writing.

#include <QString>

class TemporaryName {
public:
    static QString beside(const QString& targetPath);
    static bool isTemporary(const QString& fileName);
    // The workstation and process that wrote `fileName`; false when it is not such a name.
    static bool ownerOf(const QString& fileName, QString* host, qint64* pid);
    // This workstation as the names spell it (letters and digits only).
    static QString thisHost();
};
