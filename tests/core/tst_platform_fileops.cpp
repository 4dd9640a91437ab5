// File names matched without case, the copy that replaces its target, erase, the last-change
// date, and the drive letters mapped to folders.

#include "platform/DriveMap.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Opening with WriteOnly empties an existing file first. A failed QVERIFY returns from this helper
// only: the calling test is marked as failed but goes on.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
// Gives an empty array both for an empty file and for one that cannot be opened, so only a
// comparison with non-empty content proves that the file is there.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Each file test works in a temporary folder of its own, which is removed when the test returns.
// The drive tests hand DriveMap an environment built by hand, so that the drive variables and HOME
// of the user do not matter.
class TestFileOps : public QObject {
    Q_OBJECT
private slots:
    void findMatchesWithoutCase_data()
    {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("asked");
        QTest::newRow("lower on disk") << "processo.dbf" << "PROCESSO.DBF";
        QTest::newRow("upper on disk") << "PROCESSO.CDX" << "processo.cdx";
        QTest::newRow("mixed") << "Cartao.Dbf" << "CARTAO.DBF";
        QTest::newRow("exact") << "FERIADO.IMP" << "FERIADO.IMP";
        // The case differs in the folder name as well as in the file name, so each part of the
        // path has to be matched.
        QTest::newRow("in a sub-folder") << "Antigo/cidades.DBF" << "ANTIGO/CIDADES.dbf";
    }
    void findMatchesWithoutCase()
    {
        QFETCH(QString, onDisk);
        QFETCH(QString, asked);
        QTemporaryDir dir;
        // Needed for the row with a sub-folder; for the other rows the folder already exists and
        // mkpath has nothing to do.
        QDir().mkpath(QFileInfo(dir.filePath(onDisk)).absolutePath());
        writeFile(dir.filePath(onDisk), "x");
        const auto found = FileOps::find(dir.path(), asked);
        QVERIFY(found.has_value());
        // The answer carries the spelling on disk, not the one asked for, because only that one
        // opens on a file system that tells case apart.
        QCOMPARE(*found, QDir::cleanPath(dir.filePath(onDisk)));
        QVERIFY(FileOps::exists(dir.path(), asked));
        QVERIFY(FileOps::find(dir.path(), *found).has_value());   // absolute names too
        QVERIFY(!FileOps::find(dir.path(), QStringLiteral("AGENDA.DBF")).has_value());
    }

