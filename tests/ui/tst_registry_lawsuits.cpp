// The lawsuit registry: 13 buttons ("Buscar" in the place of "Busca", "Emit.Protocolo" and
// "Listar" off in edit mode), protocol numbers over every row, deleted ones included, the
// events grid that follows the lawsuit on screen and is deleted with it, the date pairs that
// open only after the pair before them, the lawyer and expert boxes looked up when left, and
// a lawyer registered from the pick list in the middle of a lawsuit edit.

#include "tst_lawsuit_support.h"

#include "TestSupport.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ui/LawsuitEventsPanel.h"
#include "registries/ui/RegistryOpeners.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include <cmath>

using lawsuittest::click;
using lawsuittest::protocolOf;
using lawsuittest::typeInto;

namespace {
// The panel is found by its type, and findChild gives null when there is none. The callers use the
// result unchecked, so the window passed in must be one built from processoSpec.
LawsuitEventsPanel* eventsOf(RegistryWindow& w)
{
    return w.findChild<LawsuitEventsPanel*>();
}

// The numbering starts again at 1 with each call, so two calls for the same lawsuit produce the
// same text twice: 2 events and then 1 more for lawsuit 20 give "EVENTO 1 DE 20", "EVENTO 2 DE
// 20", "EVENTO 1 DE 20".
void addEvents(kittest::Folder& f, int protocolo, int count)
{
    for (int i = 0; i < count; ++i)
        f.t("agenda").append({{QStringLiteral("protocolo"), double(protocolo)},
                              {QStringLiteral("descricao"), QStringLiteral("EVENTO %1 DE %2").arg(i + 1).arg(protocolo)}});
}

// Reads what the grid shows, not what the table holds; liveEvents gives the table's side. Column 2
// is the description, after the day and the hour, and the trim drops the padding of the field.
QStringList shownEvents(RegistryWindow& w)
{
    QStringList out;
    DbTableModel* m = eventsOf(w)->grid()->tableModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->cellText(r, 2).trimmed();
    return out;
}

// Counts on a cursor of its own, so the shared events table is not moved by the check. Events
// marked as deleted are not counted. The protocol is stored as a double, hence the rounding before
// the comparison, whose result adds 0 or 1.
int liveEvents(kittest::Folder& f, int protocolo)
{
    auto c = f.t("agenda").cursor();
    int n = 0;
    for (c->top(); !c->eof(); c->skip())
        n += std::llround(c->num(QStringLiteral("protocolo"))) == protocolo;
    return n;
}
} // namespace

// Each test that enters edit mode leaves it through "Salva" or "Desfaz" before its window is
// destroyed. The Folder is declared ahead of the windows, so it is destroyed after them and its
// tables outlive the windows working on them.
class TestRegistryLawsuits : public QObject {
    Q_OBJECT

private slots:
    void thirteenButtonsAndTheirModes();
    void novoNumbersOverDeletedLawsuitsToo();
    void eventsFollowTheLawsuitOnScreen();
    void adicionaEventoWorksInBothModes();
    void apagaDeletesTheEventsToo();
    void anEventsMarkDeletesItAndASecondClickRecallsIt();
    void datePairsOpenOnlyAfterThePairBefore_data();
    void datePairsOpenOnlyAfterThePairBefore();
    void lawyerAndExpertBoxesLookTheIdUp_data();
    void lawyerAndExpertBoxesLookTheIdUp();
    void lawyerRegisteredFromTheListDuringALawsuitEdit();
    void anotherWindowsListDoesNotRedirectTheLawyerUndo();
    void aDateTypedRightAfterAPickListIsKept();
};

