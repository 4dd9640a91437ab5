/*
 * Runs this same executable again with "--child" in front of the arguments and talks to it through
 * pipes, one line per message. The constructor starts it, send and waitLine carry the dialogue,
 * and finish closes the child's input, which a child reading to the end takes as its signal to
 * stop.
 */
#include "ChildProcess.h"

#include <QCoreApplication>

#include <csignal>

namespace testsupport {
ChildProcess::ChildProcess(const QStringList& args)
{
    // Error output goes straight to the parent's, so it cannot mix with the lines waitLine
    // compares.
    m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
}

ChildProcess::~ChildProcess()
{
    // A test that fails midway returns early; this keeps its child from living on with its locks.
    if (m_p.state() != QProcess::NotRunning) {
        m_p.kill();
        m_p.waitForFinished(5000);
    }
}

bool ChildProcess::waitLine(const QByteArray& line)
{
    while (!m_p.canReadLine())
        if (!m_p.waitForReadyRead(10000))
            return false;
    return m_p.readLine().trimmed() == line;
}

int ChildProcess::finish()
{
    m_p.closeWriteChannel();
    if (m_p.state() != QProcess::NotRunning && !m_p.waitForFinished(60000))
        return -1;
    return m_p.exitStatus() == QProcess::NormalExit ? m_p.exitCode() : -1;
}

void ChildProcess::send(const QByteArray& line)
{
    m_p.write(line + '\n');
    m_p.waitForBytesWritten(5000);
}

bool ChildProcess::running()
{
    // The process's end is only noticed when it is looked for.
    return m_p.state() != QProcess::NotRunning && !m_p.waitForFinished(0);
}

void ChildProcess::kill()
{
    ::kill(static_cast<pid_t>(m_p.processId()), SIGKILL);
    m_p.waitForFinished(5000);
}
}
