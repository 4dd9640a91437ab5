/*
 * Describes the lawsuit window as a RegistrySpec: its boxes, buttons and the callbacks that tie it
 * to the events panel and to the lawyer and expert tables. RegistryWindow calls these back with
 * itself as argument, and they work on its current row. Showing a row makes the panel follow it,
 * and deleting one removes its events first. The lawyer and expert boxes share one builder, and
 * the date boxes are opened in sequence by gates.
 */
#include "registries/ui/LawsuitWindows.h"

#include "app/Session.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/LawsuitRegistry.h"
#include "registries/ui/LawsuitEventsPanel.h"
#include "registries/ui/LawyerWindows.h"
#include "table/ITable.h"

#include <cmath>

namespace {
// Reads a numeric field as a whole number, rounding so that a double such as 6.9999999 gives 7 and
// not 6. Past the end of the table the answer is 0, which callers get in place of an id.
int idOf(const ITable& t, const QString& field)
{
    return t.eof() ? 0 : static_cast<int>(std::llround(t.num(field)));
}

// Tells whether the current row holds a real date in the field; an empty date is not valid, and
// past the end there is none.
bool filled(RegistryWindow& w, const QString& field)
{
    return !w.table().eof() && w.table().date(field).isValid();
}

// The lawyer and expert boxes: the name beside, read without moving the shared tables; an id
// that names no live row opens the pick list (on the row where near positioning leaves the
// table) and the box takes the row on which the list was left. The box always accepts.
RegistryBox personBox(Session& s, const QString& label, const QString& field, const QString& alias,
                      QString (*nameOf)(Session&, int), bool (*lookUp)(Session&, int),
                      void (*pickList)(Session&, QWidget*))
{
    // The field name serves two tables: here it names the lawsuit's own column, and in the check
    // below the id column of the lawyer or expert table.
    return RegistryBox::of(label, field)
        .withMaxLength(5)
        .withBeside([&s, field, nameOf](RegistryWindow& w) { return w.table().eof() ? QString() : nameOf(s, idOf(w.table(), field)); })
        .withCheck([&s, field, alias, lookUp, pickList](RegistryWindow& w, QVariant& v) {
            // An id that is found leaves the typed value as it is.
            if (lookUp(s, v.toInt()))
                return true;
            pickList(s, &w);
            // The list is modal, so by now it has closed and its choice is the current row of the
            // shared table. If 99 names nobody and the list is left on id 12, the box gets 12;
            // with no current row it gets 0.
            v = double(idOf(s.ws.get(alias), field));
            return true;
        });
}

// Finds the panel among the window's children, or null when there is none, which is why onShowRow
// tests the pointer. The window owns the panel.
LawsuitEventsPanel* eventsOf(RegistryWindow& w)
{
    return w.findChild<LawsuitEventsPanel*>();
}
} // namespace

