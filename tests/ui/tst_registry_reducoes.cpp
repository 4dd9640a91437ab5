// What the night-reduction registry adds to the pattern: the "Aplica" box takes only S or N,
// rows have no number, every box (the code included) opens in edit mode; and its pick list,
// which closes on one click in "Tipo" or "Código" and can register a missing type.

#include "tst_kit_support.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ui/RegistryOpeners.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The button is found by its object name, "btn_" plus the exact caption, so even a trailing space
// counts. A failed check returns from this helper only: the test is marked as failed, but its next
// lines still run.
void click(QWidget* w, const QString& caption)
{
    auto* b = w->findChild<QPushButton*>(QStringLiteral("btn_") + caption);
    QVERIFY2(b, qPrintable(caption));
    QVERIFY2(b->isEnabled(), qPrintable(caption));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Gives the inner widget that takes focus and keys, not the bound field around it.
QWidget* boxOf(RegistryWindow& w, const char* field)
{
    return w.box(QString::fromLatin1(field))->box();
}

// Replaces the whole content, since everything is selected before the keys are sent. The closing
// Tab leaves the box, which is what starts its check and the write to the table. The cast is
// unchecked, so the field must be one edited in a line edit.
void type(RegistryWindow& w, const char* field, const QString& text)
{
    QWidget* box = boxOf(w, field);
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QLineEdit*>(box)->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Takes a copy of every row with all its fields as text, so that two states of the table can be
// compared with a single equality test.
QList<QStringList> allTypes(ITable& t)
{
    QList<QStringList> out;
    auto c = t.cursor();
    for (c->top(); !c->eof(); c->skip()) {
        QStringList row;
        for (int i = 0; i < int(c->fields().size()); ++i)
            row << c->value(i).toString();
        out << row;
    }
    return out;
}

void clickCell(PickList* list, int row, int col)
{
    const QRect r = list->grid()->visualRect(list->model()->index(row, col));
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, r.center());
}

// Column 1 holds the code. The comparison is exact, without trimming, and -1 means that no row has
// the code.
int rowOfCode(PickList* list, const QString& code)
{
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->cellText(r, 1) == code)
            return r;
    return -1;
}

} // namespace

// The tests rely on the four types a new folder starts with, whose codes are A, C, N and P.
class TestRegistryReducoes : public QObject {
    Q_OBJECT

private slots:
    void aplicaTakesOnlySOrN();
    void novoThenDesfazLeavesTheFourTypes();
    void novoAppendsABlankRowInCodeOrder();
    void editaOpensEveryBox();
    void pickListIsInCodeOrderAndClosesOnAClickInTipoOrCodigo();
    void pickListClosesOnEnter();
    void cadastraRegistersAMissingType();
    void nightWindowTimesAreCompletedAndChecked();
};

void TestRegistryReducoes::aplicaTakesOnlySOrN()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& red = f.t("reducoes");
    RegistryWindow w(f.s, reducoesSpec(f.s));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tipos de Reduções Noturnas"));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Edita"));
    // Remembers the record number so that the stored row can be read through a separate cursor,
    // while the window keeps its own position in the table.
    const int r = red.recno();
    QCOMPARE(red.trimmed(QStringLiteral("codigo")), QStringLiteral("A"));   // the first in code order
    type(w, "aplica", QStringLiteral("x"));
    // Lets pending events run before the message and the focus are checked.
    QCoreApplication::processEvents();
    QCOMPARE(f.ui.messages.size(), size_t(1));
    QCOMPARE(f.ui.messages[0].text, QStringLiteral("Atenção digite\n[S] para sim\n[N] para não"));
    QCOMPARE(f.ui.messages[0].icon, MsgIcon::None);
    QCOMPARE(f.ui.messages[0].buttons, MsgButtons::Ok);
    QVERIFY(boxOf(w, "aplica")->hasFocus());
    // The refused letter stays in the box, already turned into a capital, so the user sees what
    // was refused.
    QCOMPARE(static_cast<QLineEdit*>(boxOf(w, "aplica"))->text(), QStringLiteral("X"));
    auto c = red.cursor();
    c->go(r);
    // The row still has its old N: a refused value never reaches the table.
    QCOMPARE(c->trimmed(QStringLiteral("aplica")), QStringLiteral("N"));
    // "Salva" is refused while the box holds a refused value.
    click(&w, QStringLiteral("Salva"));
    QVERIFY(w.isEditing());
    QCoreApplication::processEvents();
    type(w, "aplica", QStringLiteral("s"));
    // The row is read again before "Salva" is clicked. The accepted S is already in the table,
    // because a box writes when it is left and not when the row is saved.
    c->go(r);
    QCOMPARE(c->trimmed(QStringLiteral("aplica")), QStringLiteral("S"));
    click(&w, QStringLiteral("Salva"));
    QVERIFY(!w.isEditing());
}

