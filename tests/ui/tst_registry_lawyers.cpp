// The lawyer and expert registries and their pick lists: numbering one above the last live id
// (a deleted highest id is given again), the digit-only Cep and Cpf, the expert's boxes that
// take fewer characters than their fields, the lawyer list back in id order however it
// closes, and the expert list read again when it becomes active.

#include "tst_lawsuit_support.h"

#include "TestSupport.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ui/RegistryOpeners.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using lawsuittest::click;
using lawsuittest::typeInto;

namespace {
// Drives the lawyer and expert registry windows and their pick lists by simulated clicks and keys,
// with a fresh data folder for each run. The data-driven tests carry a registry name, which the
// helpers here turn into a window spec and an id field; a name other than "advogado" falls to the
// expert side. Results are checked in the boxes, in the shared table and, for digit-only fields,
// in the file as an outside script reads it. In the pick list tests the script that works the list
// is set up before the opener is called, and the checks after the opener read what that script
// gathered.
RegistrySpec specOf(Session& s, const QString& registry)
{
    return registry == QLatin1String("advogado") ? advogadoSpec(s) : calculistaSpec(s);
}

QString idFieldOf(const QString& registry)
{
    return registry == QLatin1String("advogado") ? QStringLiteral("idadvogado") : QStringLiteral("idcalculis");
}

// Runs the dump script on one table file and gives back its "records" array. A script that can't
// be opened or a non-zero exit gives an empty array, so callers notice a failure by checking the
// size first.
QJsonArray storedRows(const QString& path)
{
    QFile script(QStringLiteral(ZP_SCRIPTS_DIR "/dbf_dump.py"));
    if (!script.open(QIODevice::ReadOnly))
        return {};
    // Starts as a failure, so only a run that reports 0 gets past the check below.
    int rc = -1;
    const QString out = testsupport::runPython(QString::fromUtf8(script.readAll()), {path}, &rc);
    if (rc != 0)
        return {};
    // Output that is not valid JSON also ends as an empty array, since each Qt step turns a
    // missing value into an empty one.
    return QJsonDocument::fromJson(out.toUtf8()).object().value(QStringLiteral("records")).toArray();
}
} // namespace

class TestRegistryLawyers : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the same name plus "_data" first and then runs the test once for
    // each row, so both names of a pair must change together.
    void deletedHighestIdIsGivenAgain_data();
    void deletedHighestIdIsGivenAgain();
    void novoThenDesfazLeavesNoRow_data();
    void novoThenDesfazLeavesNoRow();
    void digitsOnlyAreStored_data();
    void digitsOnlyAreStored();
    void expertBoxesTakeTheirShorterWidths_data();
    void expertBoxesTakeTheirShorterWidths();
    void lawyerListGoesBackToIdOrderHoweverItCloses_data();
    void lawyerListGoesBackToIdOrderHoweverItCloses();
    void expertListIsReadAgainWhenActive();
};

void TestRegistryLawyers::deletedHighestIdIsGivenAgain_data()
{
    QTest::addColumn<QString>("registry");
    QTest::newRow("lawyers") << "advogado";
    QTest::newRow("experts") << "calculista";
}

void TestRegistryLawyers::deletedHighestIdIsGivenAgain()
{
    QFETCH(QString, registry);
    kittest::Folder f;
    QVERIFY(f.ok);
    const QString idField = idFieldOf(registry);
    RegistryWindow w(f.s, specOf(f.s, registry));
    QVERIFY(kittest::showActive(&w));
    // The new folder holds one seed row with id 0, so three rounds of "Novo" and "Salva" give 1, 2
    // and 3.
    for (int i = 0; i < 3; ++i) {
        click(&w, QStringLiteral("Novo"));
        QCOMPARE(w.box(idField)->boxValue().toInt(), i + 1);
        // "Novo" puts the focus into the name box.
        QCOMPARE(QApplication::focusWidget(), w.box(QStringLiteral("nome"))->box());
        click(&w, QStringLiteral("Salva"));
    }
    // Goes to the row with the highest id, since "Apaga" works on the row on screen.
    click(&w, QStringLiteral(">|"));
    QCOMPARE(w.table().num(idField), 3.0);
    // The answer has to be queued before the click, because "Apaga" asks for confirmation while it
    // runs.
    f.ui.answers.push_back(MsgResult::Yes);
    click(&w, QStringLiteral("Apaga"));
    click(&w, QStringLiteral("Novo"));
    // With 3 deleted the highest live id is 2, so "Novo" gives 3 again. A numbering that counted
    // deleted rows would give 4 here.
    QCOMPARE(w.table().num(idField), 3.0);
    click(&w, QStringLiteral("Salva"));
    QCOMPARE(w.table().maxValue(idField, true), 3.0);
}

