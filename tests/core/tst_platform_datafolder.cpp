// Where the data folder is, its creation, and the message when it cannot be used.

#include "platform/DataFolder.h"

#include "FakeUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Drives DataFolder::locate and DataFolder::prepare with an environment built by hand, so the
// results depend on the values of each row and not on the settings of the user running the test.
// locate is judged by the path it returns. prepare works on temporary folders or /proc, while
// FakeUi records the messages it shows. Qt Test runs a slot once for each row that the _data
// function of the same name adds.
class TestDataFolder : public QObject {
    Q_OBJECT
private:
    static QProcessEnvironment env(const QString& data, const QString& home)
    {
        // A default-constructed QProcessEnvironment holds no variables, so a test sees only what
        // is inserted here.
        QProcessEnvironment e;
        // A null string leaves ZEPRAN_DATA out, while an empty one is inserted as an empty value;
        // this keeps "not set" and "empty" apart as two cases.
        if (!data.isNull())
            e.insert(QStringLiteral("ZEPRAN_DATA"), data);
        e.insert(QStringLiteral("HOME"), home);
        return e;
    }

private slots:
    void locate_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ZEPRAN_DATA") << "/srv/escritorio/dados" << "/srv/escritorio/dados";
        QTest::newRow("ZEPRAN_DATA cleaned") << "/srv/escritorio//dados/" << "/srv/escritorio/dados";
        QTest::newRow("not set: home stands for the drive") << QString() << "/home/ana/ZEPRAN9";
        // The literal becomes an empty but not null QString, so env() does insert the variable.
        QTest::newRow("empty is not set") << "" << "/home/ana/ZEPRAN9";
    }
    void locate()
    {
        QFETCH(QString, data);
        QFETCH(QString, expected);
        QCOMPARE(DataFolder::locate(env(data, QStringLiteral("/home/ana"))), expected);
    }

    void relativeZepranDataIsTakenFromTheCurrentFolder()
    {
        // The expected path is worked out at run time, since it depends on where the test is
        // started.
        QCOMPARE(DataFolder::locate(env(QStringLiteral("dados"), QStringLiteral("/home/ana"))),
                 QDir::current().absoluteFilePath(QStringLiteral("dados")));
    }

    void missingFolderIsCreated()
    {
        QTemporaryDir tmp;
        // Two levels are missing here, escritorio and ZEPRAN9, so creating only the last one would
        // fail.
        const QString target = tmp.filePath(QStringLiteral("escritorio/ZEPRAN9"));
        FakeUi ui;
        const auto got = DataFolder::prepare(ui, env(target, tmp.path()));
        QVERIFY(got.has_value());
        QCOMPARE(*got, target);
        QVERIFY(QDir(target).exists());
        QVERIFY(ui.messages.empty());
        // The write test leaves nothing behind.
        QVERIFY(QDir(target).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void unusableFolderGetsAClearMessage_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("start");
        QTest::newRow("cannot be created") << "/proc/zepran-dados/ZEPRAN9" << "Não foi possível criar a pasta de dados";
        // /proc is an existing folder that refuses new files even to root, so this row needs no
        // permission change.
        QTest::newRow("cannot be written") << "/proc" << "A pasta de dados não permite gravar arquivos";
        QTest::newRow("a file, not a folder") << "FILE" << "O caminho da pasta de dados não é uma pasta";
        // Root is not held back by permission bits, so for root this folder would be writable and
        // the row would fail.
        if (::geteuid() != 0)
            QTest::newRow("no write permission") << "READONLY" << "A pasta de dados não permite gravar arquivos";
    }
    void unusableFolderGetsAClearMessage()
    {
        QFETCH(QString, target);
        QFETCH(QString, start);
        QTemporaryDir tmp;
        // FILE and READONLY are markers: the real path lies in the temporary folder, which does
        // not exist yet when the rows are built.
        if (target == QLatin1String("FILE")) {
            target = tmp.filePath(QStringLiteral("dados.txt"));
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (target == QLatin1String("READONLY")) {
            target = tmp.filePath(QStringLiteral("somente-leitura"));
            QVERIFY(QDir().mkpath(target));
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));
        }
        FakeUi ui;
        QVERIFY(!DataFolder::prepare(ui, env(target, tmp.path())).has_value());
        QCOMPARE(ui.messages.size(), size_t(1));
        const FakeUi::Message& m = ui.messages.front();
        QVERIFY2(m.text.startsWith(start), qPrintable(m.text));
        QVERIFY(m.text.contains(QDir::toNativeSeparators(target)));
        QVERIFY(m.text.contains(QStringLiteral("ZEPRAN_DATA")));
        QCOMPARE(m.icon, MsgIcon::Stop);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_platform_datafolder.moc"
