// The weekly-rest table: it opens in month order by the month's first day, "Novo" switches to
// month-text order until the window is opened again, the month and the pairs are stored with
// their "/", and a row keeps its place on screen while its month is typed (its index keys
// follow the typing).

#include "tst_lawsuit_support.h"

#include "TestSupport.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ui/RegistryOpeners.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using lawsuittest::click;
using lawsuittest::typeInto;

namespace {
// Each row gets the same pair, 22/08, so a test can later tell whether a row it did not touch has
// changed.
void addMonth(kittest::Folder& f, const QString& mes)
{
    f.t("resere").append({{QStringLiteral("mes"), mes}, {QStringLiteral("domfermen"), QStringLiteral("22/08")}});
}

// Reads the text in the box and not the table, so it tests what the user sees.
QString shownMonth(RegistryWindow& w)
{
    return static_cast<QLineEdit*>(w.box(QStringLiteral("mes"))->box())->text();
}

// The first month comes from "|<" and each further one from ">", so steps is the number of rows
// read. It should not be more than the table has, since nothing here looks for the end.
QStringList walk(RegistryWindow& w, int steps)
{
    QStringList out;
    click(&w, QStringLiteral("|<"));
    out << shownMonth(w);
    for (int i = 1; i < steps; ++i) {
        click(&w, QStringLiteral(">"));
        out << shownMonth(w);
    }
    return out;
}
} // namespace

class TestRegistryRsr : public QObject {
    Q_OBJECT

private slots:
    void opensInMonthOrderByDate();
    void novoSwitchesToTextOrderUntilReopened();
    void pairsAreStoredWithTheirSlash();
    void rowStaysOnScreenWhileItsMonthIsTyped();
};

void TestRegistryRsr::opensInMonthOrderByDate()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    // The later month is added first, so file order would give the wrong result. Text order would
    // happen to give the right one, so the name of the order is checked too.
    addMonth(f, QStringLiteral("02/2009"));
    addMonth(f, QStringLiteral("01/2004"));
    RegistryWindow w(f.s, rsrSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("CADASTRO DE REPOUSO SEMANAL REMUNERADO"));
    QCOMPARE(w.table().order(), QStringLiteral("resere2"));
    QCOMPARE(walk(w, 2), QStringList({QStringLiteral("01/2004"), QStringLiteral("02/2009")}));
}

void TestRegistryRsr::novoSwitchesToTextOrderUntilReopened()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    // These two months tell the orders apart: by date 02/2004 comes first, by text 01/2009 does.
    addMonth(f, QStringLiteral("02/2004"));
    addMonth(f, QStringLiteral("01/2009"));
    {
        RegistryWindow w(f.s, rsrSpec(f.s));
        QVERIFY(kittest::showActive(&w));
        QCOMPARE(walk(w, 2), QStringList({QStringLiteral("02/2004"), QStringLiteral("01/2009")}));
        click(&w, QStringLiteral("Novo"));
        // After "Novo" the user can type the month at once, without clicking in its box.
        QCOMPARE(QApplication::focusWidget(), w.box(QStringLiteral("mes"))->box());
        typeInto(w.box(QStringLiteral("mes"))->box(), QStringLiteral("012004"));
        click(&w, QStringLiteral("Salva"));
        QCOMPARE(w.table().order(), QStringLiteral("resere1"));
        // By text, both months starting with 01 come before 02/2004, although 01/2009 is the
        // latest date of the three.
        QCOMPARE(walk(w, 3), QStringList({QStringLiteral("01/2004"), QStringLiteral("01/2009"), QStringLiteral("02/2004")}));
        w.close();
    }
    // Built from a new spec after the first window is gone. The order is by date again, so the
    // switch made by "Novo" was not kept in the table.
    RegistryWindow again(f.s, rsrSpec(f.s));
    QVERIFY(kittest::showActive(&again));
    QCOMPARE(walk(again, 3), QStringList({QStringLiteral("01/2004"), QStringLiteral("02/2004"), QStringLiteral("01/2009")}));
}

