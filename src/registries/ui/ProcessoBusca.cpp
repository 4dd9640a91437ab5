/*
 * Lets the user pick a lawsuit from a list and makes it the current one. processobusca() runs the
 * list and turns the highlighted row into a record number; pickLawsuit() wraps it, remembers the
 * starting row and returns to it when nothing usable was picked. Both work on the shared table, so
 * its position is the result that other windows see.
 */
#include "registries/ui/LawsuitWindows.h"

#include "app/Session.h"
#include "lib/ui/PickList.h"
#include "registries/LawsuitRegistry.h"
#include "registries/LawsuitSearch.h"
#include "table/ITable.h"


PickSpec processobuscaSpec()
{
    PickSpec p;
    p.name = QStringLiteral("processobusca");
    p.caption = QStringLiteral("Busca Processo");
    p.alias = QStringLiteral("processo");
    p.columns = {ColumnSpec::of(QStringLiteral("Protocolo"), QStringLiteral("protocolo")),
                 ColumnSpec::of(QStringLiteral("Nr Processo"), QStringLiteral("nr")).withWidth(140),
                 ColumnSpec::of(QStringLiteral("Junta"), QStringLiteral("junta")).withWidth(150),
                 ColumnSpec::of(QStringLiteral("Reclamante"), QStringLiteral("reclam")).withWidth(180),
                 ColumnSpec::of(QStringLiteral("Reclamada"), QStringLiteral("reclada")).withWidth(180),
                 ColumnSpec::of(QStringLiteral("Idadvogado"), QStringLiteral("idadvogado")),
                 ColumnSpec::of(QStringLiteral("Idcalculis"), QStringLiteral("idcalculis"))};
    p.note = QStringLiteral("Listar por");
    // The orders are chosen by number, so the values of LawsuitOrder must match the numbering of
    // the table's orders.
    auto orderBy = [](LawsuitOrder o) {
        return [o](PickList& l) {
            l.table().setOrder(static_cast<int>(o));
            l.reloadRows();
        };
    };
    p.buttons = {
        {QStringLiteral("Protocolo"), orderBy(LawsuitOrder::Protocolo)},
        {QStringLiteral("Processo"), orderBy(LawsuitOrder::Processo)},
        {QStringLiteral("Reclamante"), orderBy(LawsuitOrder::Reclamante)},
        {QStringLiteral("Reclamanda"), orderBy(LawsuitOrder::Reclamada)},
        {QStringLiteral("Advogado"), orderBy(LawsuitOrder::Advogado)},
        {QStringLiteral("Calculista"), orderBy(LawsuitOrder::Calculista)},
    };
    // However it closes, the lawsuits go back to protocol order, on the highlighted lawsuit.
    p.onClose = [](PickList& l) { l.table().setOrder(static_cast<int>(LawsuitOrder::Protocolo)); };
    return p;
}

std::optional<int> processobusca(Session& s, QWidget* parent)
{
    PickList::run(s, processobuscaSpec(), parent);
    ITable& processo = s.ws.get(QStringLiteral("processo"));
    // Past the end means that no row was highlighted, so there is no record number to give.
    if (processo.eof())
        return std::nullopt;
    return processo.recno();
}

bool pickLawsuit(Session& s, QWidget* parent)
{
    ITable& processo = s.ws.get(QStringLiteral("processo"));
    // Must be read before the list runs, because the list moves this same table. 0 stands for no
    // row, as the test further down expects.
    const int before = processo.eof() ? 0 : processo.recno();
    const std::optional<int> picked = processobusca(s, parent);
    if (picked && standOnLiveRow(processo, *picked))
        return true;
    if (picked)
        s.ui.message(QStringLiteral("O processo escolhido foi apagado por outro usuário."),
                     QStringLiteral("Busca Processo"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    // Reached when nothing was picked or the picked row is gone. Starting on record 7 and picking
    // 12, since deleted, shows the message and goes back to 7.
    if (before > 0 && standOnLiveRow(processo, before))
        return false;
    // The starting row is gone too, or there was none: the table is left past its end, not on some
    // unrelated lawsuit.
    processo.goEof();
    return false;
}
