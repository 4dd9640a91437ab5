#pragma once
// The menu bar "menu1": the only menu of the main window and the only way into the system's
// functions. Pads left to right: "Arquivos", "Cartão Empresas", "Cartão Processos" (no popup),
// "Relatórios", "Utilitarios", "Ajuda", "Fim" (no popup), each with its hot letter.
//
// Every entry is present from the start, in order, with its text; an entry stays greyed until
// the window or routine it runs is bound to it. The interlock follows Session::digiempresa:
// 1 (a lawsuit-card window open) greys "Cartão Empresas", 2 (a company-card window open) greys
// "Cartão Processos".
//
// Entries are named "act_" + what they run ("act_advogado", "act_REL_PROCESSO",
// "act_IMP_CARTOES", "act_CALCULADORA", "act_EDITACARTAO", "act_FIM", ...); pads "pad_...".

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class Session;

class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(Session& s, QMenuBar* bar, QObject* parent = nullptr);

    QMenuBar* bar() const { return m_bar; }
    QAction* action(const QString& name) const;   // nullptr when there is no such entry
    QMenu* pad(const QString& name) const;        // "pad_arquivos", "pad_empresas", "pad_relatorios",
                                                  // "pad_utilitarios", "pad_importar", "pad_ajuda"
    QAction* padEmpresas() const;                 // the "Cartão Empresas" pad
    QAction* padProcessos() const;                // the "Cartão Processos" pad

    // Makes an entry run `run` and available. Unknown names are a programming error (assert).
    void bind(const QString& name, std::function<void()> run);
    bool isBound(const QString& name) const { return m_bound.contains(name); }

    // Names of every entry, in menu order.
    QStringList entryNames() const { return m_order; }

    void applyInterlock(int digiempresa);

private:
    QAction* entry(QMenu* menu, const QString& text, const QString& name);
    QMenu* addPad(const QString& text, const QString& name);

    Session& m_s;
    QMenuBar* m_bar;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_pads;
    QSet<QString> m_bound;
    QStringList m_order;
    QAction* m_padEmpresas = nullptr;
    QAction* m_padProcessos = nullptr;
};
