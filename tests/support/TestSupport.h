#pragma once
// Shared helpers for the tests: fixture paths and running the Debian python3 for interop checks.
#include <QString>
#include <QStringList>

namespace testsupport {
QString fixturePath(const QString& name);
// Runs /usr/bin/python3 (Debian's, which has python3-dbf and python3-dbfread) with the
// given script text and arguments; returns its stdout, fails the test on a non-zero exit.
QString runPython(const QString& script, const QStringList& args, int* exitCode = nullptr);
}
