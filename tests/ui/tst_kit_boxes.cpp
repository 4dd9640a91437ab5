// The bound boxes of the widget kit: a value typed into a box is written into the shared row
// when the box is left, after its check, which runs on every leave; upper case by the
// Portuguese rules; digit pictures with and without their literal characters; dates that may
// be empty; variables and array elements; the before-enter gate; read-only against disabled;
// check boxes and option groups.

#include "tst_kit_support.h"

#include "lib/Arr1.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/BoundOptionGroup.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// One-row table in a temporary directory, with a window for the boxes under test. Members are
// built in the order written, so dir, ui and clock exist before the session that uses them. They
// are destroyed in reverse, so the window and the boxes in it go while the session is still there.
struct BoxFixture {
    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 3, 15)};
    Session s{dir.path(), ui, clock};
    ITable* t = nullptr;
    QWidget window;
    QVBoxLayout* lay = new QVBoxLayout(&window);

    // Leaves row 1 current, so a box bound after this starts with its values: "JOSE" for nome, 3
    // for cidade, true for ativo.
    BoxFixture()
    {
        t = &s.ws.create(QStringLiteral("FICHA.DBF"),
                         {FieldDef::C(QStringLiteral("nome"), 30), FieldDef::C(QStringLiteral("hora"), 5),
                          FieldDef::C(QStringLiteral("cep"), 8), FieldDef::D(QStringLiteral("nasci")),
                          FieldDef::N(QStringLiteral("cidade"), 5), FieldDef::L(QStringLiteral("ativo"))},
                         QStringLiteral("ficha"));
        t->append({{QStringLiteral("nome"), QStringLiteral("JOSE")}, {QStringLiteral("hora"), QStringLiteral("08:00")},
                   {QStringLiteral("cep"), QStringLiteral("01310100")}, {QStringLiteral("nasci"), QDate(1970, 5, 2)},
                   {QStringLiteral("cidade"), 3.0}, {QStringLiteral("ativo"), true}});
        t->top();
    }
    // The layout gives the widget to the window, which then owns it. The order of the calls is
    // also the Tab order, which the tests rely on when they press Tab.
    template <class W>
    W* add(W* w)
    {
        lay->addWidget(w);
        return w;
    }
    // Reads row 1 through a cursor of its own, so looking at the stored value does not move the
    // table the boxes are bound to. The text comes back trimmed, so expected values need no
    // padding.
    QString stored(const char* f)
    {
        auto c = t->cursor();
        c->go(1);
        return c->trimmed(QString::fromLatin1(f));
    }
};

// A click on a check box's own box (a stretched check box is not hit in its middle).
void tick(QCheckBox* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

} // namespace

// Qt Test runs the private slots as tests. The class has no fields, and each test builds its own
// boxes and data, so none depends on what an earlier one left behind.
class TestKitBoxes : public QObject {
    Q_OBJECT

private slots:
    void typedValueIsWrittenWhenTheBoxIsLeft();
    void unchangedBoxDoesNotOverwriteAnotherWorkstation();
    void checkRunsOnEveryLeaveAndARefusalKeepsTheFocus();
    void upperCaseKeepsAccents();
    // Qt Test pairs a slot ending in _data with the test of the same name: it fills the table
    // first, then the test runs once per row.
    void pictures_data();
    void pictures();
    void dates_data();
    void dates();
    void variablesAndArrayElements();
    void beforeEnterGateSkipsTheBox();
    void readOnlyIsNotDisabled();
    void refusedTickReverts();
    void optionGroupBoundToALetter();
    void timeBoxKeepsItsBlanksInTheirPlaces();
    void maskedBoxTakesTheFocusAtItsFirstPlace_data();
    void maskedBoxTakesTheFocusAtItsFirstPlace();
    void altLetterLeavesTheBoxAsItWas_data();
    void altLetterLeavesTheBoxAsItWas();
};

