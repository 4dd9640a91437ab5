// The lawsuit search "Acha um processo" and the lawsuit list "Busca Processo": a protocol
// between two lands on the higher one and one above all leaves no current lawsuit; the
// claimant, defendant and number-and-court searches open the list in their order on the first
// lawsuit that begins with the typed text (a court typed alone is matched against the
// numbers); the list goes back to protocol order however it closes and hands back a lawsuit
// only while it is live; near positioning stays on for the rest of the run.

#include "tst_lawsuit_support.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/LawsuitSearch.h"
#include "registries/ui/BuscaProcessoDialog.h"
#include "registries/ui/RegistryOpeners.h"

#include <QLabel>
#include <QLineEdit>

using lawsuittest::click;
using lawsuittest::protocolOf;

namespace {
// Runs the search dialog from the lawsuit window's "Buscar", typing into one of its boxes and
// pressing that box's search button; `onList` answers the lawsuit list if it opens.
struct SearchRun {
    QString openedInOrder;
    // -2 stands for a list that never opened. protocolOf gives -1 for a table with no current
    // lawsuit, so the two cases stay apart.
    int openedOn = -2;
    bool listShown = false;
};

// Both handlers are armed before the click that opens their window: the dialog's here, the list's
// inside it, ahead of the search button. They write into run by reference, so run is complete only
// once the click on "Buscar" has returned. A negative pickRow leaves the list on the lawsuit the
// search found.
SearchRun buscar(RegistryWindow& w, const QString& boxName, const QString& text, const QString& buttonName,
                 int pickRow = -1)
{
    SearchRun run;
    kittest::WhenShown dialog(QStringLiteral("buscaprocesso"), [&](QWidget* d) {
        auto* dlg = static_cast<BuscaProcessoDialog*>(d);
        kittest::WhenShown list(QStringLiteral("processobusca"), [&](QWidget* l) {
            auto* pl = static_cast<PickList*>(l);
            run.listShown = true;
            // Order and position are read before a row is picked, so they tell where the search
            // itself left the list.
            run.openedInOrder = pl->table().order();
            run.openedOn = protocolOf(pl->table());
            if (pickRow >= 0)
                pl->grid()->moveToCell(pickRow, 1);
            click(pl, QStringLiteral("Fechar"));
            lawsuittest::closeIfOpen(pl);
        });
        auto* box = dlg->findChild<QLineEdit*>(boxName);
        // On failure QVERIFY2 does a bare return, which is legal in this void handler but would
        // not compile in buscar itself, which returns a SearchRun.
        QVERIFY2(box, qPrintable(boxName));
        // setText replaces what the box holds, such as the "0" the protocol box starts with, and
        // sends no key events. Upper case while typing is checked in dialogDress instead; the text
        // searches pass their text already in upper case.
        box->setText(text);
        QTest::mouseClick(dlg->findChild<QPushButton*>(buttonName), Qt::LeftButton);
        lawsuittest::closeIfOpen(dlg);
    });
    click(&w, QStringLiteral("Buscar"));
    return run;
}
} // namespace

// Near positioning lives in f.s.ws, and each test that needs tables builds its own
// kittest::Folder. A search in one test therefore does not switch it on for another, and
// fecharMovesNothing depends on that when it expects the flag to be off.
class TestRegistryLawsuitSearch : public QObject {
    Q_OBJECT

private slots:
    void numberKeyPadsTheNumberToItsWidth();
    void protocolSearch_data();
    void protocolSearch();
    void textSearchesOpenTheListInTheirOrder_data();
    void textSearchesOpenTheListInTheirOrder();
    void fecharMovesNothing();
    void listGoesBackToProtocolOrder();
    void listHandsBackOnlyALiveLawsuit();
    void afterASearchAFailedCityLookupStartsOnTheNextId();
    void dialogDress();
};

void TestRegistryLawsuitSearch::numberKeyPadsTheNumberToItsWidth()
{
    // The court starts at a fixed column: "0100/2008" has 9 characters, so 21 blanks go in before
    // "1A VARA". Without a court the number stays unpadded. A court without a number is trimmed
    // and gets no blanks in front, which puts it where the number would otherwise begin.
    QCOMPARE(lawsuitNumberKey(QStringLiteral("0100/2008"), QString()), QStringLiteral("0100/2008"));
    QCOMPARE(lawsuitNumberKey(QStringLiteral("0100/2008"), QStringLiteral("1A VARA")),
             QStringLiteral("0100/2008").leftJustified(30) + QStringLiteral("1A VARA"));
    QCOMPARE(lawsuitNumberKey(QString(), QStringLiteral("  3A VARA ")), QStringLiteral("3A VARA"));
}