// The window is modeless, so these callbacks run long after this function has returned. They hold
// the session by reference, which must therefore outlive the window.
RegistrySpec processoSpec(Session& s)
{
    RegistrySpec r;
    r.name = QStringLiteral("processo");
    r.caption = QStringLiteral("Cadastro de Processos");
    r.alias = QStringLiteral("processo");
    r.openOrder = QStringLiteral("protocolo");
    r.focusField = QStringLiteral("nr");
    r.newRow = [&s](RegistryWindow&) { newLawsuit(s); };
    // The lawyers and experts in id order, where their pick lists start.
    r.onOpen = [&s](RegistryWindow&) {
        s.ws.get(QStringLiteral("advogado")).setOrder(QStringLiteral("idadvogado"));
        s.ws.get(QStringLiteral("calculista")).setOrder(1);
    };
    r.searchCaption = QStringLiteral("Buscar");
    r.search = [&s](RegistryWindow& w) { buscaprocesso(s, &w); };
    // The panel receives the window's own table, so both look at the same current lawsuit. Passing
    // the window as parent also lets eventsOf() find it.
    r.below = [&s](RegistryWindow& w) -> QWidget* { return new LawsuitEventsPanel(s, w.table(), &w); };
    r.onShowRow = [](RegistryWindow& w) {
        if (LawsuitEventsPanel* p = eventsOf(w))
            p->followLawsuit();
    };
    // The lawsuit's events go first, then the lawsuit.
    r.beforeDelete = [&s](RegistryWindow& w) { deleteLawsuitEvents(s, idOf(w.table(), QStringLiteral("protocolo"))); };
    r.extraButtons = {
        {QStringLiteral("Emit.Protocolo"),
         [&s](RegistryWindow& w) {
             EMITEPROTOCOLO(s, &w);
             w.refresh();
         },
         true},
        {QStringLiteral("Listar"),
         [&s](RegistryWindow& w) {
             // The result is ignored on purpose of the refresh: even when no lawsuit is taken, the
             // table may have ended past its last row, and the boxes must show where it stands
             // now.
             pickLawsuit(s, &w);
             w.refresh();
         },
         true},
    };
    // A date pair opens to entry only when the pair before it was closed (the first one when
    // the lawsuit is active).
    auto gate = [](const QString& needs) {
        // The field name is captured by value, because the gate is called after the local strings
        // below are gone.
        return [needs](RegistryWindow& w) {
            // "ativa1" is a number and must be 1; the other names are dates and must be filled.
            // Past the end of the table both tests fail, so the boxes stay closed.
            if (needs == QLatin1String("ativa1"))
                return idOf(w.table(), needs) == 1;
            return filled(w, needs);
        };
    };
    const QString ativa1 = QStringLiteral("ativa1");
    const QString saida = QStringLiteral("saida");
    const QString saida2 = QStringLiteral("saida2");
    // The gates form a chain: ativa1 = 1 opens entrada and saida, a date in saida opens entrada2
    // and saida2, and a date in saida2 opens entrada3 and saida3. With saida filled and saida2
    // empty, the second pair is open and the third closed. Each gate looks at one field, so a new
    // pair needs a gate on the closing date before it.
    r.boxes = {
        RegistryBox::of(QStringLiteral("Protocolo"), QStringLiteral("protocolo")).readOnlyBox(),
        RegistryBox::of(QStringLiteral("Nr"), QStringLiteral("nr")).upperCase(),
        RegistryBox::of(QStringLiteral("Junta"), QStringLiteral("junta")).upperCase().onSameLine(),
        RegistryBox::of(QStringLiteral("Reclamante"), QStringLiteral("reclam")).upperCase(),
        RegistryBox::of(QStringLiteral("Reclamada"), QStringLiteral("reclada")).upperCase(),
        personBox(s, QStringLiteral("Advogado"), QStringLiteral("idadvogado"), QStringLiteral("advogado"), &lawyerName,
                  &lookUpLawyer, &listaadvogado),
        personBox(s, QStringLiteral("Calculista"), QStringLiteral("idcalculis"), QStringLiteral("calculista"), &expertName,
                  &lookUpExpert, &listacalculista),
        RegistryBox::of(QStringLiteral("Entrada"), QStringLiteral("entrada")).withGate(gate(ativa1)),
        RegistryBox::of(QStringLiteral("Saida"), QStringLiteral("saida")).withGate(gate(ativa1)).onSameLine(),
        RegistryBox::of(QString(), QStringLiteral("entrada2")).withGate(gate(saida)).onSameLine(),
        RegistryBox::of(QString(), QStringLiteral("saida2")).withGate(gate(saida)).onSameLine(),
        RegistryBox::of(QString(), QStringLiteral("entrada3")).withGate(gate(saida2)).onSameLine(),
        RegistryBox::of(QString(), QStringLiteral("saida3")).withGate(gate(saida2)).onSameLine(),
        RegistryBox::of(QStringLiteral("Observação"), QStringLiteral("obs1")).upperCase(),
        RegistryBox::of(QStringLiteral("Honorários"), QStringLiteral("hono")).withWidth(12).withHeading(QStringLiteral("Controle")),
        RegistryBox::of(QStringLiteral("Dt. Pgto."), QStringLiteral("dpgto")).onSameLine(),
        RegistryBox::of(QStringLiteral("Vlr.Pg."), QStringLiteral("pgtoho")).withWidth(12).onSameLine(),
        RegistryBox::of(QStringLiteral("Obs. Pg"), QStringLiteral("obispg")).upperCase().withWidth(22).onSameLine(),
        RegistryBox::of(QStringLiteral("Situação cálculo"), QStringLiteral("situacal")).withMaxLength(30).withWidth(22),
        RegistryBox::of(QStringLiteral("DT. Pgto."), QStringLiteral("dpgtocal")).onSameLine(),
        RegistryBox::of(QStringLiteral("Vlr.Pg."), QStringLiteral("pgtocal")).withWidth(12).onSameLine(),
        RegistryBox::of(QStringLiteral("Admissao"), QStringLiteral("admissao")),
        RegistryBox::of(QStringLiteral("Demissao"), QStringLiteral("demissao")).onSameLine(),
        RegistryBox::of(QStringLiteral("Distribuição"), QStringLiteral("distri")).onSameLine(),
        RegistryBox::of(QStringLiteral("Elaboração"), QStringLiteral("elabocal")).onSameLine(),
        RegistryBox::of(QString(), QStringLiteral("obs2")).upperCase(),
        RegistryBox::of(QStringLiteral("Prazo"), QStringLiteral("honopz")).withMaxLength(5).withWidth(5).onSameLine(),
    };
    return r;
}

RegistryWindow* openProcesso(Session& s, QWidget* parent)
{
    return RegistryWindow::open(s, processoSpec(s), parent);
}