void TestKitBoxes::typedValueIsWrittenWhenTheBoxIsLeft()
{
    BoxFixture f;
    auto* nome = f.add(new MaskedEdit);
    nome->setUpperCase(true);
    // Tab needs a second box to go to; without one the first would not lose the focus and nothing
    // would be written.
    auto* next = f.add(new MaskedEdit);
    auto* bf = new BoundField(nome, *f.t, QStringLiteral("nome"));
    new BoundField(next, *f.t, QStringLiteral("hora"));
    QCOMPARE(nome->text(), QStringLiteral("JOSE"));
    QVERIFY(kittest::showActive(&f.window));
    nome->setFocus(Qt::TabFocusReason);
    // With the old text selected, the typing replaces "JOSE" instead of being added to it.
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("maria"));
    QCOMPARE(f.stored("nome"), QStringLiteral("JOSE"));   // not before the box is left
    QTest::keyClick(nome, Qt::Key_Tab);
    QCOMPARE(f.stored("nome"), QStringLiteral("MARIA"));
    QVERIFY(!bf->wasRefused());
}

void TestKitBoxes::unchangedBoxDoesNotOverwriteAnotherWorkstation()
{
    BoxFixture f;
    auto* nome = f.add(new MaskedEdit);
    f.add(new MaskedEdit);
    new BoundField(nome, *f.t, QStringLiteral("nome"));
    QVERIFY(kittest::showActive(&f.window));
    nome->setFocus(Qt::TabFocusReason);
    // Another workstation changes the row meanwhile.
    auto other = f.t->cursor();
    other->go(1);
    // The box was loaded before this write and still shows "JOSE". Leaving it unchanged must write
    // nothing, or "PEDRO" would be lost.
    other->set(QStringLiteral("nome"), QStringLiteral("PEDRO"));
    QTest::keyClick(nome, Qt::Key_Tab);
    QCOMPARE(f.stored("nome"), QStringLiteral("PEDRO"));
}

void TestKitBoxes::checkRunsOnEveryLeaveAndARefusalKeepsTheFocus()
{
    BoxFixture f;
    auto* aplica = f.add(new MaskedEdit);
    // Set before the binding, so the stored "JOSE" shows as "J", a value the check below refuses
    // without anything being typed.
    aplica->setMaxLength(1);
    auto* next = f.add(new MaskedEdit);
    auto* bf = new BoundField(aplica, *f.t, QStringLiteral("nome"));
    int checks = 0;
    bf->setCheck([&](QVariant& v) {
        ++checks;
        const QString x = v.toString().trimmed();
        return x == QLatin1String("S") || x == QLatin1String("N");
    });
    QVERIFY(kittest::showActive(&f.window));
    aplica->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aplica, Qt::Key_Tab);   // "J" left unchanged: refused all the same
    // Lets pending events run, so the focus is judged once it has settled.
    QCoreApplication::processEvents();
    QCOMPARE(checks, 1);
    QVERIFY(bf->wasRefused());
    QVERIFY(aplica->hasFocus());
    QVERIFY(!next->hasFocus());
    aplica->selectAll();
    QTest::keyClicks(aplica, QStringLiteral("N"));
    QTest::keyClick(aplica, Qt::Key_Tab);
    // One run per leave: the first refused "J", the second accepted "N". Giving the focus back
    // after the refusal adds no run.
    QCOMPARE(checks, 2);
    QVERIFY(next->hasFocus());
    QCOMPARE(f.stored("nome"), QStringLiteral("N"));
}

void TestKitBoxes::upperCaseKeepsAccents()
{
    MaskedEdit e;
    e.setUpperCase(true);
    e.show();
    kittest::typeText(&e, QStringLiteral("joão da conceição"));
    QCOMPARE(e.text(), QStringLiteral("JOÃO DA CONCEIÇÃO"));
    QCOMPARE(MaskedEdit::toUpperPtBr(QStringLiteral("açaí")), QStringLiteral("AÇAÍ"));
}

