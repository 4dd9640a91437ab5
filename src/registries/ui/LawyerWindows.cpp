/*
 * Describes the lawyer registry and the list from which a lawyer is picked. Both work on the table
 * `advogado`, and the list can open the registry over itself to enter someone new. The list
 * returns nothing: its result is the row on which it leaves the table, so a caller reads the table
 * after listaadvogado() comes back.
 */
#include "registries/ui/LawyerWindows.h"

#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/RegistryNumbering.h"
#include "table/ITable.h"

namespace {
// Used both as a field name and as an order tag, so the two must keep the same name in the table.
const QString kIdAdvogado = QStringLiteral("idadvogado");
}

RegistrySpec advogadoSpec(Session&)
{
    RegistrySpec r;
    r.name = QStringLiteral("advogado");
    r.caption = QStringLiteral("Cadastro de Advogados");
    r.alias = QStringLiteral("advogado");
    // The new id follows the last live one: after 41 comes 42.
    r.newRow = [](RegistryWindow& w) { appendNextId(w.table(), kIdAdvogado, kIdAdvogado); };
    r.focusField = QStringLiteral("nome");
    r.boxes = {
        RegistryBox::of(QStringLiteral("Código:"), kIdAdvogado).off(),
        RegistryBox::of(QStringLiteral("Nome:"), QStringLiteral("nome")).upperCase(),
        RegistryBox::of(QStringLiteral("Oab:"), QStringLiteral("oab")).upperCase(),
        RegistryBox::of(QStringLiteral("Endereco:"), QStringLiteral("endereco")).upperCase(),
        RegistryBox::of(QStringLiteral("Bairro:"), QStringLiteral("bairro")).upperCase(),
        RegistryBox::of(QStringLiteral("Cidade:"), QStringLiteral("cidade")).upperCase(),
        RegistryBox::of(QStringLiteral("Estado:"), QStringLiteral("estado")).upperCase(),
        RegistryBox::of(QStringLiteral("Fone1:"), QStringLiteral("fone1")).upperCase(),
        RegistryBox::of(QStringLiteral("Telefone Esc.:"), QStringLiteral("fone2")).upperCase(),
        RegistryBox::of(QStringLiteral("Escritório:"), QStringLiteral("escri")).upperCase(),
        RegistryBox::of(QStringLiteral("Fax:"), QStringLiteral("fax")).upperCase(),
        RegistryBox::of(QStringLiteral("C.postal:"), QStringLiteral("cpostal")).upperCase(),
        RegistryBox::of(QStringLiteral("Cep:"), QStringLiteral("cep")).withPicture(QStringLiteral("99.999-999")),
    };
    // Applies to the last box of the list, "Cep:", whose picture has a dot and a hyphen. A box
    // added after it would receive this setting in its place, so new boxes belong before it.
    r.boxes.back().storeLiterals = false;
    return r;
}

RegistryWindow* openAdvogado(Session& s, QWidget* parent)
{
    return RegistryWindow::open(s, advogadoSpec(s), parent);
}

PickSpec listaadvogadoSpec(Session& s)
{
    PickSpec p;
    p.name = QStringLiteral("listaadvogado");
    p.caption = QStringLiteral("SELECIONE O ADVOGADO");
    p.alias = QStringLiteral("advogado");
    p.columns = {ColumnSpec::of(QStringLiteral("Código"), kIdAdvogado),
                 ColumnSpec::of(QStringLiteral("Nome"), QStringLiteral("nome"))};
    p.note = QStringLiteral("Listar Por:");
    // Makes a button handler for one order. The tag is copied into the handler, which outlives
    // this function, and the rows are reloaded because the list would otherwise still show the
    // previous order.
    auto orderBy = [](const QString& tag) {
        return [tag](PickList& l) {
            l.table().setOrder(tag);
            l.reloadRows();
        };
    };
    p.buttons = {
        {QStringLiteral("Código"), orderBy(kIdAdvogado)},
        {QStringLiteral("Nome"), orderBy(QStringLiteral("nome"))},
        {QStringLiteral("Cadastrar Novo"), [&s](PickList& l) { openAdvogado(s, &l); }},
    };
    // However it closes, the lawyers go back to id order, on the highlighted lawyer.
    p.onClose = [](PickList& l) { l.table().setOrder(kIdAdvogado); };
    return p;
}

// Returns once the list has closed.
void listaadvogado(Session& s, QWidget* parent)
{
    PickList::run(s, listaadvogadoSpec(s), parent);
}
