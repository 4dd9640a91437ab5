// What the company registry adds to the pattern: the city box looked up when it is left (the
// city list opened for an unknown id, starting where near positioning leaves the city table),
// the city name beside it, the link of the city table to the company on screen, and the
// company pick list in id order.

#include "tst_kit_support.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ui/RegistryOpeners.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The gaps between the ids are what the tests need: 4 and 6 lie between existing cities and 99
// lies beyond the last. The company names run against their ids, ZETA being 1 and ALFA 2, so id
// order and name order can be told apart. The final top leaves the companies on the record before
// company 1.
void setUp(kittest::Folder& f)
{
    ITable& c = f.t("cidade");
    c.append({{QStringLiteral("id_cidade"), 2.0}, {QStringLiteral("cidade"), QStringLiteral("SANTOS")}});
    c.append({{QStringLiteral("id_cidade"), 5.0}, {QStringLiteral("cidade"), QStringLiteral("CAMPINAS")}});
    c.append({{QStringLiteral("id_cidade"), 7.0}, {QStringLiteral("cidade"), QStringLiteral("JUNDIAI")}});
    ITable& e = f.t("empresas");
    e.append({{QStringLiteral("id_empresa"), 1.0}, {QStringLiteral("empresa"), QStringLiteral("ZETA LTDA")}, {QStringLiteral("id_cidade"), 2.0}});
    e.append({{QStringLiteral("id_empresa"), 2.0}, {QStringLiteral("empresa"), QStringLiteral("ALFA SA")}, {QStringLiteral("id_cidade"), 7.0}});
    e.top();
}

// Adds the "btn_" prefix itself, so callers pass only the rest of the name. A missing button fails
// the test but returns only from this helper.
void click(QWidget* w, const QString& name)
{
    auto* b = w->findChild<QPushButton*>(QStringLiteral("btn_") + name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Shows the window and enters edit mode on company 1.
bool editCompanyOne(RegistryWindow& w)
{
    if (!kittest::showActive(&w))
        return false;
    // One step forward reaches company 1, because setUp left the table on record 0. It relies on
    // that starting position and does not look for the id.
    click(&w, QStringLiteral(">"));
    click(&w, QStringLiteral("Edita"));
    return true;
}

// Replaces the box's content and leaves it with Tab, since leaving the box is what starts the city
// lookup. For an unknown id the list opens and is answered within this call, so its script has to
// exist beforehand.
void typeCity(RegistryWindow& w, const QString& id)
{
    QVERIFY(kittest::showActive(&w));   // again active after a list closed
    QWidget* box = w.box(QStringLiteral("id_cidade"))->box();
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QLineEdit*>(box)->selectAll();
    QTest::keyClicks(box, id);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Closes the city list with "Fechar" after recording which city it opened on.
std::unique_ptr<kittest::WhenShown> answerCityList(int* openedOn, int moveToId = -2)
{
    // The pointer is copied into the script, so the variable behind it has to live until the list
    // has closed. It receives the city's id, or -1 when the table is past its end. A `moveToId` of
    // -2, the default, leaves the line alone; from -1 up, the row with that id is looked for and
    // made current before closing.
    return std::make_unique<kittest::WhenShown>(QStringLiteral("listacidades"), [=](QWidget* d) {
        auto* list = static_cast<PickList*>(d);
        *openedOn = list->table().eof() ? -1 : int(list->table().num(QStringLiteral("id_cidade")));
        if (moveToId >= -1) {
            DbTableModel* m = list->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->cellText(r, 0) == QString::number(moveToId))
                    list->grid()->moveToCell(r, 0);
        }
        click(list, QStringLiteral("Fechar"));
    });
}

} // namespace

// Each test fills its own Folder through setUp, so the changes one makes to cities or companies do
// not reach the next.
class TestRegistryEmpresas : public QObject {
    Q_OBJECT

private slots:
    void cityNameShowsBesideTheCompany();
    void knownCityIdShowsItsNameAtOnce();
    void unknownCityIdOpensTheCityList();
    void nearPositioningDecidesWhereTheCityListStarts();
    void cityListLeftWithoutALineGivesCityZero();
    void theCityTableFollowsTheCompanyUntilTheWindowCloses();
    void companyListIsInIdOrder();
    void companyListClosesOnEnterAndDoubleClick();
};

void TestRegistryEmpresas::cityNameShowsBesideTheCompany()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    setUp(f);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral(">"));
    QCOMPARE(w.besideBox(QStringLiteral("id_cidade"))->text(), QStringLiteral("SANTOS"));
    // A company whose city was deleted shows no city name.
    ITable& c = f.t("cidade");
    QVERIFY(c.locate([](const ITable& r) { return r.num(QStringLiteral("id_cidade")) == 7; }));
    c.remove();
    click(&w, QStringLiteral(">"));
    // Company 2 keeps the id 7 although that city is gone; only the name beside it is empty.
    QCOMPARE(w.box(QStringLiteral("id_cidade"))->boxValue().toInt(), 7);
    QCOMPARE(w.besideBox(QStringLiteral("id_cidade"))->text(), QString());
}