void TestKitBoxes::pictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("literals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::newRow("time") << "99:99" << true << "0830" << "08:30";
    // The letters take no place, so 8 and 3 fill the two hour places. The colon stays in the value
    // and the blank minutes after it are dropped, which gives "83:".
    QTest::newRow("time, letters refused") << "99:99" << true << "a8b3" << "83:";
    QTest::newRow("day/month") << "99/99" << true << "2512" << "25/12";
    // The dash is shown but kept out of the value, so the eight digits fit the eight characters of
    // a field such as cep.
    QTest::newRow("cep without its dash") << "99999-999" << false << "01310100" << "01310100";
    QTest::newRow("cep with its dash") << "99999-999" << true << "01310100" << "01310-100";
    // The picture has two places, so the third digit is dropped.
    QTest::newRow("two digits") << "99" << true << "123" << "12";
    QTest::newRow("decimal comma") << "99,999" << true << "12345" << "12,345";
    // An x place takes letters. The closing slash belongs to the picture and is in the value
    // though nothing is typed after it.
    QTest::newRow("clock code") << "xx/xx/" << true << "abcd" << "ab/cd/";
}

void TestKitBoxes::pictures()
{
    QFETCH(QString, picture);
    QFETCH(bool, literals);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    MaskedEdit e(picture);
    e.setStoreLiterals(literals);
    e.show();
    e.setFocus();
    e.setCursorPosition(0);
    QTest::keyClicks(&e, typed);
    QCOMPARE(e.value(), value);
    // The stored value read back shows the same.
    MaskedEdit back(picture);
    back.setStoreLiterals(literals);
    // Without literals, "01310100" has to be spread over the places on both sides of the dash, and
    // value() has to take the dash out again.
    back.setValue(value);
    QCOMPARE(back.value(), value);
}

void TestKitBoxes::dates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::newRow("a date") << "15032009" << QDate(2009, 3, 15);
    QTest::newRow("29/02 of a leap year") << "29022008" << QDate(2008, 2, 29);
    // 2009 has no 29 February, so a complete set of digits still gives no date.
    QTest::newRow("29/02 of a common year") << "29022009" << QDate();
    QTest::newRow("zeros") << "00000000" << QDate();
    QTest::newRow("half typed") << "1503" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestKitBoxes::dates()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    DateEdit e;
    e.show();
    e.setFocus();
    e.setCursorPosition(0);
    QTest::keyClicks(&e, typed);
    // No date is a null QDate, and two null QDates compare equal, so the same comparison serves
    // the rows that expect no date.
    QCOMPARE(e.date(), date);
    // Whatever the row typed, setting a null date must empty the box, leaving just the separators
    // in its text.
    e.setDate(QDate());
    QCOMPARE(e.date(), QDate());
    QCOMPARE(e.text(), QStringLiteral("//"));
}

void TestKitBoxes::variablesAndArrayElements()
{
    BoxFixture f;
    int nalerta = 24;
    Arr1<int, 20> entrada;
    // A nonzero element shows as ticked; unticking the box writes 0 back.
    entrada(3) = 1;
    auto* alerta = f.add(new MaskedEdit(QStringLiteral("99")));
    auto* box3 = f.add(new QCheckBox(QStringLiteral("-3")));
    auto* spin = f.add(new QSpinBox);
    spin->setRange(1, 10);
    int colunas = 3;
    BoundField::onVariable(alerta, nalerta);
    BoundField::onElement(box3, entrada, 3);
    BoundField::onVariable(spin, colunas);
    // Gives Tab somewhere to go from the spin box, the last bound one.
    f.add(new QPushButton(QStringLiteral("x")));
    QCOMPARE(alerta->text(), QStringLiteral("24"));
    QVERIFY(box3->isChecked());
    QCOMPARE(spin->value(), 3);
    QVERIFY(kittest::showActive(&f.window));
    alerta->setFocus(Qt::TabFocusReason);
    alerta->selectAll();
    QTest::keyClicks(alerta, QStringLiteral("10"));
    QTest::keyClick(alerta, Qt::Key_Tab);
    QCOMPARE(nalerta, 10);
    // The element is compared straight after the click: a tick is written at once, while typed
    // text waits for the box to be left.
    tick(box3);
    QCOMPARE(entrada(3), 0);
    spin->setFocus(Qt::TabFocusReason);
    // Steps the value from 3 to 4, inside the range of 1 to 10.
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Tab);
    QCOMPARE(colunas, 4);
}

