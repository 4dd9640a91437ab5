/*
 * Takes a QSaveFile through open, write and commit and returns the message of the first step that
 * fails; a short write counts as a failure.
 */
#include "report/SavedFile.h"

#include <QSaveFile>

QString writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(path, f.errorString());
    if (f.write(bytes) != bytes.size()) {
        // Read before the cancel, so the message describes the failed write.
        const QString why = f.errorString();
        f.cancelWriting();
        return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, why);
    }
    if (!f.commit())
        return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString());
    return {};
}
