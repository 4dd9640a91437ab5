// The record search dialog "busca" as the user sees it: caption, controls and their starting
// values, the value box of "em branco" and "nulo", and where its buttons and Escape leave the
// table.

#include "tst_kit_support.h"

#include "lib/ui/BuscaDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Gives the table four cards appended out of number order, then sorts them by protocolo and goes
// to the top. The tests can therefore count on the sequence 10, 20, 112, 1203 with the table
// standing on 10. A search test that changes these names or numbers changes which row is the first
// hit.
void addCards(kittest::Folder& f)
{
    ITable& c = f.t("cartao");
    const std::pair<int, const char*> cards[] = {{10, "SILVA"}, {112, "JOSE SILVA"}, {1203, "MARIA"}, {20, "ANTONIO"}};
    for (const auto& [p, name] : cards)
        c.append({{QStringLiteral("protocolo"), double(p)}, {QStringLiteral("empregado"), QString::fromLatin1(name)}});
    c.setOrder(QStringLiteral("protocolo"));
    c.top();
}

// Finds a button by object name, not by caption. findChild gives null for an unknown name and the
// callers use the result at once, so the name must match the dialog exactly.
QPushButton* button(BuscaDialog& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

// Each slot builds its own Folder, so rows, filters and the near positioning setting do not carry
// over from one test to the next.
class TestBusca : public QObject {
    Q_OBJECT

private slots:
    void captionAndStartingValues();
    void emBrancoAndNuloEmptyAndDisableTheValue();
    void procurarClosesOnTheRowFound();
    void aSearchThatFindsNothingStaysOpen();
    void escapeClosesWithNothingChanged();
    void returnPressesProcurar();
};

// The dialog is built directly and never shown, which is enough for reading its starting values.
// The table has no rows added here, because the field lists depend on its fields alone.
void TestBusca::captionAndStartingValues()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    BuscaDialog d(f.s, f.t("cartao"));
    QCOMPARE(d.objectName(), QStringLiteral("busca"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Buscar em : CARTAO"));
    QVERIFY(d.isModal());
    for (int row : {1, 2}) {
        QCOMPARE(d.fieldBox(row)->currentText(), QStringLiteral("INCLUSAO"));
        // The list must offer as many entries as the table has fields, so a field added to the
        // table does not break this check.
        QCOMPARE(d.fieldBox(row)->count(), int(f.t("cartao").fields().size()));
        QCOMPARE(d.operatorBox(row)->currentText(), QStringLiteral("igual"));
        QCOMPARE(d.operatorBox(row)->count(), 9);
        QVERIFY(d.valueBox(row)->text().isEmpty());
    }
    QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("opt_E"))->isChecked());
    QVERIFY(!d.findChild<QRadioButton*>(QStringLiteral("opt_Ou"))->isChecked());
    auto* cs = d.findChild<QCheckBox*>(QStringLiteral("chk_maiusculas"));
    QCOMPARE(cs->text(), QStringLiteral("Diferencia  Maísculas das  Minúsculas"));
    QVERIFY(!cs->isChecked());
    QCOMPARE(button(d, "btn_Procurar")->text(), QStringLiteral("&Procurar"));
    QCOMPARE(button(d, "btn_Todos")->text(), QStringLiteral("T&odos"));
    QCOMPARE(button(d, "btn_Fechar")->text(), QStringLiteral("&Fechar"));
}

// Works on a dialog that is not shown, so the changes come from the operator box alone. Row 2 is
// switched first while row 1 is watched, to prove that the two rows do not affect each other.
void TestBusca::emBrancoAndNuloEmptyAndDisableTheValue()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    BuscaDialog d(f.s, f.t("cartao"));
    d.valueBox(2)->setText(QStringLiteral("abc"));
    d.operatorBox(2)->setCurrentText(QStringLiteral("em branco"));
    QVERIFY(d.valueBox(2)->text().isEmpty());
    QVERIFY(!d.valueBox(2)->isEnabled());
    QVERIFY(d.valueBox(1)->isEnabled());
    // Going back to an operator that takes a value must enable the box again. Whether the erased
    // "abc" returns is not checked.
    d.operatorBox(2)->setCurrentText(QStringLiteral("contém"));
    QVERIFY(d.valueBox(2)->isEnabled());
    d.operatorBox(1)->setCurrentText(QStringLiteral("nulo"));
    QVERIFY(!d.valueBox(1)->isEnabled());
}