void TestKitBoxes::beforeEnterGateSkipsTheBox()
{
    BoxFixture f;
    auto* first = f.add(new MaskedEdit);
    auto* gated = f.add(new MaskedEdit);
    auto* last = f.add(new MaskedEdit);
    bool open = false;
    auto* bf = new BoundField(gated, *f.t, QStringLiteral("nome"));
    // The gate reads open by reference, so the one function set here answers no on the first Tab
    // and yes on the second.
    bf->setBeforeEnter([&] { return open; });
    QVERIFY(kittest::showActive(&f.window));
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // With the gate closed, one Tab from the first box goes past the gated box to the next one,
    // not back to where it came from.
    QVERIFY(last->hasFocus());
    // The gate is asked again at the next try to enter; its earlier refusal is not remembered.
    open = true;
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(gated->hasFocus());
}

void TestKitBoxes::readOnlyIsNotDisabled()
{
    BoxFixture f;
    auto* code = f.add(new MaskedEdit);
    auto* off = f.add(new MaskedEdit);
    auto* ro = new BoundField(code, *f.t, QStringLiteral("cidade"));
    auto* dis = new BoundField(off, *f.t, QStringLiteral("nome"));
    // A read-only box can still be entered but takes no typing, so the 99 typed below leaves
    // cidade at 3. A disabled box cannot take the focus at all.
    ro->setReadOnly(true);
    dis->setEnabled(false);
    QVERIFY(ro->isEnabled());
    QVERIFY(ro->isReadOnly());
    QVERIFY(!dis->isEnabled());
    QVERIFY(kittest::showActive(&f.window));
    code->setFocus(Qt::TabFocusReason);
    QVERIFY(code->hasFocus());
    QTest::keyClicks(code, QStringLiteral("99"));
    QTest::keyClick(code, Qt::Key_Tab);
    QCOMPARE(f.stored("cidade"), QStringLiteral("3"));
    off->setFocus();
    QVERIFY(!off->hasFocus());
}

void TestKitBoxes::refusedTickReverts()
{
    BoxFixture f;
    auto* ativo = f.add(new QCheckBox(QStringLiteral("Ativo:")));
    auto* bf = new BoundField(ativo, *f.t, QStringLiteral("ativo"));
    bool allow = false;
    bf->setCheck([&](QVariant&) { return allow; });
    QVERIFY(kittest::showActive(&f.window));
    tick(ativo);
    // The click would have cleared the tick. The refusal puts it back, and the stored field stays
    // true as well.
    QVERIFY(ativo->isChecked());
    f.t->go(1);
    QVERIFY(f.t->logical(QStringLiteral("ativo")));
    allow = true;
    tick(ativo);
    QVERIFY(!ativo->isChecked());
    f.t->go(1);
    QVERIFY(!f.t->logical(QStringLiteral("ativo")));
}

void TestKitBoxes::optionGroupBoundToALetter()
{
    QString cprorroga = QStringLiteral("N");
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* p = new QRadioButton(QStringLiteral("Prorroga"));
    auto* n = new QRadioButton(QStringLiteral("Não prorroga"));
    lay->addWidget(p);
    lay->addWidget(n);
    // An option's number is the position of its letter in "PN", counted from 1: option 1 stands
    // for P and option 2 for N.
    auto* g = BoundOptionGroup::onLetter(cprorroga, QStringLiteral("PN"), &w);
    g->addOption(p, 1);
    g->addOption(n, 2);
    // The variable held N before the options were added, so the second button must be checked
    // without a call to refresh().
    QVERIFY(n->isChecked());
    w.show();
    QTest::mouseClick(p, Qt::LeftButton);
    QCOMPARE(cprorroga, QStringLiteral("P"));
    // X is not among the letters, so after the refresh no button may stay checked, although one of
    // the two was checked before.
    cprorroga = QStringLiteral("X");
    g->refresh();
    QVERIFY(!p->isChecked() && !n->isChecked());
}