void TestRegistryLawyers::novoThenDesfazLeavesNoRow_data()
{
    // Same two registries as the test above; only the "registry" column is needed.
    deletedHighestIdIsGivenAgain_data();
}

void TestRegistryLawyers::novoThenDesfazLeavesNoRow()
{
    QFETCH(QString, registry);
    kittest::Folder f;
    QVERIFY(f.ok);
    RegistryWindow w(f.s, specOf(f.s, registry));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Novo"));
    kittest::typeText(w.box(QStringLiteral("nome"))->box(), QStringLiteral("provisorio"));
    click(&w, QStringLiteral("Desfaz"));
    QVERIFY(!w.isEditing());
    // Only the seed row 0 is left, and it is on screen.
    QCOMPARE(w.box(idFieldOf(registry))->boxValue().toInt(), 0);
    // Walks the rows through a cursor: the seed row alone gives 1, and a row left behind by "Novo"
    // would make it 2.
    auto c = w.table().cursor();
    int live = 0;
    for (c->top(); !c->eof(); c->skip())
        ++live;
    QCOMPARE(live, 1);
}

void TestRegistryLawyers::digitsOnlyAreStored_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The leading zero matters: kept as a number, 01310100 would come back as 1310100.
    QTest::newRow("lawyer's cep") << "advogado" << "cep" << "01310100" << "01.310-100";
    QTest::newRow("expert's cep") << "calculista" << "cep" << "13015904" << "13.015-904";
    QTest::newRow("expert's cpf") << "calculista" << "cpf" << "12345678909" << "123.456.789-09";
}

void TestRegistryLawyers::digitsOnlyAreStored()
{
    QFETCH(QString, registry);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    kittest::Folder f;
    QVERIFY(f.ok);
    {
        // The window lives in an inner block, so it is closed and destroyed before the file is
        // read from outside.
        RegistryWindow w(f.s, specOf(f.s, registry));
        QVERIFY(kittest::showActive(&w));
        click(&w, QStringLiteral("Novo"));
        typeInto(w.box(field)->box(), typed);
        // The mask adds its dots and dash on screen only: eight Cep digits show as ten characters,
        // while the stored text must equal what was typed.
        QCOMPARE(static_cast<QLineEdit*>(w.box(field)->box())->text(), shown);
        click(&w, QStringLiteral("Salva"));
        QCOMPARE(w.table().text(field), typed);
        w.close();
    }
    // As another reader of the file sees it.
    const QString file = registry == QLatin1String("advogado") ? QStringLiteral("ADVOGADO.DBF") : QStringLiteral("CALCULIS.DBF");
    const QJsonArray rows = storedRows(f.dir.filePath(file));
    // The seed row and the one just saved. A failed dump gives 0 and stops the test here.
    QCOMPARE(rows.size(), 2);
    // The new row was appended after the seed, hence index 1. The dump names its fields in upper
    // case.
    QCOMPARE(rows.at(1).toObject().value(field.toUpper()).toString(), typed);
}

void TestRegistryLawyers::expertBoxesTakeTheirShorterWidths_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    QTest::newRow("nome") << "nome" << 40;
    QTest::newRow("endereco") << "endereco" << 40;
    QTest::newRow("bairro") << "bairro" << 20;
    QTest::newRow("cidade") << "cidade" << 30;
}

void TestRegistryLawyers::expertBoxesTakeTheirShorterWidths()
{
    QFETCH(QString, field);
    QFETCH(int, limit);
    kittest::Folder f;
    QVERIFY(f.ok);
    RegistryWindow w(f.s, calculistaSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Novo"));
    // Types 15 characters too many, such as 55 for "nome", whose box takes 40.
    typeInto(w.box(field)->box(), QString(limit + 15, QLatin1Char('a')));
    click(&w, QStringLiteral("Salva"));
    // Exactly the first 40 must be left, turned to upper case. The text is trimmed because the
    // field is wider than its box and the rest is padding.
    QCOMPARE(w.table().trimmed(field), QString(limit, QLatin1Char('A')));
}

void TestRegistryLawyers::lawyerListGoesBackToIdOrderHoweverItCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Fechar") << "fechar";
    QTest::newRow("Escape") << "escape";
}

