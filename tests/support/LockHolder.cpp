/*
 * Holds a table lock from a second process. The constructor starts the running test program again
 * and waits for it to print "locked"; in that child, runIfAsked opens the table, takes the lock
 * and then blocks on its input. Destroying the holder closes the pipe, which ends the child's
 * reading and lets it unlock.
 */
#include "LockHolder.h"

#include "table/ITable.h"
#include "table/Workspace.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <string>

LockHolder::LockHolder(const QString& path, const QStringList& what) : m_p(new QProcess)
{
    m_p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--hold-lock"), path} + what);
    m_holding = m_p->waitForStarted(10000) && m_p->waitForReadyRead(10000)
                && m_p->readLine().trimmed() == QByteArrayLiteral("locked");
}

// The source gives up the process, so only one destructor ends and deletes it.
LockHolder::LockHolder(LockHolder&& other) noexcept : m_p(other.m_p), m_holding(other.m_holding)
{
    other.m_p = nullptr;
    other.m_holding = false;
}

LockHolder::~LockHolder()
{
    if (!m_p)
        return;
    m_p->closeWriteChannel();
    if (!m_p->waitForFinished(10000))
        m_p->kill();
    delete m_p;
}

int LockHolder::runIfAsked(int argc, char** argv)
{
    if (argc < 4 || QByteArray(argv[1]) != "--hold-lock")
        return -1;
    const QFileInfo file(QString::fromLocal8Bit(argv[2]));
    const QByteArray what(argv[3]);
    try {
        Workspace ws(file.absolutePath());
        ITable& t = ws.open(file.fileName(), QStringLiteral("held"));
        const bool ok = what == "open" || (what == "file" ? t.lockFile(0) : (argc > 4 && t.lockRecord(QByteArray(argv[4]).toInt(), 0)));
        if (!ok)
            return 2;
        std::printf("locked\n");
        // Output to a pipe is buffered, and the parent would wait for "locked" until its timeout.
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        t.unlockAll();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 3;
    }
    return 0;
}
