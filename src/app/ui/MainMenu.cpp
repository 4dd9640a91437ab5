/*
 * Builds the whole menu tree once, with its entries disabled, and records them by name so that
 * other code can attach behaviour later. bind() connects a function to an entry and enables it.
 * The enabled state of two pads also depends on the session's digiempresa, so it is recomputed
 * after construction, on every change signal and after every bind().
 */
#include "app/ui/MainMenu.h"

#include "app/Session.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The order of the calls below sets both the order on screen and the order of entryNames(). Menus
// and actions belong to the bar or to their menu, not to this object: deleting it drops the
// connections but leaves the entries on the bar until the bar itself is replaced.
MainMenu::MainMenu(Session& s, QMenuBar* bar, QObject* parent) : QObject(parent), m_s(s), m_bar(bar)
{
    m_bar->setObjectName(QStringLiteral("menu1"));

    QMenu* arquivos = addPad(QStringLiteral("&Arquivos"), QStringLiteral("pad_arquivos"));
    entry(arquivos, QStringLiteral("Advogados"), QStringLiteral("act_advogado"));
    entry(arquivos, QStringLiteral("Calculista"), QStringLiteral("act_calculista"));
    entry(arquivos, QStringLiteral("Processo"), QStringLiteral("act_processo"));
    entry(arquivos, QStringLiteral("Cidades/Feriados"), QStringLiteral("act_cidades"));
    entry(arquivos, QStringLiteral("RSR"), QStringLiteral("act_rsr"));
    entry(arquivos, QStringLiteral("Reduções"), QStringLiteral("act_reducoes"));

    QMenu* empresas = addPad(QStringLiteral("Cartão &Empresas"), QStringLiteral("pad_empresas"));
    // Disabling a popup's menuAction() greys its title on the bar and leaves the state of the
    // entries beneath it untouched.
    m_padEmpresas = empresas->menuAction();
    entry(empresas, QStringLiteral("Empresas"), QStringLiteral("act_empresas"));
    entry(empresas, QStringLiteral("Digitação/Relatórios"), QStringLiteral("act_cartaoempresa"));
    entry(empresas, QStringLiteral("Importar Ponto Eletrônico"), QStringLiteral("act_pontoelet"));
    entry(empresas, QStringLiteral("Tipos de Ponto Eletrônico"), QStringLiteral("act_pontoele"));

    // A bare entry on the bar: choosing the pad runs EDITACARTAO.
    m_padProcessos = entry(nullptr, QStringLiteral("&Cartão Processos"), QStringLiteral("act_EDITACARTAO"));

    QMenu* relatorios = addPad(QStringLiteral("&Relatórios"), QStringLiteral("pad_relatorios"));
    entry(relatorios, QStringLiteral("Processos"), QStringLiteral("act_REL_PROCESSO"));
    entry(relatorios, QStringLiteral("Advogados"), QStringLiteral("act_REL_ADVOGADO"));
    entry(relatorios, QStringLiteral("Calculistas"), QStringLiteral("act_REL_CALCULISTA"));
    entry(relatorios, QStringLiteral("Feriados"), QStringLiteral("act_REL_FERIADO"));
    entry(relatorios, QStringLiteral("Empresas"), QStringLiteral("act_REL_EMPRESAS"));

    QMenu* utilitarios = addPad(QStringLiteral("&Utilitarios"), QStringLiteral("pad_utilitarios"));
    // A submenu is registered by hand, since addPad() puts menus on the bar and entry() makes
    // plain actions. Not having gone through entry(), it starts enabled and can be opened while
    // its entries are still grey.
    QMenu* importar = utilitarios->addMenu(QStringLiteral("Importar"));
    importar->setObjectName(QStringLiteral("pad_importar"));
    m_pads.insert(importar->objectName(), importar);
    importar->menuAction()->setObjectName(QStringLiteral("act_importar"));
    m_actions.insert(QStringLiteral("act_importar"), importar->menuAction());
    // Added before the children so that entryNames() lists the submenu ahead of them.
    m_order << QStringLiteral("act_importar");
    entry(importar, QStringLiteral("Processo"), QStringLiteral("act_IMP_PROCESSO"));
    entry(importar, QStringLiteral("Agenda"), QStringLiteral("act_IMP_AGENDA"));
    entry(importar, QStringLiteral("Advogado"), QStringLiteral("act_IMP_ADVOGADO"));
    entry(importar, QStringLiteral("Feriado"), QStringLiteral("act_IMP_FERIADO"));
    entry(importar, QStringLiteral("Cidades"), QStringLiteral("act_IMP_CIDADES"));
    entry(importar, QStringLiteral("Calculista"), QStringLiteral("act_IMP_CALCULISTA"));
    entry(importar, QStringLiteral("Cartão"), QStringLiteral("act_IMP_CARTOES"));
    entry(importar, QStringLiteral("RSR"), QStringLiteral("act_IMP_RESERE"));
    entry(importar, QStringLiteral("Empresas"), QStringLiteral("act_IMP_EMPRESAS"));
    entry(importar, QStringLiteral("Empregados"), QStringLiteral("act_IMP_EMPREGADOS"));
    entry(importar, QStringLiteral("Rodape"), QStringLiteral("act_IMP_RODAPE"));
    entry(utilitarios, QStringLiteral("Impressoras"), QStringLiteral("act_impressoras"));
    entry(utilitarios, QStringLiteral("Salva Cartão"), QStringLiteral("act_cartaosalva"));
    entry(utilitarios, QStringLiteral("Recupera Cartão"), QStringLiteral("act_cartaorecupera"));
    entry(utilitarios, QStringLiteral("Repara Cartão"), QStringLiteral("act_cartaorevisa"));
    entry(utilitarios, QStringLiteral("Calculadora"), QStringLiteral("act_CALCULADORA"));
    entry(utilitarios, QStringLiteral("Calendário"), QStringLiteral("act_CALENDARIO"));
    entry(utilitarios, QStringLiteral("Manutenção"), QStringLiteral("act_manutencao"));
    entry(utilitarios, QStringLiteral("Rodapé Padrão"), QStringLiteral("act_rodapes"));

    QMenu* ajuda = addPad(QStringLiteral("A&juda"), QStringLiteral("pad_ajuda"));
    entry(ajuda, QStringLiteral("Sobre o ZEPA"), QStringLiteral("act_about"));
    entry(ajuda, QStringLiteral("Ajuda"), QStringLiteral("act_ajuda"));

    entry(nullptr, QStringLiteral("&Fim"), QStringLiteral("act_FIM"));

    // The signal reports later changes only, so the current value is applied directly. Both pads
    // must exist by now, because applyInterlock() dereferences them.
    connect(&m_s, &Session::digiempresaChanged, this, &MainMenu::applyInterlock);
    applyInterlock(m_s.g.digiempresa);
}