void TestRegistryLawyers::lawyerListGoesBackToIdOrderHoweverItCloses()
{
    QFETCH(QString, how);
    kittest::Folder f;
    QVERIFY(f.ok);
    // The ids run against the alphabet: id order is ZULMIRA, ALBERTO, MARINA, so an order by name
    // left behind can be told from the order by id.
    lawsuittest::addLawyer(f, 1, QStringLiteral("ZULMIRA"));
    lawsuittest::addLawyer(f, 2, QStringLiteral("ALBERTO"));
    lawsuittest::addLawyer(f, 3, QStringLiteral("MARINA"));
    ITable& adv = f.t("advogado");
    adv.setOrder(QStringLiteral("idadvogado"));
    // Starts away from MARINA, so the position checked at the end can only come from the list.
    adv.top();
    QStringList shownInNameOrder;
    bool closedByTheKey = false;
    kittest::WhenShown list(QStringLiteral("listaadvogado"), [&](QWidget* d) {
        auto* l = static_cast<PickList*>(d);
        click(l, QStringLiteral("Nome"));
        for (int r = 0; r < l->model()->rowCount(); ++r)
            shownInNameOrder << l->model()->cellText(r, 1).trimmed();
        // The second line in name order: ALBERTO, MARINA, NOME DO ADVOGADO, ZULMIRA.
        l->grid()->moveToCell(1, 1);
        const QRect cell = l->grid()->visualRect(l->model()->index(1, 1));
        l->grid()->setFocus();
        if (how == QLatin1String("double-click")) {
            // A plain click comes before the double-click, as with a real mouse.
            QTest::mouseClick(l->grid()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(l->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (how == QLatin1String("enter")) {
            QTest::keyClick(l->grid(), Qt::Key_Return);
        }
        else if (how == QLatin1String("fechar"))
            click(l, QStringLiteral("Fechar"));
        else
            QTest::keyClick(l, Qt::Key_Escape);
        // Read before the clean-up below, which would otherwise hide a key or button that did not
        // close the list.
        closedByTheKey = !l->isVisible();
        // Closes a list that is still open, so that a failed way of closing ends in a failed
        // check.
        lawsuittest::closeIfOpen(l);
    });
    // The script above runs while this call has the list open.
    listaadvogado(f.s, nullptr);
    QVERIFY(list.seen());
    QVERIFY(closedByTheKey);
    QCOMPARE(shownInNameOrder,
             QStringList({QStringLiteral("ALBERTO"), QStringLiteral("MARINA"), QStringLiteral("NOME DO ADVOGADO"),
                          QStringLiteral("ZULMIRA")}));
    QCOMPARE(adv.order(), QStringLiteral("idadvogado"));
    // Whichever way it closed, Escape and "Fechar" included, the table stays on the line chosen in
    // the list.
    QCOMPARE(adv.trimmed(QStringLiteral("nome")), QStringLiteral("MARINA"));
    QCOMPARE(adv.num(QStringLiteral("idadvogado")), 3.0);
}

void TestRegistryLawyers::expertListIsReadAgainWhenActive()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::addExpert(f, 1, QStringLiteral("PERITO UM"));
    int before = 0, after = 0;
    kittest::WhenShown list(QStringLiteral("listacalculista"), [&](QWidget* d) {
        auto* l = static_cast<PickList*>(d);
        before = l->model()->rowCount();
        // Registered meanwhile (the "Cadastrar" window, another workstation).
        lawsuittest::addExpert(f, 2, QStringLiteral("PERITO DOIS"));
        // Sent straight to the list: sendEvent returns after the event is handled, so the new
        // count can be read on the next lines.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(l, &activate);
        after = l->model()->rowCount();
        click(l, QStringLiteral("Fechar"));
    });
    listacalculista(f.s, nullptr);
    QVERIFY(list.seen());
    // The seed row and PERITO UM; the expert added while the list is open makes it 3.
    QCOMPARE(before, 2);
    QCOMPARE(after, 3);
}

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TestRegistryLawyers)
#include "tst_registry_lawyers.moc"
