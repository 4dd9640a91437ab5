// Two workstations on one data folder, played by this test program and copies of it started
// as helper processes:
//  - a company typed and saved in one process is seen by a second process that was already
//    running, without reopening anything;
//  - two processes pressing "Novo" at the same moment, over and over, never get the same id
//    (the id is computed and the row appended under a short lock on the whole file), for the
//    id-order numbering of the companies, the file-order numbering of the footers and the
//    lawsuits' protocols over all rows, deleted ones included.
//
// Helper modes: "--reader <folder>" keeps a company window open and answers "look" with the
// name on its last row; "--novo <folder> <empresas|rodapes|processo> <count>" waits for "go", then presses
// "Novo" and "Salva" <count> times.

#include "tst_kit_support.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ui/RegistryOpeners.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>

#include <cmath>
#include <iostream>
#include <string>

namespace {

struct HelperSession {
    FakeUi ui;
    Clock clock;
    Session s;
    explicit HelperSession(const QString& folder) : s(folder, ui, clock) { StartUp::declareGlobals(s.g); }
};

int runReader(const QString& folder)
{
    HelperSession h(folder);
    if (!ABREARQUIVOS(h.s))
        return 2;
    RegistryWindow w(h.s, empresasSpec(h.s));
    w.show();
    std::cout << "ready" << std::endl;
    std::string cmd;
    while (std::getline(std::cin, cmd)) {
        if (cmd == "look") {
            QTest::mouseClick(w.button(QStringLiteral(">|")), Qt::LeftButton);
            QCoreApplication::processEvents();
            const QString name = w.box(QStringLiteral("empresa"))->boxValue().toString().trimmed();
            const int id = w.box(QStringLiteral("id_empresa"))->boxValue().toInt();
            std::cout << id << ' ' << name.toStdString() << std::endl;
        } else if (cmd == "quit") {
            break;
        }
    }
    return 0;
}

int runNovo(const QString& folder, const QString& registry, int count)
{
    HelperSession h(folder);
    if (!ABREARQUIVOS(h.s))
        return 2;
    const RegistrySpec spec = registry == QLatin1String("rodapes")    ? rodapesSpec(h.s)
                              : registry == QLatin1String("processo") ? processoSpec(h.s)
                                                                      : empresasSpec(h.s);
    RegistryWindow w(h.s, spec);
    std::cout << "ready" << std::endl;
    std::string cmd;
    std::getline(std::cin, cmd);
    for (int i = 0; i < count; ++i) {
        w.novo();
        w.salva();
    }
    std::cout << "done " << h.ui.messages.size() << std::endl;
    return 0;
}

// Starts a helper and waits for its "ready".
bool startHelper(QProcess& p, const QStringList& args)
{
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForStarted(10000))
        return false;
    while (!p.canReadLine())
        if (!p.waitForReadyRead(20000))
            return false;
    return p.readLine().trimmed() == "ready";
}

QString answer(QProcess& p, const QByteArray& cmd)
{
    p.write(cmd + '\n');
    p.waitForBytesWritten();
    while (!p.canReadLine())
        if (!p.waitForReadyRead(20000))
            return {};
    return QString::fromUtf8(p.readLine()).trimmed();
}

QList<int> liveIds(ITable& t, const char* field)
{
    QList<int> ids;
    auto c = t.cursor();
    for (c->top(); !c->eof(); c->skip())
        ids << int(std::llround(c->num(QString::fromLatin1(field))));
    return ids;
}

} // namespace

class TestRegistryProcesses : public QObject {
    Q_OBJECT

private slots:
    void aRowTypedHereIsSeenByARunningSecondProcess();
    void novoAtTheSameMomentNeverGivesTheSameId_data();
    void novoAtTheSameMomentNeverGivesTheSameId();
};

void TestRegistryProcesses::aRowTypedHereIsSeenByARunningSecondProcess()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    QProcess reader;
    QVERIFY(startHelper(reader, {QStringLiteral("--reader"), f.dir.path()}));
    QCOMPARE(answer(reader, "look"), QStringLiteral("0 NOME DA EMPRESA"));

    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    QTest::mouseClick(w.button(QStringLiteral("Novo")), Qt::LeftButton);
    QWidget* box = w.box(QStringLiteral("empresa"))->box();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, QStringLiteral("metalurgica do vale"));
    QTest::mouseClick(w.button(QStringLiteral("Salva")), Qt::LeftButton);

    QCOMPARE(answer(reader, "look"), QStringLiteral("1 METALURGICA DO VALE"));
    // A change to the row shows too.
    QTest::mouseClick(w.button(QStringLiteral("Edita")), Qt::LeftButton);
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QLineEdit*>(box)->selectAll();
    QTest::keyClicks(box, QStringLiteral("metalurgica do vale ltda"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(answer(reader, "look"), QStringLiteral("1 METALURGICA DO VALE LTDA"));
    reader.write("quit\n");
    QVERIFY(reader.waitForFinished(10000));
    QCOMPARE(reader.exitCode(), 0);
}

void TestRegistryProcesses::novoAtTheSameMomentNeverGivesTheSameId_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("idField");
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("seedRows");
    QTest::newRow("companies, id order") << "empresas" << "empresas" << "id_empresa" << 0 << 1;
    QTest::newRow("footers, file order") << "rodapes" << "rodape" << "id_rodape" << 1 << 1;
    QTest::newRow("lawsuits, over all rows") << "processo" << "processo" << "protocolo" << 1 << 0;
}

void TestRegistryProcesses::novoAtTheSameMomentNeverGivesTheSameId()
{
    QFETCH(QString, registry);
    QFETCH(QString, alias);
    QFETCH(QString, idField);
    QFETCH(int, firstId);
    QFETCH(int, seedRows);
    kittest::Folder f;
    QVERIFY(f.ok);
    const int each = 40;
    QProcess a, b;
    QVERIFY(startHelper(a, {QStringLiteral("--novo"), f.dir.path(), registry, QString::number(each)}));
    QVERIFY(startHelper(b, {QStringLiteral("--novo"), f.dir.path(), registry, QString::number(each)}));
    // Both get their "go" before either is waited for, so that they run at the same time.
    a.write("go\n");
    b.write("go\n");
    QVERIFY(a.waitForBytesWritten(5000));
    QVERIFY(b.waitForBytesWritten(5000));
    QVERIFY(a.waitForFinished(60000));
    QVERIFY(b.waitForFinished(60000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(a.readAll()).trimmed(), QStringLiteral("done 0"));
    QCOMPARE(QString::fromUtf8(b.readAll()).trimmed(), QStringLiteral("done 0"));

    const QList<int> ids = liveIds(f.t(alias.toLatin1().constData()), idField.toLatin1().constData());
    QCOMPARE(ids.size(), seedRows + 2 * each);
    const QSet<int> distinct(ids.begin(), ids.end());
    QCOMPARE(distinct.size(), ids.size());
    for (int id = firstId; id < firstId + seedRows + 2 * each; ++id)
        QVERIFY2(distinct.contains(id), qPrintable(QString::number(id)));
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("--reader"))
        return runReader(args.at(2));
    if (args.size() >= 5 && args.at(1) == QLatin1String("--novo"))
        return runNovo(args.at(2), args.at(3), args.at(4).toInt());
    TestRegistryProcesses t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_registry_processes.moc"
