#pragma once
// The removable drive of the card save and restore tests: a temporary folder standing for
// drive "E:" (as $ZEPRAN_DRIVE_E names it), over the card fixture's data folder; the day file
// held by a second process; the tables on the drive read back by dbfread.

#include "tst_cards_fixture.h"

#include "TestSupport.h"
#include "cards/CardRecordEditor.h"
#include "platform/DriveMap.h"
#include "transfer/CardSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <iostream>
#include <string>

namespace transferfixture {

class Drive {
public:
    explicit Drive(cardfixture::Folder& f) : f(f)
    {
        QVERIFY(media.isValid());
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZEPRAN_DRIVE_E"), media.path());
        map = DriveMap(env);
        f.s.g.cdisco = QStringLiteral("E:\\");
        save.drives = map;
        save.freeBytes = [this](const QString&) { return freeBytes; };
    }

    QString path(const QString& name) const { return QDir(media.path()).filePath(name); }
    bool has(const QString& name) const { return QFile::exists(path(name)); }
    // Every entry at the root of the drive, hidden ones too.
    QStringList entries() const
    {
        return QDir(media.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The save of the card current in `cartao`, through an editor of its own.
    CardSaveResult salva()
    {
        CardRecordEditor editor(f.s);
        return salvaCartao(f.s, editor, save);
    }

    cardfixture::Folder& f;
    QTemporaryDir media;
    DriveMap map;
    CardSaveDrive save;
    qint64 freeBytes = 10 * 1024 * 1024;
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A table file as dbfread reads it: encoding, fields and rows.
inline QJsonObject dbfread(const QString& path)
{
    QFile script(QStringLiteral(ZP_SCRIPTS_DIR "/dbf_dump.py"));
    if (!script.open(QIODevice::ReadOnly))
        return {};
    int rc = -1;
    const QString out = testsupport::runPython(QString::fromUtf8(script.readAll()), {path}, &rc);
    return rc == 0 ? QJsonDocument::fromJson(out.toUtf8()).object() : QJsonObject();
}

// A second workstation: this test program started again with "--child hold <file> <record|file>",
// holding a lock on the table file until it is told to go.
class LockHolder {
public:
    LockHolder(const QString& file, const QString& what)
    {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("hold"), file, what});
    }
    ~LockHolder()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(10000))
            m_p.kill();
    }
    bool ready()
    {
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(10000))
                return false;
        return m_p.readLine().trimmed() == "ready";
    }

private:
    QProcess m_p;
};

// The child's side: opens the file shared, takes the lock, says "ready" and waits for its
// standard input to close.
inline int holdLock(const QStringList& args)
{
    Workspace ws;
    ITable& t = ws.open(args.value(1), QStringLiteral("t"));
    const bool held = args.value(2) == QLatin1String("file") ? t.lockFile() : t.lockRecord(1);
    if (!held)
        return 3;
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

} // namespace transferfixture

// main() of a transfer test: the child of LockHolder, or the test class.
#define TRANSFER_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv)                                                         \
    {                                                                                       \
        QCoreApplication app(argc, argv);                                                   \
        if (argc > 2 && QByteArray(argv[1]) == "--child")                                   \
            return transferfixture::holdLock(app.arguments().mid(2));                       \
        TestClass tc;                                                                       \
        return QTest::qExec(&tc, argc, argv);                                               \
    }