    void exactSpellingWinsOverOthers()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("rodape.dbf")), "a");
        writeFile(dir.filePath(QStringLiteral("RODAPE.DBF")), "b");
        // The two names differ in case alone, so the test needs a file system that keeps them as
        // two files. Asking for each in turn shows that the result does not hang on which one is
        // listed first.
        QCOMPARE(*FileOps::find(dir.path(), QStringLiteral("RODAPE.DBF")), dir.filePath(QStringLiteral("RODAPE.DBF")));
        QCOMPARE(*FileOps::find(dir.path(), QStringLiteral("rodape.dbf")), dir.filePath(QStringLiteral("rodape.dbf")));
    }

    void copyReplacesTheTarget()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("CA000012.DBF"));
        const QString dst = dir.filePath(QStringLiteral("copia.DBF"));
        writeFile(src, "novo conteúdo");
        // The target exists on purpose: QFile::copy by itself refuses to write over an existing
        // file.
        writeFile(dst, "velho");
        QString error;
        QVERIFY(FileOps::copyReplacing(src, dst, &error));
        QCOMPARE(readFile(dst), QByteArray("novo conteúdo"));
        QCOMPARE(readFile(src), QByteArray("novo conteúdo"));
        // No temporary copy is left beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void failedCopyLeavesTheTargetAsItWas()
    {
        QTemporaryDir dir;
        const QString dst = dir.filePath(QStringLiteral("alvo.DBF"));
        writeFile(dst, "intacto");
        QString error;
        // The source is missing here, so the failure must come before the old target is touched.
        QVERIFY(!FileOps::copyReplacing(dir.filePath(QStringLiteral("nao-existe.DBF")), dst, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(dst), QByteArray("intacto"));
        // Now the source is good and the folder of the target is missing.
        QVERIFY(!FileOps::copyReplacing(dst, dir.filePath(QStringLiteral("sem/pasta/x.DBF")), &error));
        QVERIFY(error.startsWith(QStringLiteral("Não foi possível")));
    }

    void eraseAndLastChange()
    {
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("CA000001.DBF"));
        writeFile(f, "x");
        const QDateTime when(QDate(2009, 4, 24), QTime(10, 30));
        {
            QFile file(f);
            // setFileTime needs an open file; ReadWrite keeps the content, and the block closes
            // the file before its date is read back.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
        }
        QCOMPARE(FileOps::lastChangeDate(f), QDate(2009, 4, 24));
        QCOMPARE(FileOps::lastChange(f), when);
        QVERIFY(FileOps::erase(f));
        QVERIFY(!QFile::exists(f));
        // Erasing a file that is already gone counts as a failure.
        QVERIFY(!FileOps::erase(f));
        QVERIFY(!FileOps::lastChange(f).isValid());
    }

    void driveLetters()
    {
        QTemporaryDir a, home;
        // With this folder in place C:\ZEPRAN resolves to it; oldInstallationFolderFallsBackToHome
        // covers a home without it.
        QDir().mkpath(home.filePath(QStringLiteral("ZEPRAN")));
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZEPRAN_DRIVE_A"), a.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("USER"), QStringLiteral("ninguem-zp"));
        const DriveMap map(env);
        QCOMPARE(map.resolve(QStringLiteral("A:\\")), QDir::cleanPath(a.path()));
        // Neither the case of the letter nor the closing backslash changes the folder.
        QCOMPARE(map.resolve(QStringLiteral("a:")), QDir::cleanPath(a.path()));
        QCOMPARE(map.resolve(QStringLiteral("A:\\P0000012.DBF")), a.filePath(QStringLiteral("P0000012.DBF")));
        QCOMPARE(map.resolve(QStringLiteral("C:\\ZEPRAN")), home.filePath(QStringLiteral("ZEPRAN")));
        QCOMPARE(map.resolve(QStringLiteral("C:\\")), QDir::cleanPath(home.path()));
        QVERIFY(map.resolve(QStringLiteral("B:\\")).isEmpty());   // no removable medium
        // A path without a drive letter comes back unchanged.
        QCOMPARE(map.resolve(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x"));
    }

    void oldInstallationFolderFallsBackToHome()
    {
        QTemporaryDir home;
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), home.path());
        // No ZEPRAN folder exists under this home, so the result is the home folder itself and not
        // a path to a folder that is missing.
        QCOMPARE(DriveMap(env).resolve(QStringLiteral("C:\\ZEPRAN")), QDir::cleanPath(home.path()));
    }

    void freeSpace()
    {
        QTemporaryDir dir;
        QVERIFY(DriveMap::freeBytes(dir.path()) > 0);
        // An empty or missing folder gives 0, not the -1 that QStorageInfo reports for an invalid
        // volume.
        QCOMPARE(DriveMap::freeBytes(QString()), qint64(0));
        QCOMPARE(DriveMap::freeBytes(QStringLiteral("/nao/existe/drive")), qint64(0));
    }

    void freeSpaceWhereTheMountTableDoesNotPlaceTheFolder()
    {
        // No mount found for the folder: the folder itself is asked.
        QTemporaryDir dir;
        // A default-constructed QStorageInfo is not valid and stands for a search in the mount
        // table that found nothing.
        const qint64 n = DriveMap::freeBytes(dir.path(), QStorageInfo());
        QVERIFY(n > 0);
        const qint64 viaMounts = QStorageInfo(dir.path()).bytesAvailable();
        // The comparison is left out when the mount table gives no usable figure. The margin is 64
        // MiB, 67,108,864 bytes, because other programs may write between the two readings.
        if (viaMounts > 0)   // the same drive: the two readings agree but for what was written between
            QVERIFY(qAbs(n - viaMounts) < qint64(64) * 1024 * 1024);
        QCOMPARE(DriveMap::freeBytes(QStringLiteral("/nao/existe/drive"), QStorageInfo()), qint64(0));
        QCOMPARE(DriveMap::freeBytes(QString(), QStorageInfo()), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_platform_fileops.moc"