void TestRegistryLawsuitSearch::protocolSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("landsOn");   // -1: no current lawsuit
    // The four lawsuits have protocols 10, 20, 30 and 40, so 25 falls between the second and the
    // third, and 41 lies past the last.
    QTest::newRow("the protocol itself") << "30" << 30;
    QTest::newRow("between two: the higher") << "25" << 30;
    QTest::newRow("below all: the first") << "1" << 10;
    QTest::newRow("above all: none") << "41" << -1;
}

void TestRegistryLawsuitSearch::protocolSearch()
{
    QFETCH(QString, typed);
    QFETCH(int, landsOn);
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    // The window opens on 10. Moving to 40 first means that the row expecting 10 passes only if
    // the search really moved the table.
    click(&w, QStringLiteral(">|"));
    const SearchRun run = buscar(w, QStringLiteral("box_protocolo"), typed, QStringLiteral("btn_protocolo"));
    QVERIFY(!run.listShown);
    QCOMPARE(protocolOf(w.table()), landsOn);
    QCOMPARE(w.table().order(), QStringLiteral("protocolo"));
    QVERIFY(f.s.ws.nearPositioning());
    // The window shows where the search left the table: empty boxes when nowhere.
    QCOMPARE(w.box(QStringLiteral("protocolo"))->boxValue().toInt(), landsOn < 0 ? 0 : landsOn);
    // isVisibleTo(&w) asks whether the note is shown within the window, whatever the state of the
    // window itself on screen.
    QCOMPARE(w.noRowNote()->isVisibleTo(&w), landsOn < 0);
}

void TestRegistryLawsuitSearch::textSearchesOpenTheListInTheirOrder_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("openedOn");
    // MARCOS ROCHA (40) comes before MARIA DA SILVA (30).
    QTest::newRow("claimant prefix") << "box_reclam" << "mar" << "btn_reclamante" << "reclamante" << 40;
    // One more letter rules out MARCOS and moves the landing from 40 to 30. MAZ, in the next row,
    // begins no claimant and sorts after MARIA, so the search stops at the claimant that follows,
    // that of lawsuit 20.
    QTest::newRow("longer claimant prefix") << "box_reclam" << "mari" << "btn_reclamante" << "reclamante" << 30;
    QTest::newRow("claimant missing: next higher") << "box_reclam" << "maz" << "btn_reclamante" << "reclamante" << 20;
    QTest::newRow("defendant prefix") << "box_reclada" << "com" << "btn_reclamada" << "reclamada" << 40;
    QTest::newRow("number alone") << "box_nr" << "0300" << "btn_processo" << "processo" << 30;
    QTest::newRow("court alone matches the numbers") << "box_junta" << "04" << "btn_processo" << "processo" << 40;
}

void TestRegistryLawsuitSearch::textSearchesOpenTheListInTheirOrder()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, order);
    QFETCH(int, openedOn);
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    const SearchRun run = buscar(w, box, text.toUpper(), button);
    QVERIFY(run.listShown);
    QCOMPARE(run.openedInOrder, order);
    QCOMPARE(run.openedOn, openedOn);
    // The lawsuit on which the list was closed becomes current, in protocol order.
    QCOMPARE(protocolOf(w.table()), openedOn);
    // If the table kept the order of the search, "<" and ">" would step by claimant, defendant or
    // number instead of by protocol.
    QCOMPARE(w.table().order(), QStringLiteral("protocolo"));
    QCOMPARE(w.box(QStringLiteral("protocolo"))->boxValue().toInt(), openedOn);
}

void TestRegistryLawsuitSearch::fecharMovesNothing()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    // Starting from 20 and not from the first lawsuit lets a stray jump to the top show up.
    click(&w, QStringLiteral(">"));
    kittest::WhenShown dialog(QStringLiteral("buscaprocesso"), [&](QWidget* d) {
        static_cast<BuscaProcessoDialog*>(d)->claimantBox()->setText(QStringLiteral("ZILDA"));
        click(d, QStringLiteral("Fechar"));
        lawsuittest::closeIfOpen(d);
    });
    click(&w, QStringLiteral("Buscar"));
    // Without this check, the ones below would also pass if the dialog had never opened.
    QVERIFY(dialog.seen());
    QCOMPARE(protocolOf(w.table()), 20);
    // Near positioning is switched on by a search, not by merely opening the dialog.
    QVERIFY(!f.s.ws.nearPositioning());
}

