#pragma once
// Where the data folder is: every table file, day file and report option file lives there.
//   - $ZEPRAN_DATA when set (tests; one folder shared by several workstations);
//   - on Windows, the current drive followed by "\ZEPRAN9";
//   - elsewhere the home folder stands for the drive: $HOME/ZEPRAN9.
// It is created when missing. A folder that cannot be created or that does not take files is
// reported with a clear message, and the caller stops.

#include <QProcessEnvironment>
#include <QString>

#include <optional>

class UiPort;

class DataFolder {
public:
    // The folder's absolute path, without touching the disk.
    static QString locate(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

    // Creates the folder when missing and checks that a file can be written in it. Returns an
    // empty text when the folder is usable, otherwise the message for the user.
    static QString prepareFolder(const QString& path);

    // locate() + prepareFolder(); on failure shows the message (stop icon) and returns nothing.
    static std::optional<QString> prepare(UiPort& ui,
                                          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

    static QString messageTitle();
};
