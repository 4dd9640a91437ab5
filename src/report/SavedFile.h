#pragma once
// A whole file written under a temporary name beside its target and renamed over it at the
// end, so that a failed write leaves the earlier file (or none) and never half a file.

#include <QByteArray>
#include <QString>

// The error text in Portuguese, empty when the file was written.
QString writeWholeFile(const QString& path, const QByteArray& bytes);
