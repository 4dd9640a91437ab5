// The registry window pattern, driven through the company window "Cadastro de Empresas" and the
// night-reduction window: moves at both ends, "Novo" after the highest id was deleted (never given again), "Novo"
// then "Desfaz", "Edita" with two changes then "Desfaz", a window opened over another in edit
// mode, an empty table, "Salva" with empty boxes, "Busca", and closing by the frame.

#include "tst_kit_support.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/BuscaDialog.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ui/RegistryOpeners.h"
#include "table/LiveRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Works registry windows through their buttons and boxes and compares the screen, the edit state
// and the stored rows after each step. Every test starts from its own data folder, adds companies
// where it needs them, and shares one table object with the window, so a move in a window also
// moves the table the test looks at. Tests therefore note a record number before editing and read
// that row back by number later. The captions listed here are the buttons that work while
// browsing; "Novo" turns them off and turns on "Salva".
const char* const kBrowse[] = {"|<", "<", ">", ">|", "Busca", "Edita", "Novo", "Apaga", "Fim"};

// Appends ids 1 to upTo behind the seed company with id 0, so upTo = 4 makes five rows. The table
// is left on its first row, where a window opened next starts.
void addCompanies(ITable& empresas, int upTo)
{
    for (int id = 1; id <= upTo; ++id)
        empresas.append({{QStringLiteral("id_empresa"), double(id)},
                         {QStringLiteral("empresa"), QStringLiteral("EMPRESA %1").arg(id)},
                         {QStringLiteral("endereco"), QStringLiteral("RUA %1").arg(id)}});
    empresas.top();
}

// Reads the box and not the table, so it proves what is on screen.
int shownId(RegistryWindow& w)
{
    return w.box(QStringLiteral("id_empresa"))->boxValue().toInt();
}

// Checks that the button exists and is enabled first, since a click on a disabled button does
// nothing and would only show up as a puzzling failure further on.
void click(RegistryWindow& w, const char* caption)
{
    QPushButton* b = w.button(QString::fromUtf8(caption));
    QVERIFY2(b, caption);
    QVERIFY2(b->isEnabled(), caption);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types into a box as a user does: click into it, replace its text, leave it with Tab.
void type(RegistryWindow& w, const char* field, const QString& text)
{
    QWidget* box = w.box(QString::fromLatin1(field))->box();
    box->setFocus(Qt::MouseFocusReason);
    // Selecting the old text makes the typing replace it; boxes of other kinds are typed into as
    // they are.
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->selectAll();
    kittest::typeText(box, text);
    // Leaving the box is what gets its text accepted and written to the row.
    QTest::keyClick(box, Qt::Key_Tab);
}

// Reads a field by record number through a cursor, so the answer does not depend on where a window
// has left the table. The text is trimmed, so a blank field compares equal to an empty string.
QString stored(ITable& t, int recno, const char* field)
{
    auto c = t.cursor();
    c->go(recno);
    return c->trimmed(QString::fromLatin1(field));
}

} // namespace

class TestRegistryPattern : public QObject {
    Q_OBJECT

private slots:
    void opensInBrowseMode();
    void movesStayAtBothEnds();
    void novoGivesTheNextIdAndToday();
    void novoAfterDeletingTheHighestIdNeverGivesItAgain();
    void novoThenDesfazLeavesNoNewRow();
    void editaTwoChangesDesfazRestoresBoth();
    void salvaStoresEmptyBoxesAsTyped();
    void apagaAsksAndNoKeepsTheRow();
    void windowOverAnotherKeepsItsOwnEditState();
    void anotherWindowMovingTheTableDoesNotRedirectTyping();
    void emptyTableShowsAClearState();
    void buscaLeavesTheWindowOnTheRowFound();
    void closingByTheFrameInEditModeKeepsWhatWasTyped();
};