void TestRegistryLawsuitSearch::listGoesBackToProtocolOrder()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    QStringList byLawyer;
    kittest::WhenShown list(QStringLiteral("processobusca"), [&](QWidget* d) {
        auto* l = static_cast<PickList*>(d);
        click(l, QStringLiteral("Advogado"));
        for (int r = 0; r < l->model()->rowCount(); ++r)
            byLawyer << l->model()->cellText(r, 0).trimmed();
        // Rows count from 0, so row 3 is the fourth one, lawsuit 40.
        l->grid()->moveToCell(3, 1);
        click(l, QStringLiteral("Fechar"));
        lawsuittest::closeIfOpen(l);
    });
    click(&w, QStringLiteral("Listar"));
    QVERIFY(list.seen());
    // Lawyer 1: 10, 20; lawyer 2: 30, 40 (equal keys in the order they were added).
    QCOMPARE(byLawyer, QStringList({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")}));
    QCOMPARE(w.table().order(), QStringLiteral("protocolo"));
    QCOMPARE(protocolOf(w.table()), 40);
    QCOMPARE(w.box(QStringLiteral("protocolo"))->boxValue().toInt(), 40);
    click(&w, QStringLiteral(">"));
    QCOMPARE(protocolOf(w.table()), 40);   // the last in protocol order
}

void TestRegistryLawsuitSearch::listHandsBackOnlyALiveLawsuit()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral(">"));   // 20
    kittest::WhenShown list(QStringLiteral("processobusca"), [&](QWidget* d) {
        auto* l = static_cast<PickList*>(d);
        l->grid()->moveToCell(2, 1);   // 30
        // Another workstation deletes it before the list closes.
        auto other = f.t("processo").cursor();
        // The deletion goes through a separate cursor, so the list itself stays on lawsuit 30 and
        // meets the deleted row only when it closes.
        QVERIFY(other->locate([](const ITable& r) { return r.num(QStringLiteral("protocolo")) == 30; }));
        other->remove();
        click(l, QStringLiteral("Fechar"));
        lawsuittest::closeIfOpen(l);
    });
    click(&w, QStringLiteral("Listar"));
    QVERIFY(list.seen());
    // The window is back on 20, where it stood before the list opened, and not on the deleted row
    // or on a neighbour such as 40.
    QCOMPARE(protocolOf(w.table()), 20);
    QVERIFY(!w.table().isDeleted());
    QCOMPARE(f.ui.messages.back().text, QStringLiteral("O processo escolhido foi apagado por outro usuário."));
}

void TestRegistryLawsuitSearch::afterASearchAFailedCityLookupStartsOnTheNextId()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    ITable& c = f.t("cidade");
    // Ids 2 and 5 leave a gap: the 3 typed later matches no city but has a next higher id to stop
    // at.
    c.append({{QStringLiteral("id_cidade"), 2.0}, {QStringLiteral("cidade"), QStringLiteral("SANTOS")}});
    c.append({{QStringLiteral("id_cidade"), 5.0}, {QStringLiteral("cidade"), QStringLiteral("CAMPINAS")}});
    f.t("empresas").top();
    {
        // The lawsuit window lives only in this block, so what still affects the company window
        // afterwards is the state kept in f.s, not an open window.
        RegistryWindow w(f.s, processoSpec(f.s));
        QVERIFY(kittest::showActive(&w));
        buscar(w, QStringLiteral("box_protocolo"), QStringLiteral("20"), QStringLiteral("btn_protocolo"));
        w.close();
    }
    QVERIFY(f.s.ws.nearPositioning());
    RegistryWindow e(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&e));
    click(&e, QStringLiteral("Edita"));
    int openedOn = -2;
    kittest::WhenShown list(QStringLiteral("listacidades"), [&](QWidget* d) {
        auto* l = static_cast<PickList*>(d);
        // The end of the table is reported as -1, which keeps it apart from a list that never
        // opened (-2).
        openedOn = l->table().eof() ? -1 : int(l->table().num(QStringLiteral("id_cidade")));
        click(l, QStringLiteral("Fechar"));
        lawsuittest::closeIfOpen(l);
    });
    lawsuittest::typeInto(e.box(QStringLiteral("id_cidade"))->box(), QStringLiteral("3"));
    QVERIFY(list.seen());
    QCOMPARE(openedOn, 5);
    click(&e, QStringLiteral("Salva"));
}

void TestRegistryLawsuitSearch::dialogDress()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    BuscaProcessoDialog d(f.s);
    QCOMPARE(d.windowTitle(), QStringLiteral("Acha um processo"));
    QCOMPARE(d.protocolBox()->text(), QStringLiteral("0"));
    // 30 is also the width to which lawsuitNumberKey pads, so a number typed here cannot push the
    // court out of its column.
    QCOMPARE(d.numberBox()->maxLength(), 30);
    QCOMPARE(d.claimantBox()->maxLength(), 70);
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("btn_processo"))->toolTip(),
             QStringLiteral("procupar pelo processo e/ou junta"));
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("btn_reclamada"))->text(), QStringLiteral("< Procura por"));
    // Upper case as typed.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.claimantBox()->setFocus();
    QTest::keyClicks(d.claimantBox(), QStringLiteral("jose"));
    QCOMPARE(d.claimantBox()->text(), QStringLiteral("JOSE"));
}

// QTEST_MAIN creates the QApplication that the widgets need. The test class is declared in a .cpp,
// so its moc output has to be included here, after the class.
QTEST_MAIN(TestRegistryLawsuitSearch)
#include "tst_registry_lawsuit_search.moc"
