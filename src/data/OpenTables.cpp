#include "data/OpenTables.h"

#include "app/Session.h"
#include "clock/ClockLayoutTable.h"
#include "data/TableDefSteps.h"
#include "data/Tables.h"
#include "table/TableError.h"

#include <exception>

namespace {

const QString problemTitle = QStringLiteral("Aviso - Problema");

// Tags that tables of an older layout lack, added once with the table taken exclusively.
// A table that another workstation holds open keeps its tags and is tried again at the next
// start; the windows that need the missing orders are the only ones affected meanwhile.
void bringUpToDate(Session& s, const TableDef& def, ITable& t)
{
    TagList missing;
    const int count = static_cast<int>(t.tags().size());
    if (&def == &processoTable() && count < 4)
        missing.assign(def.tags.begin() + 3, def.tags.end());   // reclamada, advogado, calculista
    else if (&def == &calculistaTable() && count < 2)
        missing.push_back(TagDef::on(QStringLiteral("nome"), QStringLiteral("nome")));
    else if (&def == &cartaoTable() && count < 5)
        missing.push_back(def.tags.at(4));                       // id_empresa
    if (missing.empty())
        return;

    try {
        tabledef::withExclusive(s, def, [&](ITable& exclusive) {
            for (const TagDef& tag : missing)
                exclusive.createTag(tag);
        });
    } catch (const std::exception& e) {
        s.ui.message(QStringLiteral("Os índices novos do arquivo %1 não puderam ser criados agora:\n%2\n\n"
                                    "Eles serão criados quando o sistema for iniciado sem outras estações "
                                    "usando este arquivo.")
                         .arg(def.fileName, errorText(e)),
                     QStringLiteral("Aviso"), MsgIcon::Exclamation);
    }
}

} // namespace

std::vector<const TableDef*> startupTables()
{
    return {&processoTable(), &advogadoTable(), &calculistaTable(), &cartaoTable(),
            &resereTable(),   &cidadeTable(),   &feriadoTable(),    &jornafixTable(),
            &rodapeTable(),   &reducoesTable(), &empresasTable(),   &pontoeleTable(),
            &agendaTable()};
}

bool ABREARQUIVOS(Session& s)
{
    s.ws.closeAll();
    bool feriadoExisted = false;

    for (const TableDef* def : startupTables()) {
        if (!s.ws.fileExists(def->fileName)) {
            QString reason;
            if (!def->creator(s, &reason)) {
                // One box: the failure, and on its second line why.
                QString text = QStringLiteral("nao consegui criar o arquivo ") + def->failureWord;
                if (!reason.isEmpty())
                    text += QLatin1Char('\n') + reason;
                s.ui.message(text, problemTitle, MsgIcon::Exclamation);
                return false;
            }
            tabledef::toFirstRow(s.ws.get(def->alias));
            continue;
        }
        if (def == &feriadoTable())
            feriadoExisted = true;
        try {
            if (def->hasIndex() && !s.ws.fileExists(def->indexFileName())) {
                def->rebuilder(s);
            } else {
                ITable& t = s.ws.open(def->fileName, def->alias, OpenMode::Shared);
                // An index file that is damaged, or that another program wrote, gives the
                // table no tags: it is rebuilt whole, as a missing one is.
                if (def->hasIndex() && t.indexDamaged())
                    def->rebuilder(s);
                else
                    bringUpToDate(s, *def, t);
            }
            tabledef::toFirstRow(s.ws.get(def->alias));
        } catch (const std::exception& e) {
            s.ui.message(QStringLiteral("O arquivo %1 não pôde ser aberto:\n%2\n\n"
                                        "Se outra estação o estiver usando, feche o sistema nela e "
                                        "inicie-o novamente.")
                             .arg(def->fileName, errorText(e)),
                         problemTitle, MsgIcon::Exclamation);
            return false;
        }
    }

    if (feriadoExisted) {
        ITable& cidade = s.ws.get(cidadeTable().alias);
        cidade.setRelation(s.ws.get(feriadoTable().alias),
                           [](const ITable& city) { return city.value(QStringLiteral("id_cidade")); });
        cidade.refreshRelations();
    }
    return true;
}