void TestBusca::procurarClosesOnTheRowFound()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCards(f);
    ITable& c = f.t("cartao");
    // Switched on beforehand so that finding it off after the search proves the search turned it
    // off.
    f.s.ws.setNearPositioning(true);
    // The script has to exist before busca is called, because that call returns only once the
    // dialog has closed.
    kittest::WhenShown script(QStringLiteral("busca"), [](QWidget* w) {
        auto* d = static_cast<BuscaDialog*>(w);
        d->fieldBox(1)->setCurrentText(QStringLiteral("EMPREGADO"));
        d->operatorBox(1)->setCurrentText(QStringLiteral("contém"));
        // Typed in lower case while the case box is left unchecked, so it has to match "SILVA".
        d->valueBox(1)->setText(QStringLiteral("silva"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btn_Procurar")), Qt::LeftButton);
    });
    const std::optional<SearchCondition> found = BuscaDialog::busca(f.s, c, nullptr);
    QVERIFY(script.seen());
    QVERIFY(found.has_value());
    QCOMPARE(c.num(QStringLiteral("protocolo")), 10.0);   // "JOSE SILVA" is not the whole field
    QVERIFY(!f.s.ws.nearPositioning());
    // The condition handed back must hold on the row where the table now stands, so a caller can
    // apply it again.
    QVERIFY(found->test(c));
}

void TestBusca::aSearchThatFindsNothingStaysOpen()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCards(f);
    ITable& c = f.t("cartao");
    // Leaves only 10 and 20 in view. No card lies between 500 and 600, so the search misses with
    // or without the filter, and the last check shows that the miss lifted it.
    c.setFilter([](const ITable& r) { return r.num(QStringLiteral("protocolo")) < 100; });
    bool openAfterMiss = false;
    kittest::WhenShown script(QStringLiteral("busca"), [&](QWidget* w) {
        auto* d = static_cast<BuscaDialog*>(w);
        d->fieldBox(1)->setCurrentText(QStringLiteral("PROTOCOLO"));
        d->operatorBox(1)->setCurrentText(QStringLiteral("entre"));
        d->valueBox(1)->setText(QStringLiteral("500,600"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btn_Procurar")), Qt::LeftButton);
        // Read inside the script, straight after the click, since by the time busca returns the
        // dialog is closed in either case. The click on btn_Fechar then lets the call return.
        openAfterMiss = d->isVisible();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btn_Fechar")), Qt::LeftButton);
    });
    const std::optional<SearchCondition> found = BuscaDialog::busca(f.s, c, nullptr);
    QVERIFY(script.seen());
    QVERIFY(openAfterMiss);
    QVERIFY(!found);
    QCOMPARE(f.ui.messages.back().text, QStringLiteral("Nenhum registro foi achado. Tente de outra forma"));
    QVERIFY(c.eof());
    QVERIFY(!c.hasFilter());
}

void TestBusca::escapeClosesWithNothingChanged()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCards(f);
    ITable& c = f.t("cartao");
    // From 10 the table moves past 20 to 112, a row that differs from the top, so a search that
    // went back to the first row would be noticed.
    c.skip(2);
    const int at = c.recno();
    // This filter hides nothing and serves only as a mark: if it is still set afterwards, Escape
    // left it alone. Near positioning is the exception and ends up off even when the dialog is
    // cancelled.
    c.setFilter([](const ITable&) { return true; });
    f.s.ws.setNearPositioning(true);
    kittest::WhenShown script(QStringLiteral("busca"), [](QWidget* w) {
        auto* d = static_cast<BuscaDialog*>(w);
        d->valueBox(1)->setText(QStringLiteral("x"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QVERIFY(!BuscaDialog::busca(f.s, c, nullptr));
    QVERIFY(script.seen());
    QCOMPARE(c.recno(), at);
    QVERIFY(c.hasFilter());
    QVERIFY(!f.s.ws.nearPositioning());
}

// The operator stays on its starting "igual", so the full name is typed. The match is the last
// card in order, 1203, which means the table really had to move from 10.
void TestBusca::returnPressesProcurar()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCards(f);
    ITable& c = f.t("cartao");
    kittest::WhenShown script(QStringLiteral("busca"), [](QWidget* w) {
        auto* d = static_cast<BuscaDialog*>(w);
        d->fieldBox(1)->setCurrentText(QStringLiteral("EMPREGADO"));
        d->valueBox(1)->setFocus();
        QTest::keyClicks(d->valueBox(1), QStringLiteral("MARIA"));
        // Return is sent to the value box and not to the button, so the test depends on the dialog
        // passing the key on to btn_Procurar.
        QTest::keyClick(d->valueBox(1), Qt::Key_Return);
    });
    const std::optional<SearchCondition> found = BuscaDialog::busca(f.s, c, nullptr);
    QVERIFY(script.seen());
    QVERIFY(found.has_value());
    QCOMPARE(c.num(QStringLiteral("protocolo")), 1203.0);
}

QTEST_MAIN(TestBusca)
#include "tst_busca.moc"