void TestRegistryPattern::opensInBrowseMode()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QCOMPARE(w.objectName(), QStringLiteral("empresas"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Empresas"));
    QVERIFY(!w.isModal());
    for (const char* c : kBrowse)
        QVERIFY2(w.button(QString::fromUtf8(c))->isEnabled(), c);
    QVERIFY(!w.button(QStringLiteral("Salva"))->isEnabled());
    QVERIFY(!w.button(QStringLiteral("Desfaz"))->isEnabled());
    for (const char* field : {"inclusao", "id_empresa", "empresa", "endereco", "id_cidade", "telefone", "rodape1", "rodape2"})
        QVERIFY2(!w.box(QString::fromLatin1(field))->isEnabled(), field);
    QVERIFY(!w.lnovo());
    // The copy has one entry for each field of the table, even before the first "Edita".
    QCOMPARE(w.aeditacampos().size(), f.t("empresas").fields().size());
    QCOMPARE(w.box(QStringLiteral("empresa"))->boxValue().toString(), QStringLiteral("NOME DA EMPRESA"));
    // This window is never shown, so isVisible() would be false whatever the note's state;
    // isVisibleTo() tells whether it would appear along with the window.
    QVERIFY(!w.noRowNote()->isVisibleTo(&w));
}

void TestRegistryPattern::movesStayAtBothEnds()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 4);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(w, ">|");
    QCOMPARE(shownId(w), 4);
    // A further step at the end stays on 4, and the "<" after it must give 3: had the table
    // slipped past its last row, that step would only bring back 4.
    click(w, ">");
    QCOMPARE(shownId(w), 4);
    click(w, "<");
    QCOMPARE(shownId(w), 3);
    click(w, "|<");
    QCOMPARE(shownId(w), 0);
    click(w, "<");
    QCOMPARE(shownId(w), 0);
    // The table itself must stand on company 0 too, not just the boxes.
    QCOMPARE(f.t("empresas").num(QStringLiteral("id_empresa")), 0.0);
    click(w, ">");
    QCOMPARE(shownId(w), 1);
}

void TestRegistryPattern::novoGivesTheNextIdAndToday()
{
    // A fixed day for the session, so the date that "Novo" fills in can be compared.
    kittest::Folder f(QDate(2009, 4, 24));
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 4);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(w, "Novo");
    QVERIFY(w.isEditing());
    QVERIFY(w.lnovo());
    QCOMPARE(shownId(w), 5);
    QCOMPARE(w.box(QStringLiteral("inclusao"))->boxValue().toDate(), QDate(2009, 4, 24));
    // The row is already in the table with its id, 5 after 0 to 4, before "Salva" is pressed.
    QCOMPARE(f.t("empresas").num(QStringLiteral("id_empresa")), 5.0);
    for (const char* c : kBrowse)
        QVERIFY2(!w.button(QString::fromUtf8(c))->isEnabled(), c);
    QVERIFY(w.button(QStringLiteral("Salva"))->isEnabled());
    // The date and the id stay locked while editing, as "Novo" has already filled them in; the
    // other boxes open.
    QVERIFY(!w.box(QStringLiteral("inclusao"))->isEnabled());
    QVERIFY(!w.box(QStringLiteral("id_empresa"))->isEnabled());
    QVERIFY(w.box(QStringLiteral("empresa"))->isEnabled());
    // Typed in lower case with accents, to check that "ã" and "é"-like letters such as these also
    // reach the table in upper case.
    type(w, "empresa", QStringLiteral("padaria são joão"));
    click(w, "Salva");
    QVERIFY(!w.isEditing());
    QVERIFY(!w.lnovo());
    QCOMPARE(stored(f.t("empresas"), f.t("empresas").recno(), "empresa"), QStringLiteral("PADARIA SÃO JOÃO"));
}

// Here a number once given is spent, unlike in the lawyer and expert registries. From ids 0 to 4,
// deleting 4 puts 3 on screen, "Novo" gives 5, "Desfaz" takes that row away, and the next "Novo"
// gives 6.
void TestRegistryPattern::novoAfterDeletingTheHighestIdNeverGivesItAgain()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 4);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(w, ">|");
    // Without a queued answer the question gets its default, No, and the row would stay.
    f.ui.answers = {MsgResult::Yes};
    click(w, "Apaga");
    // The blank at the end of the text is part of the comparison.
    QCOMPARE(f.ui.messages.back().text, QStringLiteral("Confirme a exclusão "));
    QCOMPARE(f.ui.messages.back().title, QStringLiteral("Aviso"));
    QCOMPARE(f.ui.messages.back().buttons, MsgButtons::YesNo);
    QCOMPARE(f.ui.messages.back().defaultButton, MsgResult::No);
    QCOMPARE(shownId(w), 3);   // one row back
    click(w, "Novo");
    QCOMPARE(shownId(w), 5);   // 4 stays with the deleted company its cards name
    click(w, "Desfaz");
    click(w, "Novo");
    QCOMPARE(shownId(w), 6);   // nor is an id left by "Novo" then "Desfaz"
}

void TestRegistryPattern::novoThenDesfazLeavesNoNewRow()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 2);
    ITable& e = f.t("empresas");
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(w, ">|");
    // Three rows: the seed and two companies. "Novo" makes it four at once, while the row is still
    // being edited, and "Desfaz" has to bring it back to three.
    const int before = liveRows(e);
    click(w, "Novo");
    QCOMPARE(liveRows(e), before + 1);
    type(w, "empresa", QStringLiteral("RASCUNHO"));
    click(w, "Desfaz");
    QVERIFY(!w.isEditing());
    QVERIFY(!w.lnovo());
    QCOMPARE(liveRows(e), before);
    // The window is back on the company it showed before "Novo".
    QCOMPARE(shownId(w), 2);
    QVERIFY(!w.box(QStringLiteral("empresa"))->isEnabled());
}

