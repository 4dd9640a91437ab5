#pragma once
// This test program started again as another process ("--child" and the arguments), talked
// to line by line over its standard input and output: another workstation for the tests of
// locks and change visibility.
#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace testsupport {
class ChildProcess {
public:
    explicit ChildProcess(const QStringList& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits (up to 10 s) for the next line and tells whether it is `line`.
    bool waitLine(const QByteArray& line);
    // Closes its input and waits for its end: the exit code, -1 when it crashed or hung.
    int finish();
    void send(const QByteArray& line);
    bool running();
    void kill();   // SIGKILL, as a workstation switched off

private:
    QProcess m_p;
};
}