void TestRegistryLawsuits::aDateTypedRightAfterAPickListIsKept()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Edita"));
    // The handler has to exist before the Tab below, because leaving the box with an unknown id is
    // what opens the list.
    kittest::WhenShown pick(QStringLiteral("listacalculista"), [&](QWidget* d) {
        click(d, QStringLiteral("Fechar"));
        lawsuittest::closeIfOpen(d);
    });
    QWidget* box = w.box(QStringLiteral("idcalculis"))->box();
    box->setFocus(Qt::MouseFocusReason);
    // Selecting everything makes the typed 77 replace the id already there instead of being added
    // to it.
    static_cast<QLineEdit*>(box)->selectAll();
    QTest::keyClicks(box, QStringLiteral("77"));
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(pick.seen());
    // The list took the activation away, and QApplication::focusWidget() tells something useful
    // only while one of the application's windows is active.
    QVERIFY(kittest::showActive(&w));
    // The focus went on to the first date while the list was open.
    QWidget* entrada = w.box(QStringLiteral("entrada"))->box();
    QCOMPARE(QApplication::focusWidget(), entrada);
    // Only the eight digits are typed, with no click or selection first, so they come out right
    // only if the box was ready for typing from its first position. The box supplies the slashes,
    // and day comes before month: 02012008 is 2 January 2008.
    QTest::keyClicks(entrada, QStringLiteral("02012008"));
    QCOMPARE(static_cast<QLineEdit*>(entrada)->text(), QStringLiteral("02/01/2008"));
    // Leaving the box is what carries the typed date into the table, so the table is read only
    // after the Tab.
    QTest::keyClick(entrada, Qt::Key_Tab);
    QCOMPARE(w.table().date(QStringLiteral("entrada")), QDate(2008, 1, 2));
    click(&w, QStringLiteral("Salva"));
}

void TestRegistryLawsuits::thirteenButtonsAndTheirModes()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    const QStringList captions{"|<", "<", ">", ">|", "Buscar", "Edita", "Novo", "Apaga", "Fim", "Salva", "Desfaz",
                               "Emit.Protocolo", "Listar"};
    for (const QString& c : captions)
        QVERIFY2(w.button(c), qPrintable(c));
    QVERIFY(!w.button(QStringLiteral("Busca")));
    // Looked up by object name because "Adiciona Evento" is not one of the thirteen buttons in the
    // list above.
    QVERIFY(w.findChild<QPushButton*>(QStringLiteral("btn_Adiciona Evento")));
    // Opens in protocol order.
    QCOMPARE(w.table().order(), QStringLiteral("protocolo"));
    QCOMPARE(protocolOf(w.table()), 10);
    QCOMPARE(w.besideBox(QStringLiteral("idadvogado"))->text(), QStringLiteral("ANA SOUZA"));
    QCOMPARE(w.besideBox(QStringLiteral("idcalculis"))->text(), QStringLiteral("DORA CONTADORA"));
    for (const char* c : {"Listar", "Emit.Protocolo"})
        QVERIFY(w.button(QString::fromLatin1(c))->isEnabled());
    click(&w, QStringLiteral("Edita"));
    // Editing starts in the lawsuit's number box; the protocol is assigned by "Novo", as
    // novoNumbersOverDeletedLawsuitsToo shows.
    QCOMPARE(QApplication::focusWidget(), w.box(QStringLiteral("nr"))->box());
    for (const char* c : {"Listar", "Emit.Protocolo", "Buscar"})
        QVERIFY2(!w.button(QString::fromLatin1(c))->isEnabled(), c);
    // Adding events is allowed while the lawsuit is being edited, so this button stays on when
    // "Listar", "Emit.Protocolo" and "Buscar" go off.
    QVERIFY(w.findChild<QPushButton*>(QStringLiteral("btn_Adiciona Evento"))->isEnabled());
    click(&w, QStringLiteral("Salva"));
    for (const char* c : {"Listar", "Emit.Protocolo"})
        QVERIFY(w.button(QString::fromLatin1(c))->isEnabled());
}

void TestRegistryLawsuits::novoNumbersOverDeletedLawsuitsToo()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    for (int p = 1; p <= 5; ++p)
        lawsuittest::addLawsuit(f, {p, QString::number(p), {}, {}, {}});
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral(">|"));
    QCOMPARE(protocolOf(w.table()), 5);
    // "Apaga" asks for confirmation, and the answer is taken from this queue, so it must be there
    // before the click.
    f.ui.answers.push_back(MsgResult::Yes);
    click(&w, QStringLiteral("Apaga"));
    QCOMPARE(protocolOf(w.table()), 4);
    click(&w, QStringLiteral("Novo"));
    // The highest protocol still in the table is 5, on the deleted lawsuit, so the new one is 5 +
    // 1 = 6. Counting live lawsuits alone would give 4 + 1 = 5 and use a number twice.
    QCOMPARE(protocolOf(w.table()), 6);
    QCOMPARE(w.table().num(QStringLiteral("ativa1")), 1.0);
    QCOMPARE(w.box(QStringLiteral("protocolo"))->boxValue().toInt(), 6);
    // The new lawsuit is on screen before it is saved, and the grid already follows it, so no
    // events of lawsuit 4 may remain.
    QVERIFY(shownEvents(w).isEmpty());
    // Undone, its number is not given again either.
    click(&w, QStringLiteral("Desfaz"));
    click(&w, QStringLiteral("Novo"));
    // The undone lawsuit 6 still counts as the highest, which gives 7.
    QCOMPARE(protocolOf(w.table()), 7);
    click(&w, QStringLiteral("Salva"));
}