void TestKitBoxes::timeBoxKeepsItsBlanksInTheirPlaces()
{
    MaskedEdit e(QStringLiteral("99:99"));
    e.show();
    e.setFocus();
    e.setCursorPosition(0);
    QTest::keyClick(&e, '8');
    // Steps over the second hour place and leaves it blank, so the 3 goes to the first minute
    // place.
    QTest::keyClick(&e, Qt::Key_Right);
    QTest::keyClick(&e, '3');
    QCOMPARE(e.displayText(), QStringLiteral("8 :3 "));
    // The blank inside the hours is kept and the one at the end is dropped. Without the inner
    // blank the colon would move and the text would no longer line up with the picture.
    QCOMPARE(e.value(), QStringLiteral("8 :3"));   // Qt's own text() reads "8:3"
    e.setValue(QString());
    QCOMPARE(e.value(), QStringLiteral("  :"));
    // The text starts at the colon, so the hour places become two blanks and the zeros stay in the
    // minutes.
    e.setValue(QStringLiteral(":00"));
    QCOMPARE(e.value(), QStringLiteral("  :00"));
}

void TestKitBoxes::maskedBoxTakesTheFocusAtItsFirstPlace_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("time") << "99:99" << "08:00" << "0930" << "09:30";
    QTest::newRow("date") << "99/99/9999" << "15/03/2009" << "01042009" << "01/04/2009";
    // One digit must replace the whole number. If it only overwrote the first place, the result
    // would be 72345.
    QTest::newRow("number") << "99999" << "12345" << "7" << "7";
}

void TestKitBoxes::maskedBoxTakesTheFocusAtItsFirstPlace()
{
    QFETCH(QString, picture);
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* before = new MaskedEdit(&window);
    auto* box = new MaskedEdit(picture, &window);
    lay->addWidget(before);
    lay->addWidget(box);
    box->setValue(value);
    QVERIFY(kittest::showActive(&window));
    // By Tab: the cursor on the first place, the text selected, the typing replacing it.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(box->hasFocus());
    QCOMPARE(box->cursorPosition(), 0);
    QCOMPARE(box->selectedText(), value);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->value(), after);
    // By a click at its right end: the same, wherever the click fell.
    box->setValue(value);
    // The focus has to leave first, so that the click below enters the box again and does not just
    // move the cursor inside it.
    before->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QVERIFY(box->hasFocus());
    QCOMPARE(box->cursorPosition(), 0);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->value(), after);
    // Given back after a refusal: the text as typed, ready for new typing.
    box->end(false);
    box->toFirstPlace();
    QCOMPARE(box->cursorPosition(), 0);
    // Compared with the displayed text, not the value: after the single 7 the box still shows
    // blank places, and the selection covers those too.
    QCOMPARE(box->selectedText(), box->displayText());
}

void TestKitBoxes::altLetterLeavesTheBoxAsItWas_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("value");
    QTest::newRow("date") << "99/99/9999" << "15/03/2009";
    QTest::newRow("time") << "99:99" << "08:00";
    QTest::newRow("text") << "" << "JOSE";
}

// An Alt+letter that no button answers (a miss of a hot letter) neither types its letter nor
// wipes the selected text the box was entered with.
void TestKitBoxes::altLetterLeavesTheBoxAsItWas()
{
    QFETCH(QString, picture);
    QFETCH(QString, value);
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* before = new MaskedEdit(&window);
    // An empty picture stands for a plain text box, made without a mask.
    auto* box = picture.isEmpty() ? new MaskedEdit(&window) : new MaskedEdit(picture, &window);
    lay->addWidget(before);
    lay->addWidget(box);
    box->setValue(value);
    QVERIFY(kittest::showActive(&window));
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
    // A digit fits the date and time pictures, which would refuse the F in any case, so those rows
    // need this key to prove anything. The plain text box could take either.
    QTest::keyClick(box, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(box->value(), value);
    QVERIFY(box->hasFocus());
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKitBoxes)
#include "tst_kit_boxes.moc"
