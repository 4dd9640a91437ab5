/*
 * Locates fixtures under a directory fixed at compile time and runs Python scripts in a child
 * process, handing back what they print.
 */
#include "TestSupport.h"

#include <QProcess>
#include <QtTest>

namespace testsupport {

QString fixturePath(const QString& name)
{
    return QStringLiteral(ZP_FIXTURES_DIR "/") + name;
}

QString runPython(const QString& script, const QStringList& args, int* exitCode)
{
    QProcess p;
    QStringList all{QStringLiteral("-c"), script};
    all += args;
    p.start(QStringLiteral("/usr/bin/python3"), all);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    // Error output becomes a test warning and is kept out of the returned text.
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (!err.isEmpty())
        qWarning().noquote() << err;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testsupport
