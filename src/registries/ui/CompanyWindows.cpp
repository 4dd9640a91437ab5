/*
 * Describes the company registry window and the company pick list as specs, whose columns, boxes
 * and callbacks are run by RegistryWindow and PickList. The registry depends on the city table:
 * the city box shows the city's name beside the id, and an unknown id leads through the city list,
 * whose result is read back from the shared `cidade` table.
 */
#include "registries/ui/CompanyWindows.h"

#include "app/Session.h"
#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/CompanyRegistry.h"
#include "registries/ui/CityWindows.h"
#include "table/ITable.h"

#include <cmath>

// The callbacks keep a reference to the session, so it must outlive every window opened from this
// spec.
RegistrySpec empresasSpec(Session& s)
{
    RegistrySpec r;
    r.name = QStringLiteral("empresas");
    r.caption = QStringLiteral("Cadastro de Empresas");
    r.alias = QStringLiteral("empresas");
    r.newRow = [&s](RegistryWindow&) { newCompany(s); };
    r.onOpen = [&s](RegistryWindow&) { linkCompanyCity(s); };
    r.onClose = [&s](RegistryWindow&) { unlinkCompanyCity(s); };
    r.boxes = {
        RegistryBox::of(QStringLiteral("Inclusão"), QStringLiteral("inclusao")).off(),
        RegistryBox::of(QStringLiteral("Código"), QStringLiteral("id_empresa")).off(),
        RegistryBox::of(QStringLiteral("Empresa"), QStringLiteral("empresa")).upperCase(),
        RegistryBox::of(QStringLiteral("Endereço"), QStringLiteral("endereco")).upperCase(),
        RegistryBox::of(QStringLiteral("Cidade"), QStringLiteral("id_cidade"))
            .withBeside([&s](RegistryWindow& w) {
                // With no current company there is no id to look up, so the text stays empty.
                // Otherwise the stored number is rounded to an int first, 12.0 to 12.
                return w.table().eof() ? QString()
                                       : cityName(s, static_cast<int>(std::llround(w.table().num(QStringLiteral("id_cidade")))));
            })
            .withCheck([&s](RegistryWindow& w, QVariant& v) {
                // A city id that names no live city opens the city list; the company takes the
                // city on which the list was left. The box always accepts.
                if (lookUpCity(s, v.toInt()))
                    return true;
                listacidades(s, &w);

                ITable& cidade = s.ws.get(QStringLiteral("cidade"));
                // `v` is a reference, so the box takes the value set here: if 99 is typed, no city
                // 99 exists and the list is left on city 5, it becomes 5. At the end of the table
                // there is no row to read, and it becomes 0.
                v = cidade.eof() ? 0.0 : cidade.num(QStringLiteral("id_cidade"));
                return true;
            }),
        RegistryBox::of(QStringLiteral("Telefone"), QStringLiteral("telefone")).upperCase().withMaxLength(13),
        RegistryBox::of(QStringLiteral("Rodapé"), QStringLiteral("rodape1")).upperCase(),
        RegistryBox::of(QStringLiteral("Rodapé"), QStringLiteral("rodape2")).upperCase(),
    };
    return r;
}

RegistryWindow* openEmpresas(Session& s, QWidget* parent)
{
    return RegistryWindow::open(s, empresasSpec(s), parent);
}

// Needs no session, unlike empresasSpec(), because its callbacks work only on the list they are
// handed.
PickSpec listaempresasSpec()
{
    PickSpec p;
    p.name = QStringLiteral("listaempresas");
    p.caption = QStringLiteral("SELECIONE A EMPRESA");
    p.alias = QStringLiteral("empresas");
    p.columns = {ColumnSpec::of(QStringLiteral("Código"), QStringLiteral("id_empresa")),
                 ColumnSpec::of(QStringLiteral("Empresa"), QStringLiteral("empresa"))};
    p.note = QStringLiteral("Obs.: Não faça cadastro de empresa com a tela do cartão aberta. Feche o cartão depois faça o cadastro.");
    // In id order when it opens and again whenever it becomes the active window.
    p.onOpen = [](PickList& l) { l.table().setOrder(QStringLiteral("icodigo")); };
    // The order is set before the rows are reloaded; the other way round, the list would go on
    // showing the rows in the previous order.
    p.onActivate = [](PickList& l) {
        l.table().setOrder(QStringLiteral("icodigo"));
        l.reloadRows();
    };
    return p;
}

void listaempresas(Session& s, QWidget* parent)
{
    PickList::run(s, listaempresasSpec(), parent);
}