void TestRegistryEmpresas::knownCityIdShowsItsNameAtOnce()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    setUp(f);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(editCompanyOne(w));
    int on = 0;
    auto list = answerCityList(&on, -2);
    typeCity(w, QStringLiteral("5"));
    QCOMPARE(w.besideBox(QStringLiteral("id_cidade"))->text(), QStringLiteral("CAMPINAS"));
    // "Salva" has not been clicked: the id is in the table as soon as the box is left.
    QCOMPARE(f.t("empresas").num(QStringLiteral("id_cidade")), 5.0);
    // Gives a list that opens late, from the event loop, the time to appear; without the wait the
    // check below could pass too early.
    QTest::qWait(30);
    QVERIFY(!list->seen());
}

void TestRegistryEmpresas::unknownCityIdOpensTheCityList()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    setUp(f);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(editCompanyOne(w));
    int on = 0;
    // There is no city 4, so the list opens, and the script moves it to city 7. "Fechar" then
    // takes the line the list stands on, so 7 replaces the typed 4 in the box and in the table.
    auto list = answerCityList(&on, 7);
    typeCity(w, QStringLiteral("4"));
    QVERIFY(list->seen());
    QCOMPARE(w.box(QStringLiteral("id_cidade"))->boxValue().toInt(), 7);
    QCOMPARE(f.t("empresas").num(QStringLiteral("id_cidade")), 7.0);
    QCOMPARE(w.besideBox(QStringLiteral("id_cidade"))->text(), QStringLiteral("JUNDIAI"));
    QVERIFY(!w.box(QStringLiteral("id_cidade"))->wasRefused());
}

void TestRegistryEmpresas::nearPositioningDecidesWhereTheCityListStarts()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    setUp(f);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(editCompanyOne(w));
    int on = 0;
    f.s.ws.setNearPositioning(true);
    {
        // The block ends this script before the next one is made, so that only one of them waits
        // for "listacidades" at a time.
        auto list = answerCityList(&on);
        typeCity(w, QStringLiteral("4"));
        QVERIFY(list->seen());
    }
    QCOMPARE(on, 5);   // the next higher id
    // The list was closed without moving, so the city it opened on, 5, becomes the company's.
    QCOMPARE(f.t("empresas").num(QStringLiteral("id_cidade")), 5.0);
    f.s.ws.setNearPositioning(false);
    auto list = answerCityList(&on);
    // City 7 would be the next higher id after 6, but with near positioning off the failed search
    // does not stop there and leaves the table at its end.
    typeCity(w, QStringLiteral("6"));
    QVERIFY(list->seen());
    QCOMPARE(on, -1);   // past the last city: no line highlighted
}

void TestRegistryEmpresas::cityListLeftWithoutALineGivesCityZero()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    setUp(f);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(editCompanyOne(w));
    int on = 0;
    auto list = answerCityList(&on);
    // No city has the id 99, so the table stands at its end and the list has no line to give.
    typeCity(w, QStringLiteral("99"));
    QVERIFY(list->seen());
    QCOMPARE(on, -1);
    // Without a line the typed 99 is not kept: the company gets city 0, which exists, so its name
    // appears beside the box.
    QCOMPARE(f.t("empresas").num(QStringLiteral("id_cidade")), 0.0);
    QCOMPARE(w.besideBox(QStringLiteral("id_cidade"))->text(), QStringLiteral("FERIADOS NACIONAIS"));
}