void TestRegistryPattern::editaTwoChangesDesfazRestoresBoth()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 2);
    ITable& e = f.t("empresas");
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(w, ">|");
    // Noted now, so that the same row can be read back after each step.
    const int r = e.recno();
    click(w, "Edita");
    QVERIFY(w.isEditing());
    QVERIFY(!w.lnovo());
    // The copy taken by "Edita" holds the old values in the table's field order; index 2 is
    // "empresa".
    QCOMPARE(w.aeditacampos().at(2).toString().trimmed(), QStringLiteral("EMPRESA 2"));
    type(w, "empresa", QStringLiteral("OUTRO NOME"));
    type(w, "endereco", QStringLiteral("AV BRASIL"));
    // Each accepted box is in the shared row at once.
    QCOMPARE(stored(e, r, "empresa"), QStringLiteral("OUTRO NOME"));
    QCOMPARE(stored(e, r, "endereco"), QStringLiteral("AV BRASIL"));
    // Two boxes were changed and both are already stored, so undoing only the last one would fail
    // the checks below.
    click(w, "Desfaz");
    QCOMPARE(stored(e, r, "empresa"), QStringLiteral("EMPRESA 2"));
    QCOMPARE(stored(e, r, "endereco"), QStringLiteral("RUA 2"));
    QCOMPARE(w.box(QStringLiteral("empresa"))->boxValue().toString(), QStringLiteral("EMPRESA 2"));
}

void TestRegistryPattern::salvaStoresEmptyBoxesAsTyped()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& e = f.t("empresas");
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(w, "Novo");
    const int r = e.recno();
    click(w, "Salva");
    // Nothing was asked or refused: an empty name does not stop "Salva".
    QVERIFY(f.ui.messages.empty());
    QCOMPARE(stored(e, r, "empresa"), QString());
    // The id was given by "Novo", 1 after the seed's 0, and does not depend on what was typed.
    QCOMPARE(stored(e, r, "id_empresa"), QStringLiteral("1"));
    QVERIFY(!e.isDeleted());
}

void TestRegistryPattern::apagaAsksAndNoKeepsTheRow()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 2);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(w, ">|");
    click(w, "Apaga");   // the default answer: No
    QCOMPARE(shownId(w), 2);
    // The seed and both companies are still there.
    QCOMPARE(liveRows(f.t("empresas")), 3);
}

void TestRegistryPattern::windowOverAnotherKeepsItsOwnEditState()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 2);
    ITable& e = f.t("empresas");
    ITable& red = f.t("reducoes");
    RegistryWindow companies(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&companies));
    click(companies, ">|");
    const int r = e.recno();
    click(companies, "Edita");
    type(companies, "empresa", QStringLiteral("MUDADO"));

    // Opened with the company window as its parent while that one is in the middle of an edit.
    RegistryWindow types(f.s, reducoesSpec(f.s), &companies);
    QVERIFY(kittest::showActive(&types));
    // This registry has a copy name of its own for the values kept for "Desfaz".
    QCOMPARE(types.spec().copyName, QStringLiteral("redaeditacampos"));
    QVERIFY(!types.isEditing());
    click(types, "Novo");
    QVERIFY(types.lnovo());
    QVERIFY(!companies.lnovo());
    // The new folder holds four reductions, so "Novo" makes five and "Desfaz" returns to four.
    QCOMPARE(liveRows(red), 5);
    click(types, "Desfaz");
    QCOMPARE(liveRows(red), 4);
    types.close();

    QVERIFY(kittest::showActive(&companies));
    QVERIFY(companies.isEditing());
    // The "Novo" and "Desfaz" in the other window have left this copy alone, so the "Desfaz" below
    // can still bring back EMPRESA 2.
    QCOMPARE(companies.aeditacampos().at(2).toString().trimmed(), QStringLiteral("EMPRESA 2"));
    click(companies, "Desfaz");
    QCOMPARE(stored(e, r, "empresa"), QStringLiteral("EMPRESA 2"));
}

