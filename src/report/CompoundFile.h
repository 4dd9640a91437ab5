#pragma once
// A compound document (the OLE2 structured storage of version 3, 512-byte sectors) holding one
// stream under the root storage: the container of an Excel 5 workbook ("Book"). Streams are
// kept in the regular sectors; one shorter than the 4096-byte cut-off is padded with zeros.

#include <QByteArray>
#include <QString>

namespace compoundfile {

// The file's bytes; empty when the stream is too large for a header-only sector table
// (about 6.8 MB).
QByteArray withStream(const QString& streamName, const QByteArray& stream);

}