QMenu* MainMenu::addPad(const QString& text, const QString& name)
{
    QMenu* m = m_bar->addMenu(text);
    m->setObjectName(name);
    // The title action shares the menu's name but is not put in m_actions: action("pad_ajuda")
    // gives nullptr, while pad("pad_ajuda") finds the menu.
    m->menuAction()->setObjectName(name);
    m_pads.insert(name, m);
    return m;
}

// With a null menu the action goes straight on the bar. Names must be unique: a repeated one would
// replace the earlier action in the hash yet appear twice in m_order. Texts may repeat, as
// "Advogados" does under two pads.
QAction* MainMenu::entry(QMenu* menu, const QString& text, const QString& name)
{
    QAction* a = menu ? menu->addAction(text) : m_bar->addAction(text);
    a->setObjectName(name);
    a->setEnabled(false);   // until what it runs is bound to it
    m_actions.insert(name, a);
    m_order << name;
    return a;
}

QAction* MainMenu::action(const QString& name) const
{
    return m_actions.value(name, nullptr);
}

QMenu* MainMenu::pad(const QString& name) const
{
    return m_pads.value(name, nullptr);
}

QAction* MainMenu::padEmpresas() const
{
    return m_padEmpresas;
}

QAction* MainMenu::padProcessos() const
{
    return m_padProcessos;
}

// Binding a name again replaces its function. The function is kept as long as the connection
// lives, so whatever it captures by reference must last that long too.
void MainMenu::bind(const QString& name, std::function<void()> run)
{
    QAction* a = action(name);
    Q_ASSERT_X(a, "MainMenu::bind", "no such menu entry");
    // Where asserts are compiled out, an unknown name is ignored.
    if (!a)
        return;
    // Without this a second bind() would leave the old function connected and one click would run
    // both. Only connections to this object are cut.
    if (m_bound.contains(name))
        disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    // Recorded before applyInterlock() runs, because that asks isBound().
    m_bound.insert(name);
    a->setEnabled(true);
    // The line above enables the entry regardless of the interlock. Binding "act_EDITACARTAO"
    // while digiempresa is 2 would leave it available if the rule were not applied again here.
    applyInterlock(m_s.g.digiempresa);
}

// With 0 neither pad is held back by the interlock. "Cartão Processos" is itself an entry, so it
// must also be bound; the other pad is a popup whose entries carry their own state.
void MainMenu::applyInterlock(int digiempresa)
{
    m_padEmpresas->setEnabled(digiempresa != 1);
    m_padProcessos->setEnabled(digiempresa != 2 && isBound(QStringLiteral("act_EDITACARTAO")));
}
