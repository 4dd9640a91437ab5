#include "data/FileMaintenance.h"

#include "app/Session.h"
#include "clock/ClockLayoutTable.h"
#include "data/TableDef.h"
#include "data/Tables.h"

#include <functional>

namespace maintenance {

namespace {

const QString kTitle = QStringLiteral("Aviso");
const QString kInUse = QStringLiteral("Atenção usuário utilizando este arquivo");
constexpr int kBarStep = 2;   // ">" characters per table rebuilt, and once more at the end

void tell(Session& s, const QString& text)
{
    s.ui.message(text, kTitle, MsgIcon::Stop);
}

// What "Todos" does when a table's lock is refused.
enum class Then { Stop, GoOn };

struct TodosEntry {
    const TableDef* table;
    QString refused;
    Then then;
};

const std::vector<TodosEntry>& todos()
{
    static const std::vector<TodosEntry> list{
        {&cartaoTable(), QStringLiteral("Atenção usuário utilizando o Cartao"), Then::Stop},
        {&advogadoTable(), QStringLiteral("Atenção usuário utilizando Advogados"), Then::Stop},
        {&feriadoTable(), QStringLiteral("Atenção usuário utilizando Feriados"), Then::GoOn},
        {&cidadeTable(), QStringLiteral("Atenção usuário utilizando Cidade"), Then::GoOn},
        {&reducoesTable(), kInUse, Then::GoOn},
        {&resereTable(), QStringLiteral("Atenção usuário utilizando Resere"), Then::Stop},
        {&empresasTable(), QStringLiteral("Atenção usuário utilizando Empresas"), Then::Stop},
        {&pontoeleTable(), QStringLiteral("Atenção usuário utilizando o PONTO ELETRÔNICO"), Then::Stop},
        {&processoTable(), kInUse, Then::GoOn},
    };
    return list;
}

// Rebuilds the tags of a table open under its alias, in place; a refusal (someone else has the
// file open) or any other failure goes to the error handler and the table keeps its tags.
// The whole-file lock, taken by the caller or by the rebuild itself, ends with the rebuild.
bool rebuildInPlace(Session& s, const TableDef& def)
{
    const bool ran = s.err.guard([&] {
        ITable& t = s.ws.get(def.alias);
        try {
            t.rebuildTagsInPlace(def.tags);
        } catch (...) {
            t.unlockAll();
            throw;
        }
        t.unlockAll();
    });
    s.ui.processEvents();
    return ran;
}

// The table of the button, and AGENDA after PROCESSO; false when a rebuild did not run.
bool rebuildWithFollower(Session& s, const TableDef& def, const std::function<void()>& afterEach)
{
    bool all = rebuildInPlace(s, def);
    afterEach();
    if (&def == &processoTable()) {
        all = rebuildInPlace(s, agendaTable()) && all;
        afterEach();
    }
    return all;
}

} // namespace

const std::vector<MaintenanceButton>& buttons()
{
    static const std::vector<MaintenanceButton> list{
        {QStringLiteral("Processos"), &processoTable()},
        {QStringLiteral("Advogados"), &advogadoTable()},
        {QStringLiteral("Calculistas"), &calculistaTable()},
        {QStringLiteral("Feriados"), &feriadoTable()},
        {QStringLiteral("Cidades"), &cidadeTable()},
        {QStringLiteral("R.S.R"), &resereTable()},
        {QStringLiteral("Empresas"), &empresasTable()},
        {QStringLiteral("Cartões"), &cartaoTable()},
        {QStringLiteral("Reduções"), &reducoesTable()},
        {QStringLiteral("Ponto Eletrônico"), &pontoeleTable()},
    };
    return list;
}

bool rebuildOne(Session& s, const TableDef& table)
{
    if (!s.ws.get(table.alias).lockFile(0)) {
        tell(s, kInUse);
        return false;
    }
    bool all = false;
    {
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), 0);
        all = rebuildWithFollower(s, table, [] {});
    }
    if (all)
        tell(s, QStringLiteral("Manutenção OK"));
    return all;
}

bool rebuildAll(Session& s)
{
    const int width = kBarStep * (static_cast<int>(todos().size()) + 2);   // AGENDA, and the end
    WaitBar bar(s.ui, QStringLiteral("AGUARDE"), width, QLatin1Char('>'), width);
    int shown = 0;
    const auto grow = [&] {
        shown += kBarStep;
        bar.step(shown);
    };
    bool all = true;
    for (const TodosEntry& e : todos()) {
        if (!s.ws.get(e.table->alias).lockFile(0)) {
            tell(s, e.refused);
            if (e.then == Then::Stop)
                return false;
            continue;
        }
        all = rebuildWithFollower(s, *e.table, grow) && all;
    }
    grow();
    bar.close();
    if (all)
        tell(s, QStringLiteral("Manutenção OK"));
    return all;
}

} // namespace maintenance
