#include "app/ui/MenuBindings.h"

#include "app/Session.h"
#include "app/ui/DeskTools.h"
#include "app/ui/MainMenu.h"
#include "app/ui/MainWindow.h"
#include "cards/ui/CardWindow.h"
#include "cards/ui/CompanyCardControlWindow.h"
#include "clock/ui/ClockOpeners.h"
#include "registries/ui/RegistryOpeners.h"
#include "transfer/ui/MaintenanceWindow.h"
#include "transfer/ui/TransferOpeners.h"

void bindMenuWindows(MainMenu& menu, Session& s, MainWindow& w, DeskTools& tools)
{
    // "Arquivos": advogado, calculista, processo, cidades, rsr, reducoes.
    // "Cartão Empresas": empresas, cartaoempresa, pontoelet, pontoele.
    // "Relatórios": REL_PROCESSO, REL_ADVOGADO, the calculista list, REL_FERIADO, REL_EMPRESAS.
    // "Utilitarios" > "Importar": IMP_PROCESSO ... IMP_RODAPE; cartaosalva, cartaorecupera,
    //     cartaorevisa, manutencao, rodapes.
    // Each is bound here when its window exists, e.g. menu.bind("act_advogado", [&] { ... });

    menu.bind(QStringLiteral("act_cidades"), [&s, &w] { openCidades(s, &w); });
    menu.bind(QStringLiteral("act_reducoes"), [&s, &w] { openReducoes(s, &w); });
    menu.bind(QStringLiteral("act_empresas"), [&s, &w] { openEmpresas(s, &w); });
    menu.bind(QStringLiteral("act_rodapes"), [&s, &w] { openRodapes(s, &w); });
    // Lawyers, experts, lawsuits and the weekly-rest table.
    menu.bind(QStringLiteral("act_advogado"), [&s, &w] { openAdvogado(s, &w); });
    menu.bind(QStringLiteral("act_calculista"), [&s, &w] { openCalculista(s, &w); });
    menu.bind(QStringLiteral("act_processo"), [&s, &w] { openProcesso(s, &w); });
    menu.bind(QStringLiteral("act_rsr"), [&s, &w] { openRsr(s, &w); });
    menu.bind(QStringLiteral("act_REL_PROCESSO"), [&s, &w] { REL_PROCESSO(s, &w); });
    menu.bind(QStringLiteral("act_REL_ADVOGADO"), [&s, &w] { REL_ADVOGADO(s, &w); });
    menu.bind(QStringLiteral("act_REL_CALCULISTA"), [&s, &w] { REL_CALCULISTA(s, &w); });
    menu.bind(QStringLiteral("act_REL_FERIADO"), [&s, &w] { REL_FERIADO(s, &w); });
    menu.bind(QStringLiteral("act_REL_EMPRESAS"), [&s, &w] { REL_EMPRESAS(s, &w); });
    // The clock layouts and the clock movement import.
    menu.bind(QStringLiteral("act_pontoele"), [&s, &w] { openPontoele(s, &w); });
    menu.bind(QStringLiteral("act_pontoelet"), [&s, &w] { openPontoelet(s, &w); });
    // "Cartão Processos": the lawsuit card window (EDITACARTAO repaints the main window).
    menu.bind(QStringLiteral("act_EDITACARTAO"), [&s, &w] { EDITACARTAO(s, &w); });
    // "Cartão Empresas" > "Digitação/Relatórios": the company card control window.
    menu.bind(QStringLiteral("act_cartaoempresa"), [&s, &w] { openCartaoEmpresa(s, &w); });
    menu.bind(QStringLiteral("act_cartaosalva"), [&s, &w] { openCartaoSalva(s, &w); });
    menu.bind(QStringLiteral("act_cartaorecupera"), [&s, &w] { openCartaoRecupera(s, &w); });
    menu.bind(QStringLiteral("act_cartaorevisa"), [&s, &w] { openCartaoRevisa(s, &w); });
    // "Importar": one table of an earlier installation per entry, and the cards of the older edition.
    const std::pair<const char*, LegacyTable> imports[] = {
        {"act_IMP_PROCESSO", LegacyTable::Processo},     {"act_IMP_AGENDA", LegacyTable::Agenda},
        {"act_IMP_ADVOGADO", LegacyTable::Advogado},     {"act_IMP_FERIADO", LegacyTable::Feriado},
        {"act_IMP_CIDADES", LegacyTable::Cidades},       {"act_IMP_CALCULISTA", LegacyTable::Calculista},
        {"act_IMP_RESERE", LegacyTable::Resere},         {"act_IMP_EMPRESAS", LegacyTable::Empresas},
        {"act_IMP_RODAPE", LegacyTable::Rodape},
    };
    for (const auto& [name, table] : imports)
        menu.bind(QString::fromLatin1(name), [&s, table] { openImport(s, table); });
    menu.bind(QStringLiteral("act_IMP_CARTOES"), [&s, &w] { openImportCartoes(s, &w); });
    menu.bind(QStringLiteral("act_IMP_EMPREGADOS"), [&s] { openImportEmpregados(s); });
    menu.bind(QStringLiteral("act_manutencao"), [&s, &w] { openManutencao(s, &w); });
    menu.bind(QStringLiteral("act_impressoras"), [&w] { w.printerSetup(); });
    menu.bind(QStringLiteral("act_CALCULADORA"), [&tools] { tools.CALCULADORA(); });
    menu.bind(QStringLiteral("act_CALENDARIO"), [&tools] { tools.CALENDARIO(); });
    menu.bind(QStringLiteral("act_about"), [&w] { w.showAbout(); });
    menu.bind(QStringLiteral("act_ajuda"), [&w] { w.showHelp(); });
    menu.bind(QStringLiteral("act_FIM"), [&w] { w.fim(); });
}