void TestRegistryReducoes::novoThenDesfazLeavesTheFourTypes()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& red = f.t("reducoes");
    // The copy holds the contents of the rows and not just their number, so an undo that damaged
    // one of the old rows would also be noticed.
    const QList<QStringList> before = allTypes(red);
    QCOMPARE(before.size(), 4);
    RegistryWindow w(f.s, reducoesSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Novo"));
    QVERIFY(w.lnovo());
    // "Novo" puts the blank row into the table at once, which makes five, so "Desfaz" has to take
    // a real row out again.
    QCOMPARE(allTypes(red).size(), 5);
    click(&w, QStringLiteral("Desfaz"));
    QCOMPARE(allTypes(red), before);
    QVERIFY(f.ui.messages.empty());   // the empty "Aplica" of the new row was not checked
}

void TestRegistryReducoes::novoAppendsABlankRowInCodeOrder()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& red = f.t("reducoes");
    // Starts in file order on purpose, so that the order "reducoes" found later must have been set
    // by the window or by "Novo".
    red.setOrder(0);
    RegistryWindow w(f.s, reducoesSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Novo"));
    QCOMPARE(red.order(), QStringLiteral("reducoes"));
    QCOMPARE(red.trimmed(QStringLiteral("codigo")), QString());
    QCOMPARE(red.trimmed(QStringLiteral("descricao")), QString());
    // Fourteen characters are typed and the first ten are kept, which gives "MARITIMO L" in
    // capitals.
    type(w, "descricao", QStringLiteral("maritimo longo"));   // at most 10 characters
    type(w, "codigo", QStringLiteral("mz"));                  // one character
    // Only the digits are typed; the box supplies the colon, and 2130 is stored as 21:30.
    type(w, "horini", QStringLiteral("2130"));
    type(w, "aplica", QStringLiteral("s"));
    click(&w, QStringLiteral("Salva"));
    // No search is needed, because the table still stands on the new row after "Salva".
    QCOMPARE(red.trimmed(QStringLiteral("descricao")), QStringLiteral("MARITIMO L"));
    QCOMPARE(red.trimmed(QStringLiteral("codigo")), QStringLiteral("M"));
    QCOMPARE(red.trimmed(QStringLiteral("horini")), QStringLiteral("21:30"));
    QCOMPARE(red.trimmed(QStringLiteral("aplica")), QStringLiteral("S"));
}

void TestRegistryReducoes::editaOpensEveryBox()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    RegistryWindow w(f.s, reducoesSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Edita"));
    for (const char* field : {"descricao", "codigo", "horini", "horfim", "aplica"})
        QVERIFY2(w.box(QString::fromLatin1(field))->isEnabled(), field);
    // The list has one entry more than the five boxes checked above.
    QCOMPARE(w.aeditacampos().size(), size_t(6));
}

void TestRegistryReducoes::pickListIsInCodeOrderAndClosesOnAClickInTipoOrCodigo()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& red = f.t("reducoes");
    // File order and the first row are set so that neither the sorted list nor the final position
    // can come from the state the table was in before.
    red.setOrder(0);
    red.top();
    QStringList codes;
    bool stillOpenAfterHoraFim = false;
    QString highlightedAfterHoraFim;
    // The script runs while the list is open, inside the reducoestipo call below. What it sees is
    // copied to the locals, as the list is not available once that call returns.
    kittest::WhenShown script(QStringLiteral("reducoestipo"), [&](QWidget* d) {
        auto* list = static_cast<PickList*>(d);
        for (int r = 0; r < list->model()->rowCount(); ++r)
            codes << list->model()->cellText(r, 1);
        // A click outside the two closing columns only moves the highlight, and the table follows
        // it to P.
        clickCell(list, rowOfCode(list, QStringLiteral("P")), 3);   // "Hora Fim"
        stillOpenAfterHoraFim = list->isVisible();
        highlightedAfterHoraFim = list->table().trimmed(QStringLiteral("codigo"));
        // The row is looked up again by its code, and this click ends the list with C as the
        // choice.
        clickCell(list, rowOfCode(list, QStringLiteral("C")), 1);   // "Código"
    });
    reducoestipo(f.s, nullptr);
    QVERIFY(script.seen());
    QCOMPARE(codes, (QStringList{"A", "C", "N", "P"}));
    QVERIFY(stillOpenAfterHoraFim);
    QCOMPARE(highlightedAfterHoraFim, QStringLiteral("P"));
    // The choice is handed back as the position of the shared table, so the caller reads the other
    // fields straight from it.
    QCOMPARE(red.trimmed(QStringLiteral("codigo")), QStringLiteral("C"));
    QCOMPARE(red.trimmed(QStringLiteral("descricao")), QStringLiteral("PECUARIA"));
    QCOMPARE(red.trimmed(QStringLiteral("horini")), QStringLiteral("20:00"));
}