void TestRegistryRsr::pairsAreStoredWithTheirSlash()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    {
        // The window is closed and destroyed at the end of this block, before the file on disk is
        // read.
        RegistryWindow w(f.s, rsrSpec(f.s));
        QVERIFY(kittest::showActive(&w));
        click(&w, QStringLiteral("Novo"));
        typeInto(w.box(QStringLiteral("mes"))->box(), QStringLiteral("082009"));
        typeInto(w.box(QStringLiteral("domfermen"))->box(), QStringLiteral("2208"));
        typeInto(w.box(QStringLiteral("rsr_banca"))->box(), QStringLiteral("2109"));
        // This field is not a pair: its two digits are stored as they are, without a slash.
        typeInto(w.box(QStringLiteral("durs"))->box(), QStringLiteral("22"));
        click(&w, QStringLiteral("Salva"));
        QCOMPARE(w.table().text(QStringLiteral("mes")), QStringLiteral("08/2009"));
        QCOMPARE(w.table().text(QStringLiteral("domfermen")), QStringLiteral("22/08"));
        w.close();
    }
    // The file is read by a separate Python script and not through the table classes, so a fault
    // shared by their reading and writing could not hide here.
    QFile script(QStringLiteral(ZP_SCRIPTS_DIR "/dbf_dump.py"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // Starts at a value other than 0, so a run that never sets it is not taken for a success.
    int rc = -1;
    const QString out = testsupport::runPython(QString::fromUtf8(script.readAll()), {f.dir.filePath(QStringLiteral("RESERE.DBF"))}, &rc);
    QCOMPARE(rc, 0);
    // Output that is not valid JSON ends as an empty array, which the row count below then
    // reports.
    const QJsonArray rows = QJsonDocument::fromJson(out.toUtf8()).object().value(QStringLiteral("records")).toArray();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.at(0).toObject();
    QCOMPARE(row.value(QStringLiteral("MES")).toString(), QStringLiteral("08/2009"));
    QCOMPARE(row.value(QStringLiteral("DOMFERMEN")).toString(), QStringLiteral("22/08"));
    QCOMPARE(row.value(QStringLiteral("RSR_BANCA")).toString(), QStringLiteral("21/09"));
    QCOMPARE(row.value(QStringLiteral("DURS")).toString(), QStringLiteral("22"));
}

void TestRegistryRsr::rowStaysOnScreenWhileItsMonthIsTyped()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addMonth(f, QStringLiteral("01/2004"));
    addMonth(f, QStringLiteral("06/2004"));
    RegistryWindow w(f.s, rsrSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("|<"));
    click(&w, QStringLiteral("Edita"));
    // 01/2004 becomes 12/2004: its key moves past the other row.
    typeInto(w.box(QStringLiteral("mes"))->box(), QStringLiteral("122004"));
    // The index now puts this row after 06/2004. A window that went by the place in the index
    // instead of the row would show the other month here.
    QCOMPARE(shownMonth(w), QStringLiteral("12/2004"));
    // A second field is typed after the key has moved, to show that the write still goes to the
    // same row.
    typeInto(w.box(QStringLiteral("domfermen"))->box(), QStringLiteral("2110"));
    click(&w, QStringLiteral("Salva"));
    QCOMPARE(shownMonth(w), QStringLiteral("12/2004"));
    QCOMPARE(w.table().text(QStringLiteral("domfermen")), QStringLiteral("21/10"));
    auto other = w.table().cursor();
    // Finds the other row by its month with a separate cursor, so the window is not moved. Its
    // pair must still be the 22/08 it was added with.
    QVERIFY(other->locate([](const ITable& r) { return r.text(QStringLiteral("mes")) == QLatin1String("06/2004"); }));
    QCOMPARE(other->text(QStringLiteral("domfermen")), QStringLiteral("22/08"));
    // Walking from the start confirms the new order in the index: the edited row was first and is
    // now last.
    QCOMPARE(walk(w, 2), QStringList({QStringLiteral("06/2004"), QStringLiteral("12/2004")}));
}

QTEST_MAIN(TestRegistryRsr)
#include "tst_registry_rsr.moc"
