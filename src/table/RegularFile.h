#pragma once
// Opening a file that must be a regular file: the open never blocks (a FIFO or a device
// named as a table would hang a plain open for ever) and anything that is not a regular file
// is refused with "não é um arquivo comum".

#include <QByteArray>
#include <QString>

class RegularFile {
public:
    // The descriptor (blocking mode restored), or -1 with `why` set to the reason in
    // Portuguese (errno is kept when the system refused the open).
    static int open(const QString& path, int flags, QString* why);
    // The whole file of at most `maxBytes`; on failure `ok` is false and `why` says why.
    static QByteArray readAll(const QString& path, qint64 maxBytes, bool* ok, QString* why);
};