void TestRegistryLawsuits::eventsFollowTheLawsuitOnScreen()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    // The events of 20 are split around the one of 10, so the grid must gather rows that are not
    // next to each other in the table.
    addEvents(f, 20, 2);
    addEvents(f, 10, 1);
    addEvents(f, 20, 1);
    ITable& agenda = f.t("agenda");
    // The end of the table is a position that reading events would disturb, which lets the checks
    // at the end notice if the grid moved the shared table instead of using a cursor of its own.
    agenda.goEof();
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    QCOMPARE(shownEvents(w), QStringList{QStringLiteral("EVENTO 1 DE 10")});
    click(&w, QStringLiteral(">"));
    // In the order they were added.
    QCOMPARE(shownEvents(w), QStringList({QStringLiteral("EVENTO 1 DE 20"), QStringLiteral("EVENTO 2 DE 20"),
                                          QStringLiteral("EVENTO 1 DE 20")}));
    // Lawsuit 30 has no events, so the grid must empty itself and not keep those of 20.
    click(&w, QStringLiteral(">"));
    QVERIFY(shownEvents(w).isEmpty());
    // The shared events table was not moved nor filtered.
    QVERIFY(agenda.eof());
    QVERIFY(!agenda.hasFilter());
}

void TestRegistryLawsuits::adicionaEventoWorksInBothModes()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral(">"));   // lawsuit 20, lawyer 1
    click(&w, QStringLiteral("Adiciona Evento"));
    DbGrid* grid = eventsOf(w)->grid();
    // The event becomes a row of the grid at once, before anything is typed into it.
    QCOMPARE(grid->tableModel()->rowCount(), 1);
    QCOMPARE(grid->currentCell().column(), 0);   // "Dia"
    QVERIFY(grid->currentEditor());
    // currentEditor() is asked again for each step because Tab closes the editor of one cell and
    // opens that of the next. Digits are enough for the first two cells: 05032009 becomes 5 March
    // 2009 and 1430 becomes 14:30. The description is stored in upper case.
    QTest::keyClicks(grid->currentEditor(), QStringLiteral("05032009"));
    QTest::keyClick(grid->currentEditor(), Qt::Key_Tab);
    QTest::keyClicks(grid->currentEditor(), QStringLiteral("1430"));
    QTest::keyClick(grid->currentEditor(), Qt::Key_Tab);
    QTest::keyClicks(grid->currentEditor(), QStringLiteral("audiencia"));
    QTest::keyClick(grid->currentEditor(), Qt::Key_Tab);
    auto c = f.t("agenda").cursor();
    c->top();
    QVERIFY(!c->eof());
    // Neither value was typed: the protocol and the lawyer come from the lawsuit on screen.
    QCOMPARE(c->num(QStringLiteral("protocolo")), 20.0);
    QCOMPARE(c->num(QStringLiteral("idadvogado")), 1.0);
    QCOMPARE(c->date(QStringLiteral("dia")), QDate(2009, 3, 5));
    QCOMPARE(c->text(QStringLiteral("hora")), QStringLiteral("14:30"));
    QCOMPARE(c->trimmed(QStringLiteral("descricao")), QStringLiteral("AUDIENCIA"));
    // In edit mode too, and the lawsuit's buttons still act on the lawsuit.
    click(&w, QStringLiteral("Edita"));
    click(&w, QStringLiteral("Adiciona Evento"));
    QCOMPARE(liveEvents(f, 20), 2);
    // "Desfaz" undoes the lawsuit's edit only. The event added during that edit was already
    // written to its own table and stays, so the count is still 2.
    click(&w, QStringLiteral("Desfaz"));
    QCOMPARE(protocolOf(w.table()), 20);
    QCOMPARE(liveEvents(f, 20), 2);
}

