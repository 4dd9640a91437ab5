// What the footer registry and its list add to the pattern: "Novo" numbers by file order, the
// registry is modal, and the list "Seleção de Rodape" sets prodape1 and prodape2 on "Confirme"
// only, while its lines are written into the table at once either way.

#include "tst_kit_support.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/FooterRegistry.h"
#include "registries/ui/RegistryOpeners.h"
#include "registries/ui/RodapeLis.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Looks for the exact caption but does not require the button to be enabled; a click on a disabled
// button would have no effect.
void click(QWidget* w, const QString& caption)
{
    auto* b = w->findChild<QPushButton*>(QStringLiteral("btn_") + caption);
    QVERIFY2(b, qPrintable(caption));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Selects everything first, so the typed text replaces the old line, and then leaves the box with
// Tab to have it written. The box must be a line edit, as the cast is not checked.
void typeLine(QWidget* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QLineEdit*>(box)->selectAll();
    kittest::typeText(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// A footer line with nothing in it is 100 spaces and not an empty string, so the tests compare
// with this value untrimmed.
const QString kBlank100(100, QLatin1Char(' '));

} // namespace

class TestRegistryRodape : public QObject {
    Q_OBJECT

private slots:
    void novoTakesTheLastRowInFileOrder();
    void registryIsModalAndOpensEveryBox();
    void confirmeSetsBothFooterLines();
    void confirmeWithAnEmptySecondLine();
    void cancelaRightAfterStartUpLeavesThemBlank();
    void aLineChangedInTheListStaysChanged_data();
    void aLineChangedInTheListStaysChanged();
};

void TestRegistryRodape::novoTakesTheLastRowInFileOrder()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& r = f.t("rodape");
    // The starting row is id 1; then ids 7 and 1 again, the last in file order.
    r.append({{QStringLiteral("id_rodape"), 7.0}, {QStringLiteral("rodape1"), QStringLiteral("SETE")}});
    r.append({{QStringLiteral("id_rodape"), 1.0}, {QStringLiteral("rodape1"), QStringLiteral("UM")}});
    // In file order the ids are 1, 7 and 1. The number comes from the last row, so it is 1 + 1 =
    // 2; taking the highest id would give 7 + 1 = 8.
    QCOMPARE(newFooter(f.s), 2LL);
    // The call also appends the row and leaves the table on it, which is why the removal below
    // hits the new footer.
    QCOMPARE(r.num(QStringLiteral("id_rodape")), 2.0);
    // A deleted last row is not seen.
    r.remove();
    // The last row that is not deleted has id 1 again, so the result is 2 once more. Counting the
    // deleted row would give 3.
    QCOMPARE(newFooter(f.s), 2LL);
    QVERIFY(!r.holdsFileLock());
}

void TestRegistryRodape::registryIsModalAndOpensEveryBox()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    bool modal = false;
    bool allOpen = true;
    int newId = 0;
    // The script works the window while openRodapes is waiting for it to close, so the results are
    // passed out through the locals above.
    kittest::WhenShown script(QStringLiteral("rodapes"), [&](QWidget* d) {
        auto* w = static_cast<RegistryWindow*>(d);
        // Checks the flag of the window and also that it is the one that really blocks the others
        // at this moment.
        modal = w->isModal() && QApplication::activeModalWidget() == w;
        click(w, QStringLiteral("Novo"));
        for (const char* field : {"id_rodape", "rodape1", "rodape2", "rodape3"})
            allOpen = allOpen && w->box(QString::fromLatin1(field))->isEnabled();
        // The only row at this point is the starting one with id 1, so the new footer gets 2.
        newId = w->box(QStringLiteral("id_rodape"))->boxValue().toInt();
        typeLine(w->box(QStringLiteral("rodape1"))->box(), QStringLiteral("Cálculo elaborado por Perito"));
        click(w, QStringLiteral("Salva"));
        click(w, QStringLiteral("Fim"));
    });
    openRodapes(f.s, nullptr);
    QVERIFY(script.seen());
    QVERIFY(modal);
    QVERIFY(allOpen);
    QCOMPARE(newId, 2);
    ITable& r = f.t("rodape");
    QCOMPARE(r.trimmed(QStringLiteral("rodape1")), QStringLiteral("Cálculo elaborado por Perito"));   // mixed case kept
}