void TestRegistryReducoes::pickListClosesOnEnter()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& red = f.t("reducoes");
    red.goEof();   // a failed lookup: no line highlighted
    bool noLine = false;
    kittest::WhenShown script(QStringLiteral("reducoestipo"), [&](QWidget* d) {
        auto* list = static_cast<PickList*>(d);
        // With the table at its end there is no row to highlight. The Down key then has to reach
        // A, the first code, and not the second line.
        noLine = !list->grid()->currentIndex().isValid();
        list->grid()->setFocus();
        QTest::keyClick(list->grid(), Qt::Key_Down);   // onto the first line
        QTest::keyClick(list->grid(), Qt::Key_Return);
    });
    reducoestipo(f.s, nullptr);
    QVERIFY(script.seen());
    QVERIFY(noLine);
    QCOMPARE(red.trimmed(QStringLiteral("codigo")), QStringLiteral("A"));
}

void TestRegistryReducoes::cadastraRegistersAMissingType()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& red = f.t("reducoes");
    int rowsAfter = 0;
    kittest::WhenShown script(QStringLiteral("reducoestipo"), [&](QWidget* d) {
        auto* list = static_cast<PickList*>(d);
        // The caption really ends in a space, and the lookup by object name would fail without it.
        click(list, QStringLiteral("Cadastra "));
        // The registry opens as a child of the list, so it is searched for there by its object
        // name.
        auto* reg = list->findChild<RegistryWindow*>(QStringLiteral("reducoes"));
        QVERIFY(reg);
        QVERIFY(kittest::showActive(reg));
        click(reg, QStringLiteral("Novo"));
        type(*reg, "descricao", QStringLiteral("MARITIMO"));
        type(*reg, "codigo", QStringLiteral("M"));
        type(*reg, "aplica", QStringLiteral("N"));
        click(reg, QStringLiteral("Salva"));
        click(reg, QStringLiteral("Fim"));
        // The list has to be active again before it is used, as the registry had taken the focus.
        QVERIFY(kittest::showActive(list));
        // Five rows are the four starting types and the new one, so the list was refreshed without
        // being opened again.
        rowsAfter = list->model()->rowCount();
        // Only moves the highlight. "Fechar" then closes the list with the table on the
        // highlighted row, so it serves as a choice too.
        list->grid()->moveToCell(rowOfCode(list, QStringLiteral("M")), 0);
        click(list, QStringLiteral("Fechar"));
    });
    reducoestipo(f.s, nullptr);
    QVERIFY(script.seen());
    QCOMPARE(rowsAfter, 5);
    QCOMPARE(red.trimmed(QStringLiteral("descricao")), QStringLiteral("MARITIMO"));
}

void TestRegistryReducoes::nightWindowTimesAreCompletedAndChecked()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& red = f.t("reducoes");
    RegistryWindow w(f.s, reducoesSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Edita"));
    const int r = red.recno();
    // Each call takes a fresh cursor and goes to the row by number, so it reads what is in the
    // table now and leaves the window's position alone.
    auto stored = [&red, r](const char* field) {
        auto c = red.cursor();
        c->go(r);
        return c->trimmed(QString::fromLatin1(field));
    };
    // Kept to prove later that the refused time did not replace the old one.
    const QString end = stored("horfim");
    type(w, "horini", QStringLiteral("21"));   // a partial hour reads as that hour
    QCOMPARE(stored("horini"), QStringLiteral("21:00"));
    QVERIFY(f.ui.messages.empty());
    // Reads as 05:75, and 75 is above the highest minute, 59. The hour is valid, so the message
    // can only be about the minutes.
    type(w, "horfim", QStringLiteral("0575"));
    QCoreApplication::processEvents();
    QCOMPARE(f.ui.messages.size(), size_t(1));
    QCOMPARE(f.ui.messages[0].text, QStringLiteral("Minuto superior a 59"));
    QCOMPARE(f.ui.bells, 10);
    // As with the refused letter in "Aplica", the focus comes back to the box and the row keeps
    // its old value.
    QVERIFY(boxOf(w, "horfim")->hasFocus());
    QCOMPARE(stored("horfim"), end);
}

QTEST_MAIN(TestRegistryReducoes)
#include "tst_registry_reducoes.moc"