void TestRegistryPattern::anotherWindowMovingTheTableDoesNotRedirectTyping()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 3);
    ITable& e = f.t("empresas");
    RegistryWindow first(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&first));
    click(first, ">|");
    const int edited = e.recno();
    click(first, "Edita");
    // Both windows use the same session, and so the same table and its one current row.
    RegistryWindow second(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&second));
    click(second, "|<");   // the shared table now stands on company 0
    QCOMPARE(e.num(QStringLiteral("id_empresa")), 0.0);
    QVERIFY(kittest::showActive(&first));
    type(first, "endereco", QStringLiteral("RUA NOVA"));
    // The typed text must go to the row that was put into edit mode, not to the one the table
    // stands on now.
    QCOMPARE(stored(e, edited, "endereco"), QStringLiteral("RUA NOVA"));
    // Record 1 is company 0, where the second window left the table. Writing at the current
    // position would have put RUA NOVA here.
    QCOMPARE(stored(e, 1, "endereco"), QString());
    second.close();
}

void TestRegistryPattern::emptyTableShowsAClearState()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& red = f.t("reducoes");
    // Goes back to the top after each removal, so the loop does not depend on where remove()
    // leaves the table; it ends when no live row is left to stand on.
    for (red.top(); !red.eof(); red.top())
        red.remove();
    RegistryWindow w(f.s, reducoesSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    QVERIFY(w.noRowNote()->isVisible());
    QCOMPARE(w.box(QStringLiteral("descricao"))->boxValue().toString(), QString());
    for (const char* c : {"|<", "<", ">", ">|"})
        click(w, c);
    click(w, "Edita");
    QVERIFY(!w.isEditing());
    // Exactly one message: the four moves on the empty table gave none, and only "Edita" spoke.
    QCOMPARE(f.ui.messages.size(), size_t(1));
    QVERIFY(f.ui.messages[0].text.startsWith(QStringLiteral("Não há registro para editar")));
    click(w, "Apaga");
    QVERIFY(!w.isEditing());
    // One more message, the notice checked below; no question about deleting comes with it.
    QCOMPARE(f.ui.messages.size(), size_t(2));
    QVERIFY(f.ui.messages[1].text.startsWith(QStringLiteral("Não há registro para apagar")));
    // "Novo" still works and the note goes.
    click(w, "Novo");
    QVERIFY(w.isEditing());
    QVERIFY(!w.noRowNote()->isVisible());
}

void TestRegistryPattern::buscaLeavesTheWindowOnTheRowFound()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCompanies(f.t("empresas"), 4);
    RegistryWindow w(f.s, empresasSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    // Set up before the click on "Busca", as it has to fill in and confirm the dialog while that
    // click is still being handled.
    kittest::WhenShown script(QStringLiteral("busca"), [](QWidget* d) {
        auto* dlg = static_cast<BuscaDialog*>(d);
        dlg->fieldBox(1)->setCurrentText(QStringLiteral("EMPRESA"));
        // The position in the list is one less than the operator's enum value.
        dlg->operatorBox(1)->setCurrentIndex(int(SearchOperator::Igual) - 1);
        // Typed in lower case, yet it must find EMPRESA 3, which is stored in upper case.
        dlg->valueBox(1)->setText(QStringLiteral("empresa 3"));
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btn_Procurar")), Qt::LeftButton);
    });
    click(w, "Busca");
    QVERIFY(script.seen());
    QCOMPARE(shownId(w), 3);
}

void TestRegistryPattern::closingByTheFrameInEditModeKeepsWhatWasTyped()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    ITable& e = f.t("empresas");
    // Opened through its opener and held by pointer, since this window deletes itself on closing;
    // one on the stack must not.
    auto* w = openEmpresas(f.s, nullptr);
    QVERIFY(w);
    QVERIFY(kittest::showActive(w));
    click(*w, "Novo");
    const int r = e.recno();
    // "Fim" is off while editing, which leaves the frame as the way to close tried here.
    QVERIFY(!w->button(QStringLiteral("Fim"))->isEnabled());
    QWidget* box = w->box(QStringLiteral("empresa"))->box();
    box->setFocus(Qt::MouseFocusReason);
    // No Tab follows, so the box still has the focus and its text has not been accepted when the
    // window closes; closing has to store it.
    QTest::keyClicks(box, QStringLiteral("FEITO"));
    // Turns null when the window is deleted; w must not be used after that.
    QPointer<RegistryWindow> guard(w);
    w->close();
    // The deletion comes later than close(), so the check keeps the event loop running until it
    // happens or times out.
    QTRY_VERIFY(guard.isNull());   // a modeless window deletes itself
    QCOMPARE(stored(e, r, "empresa"), QStringLiteral("FEITO"));
    auto c = e.cursor();
    c->go(r);
    // Closing is not "Desfaz": the row added by "Novo" stays in the table.
    QVERIFY(!c->isDeleted());
}

QTEST_MAIN(TestRegistryPattern)
#include "tst_registry_pattern.moc"