void TestRegistryRodape::confirmeSetsBothFooterLines()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& r = f.t("rodape");
    r.append({{QStringLiteral("id_rodape"), 2.0}, {QStringLiteral("rodape1"), QStringLiteral("Linha um")},
              {QStringLiteral("rodape2"), QStringLiteral("Linha dois")}, {QStringLiteral("rodape3"), QStringLiteral("Linha três")}});
    // The append left the table on the new row. Going back to the first makes the later ">" a real
    // step from 1 to 2.
    r.top();
    RodapeLis list(f.s);
    QCOMPARE(list.windowTitle(), QStringLiteral("Seleção de Rodape"));
    QCOMPARE(list.findChild<QLabel*>(QStringLiteral("lbl_selecione"))->text(),
             QStringLiteral("Selecione o rodape depois clique em [CONFIRME]"));
    // The id is only shown in the list, while the text lines can be changed there.
    QVERIFY(!list.box(QStringLiteral("id_rodape"))->isEnabled());
    QVERIFY(list.box(QStringLiteral("rodape1"))->isEnabled());
    QVERIFY(kittest::showActive(&list));
    click(&list, QStringLiteral(">"));
    QCOMPARE(list.box(QStringLiteral("id_rodape"))->boxValue().toInt(), 2);
    click(&list, QStringLiteral("Confirme"));
    QCOMPARE(list.result(), int(QDialog::Accepted));
    // Trimmed because the values are passed on with their padding. The third line of the row is
    // not passed on at all.
    QCOMPARE(f.s.g.prodape1.trimmed(), QStringLiteral("Linha um"));
    QCOMPARE(f.s.g.prodape2.trimmed(), QStringLiteral("Linha dois"));
}

void TestRegistryRodape::confirmeWithAnEmptySecondLine()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    // An old value is planted so that the test can tell a second line that was cleared from one
    // that was left alone.
    f.s.g.prodape2 = QStringLiteral("antes");
    ITable& r = f.t("rodape");
    r.append({{QStringLiteral("id_rodape"), 2.0}, {QStringLiteral("rodape1"), QStringLiteral("Só a primeira")}});
    // The table still stands on the row just appended and the list opens there, so "Confirme"
    // takes it without any step.
    RodapeLis list(f.s);
    QVERIFY(kittest::showActive(&list));
    click(&list, QStringLiteral("Confirme"));
    QCOMPARE(f.s.g.prodape1.trimmed(), QStringLiteral("Só a primeira"));
    QCOMPARE(f.s.g.prodape2, kBlank100);
}

void TestRegistryRodape::cancelaRightAfterStartUpLeavesThemBlank()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    kittest::WhenShown script(QStringLiteral("rodapelis"), [](QWidget* d) {
        QVERIFY(d->isMaximized());
        click(d, QStringLiteral("Cancela"));
    });
    // The result is false when the list is left with "Cancela", so a caller can tell that from a
    // choice.
    QVERIFY(!rodapelis(f.s, nullptr));   // no choice made
    QVERIFY(script.seen());
    QCOMPARE(f.s.g.prodape1, kBlank100);
    QCOMPARE(f.s.g.prodape2, kBlank100);
}

// The same change is made twice and only the closing button differs, because the write must not
// depend on the choice.
void TestRegistryRodape::aLineChangedInTheListStaysChanged_data()
{
    QTest::addColumn<QString>("closeWith");
    QTest::newRow("Confirme") << "Confirme";
    QTest::newRow("Cancela") << "Cancela";
}

void TestRegistryRodape::aLineChangedInTheListStaysChanged()
{
    QFETCH(QString, closeWith);
    kittest::Folder f;
    QVERIFY(f.ok);
    RodapeLis list(f.s);
    QVERIFY(kittest::showActive(&list));
    QWidget* line = list.box(QStringLiteral("rodape3"))->box();
    line->setFocus(Qt::MouseFocusReason);
    // No Tab follows, so the text is still only in the box when the button is clicked.
    QTest::keyClicks(line, QStringLiteral("Assinatura"));
    click(&list, closeWith);   // the box is left as the button takes the focus
    // Reads the table through a new cursor, so the check sees the stored row and not what the list
    // shows.
    auto c = f.t("rodape").cursor();
    c->top();
    QCOMPARE(c->trimmed(QStringLiteral("rodape3")), QStringLiteral("Assinatura"));
    QCOMPARE(f.s.g.prodape1, kBlank100);   // the third line is never passed
}

QTEST_MAIN(TestRegistryRodape)
#include "tst_registry_rodape.moc"
