#pragma once
// Drive letters as the users know them ("A:\" for the removable medium, "C:\ZEPRAN" for an
// older installation) mapped to folders of this machine. The letters stay in the windows and
// in the messages; only file access goes through the mapped folder.
//   - letter L: the folder in $ZEPRAN_DRIVE_<L> when set;
//   - "C:": $HOME ("C:\ZEPRAN" is $HOME/ZEPRAN when it exists, else $HOME);
//   - the other letters, in order A, B, D, E, ...: the removable media mounted under
//     /media/$USER or /run/media/$USER, in name order.
// On Windows the letters are the real drives.

#include <QProcessEnvironment>
#include <QStorageInfo>
#include <QString>
#include <QStringList>

class DriveMap {
public:
    explicit DriveMap(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

    // The local path for a drive path such as "A:\", "a:" or "A:\CARTOES\P0000012.DBF";
    // empty when the letter maps to no folder. A path without a drive letter is returned
    // unchanged (with '/' separators).
    QString resolve(const QString& drivePath) const;

    // The folder a letter stands for; empty when none.
    QString driveFolder(QChar letter) const;

    // The removable media, in the order the letters take them.
    QStringList removableMounts() const;

    // Free bytes on the drive holding `path`; a path that does not exist or cannot be asked
    // counts as 0. Where the mount table does not place the folder (`info` invalid or not
    // ready, as inside a chroot or some containers), the folder itself is asked (statvfs).
    static qint64 freeBytes(const QString& path);
    static qint64 freeBytes(const QString& path, const QStorageInfo& info);

private:
    QProcessEnvironment m_env;
};