void TestRegistryLawsuits::apagaDeletesTheEventsToo()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    // Lawsuit 30 gets an event as well, to show that the deletion takes only the events with
    // protocol 20.
    addEvents(f, 20, 3);
    addEvents(f, 30, 1);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral(">"));
    QCOMPARE(shownEvents(w).size(), 3);
    f.ui.answers.push_back(MsgResult::Yes);
    click(&w, QStringLiteral("Apaga"));
    // After a deletion the window goes to the lawsuit before the deleted one, here 10.
    QCOMPARE(protocolOf(w.table()), 10);
    QCOMPARE(liveEvents(f, 20), 0);
    QCOMPARE(liveEvents(f, 30), 1);
    // The blank at the end belongs to the message and is compared too.
    QCOMPARE(f.ui.messages.back().text, QStringLiteral("Confirme a exclusão "));
}

void TestRegistryLawsuits::anEventsMarkDeletesItAndASecondClickRecallsIt()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    addEvents(f, 10, 2);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    DbTableModel* m = eventsOf(w)->grid()->tableModel();
    // The mark is the last column, so its position is worked out from the column count. Its
    // heading is the same word as the caption of the window's delete button, but it acts on the
    // event alone.
    const int mark = m->columnCount() - 1;
    QCOMPARE(m->headerData(mark, Qt::Horizontal).toString(), QStringLiteral("Apaga"));
    const QModelIndex second = m->index(1, mark);
    // Sets the check state through the model, the same call a click on the check box ends in. The
    // event leaves the live ones but keeps its row in the grid, which is why the same index can be
    // used to recall it.
    QVERIFY(m->setData(second, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(liveEvents(f, 10), 1);
    QVERIFY(m->setData(second, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(liveEvents(f, 10), 2);
    QVERIFY(m->setData(second, Qt::Checked, Qt::CheckStateRole));
    // The next lawsuit and back: the deleted event is gone; the lawsuit itself is untouched.
    click(&w, QStringLiteral(">"));
    // Coming back fills the grid again for lawsuit 10, and only then does the marked row
    // disappear. From that point the mark can no longer be cleared in the grid.
    click(&w, QStringLiteral("<"));
    QCOMPARE(shownEvents(w), QStringList{QStringLiteral("EVENTO 1 DE 10")});
    QCOMPARE(protocolOf(w.table()), 10);
    QVERIFY(!w.table().isDeleted());
}

void TestRegistryLawsuits::datePairsOpenOnlyAfterThePairBefore_data()
{
    QTest::addColumn<QDate>("saida");
    QTest::addColumn<QDate>("saida2");
    QTest::addColumn<QString>("afterSaida");   // the box that takes the focus after "Saida"
    // An empty QDate means that the pair is still open. With "saida" empty, Tab passes over both
    // later pairs to "obs1"; with 31 January 2008 in it, "entrada2" opens. The third row also
    // closes the second pair, which opens "entrada3".
    QTest::newRow("first pair open: both others skipped") << QDate() << QDate() << "obs1";
    QTest::newRow("first pair closed") << QDate(2008, 1, 31) << QDate() << "entrada2";
    QTest::newRow("second pair closed") << QDate(2008, 1, 31) << QDate(2008, 6, 30) << "entrada2";
}

void TestRegistryLawsuits::datePairsOpenOnlyAfterThePairBefore()
{
    QFETCH(QDate, saida);
    QFETCH(QDate, saida2);
    QFETCH(QString, afterSaida);
    kittest::Folder f;
    QVERIFY(f.ok);
    // The dates are stored before the window opens, so the gates are tested against saved values
    // and not against dates just typed.
    lawsuittest::addLawsuit(f, {1, QStringLiteral("1"), {}, {}, {}},
                            {{QStringLiteral("saida"), saida}, {QStringLiteral("saida2"), saida2}});
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Edita"));
    QWidget* saidaBox = w.box(QStringLiteral("saida"))->box();
    saidaBox->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(saidaBox, Qt::Key_Tab);
    // A gated box passes the focus on as soon as it would take it.
    QTRY_COMPARE(QApplication::focusWidget(), w.box(afterSaida)->box());
    // The second step makes sense only when the second pair is open; otherwise "saida2" would
    // itself give the focus away.
    if (afterSaida == QLatin1String("entrada2")) {
        QWidget* s2 = w.box(QStringLiteral("saida2"))->box();
        s2->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(s2, Qt::Key_Tab);
        // The focus moves on through the event loop, hence the retrying comparison. With 30 June
        // 2008 in "saida2" it ends in "entrada3"; with no date it passes over the third pair to
        // "obs1".
        QTRY_COMPARE(QApplication::focusWidget(), w.box(saida2.isValid() ? QStringLiteral("entrada3") : QStringLiteral("obs1"))->box());
    }
    click(&w, QStringLiteral("Salva"));
}

void TestRegistryLawsuits::lawyerAndExpertBoxesLookTheIdUp_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("alias");
    QTest::newRow("lawyer") << "idadvogado" << "listaadvogado" << "advogado";
    QTest::newRow("expert") << "idcalculis" << "listacalculista" << "calculista";
}

void TestRegistryLawsuits::lawyerAndExpertBoxesLookTheIdUp()
{
    QFETCH(QString, field);
    QFETCH(QString, list);
    QFETCH(QString, alias);
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Edita"));
    // A known id: its name at once, no list.
    {
        // This handler is expected to stay idle. If the list opened all the same, it would reject
        // it, and the test would fail at the check instead of waiting for someone to close a
        // dialog.
        kittest::WhenShown none(list, [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        typeInto(w.box(field)->box(), QStringLiteral("2"));
        // Gives a list that opens late the time to appear before the check that none did.
        QTest::qWait(30);
        QVERIFY(!none.seen());
    }
    QCOMPARE(w.table().num(field), 2.0);
    QVERIFY(!w.besideBox(field)->text().isEmpty());
    // An unknown id: the list opens and the box takes the row on which it was left.
    QString nameOnList;
    {
        kittest::WhenShown pick(list, [&](QWidget* d) {
            auto* l = static_cast<PickList*>(d);
            l->grid()->moveToCell(1, 1);   // id 1
            // The name is noted while the list is still on the row, so the same check works for
            // lawyers and experts without naming either.
            nameOnList = l->table().trimmed(QStringLiteral("nome"));
            click(l, QStringLiteral("Fechar"));
        });
        QVERIFY(kittest::showActive(&w));
        typeInto(w.box(field)->box(), QStringLiteral("77"));
        QVERIFY(pick.seen());
    }
    QCOMPARE(w.table().num(field), 1.0);
    QCOMPARE(w.box(field)->boxValue().toInt(), 1);
    QCOMPARE(w.besideBox(field)->text(), nameOnList);
    // The lookup ran in another table and another window, yet the lawsuit is still being edited
    // and is still number 10.
    QVERIFY(w.isEditing());
    QCOMPARE(protocolOf(w.table()), 10);
    // Whatever the list did with the order, the lookup table must be back in its first order
    // afterwards.
    QCOMPARE(f.t(alias.toLatin1().constData()).orderNumber(), 1);
    click(&w, QStringLiteral("Salva"));
}

void TestRegistryLawsuits::lawyerRegisteredFromTheListDuringALawsuitEdit()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    ITable& processo = f.t("processo");
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Edita"));
    // A change made before the lookup, so that "Desfaz" at the end has more to restore than the
    // lawyer's id.
    typeInto(w.box(QStringLiteral("reclam"))->box(), QStringLiteral("outro reclamante"));
    bool lawyerWindowInEdit = false;
    bool registered = false;
    kittest::WhenShown pick(QStringLiteral("listaadvogado"), [&](QWidget* d) {
        auto* l = static_cast<PickList*>(d);
        // "Cadastrar Novo" opens the lawyer registry over the list.
        kittest::WhenShown reg(QStringLiteral("advogado"), [&](QWidget* rw) {
            auto* r = static_cast<RegistryWindow*>(rw);
            click(r, QStringLiteral("Novo"));
            // Noted here and checked after the list has closed, since the registry window may no
            // longer exist by then.
            lawyerWindowInEdit = r->isEditing() && r->lnovo();
            kittest::typeText(r->box(QStringLiteral("nome"))->box(), QStringLiteral("nova advogada"));
            click(r, QStringLiteral("Salva"));
            click(r, QStringLiteral("Fim"));
            registered = true;
        });
        click(l, QStringLiteral("Cadastrar Novo"));
        // The click on "Cadastrar Novo" may return before the registry has been filled in and
        // closed, so the test waits first for the handler to finish and then for the window to go.
        QTRY_VERIFY(registered);
        QTRY_VERIFY(!l->findChild<RegistryWindow*>() || !l->findChild<RegistryWindow*>()->isVisible());
        // The list takes in new rows when it is activated. Sending the event directly makes this
        // independent of whether the window system reports the activation.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(l, &activate);
        // The new lawyer (id 3) is in the list; pick it.
        DbTableModel* m = l->model();
        // The new lawyer is looked for by id, because its row depends on the order the list is in.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->cellText(r, 0).trimmed() == QLatin1String("3"))
                l->grid()->moveToCell(r, 1);
        click(l, QStringLiteral("Fechar"));
    });
    typeInto(w.box(QStringLiteral("idadvogado"))->box(), QStringLiteral("99"));
    QVERIFY(pick.seen());
    QVERIFY(lawyerWindowInEdit);
    QCOMPARE(processo.num(QStringLiteral("idadvogado")), 3.0);
    QCOMPARE(w.besideBox(QStringLiteral("idadvogado"))->text(), QStringLiteral("NOVA ADVOGADA"));
    // The lawsuit window kept its own edit state: "Desfaz" restores the lawsuit.
    QVERIFY(w.isEditing());
    // The lawyer registry was in "Novo" a moment ago. If that state were shared, "Desfaz" would
    // treat the lawsuit as a new record and not as an edited one.
    QVERIFY(!w.lnovo());
    click(&w, QStringLiteral("Desfaz"));
    QCOMPARE(protocolOf(processo), 10);
    QCOMPARE(processo.trimmed(QStringLiteral("reclam")), QStringLiteral("JOSE PEREIRA"));
    // The lawyer picked from the list is undone together with the typed claimant: the id goes from
    // 3 back to 1.
    QCOMPARE(processo.num(QStringLiteral("idadvogado")), 1.0);
}

void TestRegistryLawsuits::anotherWindowsListDoesNotRedirectTheLawyerUndo()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    ITable& adv = f.t("advogado");
    // "Edita" on lawyer 1 in the lawyer registry.
    RegistryWindow lawyers(f.s, advogadoSpec(f.s));
    QVERIFY(kittest::showActive(&lawyers));
    // The first row is not lawyer 1, so one step forward is needed to reach it.
    click(&lawyers, QStringLiteral("|<"));
    click(&lawyers, QStringLiteral(">"));
    QCOMPARE(adv.num(QStringLiteral("idadvogado")), 1.0);
    click(&lawyers, QStringLiteral("Edita"));
    typeInto(lawyers.box(QStringLiteral("oab"))->box(), QStringLiteral("sp999"));
    // Meanwhile the lawsuit window's lookup moves the lawyer table to lawyer 2 through its list.
    RegistryWindow lawsuits(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&lawsuits));
    click(&lawsuits, QStringLiteral("Edita"));
    kittest::WhenShown pick(QStringLiteral("listaadvogado"), [&](QWidget* d) {
        auto* l = static_cast<PickList*>(d);
        l->grid()->moveToCell(2, 1);
        click(l, QStringLiteral("Fechar"));
    });
    typeInto(lawsuits.box(QStringLiteral("idadvogado"))->box(), QStringLiteral("55"));
    QVERIFY(pick.seen());
    // Both windows work on the same lawyer table, which now stands on lawyer 2 while the lawyer
    // registry is still editing lawyer 1.
    QCOMPARE(adv.num(QStringLiteral("idadvogado")), 2.0);
    click(&lawsuits, QStringLiteral("Salva"));
    // "Desfaz" in the lawyer registry restores lawyer 1 only.
    QVERIFY(kittest::showActive(&lawyers));
    click(&lawyers, QStringLiteral("Desfaz"));
    // A cursor of its own reads the stored rows wherever "Desfaz" left the shared table.
    auto c = adv.cursor();
    QVERIFY(c->locate([](const ITable& r) { return r.num(QStringLiteral("idadvogado")) == 1; }));
    QCOMPARE(c->trimmed(QStringLiteral("oab")), QString());
    QCOMPARE(c->trimmed(QStringLiteral("nome")), QStringLiteral("ANA SOUZA"));
    // An undo that wrote to the table's current row would have put ANA SOUZA's saved values over
    // lawyer 2. Name and "oab" show that the row was left as it was.
    QVERIFY(c->locate([](const ITable& r) { return r.num(QStringLiteral("idadvogado")) == 2; }));
    QCOMPARE(c->trimmed(QStringLiteral("nome")), QStringLiteral("BRUNO LIMA"));
    QCOMPARE(c->trimmed(QStringLiteral("oab")), QString());
}

QTEST_MAIN(TestRegistryLawsuits)
#include "tst_registry_lawsuits.moc"