void TestRegistryEmpresas::theCityTableFollowsTheCompanyUntilTheWindowCloses()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    setUp(f);
    ITable& c = f.t("cidade");
    ITable& e = f.t("empresas");
    {
        RegistryWindow w(f.s, empresasSpec(f.s));
        QCOMPARE(c.order(), QStringLiteral("idcidade"));
        QVERIFY(kittest::showActive(&w));
        click(&w, QStringLiteral(">"));
        // The test does not move `cidade` itself; it follows each step through the companies, to
        // city 2 for company 1 and to city 7 for company 2.
        QCOMPARE(c.num(QStringLiteral("id_cidade")), 2.0);
        click(&w, QStringLiteral(">"));
        QCOMPARE(c.num(QStringLiteral("id_cidade")), 7.0);
        w.close();
    }
    c.top();
    e.top();
    QCOMPARE(c.num(QStringLiteral("id_cidade")), 0.0);
    // This step reaches company 1, whose city is 2. `cidade` staying on 0 shows that closing the
    // window has undone the link.
    e.skip(1);
    QCOMPARE(c.num(QStringLiteral("id_cidade")), 0.0);
}

void TestRegistryEmpresas::companyListIsInIdOrder()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    setUp(f);
    ITable& e = f.t("empresas");
    // By name the list would be ALFA SA, NOME DA EMPRESA, ZETA LTDA. The order expected below, by
    // ids 0, 1 and 2, differs from it, so the list must have changed the order itself.
    e.setOrder(QStringLiteral("empresa"));   // a card window left it in name order
    e.top();
    QStringList shown;
    QString caption, note;
    kittest::WhenShown script(QStringLiteral("listaempresas"), [&](QWidget* d) {
        auto* list = static_cast<PickList*>(d);
        caption = list->windowTitle();
        note = list->findChild<QLabel*>(QStringLiteral("lbl_obs"))->text();
        for (int r = 0; r < list->model()->rowCount(); ++r)
            shown << list->model()->cellText(r, 1);
        click(list, QStringLiteral("Fechar"));
    });
    // The script has to be in place first, because this call returns only after the list has been
    // closed.
    listaempresas(f.s, nullptr);
    QVERIFY(script.seen());
    QCOMPARE(caption, QStringLiteral("SELECIONE A EMPRESA"));
    QCOMPARE(note, QStringLiteral("Obs.: Não faça cadastro de empresa com a tela do cartão aberta. Feche o cartão depois faça o cadastro."));
    QCOMPARE(shown, (QStringList{"NOME DA EMPRESA", "ZETA LTDA", "ALFA SA"}));
    // The table stays in id order after the list has gone; the name order set above is not brought
    // back.
    QCOMPARE(e.order(), QStringLiteral("icodigo"));
}

void TestRegistryEmpresas::companyListClosesOnEnterAndDoubleClick()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    setUp(f);
    ITable& e = f.t("empresas");
    e.top();
    {
        kittest::WhenShown script(QStringLiteral("listaempresas"), [&](QWidget* d) {
            auto* list = static_cast<PickList*>(d);
            list->grid()->setFocus();
            // The table was put on its top, so the list starts on row 0; one Down goes to row 1,
            // which is company 1, and Return chooses it.
            QTest::keyClick(list->grid(), Qt::Key_Down);
            QTest::keyClick(list->grid(), Qt::Key_Return);
        });
        listaempresas(f.s, nullptr);
        QVERIFY(script.seen());
    }
    QCOMPARE(e.num(QStringLiteral("id_empresa")), 1.0);
    kittest::WhenShown script(QStringLiteral("listaempresas"), [&](QWidget* d) {
        auto* list = static_cast<PickList*>(d);
        // Row 2 is company 2 in id order. visualRect gives viewport coordinates, so the clicks are
        // sent to the viewport and not to the grid.
        const QRect r = list->grid()->visualRect(list->model()->index(2, 1));
        // A double-click: the first click of it, then the second.
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(list->isVisible());   // one click does not close this list
        QTest::mouseDClick(list->grid()->viewport(), Qt::LeftButton, {}, r.center());
    });
    listaempresas(f.s, nullptr);
    QVERIFY(script.seen());
    // The choice is read from the shared table: once the list has closed, `empresas` stands on the
    // chosen company.
    QCOMPARE(e.num(QStringLiteral("id_empresa")), 2.0);
    QCOMPARE(e.trimmed(QStringLiteral("empresa")), QStringLiteral("ALFA SA"));
}

QTEST_MAIN(TestRegistryEmpresas)
#include "tst_registry_empresas.moc"
