/*
 * Describes the registry window and the pick list over the `calculista` table, as specs that
 * RegistryWindow and PickList carry out. The two are joined by the list's "Cadastrar" button,
 * which opens the registry from within the list. Both use the key field named in kIdCalculis,
 * which is also the one numbered for a new record.
 */
#include "registries/ui/LawyerWindows.h"

#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/RegistryNumbering.h"
#include "table/ITable.h"

namespace {
const QString kIdCalculis = QStringLiteral("idcalculis");

// The picture's punctuation is shown in the box but left out of the field: 111.222.333-44 is
// stored as 11122233344, and 12.345-678 as 12345678. Code that reads these fields has to put the
// punctuation back for display.
RegistryBox masked(const QString& label, const QString& field, const QString& picture)
{
    RegistryBox b = RegistryBox::of(label, field).withPicture(picture);
    b.storeLiterals = false;   // only the digits are stored
    return b;
}
} // namespace

// The session parameter is unnamed because nothing here needs it: the new-row callback takes its
// table from the window it is handed.
RegistrySpec calculistaSpec(Session&)
{
    RegistrySpec r;
    r.name = QStringLiteral("calculista");
    r.caption = QStringLiteral("Cadastro de Calculistas");
    r.alias = QStringLiteral("calculista");
    r.newRow = [](RegistryWindow& w) { appendNextId(w.table(), kIdCalculis, kIdCalculis); };
    // The first box, the id, is read-only, so typing starts in the name.
    r.focusField = QStringLiteral("nome");
    // The name, address, district and city fields are wider than what their boxes take.
    r.boxes = {
        RegistryBox::of(QStringLiteral("Código"), kIdCalculis).readOnlyBox(),
        RegistryBox::of(QStringLiteral("Nome"), QStringLiteral("nome")).upperCase().withMaxLength(40),
        RegistryBox::of(QStringLiteral("Endereco"), QStringLiteral("endereco")).upperCase().withMaxLength(40),
        RegistryBox::of(QStringLiteral("Bairro"), QStringLiteral("bairro")).upperCase().withMaxLength(20),
        RegistryBox::of(QStringLiteral("Cidade"), QStringLiteral("cidade")).upperCase().withMaxLength(30),
        RegistryBox::of(QStringLiteral("UF.:"), QStringLiteral("estado")).upperCase().onSameLine(),
        masked(QStringLiteral("Cep"), QStringLiteral("cep"), QStringLiteral("99.999-999")),
        RegistryBox::of(QStringLiteral("Telefone"), QStringLiteral("foneres")).upperCase(),
        RegistryBox::of(QStringLiteral("Telefone Rec."), QStringLiteral("fonerec")).upperCase().onSameLine(),
        RegistryBox::of(QStringLiteral("Nasci"), QStringLiteral("nasci")),
        RegistryBox::of(QStringLiteral("Inss"), QStringLiteral("inss")).upperCase(),
        masked(QStringLiteral("Cpf"), QStringLiteral("cpf"), QStringLiteral("999.999.999-99")),
        RegistryBox::of(QStringLiteral("Rg"), QStringLiteral("rg")).upperCase(),
        RegistryBox::of(QStringLiteral("Doc"), QStringLiteral("doc")).upperCase().onSameLine(),
        RegistryBox::of(QStringLiteral("Banco"), QStringLiteral("banco")).upperCase(),
        RegistryBox::of(QStringLiteral("Cc"), QStringLiteral("cc")).upperCase().onSameLine(),
        RegistryBox::of(QStringLiteral("Alvara"), QStringLiteral("alvara")).upperCase(),
        RegistryBox::of(QStringLiteral("Iss"), QStringLiteral("iss")).upperCase().onSameLine(),
        RegistryBox::of(QStringLiteral("Recado"), QStringLiteral("recado")).upperCase(),
    };
    return r;
}

RegistryWindow* openCalculista(Session& s, QWidget* parent)
{
    return RegistryWindow::open(s, calculistaSpec(s), parent);
}

// Here the session is needed, for the button's callback, which keeps a reference to it; it must
// outlive the list.
PickSpec listacalculistaSpec(Session& s)
{
    PickSpec p;
    p.name = QStringLiteral("listacalculista");
    p.caption = QStringLiteral("SELECIONE O CALCULISTA");
    p.alias = QStringLiteral("calculista");
    p.columns = {ColumnSpec::of(QStringLiteral("Código"), kIdCalculis),
                 ColumnSpec::of(QStringLiteral("Nome"), QStringLiteral("nome"))};
    // The registry gets the list as its parent, because a modal window blocks input to windows
    // that are not its own children.
    p.buttons = {{QStringLiteral("Cadastrar"), [&s](PickList& l) { openCalculista(s, &l); }}};
    // Read again whenever it becomes the active window (an expert registered meanwhile shows),
    // in the order and on the row where the caller left the table.
    p.onActivate = [](PickList& l) { l.reloadRows(); };
    return p;
}

void listacalculista(Session& s, QWidget* parent)
{
    PickList::run(s, listacalculistaSpec(s), parent);
}
