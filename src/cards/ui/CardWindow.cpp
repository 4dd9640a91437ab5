/*
 * Shows one card of `cartao` in bound boxes and turns the buttons into calls on the record editor,
 * normally followed by a repaint. The editor knows whether a card is being edited, and
 * repaintCard() carries that over to boxes and buttons, so a command that changes the state must
 * end with it. One class serves both lawsuit cards and the employees of one company; companyMode()
 * decides labels, boxes and table restriction. The tables are opened before the boxes are bound to
 * them, and closing undoes this once, in closeEvent() or else in the destructor.
 */
#include "cards/ui/CardWindow.h"

#include "app/Session.h"
#include "cards/CardFieldChecks.h"
#include "cards/CompanyCards.h"
#include "cards/ui/CardEditWindow.h"
#include "cards/ui/CardSearchList.h"
#include "cards/ui/ExcessBoxes.h"
#include "cards/ui/ToolButton.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/BuscaDialog.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/FittingScrollArea.h"
#include "lib/ui/HotLetters.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/TitleLabel.h"
#include "report/ui/GeraRelatoWindow.h"
#include "lib/ui/WindowPlacement.h"
#include "registries/ui/RegistryOpeners.h"
#include "table/ITable.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QKeySequence>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("CARTAO");

// "999,999": the protocol number with a thousands separator.
QString showProtocol(const QVariant& v)
{
    const qint64 n = static_cast<qint64>(v.toDouble());
    QString digits = QString::number(n);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 gets one
    // at 4, then one at 1, and reads 1,234,567. Up to three digits the loop does not run.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

// Restores the window and closes the day file when the called window returns, also when it
// ended with an error.
class DayFileScope {
public:
    // Made only after the editor has opened the day file, since the destructor closes it without
    // asking.
    DayFileScope(CardRecordEditor& ed, QWidget* w) : m_ed(ed), m_w(w) { m_w->hide(); }
    ~DayFileScope()
    {
        // The file is closed before the window reappears, so no command can be given here while it
        // is still open.
        m_ed.closeDayFile();
        m_w->show();
    }
    // A copy would close the day file and show the window a second time.
    DayFileScope(const DayFileScope&) = delete;
    DayFileScope& operator=(const DayFileScope&) = delete;

private:
    CardRecordEditor& m_ed;
    QWidget* m_w;
};

} // namespace

// The usual set of windows reachable from a card. A caller may pass another set with some links
// left empty; the commands test for that, and setEditingState() greys the buttons of a missing
// search, report or footer list.
CardWindowLinks CardWindowLinks::standard()
{
    CardWindowLinks l;
    l.busca = [](Session& s, QWidget* parent, const RowPredicate& within) {
        BuscaDialog::busca(s, s.ws.get(QStringLiteral("cartao")), parent, within);
    };
    l.reducoestipo = &::reducoestipo;
    l.listaempresas = &::listaempresas;
    l.listacidades = &::listacidades;
    l.rodapelis = &::rodapelis;
    l.gerarelato = &GeraRelatoWindow::run;
    return l;
}

CardWindow::CardWindow(Session& s, QWidget* parent, CardWindowLinks links, CardWindowMode mode)
    : QWidget(parent, Qt::Dialog), m_s(s), m_links(std::move(links)), m_mode(mode), m_editor(s)
{
    // The window may live on the stack, as in CADASCARTAOEMP, where deletion on close would be
    // fatal. EDITACARTAO turns the attribute on for its heap object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (companyMode()) {
        setObjectName(QStringLiteral("cadascartaoemp"));
        // Read before the editor opens its tables, and kept: searches later use this number to
        // confine themselves to the company and to restore the restriction.
        m_idEmpresa = companycards::currentCompanyId(m_s);
        const ITable& empresas = m_s.ws.get(QStringLiteral("empresas"));
        setWindowTitle(QStringLiteral("Empresa : ") + empresas.trimmed(QStringLiteral("empresa")));
        m_editor.openCompanyWindow(m_idEmpresa);
        // Shared through the session: 2 while a company's cards are open, 1 for lawsuit cards, 0
        // again after closing.
        m_s.setDigiempresa(2);
    } else {
        setObjectName(QStringLiteral("criacartaoemp"));
        setWindowTitle(kCaption);
        m_editor.openLawsuitWindow();
        m_s.setDigiempresa(1);
    }

    // The boxes and buttons scroll where the screen is smaller than the window.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("corpo"));
    // bodyLayout() casts the body's layout to this very type, so it has to remain a QVBoxLayout.
    auto* layout = new QVBoxLayout(m_body);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new FittingScrollArea(m_body, this);
    outer->addWidget(scroll);
    layout->addWidget(newTitleLabel(kCaption, this));
    buildBoxes();
    buildButtons();
    WindowPlacement::compactButtons(this);
    if (companyMode()) {
        // Maximised: the boxes keep their own size, centred at the top of the screen.
        m_body->setMaximumSize(m_body->sizeHint());
        scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The first repaint fills the boxes and sets which buttons are available; until then they all
    // stand enabled.
    repaintCard();
}

// Cleans up when the window is destroyed without having been closed. After a completed
// closeEvent() m_closed is set and nothing is undone twice. Here `cartao` may already be closed,
// so that is asked before its filter is cleared.
CardWindow::~CardWindow()
{
    if (!m_closed) {
        m_editor.closeWindow();
        if (companyMode() && m_s.ws.isOpen(QStringLiteral("cartao")))
            m_editor.cartao().clearFilter();
        m_s.setDigiempresa(0);
    }
}

// Company wording for the fields that have one; a field not in the table keeps the lawsuit label
// passed in, so a new box needs no entry here.
QString CardWindow::labelOf(const QString& field, const QString& lawsuitLabel) const
{
    if (!companyMode())
        return lawsuitLabel;
    static const QHash<QString, QString> company{
        {QStringLiteral("protocolo"), QStringLiteral("Código")},
        {QStringLiteral("colunas"), QStringLiteral("Nr. de pares Ent/Saídas:")},
        {QStringLiteral("dtinicio"), QStringLiteral("Início")},
        {QStringLiteral("dtfinal"), QStringLiteral("Final")},
        {QStringLiteral("ininoturno"), QStringLiteral("H.N.Inicio")},
        {QStringLiteral("fimnoturno"), QStringLiteral("H.N.Término")},
        {QStringLiteral("prorroga"), QStringLiteral("Prorroga Horário Noturno")},
    };
    return company.value(field, lawsuitLabel);
}

QWidget* CardWindow::dialogParent() const
{
    // A window called from here is parented to the main window: this one is hidden meanwhile.
    return parentWidget() ? parentWidget() : const_cast<CardWindow*>(this);
}

// Ties a box to a field of `cartao` and registers it twice: by field name for box(), and in
// creation order in m_bound, which refreshing, enabling and committing go through. A box made
// without it would stay outside all of these.
BoundField* CardWindow::bind(QWidget* box, const QString& field)
{
    box->setObjectName(QStringLiteral("fld_") + field);
    auto* b = new BoundField(box, m_editor.cartao(), field);
    b->setErrorSink([this](const QString& text) {
        m_s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    });
    m_boxes.insert(field, box);
    m_bound << b;
    return b;
}

void CardWindow::buildBoxes()
{
    auto text = [this](const QString& field, int maxLength, bool upper = true) {
        auto* e = new MaskedEdit(this);
        e->setUpperCase(upper);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        bind(e, field);
        return e;
    };
    auto picture = [this](const QString& field, const QString& pic) {
        auto* e = new MaskedEdit(pic, this);
        // Room for the picture and two more digits: "99:99" is measured as seven zeros plus 12
        // pixels.
        e->setFixedWidth(fontMetrics().horizontalAdvance(QString(pic.size() + 2, QLatin1Char('0'))) + 12);
        bind(e, field);
        return e;
    };
    auto date = [this](const QString& field) {
        auto* e = new DateEdit(this);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/000000")) + 12);
        bind(e, field);
        return e;
    };
    auto label = [this](const QString& t) { return new QLabel(t, this); };

    auto* grid = new QGridLayout;
    // Rows are counted as they are added, so the company mode, which leaves out the lawsuit rows,
    // has no gap.
    int r = 0;
    grid->addWidget(label(QStringLiteral("Inclusão:")), r, 0);
    grid->addWidget(date(QStringLiteral("inclusao")), r, 1);
    // bind() appends, so last() is the box made on the line before; nothing may be bound in
    // between.
    m_bound.last()->setReadOnly(true);   // entered but not changed
    grid->addWidget(label(labelOf(QStringLiteral("protocolo"), QStringLiteral("Protocolo:"))), r, 2);
    auto* protocolo = new QLineEdit(this);
    protocolo->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000,0000")) + 12);
    protocolo->setAlignment(Qt::AlignRight);
    BoundField* pb = bind(protocolo, QStringLiteral("protocolo"));
    // Shown with commas, read back without them: "1,234" becomes 1234.
    pb->setFormat(showProtocol, [](const QString& t) { return QVariant(QString(t).remove(QLatin1Char(',')).toDouble()); });
    pb->setReadOnly(true);   // entered but not changed
    grid->addWidget(protocolo, r, 3);

    if (!companyMode()) {
        // The lawsuit and its company; a company employee's card takes them from the company.
        ++r;
        grid->addWidget(label(QStringLiteral("Nr. Processo:")), r, 0);
        grid->addWidget(text(QStringLiteral("nr"), 30), r, 1);
        grid->addWidget(label(QStringLiteral("Junta:")), r, 2);
        grid->addWidget(text(QStringLiteral("junta"), 30), r, 3, 1, 3);

        ++r;
        grid->addWidget(label(QStringLiteral("Empresa:")), r, 0);
        grid->addWidget(text(QStringLiteral("empresa"), 40), r, 1, 1, 3);
        auto* codEmpresa = picture(QStringLiteral("id_empresa"), QStringLiteral("999999"));
        grid->addWidget(codEmpresa, r, 4);
    }

    ++r;
    grid->addWidget(label(QStringLiteral("Empregado:")), r, 0);
    grid->addWidget(text(QStringLiteral("empregado"), 70), r, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Matricula")), r, 4);
    auto* matricula = text(QStringLiteral("matricula"), 10);
    matricula->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWW")) + 12);
    grid->addWidget(matricula, r, 5);
    grid->addWidget(label(QStringLiteral("Ativo:")), r, 6);
    auto* ativo = new QCheckBox(this);
    bind(ativo, QStringLiteral("ativo"));
    grid->addWidget(ativo, r, 7);

    ++r;
    grid->addWidget(label(QStringLiteral("Cidade:")), r, 0);
    auto* cidade = picture(QStringLiteral("cidade"), QStringLiteral("99999"));
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(cidade);
    auto* cityName = new QLineEdit(this);
    cityName->setObjectName(QStringLiteral("fld_nomecidade"));
    cityName->setFocusPolicy(Qt::ClickFocus);   // shown only: Tab goes past it
    auto* cn = new BoundField(cityName, m_s.ws.get(QStringLiteral("cidade")), QStringLiteral("cidade"));
    cn->setReadOnly(true);
    // The names come from other tables and are kept apart from m_bound: they are refreshed and
    // enabled with the rest, but never committed or checked.
    m_shownNames << cn;
    m_cityName = cityName;
    cityRow->addWidget(cityName, 1);
    grid->addLayout(cityRow, r, 1, 1, 3);

    ++r;
    grid->addWidget(label(labelOf(QStringLiteral("colunas"), QStringLiteral("Nr. de Pares (Ent/Saídas)"))), r, 0);
    auto* colunas = new QSpinBox(this);
    // The spin box keeps the number of pairs between 1 and 10.
    colunas->setRange(1, 10);
    colunas->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 40);
    bind(colunas, QStringLiteral("colunas"));
    grid->addWidget(colunas, r, 1);

    ++r;
    grid->addWidget(label(QStringLiteral("Tipo Redução Noturna")), r, 0);
    auto* typeRow = new QHBoxLayout;
    auto* portuario = text(QStringLiteral("portuario"), 1);
    portuario->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    typeRow->addWidget(portuario);
    auto* typeName = new QLineEdit(this);
    typeName->setObjectName(QStringLiteral("fld_nometipo"));
    typeName->setFocusPolicy(Qt::ClickFocus);
    auto* tn = new BoundField(typeName, m_s.ws.get(QStringLiteral("reducoes")), QStringLiteral("descricao"));
    tn->setReadOnly(true);
    m_shownNames << tn;
    m_typeName = typeName;
    typeRow->addWidget(typeName, 1);
    grid->addLayout(typeRow, r, 1);
    grid->addWidget(label(labelOf(QStringLiteral("ininoturno"), QStringLiteral("Hora.Not.Inicio"))), r, 2);
    grid->addWidget(picture(QStringLiteral("ininoturno"), QStringLiteral("99:99")), r, 3);
    grid->addWidget(label(labelOf(QStringLiteral("fimnoturno"), QStringLiteral("Hora Término"))), r, 4);
    grid->addWidget(picture(QStringLiteral("fimnoturno"), QStringLiteral("99:99")), r, 5);
    grid->addWidget(label(QStringLiteral("Aplica Redução")), r, 6);
    auto* reducao = text(QStringLiteral("reducao"), 1);
    reducao->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    grid->addWidget(reducao, r, 7);

    ++r;
    grid->addWidget(label(labelOf(QStringLiteral("prorroga"), QStringLiteral("Prorroga  Horário Noturno (N ou  P)"))), r, 0, 1, 2);
    auto* prorroga = text(QStringLiteral("prorroga"), 1);
    prorroga->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    grid->addWidget(prorroga, r, 2);

    ++r;
    // The excess boxes are made through `picture`, so they too land in m_bound, and those
    // isCardTimeField() recognises get the time check below.
    grid->addWidget(excessBoxes(this, [&](const QString& field) { return picture(field, QStringLiteral("99:99")); }),
                    r, 0, 1, 8);

    ++r;
    grid->addWidget(label(labelOf(QStringLiteral("dtinicio"), QStringLiteral("Data Início:"))), r, 0);
    grid->addWidget(date(QStringLiteral("dtinicio")), r, 1);
    grid->addWidget(label(labelOf(QStringLiteral("dtfinal"), QStringLiteral("Data Final:"))), r, 2);
    grid->addWidget(date(QStringLiteral("dtfinal")), r, 3);

    // Fields roda1 to roda3, one row each.
    for (int i = 1; i <= 3; ++i) {
        ++r;
        grid->addWidget(label(QStringLiteral("Rodapé %1:").arg(i)), r, 0);
        grid->addWidget(text(QStringLiteral("roda%1").arg(i), 100), r, 1, 1, 7);
    }
    bodyLayout()->addLayout(grid);

    // The checks made each time the focus leaves these boxes during editing.
    auto refreshAfter = [this](BoundField* b, std::function<void()> check) {
        // Outside editing the check is skipped, so moving through the boxes opens no list. The
        // repaint afterwards makes the city and reduction names follow a code that was just
        // changed.
        b->setAfterLeave([this, check = std::move(check)] {
            if (!m_editor.editing())
                return;
            check();
            repaintCard();
        });
    };
    // Runs last, when m_bound holds all the boxes; one bound after this loop would get no check.
    for (BoundField* b : m_bound) {
        const QString field = b->fieldName().toLower();
        if (field == QLatin1String("portuario")) {
            refreshAfter(b, [this] { checkReductionType(m_s, opener(m_links.reducoestipo)); });
        } else if (field == QLatin1String("id_empresa")) {
            refreshAfter(b, [this] {
                // The code the card had when editing began goes along, so the check has it to
                // compare with the one now typed.
                checkCompanyCode(m_s, m_editor.state().idEmpresaAtEditStart, opener(m_links.listaempresas));
            });
        } else if (field == QLatin1String("cidade")) {
            refreshAfter(b, [this] { checkCity(m_s, opener(m_links.listacidades)); });
        } else if (isCardTimeField(field)) {
            // Unlike the checks made after leaving a box, this one can refuse the value. The text
            // is put back into v in either case, so that a change made to it by the check reaches
            // the field.
            b->setCheck([this, field](QVariant& v) {
                QString t = v.toString();
                const bool ok = checkCardTimeBox(m_s, field, t);
                v = t;
                return ok;
            });
        } else if (field == QLatin1String("prorroga")) {
            b->setCheck([this](QVariant& v) {
                const QString value = v.toString().trimmed();
                // Without editing there is nothing to validate, so the value passes.
                if (!m_editor.editing())
                    return true;
                return checkProrrogaValue(m_s, value);
            });
        }
    }
}

QPushButton* CardWindow::addButton(const QString& caption, void (CardWindow::*slot)())
{
    QPushButton* b = toolButton(caption, this);
    // A button takes no focus: the box being typed is checked by the command first, and a
    // refused box stops the command with the focus still in it.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, slot);
    // The caption is the key. setEditingState() and giveKeys() look buttons up by the same text
    // and use the result without a null test, so a changed caption must be changed there too.
    m_buttons.insert(caption, b);
    return b;
}

void CardWindow::buildButtons()
{
    auto* nav = new QHBoxLayout;
    nav->addWidget(addButton(QStringLiteral("|<"), &CardWindow::primeiro));
    nav->addWidget(addButton(QStringLiteral("<"), &CardWindow::anterior));
    nav->addWidget(addButton(QStringLiteral(">"), &CardWindow::proximo));
    nav->addWidget(addButton(QStringLiteral(">|"), &CardWindow::ultimo));
    nav->addWidget(addButton(QStringLiteral("Busca"), &CardWindow::busca));
    nav->addWidget(addButton(QStringLiteral("Edita"), &CardWindow::edita));
    nav->addWidget(addButton(QStringLiteral("Novo"), &CardWindow::novo));
    nav->addWidget(addButton(QStringLiteral("Apaga"), &CardWindow::apaga));
    nav->addWidget(addButton(QStringLiteral("Fechar"), &CardWindow::fechar));
    nav->addWidget(addButton(QStringLiteral("Salva"), &CardWindow::salva));
    nav->addWidget(addButton(QStringLiteral("Desfaz"), &CardWindow::desfaz));
    nav->addWidget(addButton(QStringLiteral("Listar"), &CardWindow::listar));
    auto* lower = new QHBoxLayout;
    lower->addWidget(addButton(QStringLiteral("Rodapé Padrão"), &CardWindow::rodapePadrao));
    lower->addStretch(1);
    lower->addWidget(addButton(QStringLiteral("RELATÓRIOS"), &CardWindow::relatorios));
    lower->addWidget(addButton(QStringLiteral("DIGITAÇÃO"), &CardWindow::digitacao));
    QVBoxLayout* v = bodyLayout();
    v->addLayout(nav);
    v->addLayout(lower);
    // Last, because the shortcuts are given to buttons that must already be in m_buttons.
    giveKeys();
}

void CardWindow::giveKeys()
{
    // Alt+letter for every command; the navigator's arrows go by Alt with the moving keys.
    setHotLetters(m_buttons, {QStringLiteral("&Busca"), QStringLiteral("&Edita"), QStringLiteral("&Novo"),
                              QStringLiteral("&Apaga"), QStringLiteral("&Fechar"), QStringLiteral("&Salva"),
                              QStringLiteral("Desfa&z"), QStringLiteral("&Listar"), QStringLiteral("Rodapé &Padrão"),
                              QStringLiteral("&RELATÓRIOS"), QStringLiteral("&DIGITAÇÃO")});
    const std::pair<const char*, QKeySequence> moves[] = {{"|<", QKeySequence(Qt::ALT | Qt::Key_Home)},
                                                          {"<", QKeySequence(Qt::ALT | Qt::Key_PageUp)},
                                                          {">", QKeySequence(Qt::ALT | Qt::Key_PageDown)},
                                                          {">|", QKeySequence(Qt::ALT | Qt::Key_End)}};
    for (const auto& [caption, keys] : moves) {
        QPushButton* b = m_buttons.value(QString::fromLatin1(caption));
        b->setShortcut(keys);
        b->setToolTip(keys.toString(QKeySequence::NativeText));
    }
}

QVBoxLayout* CardWindow::bodyLayout() const { return static_cast<QVBoxLayout*>(m_body->layout()); }

QPushButton* CardWindow::button(const QString& caption) const { return m_buttons.value(caption); }

// Gives nullptr for a field without a box, such as "nr" in the company mode.
QWidget* CardWindow::box(const QString& field) const { return m_boxes.value(field); }

// While editing, only saving, undoing and the standard footer remain, and the boxes open up.
// Otherwise the boxes are closed, and with no card at hand the commands that need one are greyed
// while "Novo" stays available.
void CardWindow::setEditingState(bool editing)
{
    const bool card = m_editor.hasCard();
    for (const char* name : {"|<", "<", ">", ">|", "Novo", "Fechar", "Listar"})
        m_buttons.value(QString::fromUtf8(name))->setEnabled(!editing);
    m_buttons.value(QStringLiteral("Busca"))->setEnabled(!editing && bool(m_links.busca));
    m_buttons.value(QStringLiteral("Edita"))->setEnabled(!editing && card);
    m_buttons.value(QStringLiteral("Apaga"))->setEnabled(!editing && card);
    m_buttons.value(QStringLiteral("DIGITAÇÃO"))->setEnabled(!editing && card);
    m_buttons.value(QStringLiteral("RELATÓRIOS"))->setEnabled(!editing && card && bool(m_links.gerarelato));
    m_buttons.value(QStringLiteral("Salva"))->setEnabled(editing);
    m_buttons.value(QStringLiteral("Desfaz"))->setEnabled(editing);
    m_buttons.value(QStringLiteral("Rodapé Padrão"))->setEnabled(editing && bool(m_links.rodapelis));
    for (BoundField* b : m_bound)
        b->setEnabled(editing);
    for (BoundField* b : m_shownNames)
        b->setEnabled(editing);
}

void CardWindow::repaintCard()
{
    // Relations first: the city and reduction names are read from the related tables, and would
    // otherwise show those of the previous card.
    if (m_editor.hasCard())
        m_editor.cartao().refreshRelations();
    for (BoundField* b : m_bound)
        b->refresh();
    for (BoundField* b : m_shownNames)
        b->refresh();
    setEditingState(m_editor.editing());
}

// Writes the box being typed before a command uses the card. The buttons take no focus, so a click
// does not make the box commit by itself. False means the value was refused and the command must
// stop; focus on anything but a bound box counts as success.
bool CardWindow::commitFocusedBox()
{
    QWidget* fw = QApplication::focusWidget();
    if (!fw)
        return true;
    for (BoundField* b : m_bound)
        if (b->box() && (b->box() == fw || b->box()->isAncestorOf(fw)))
            return b->commit();
    return true;
}

void CardWindow::comeBack()
{
    // A window called from here is parented to the main window, which the window system
    // activates when it closes: the typing goes on here.
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

// Wraps a link for the field checks, which call it if they need the list. The link is held by
// reference, so it must be a member of m_links and not a temporary. With an empty link the call
// only brings this window forward.
std::function<void()> CardWindow::opener(const std::function<void(Session&, QWidget*)>& link)
{
    return [this, &link] {
        if (link)
            link(m_s, dialogParent());
        comeBack();
    };
}

void CardWindow::focusCity()
{
    if (QWidget* w = m_boxes.value(QStringLiteral("cidade")))
        w->setFocus(Qt::OtherFocusReason);
}

void CardWindow::primeiro()
{
    m_editor.first();
    repaintCard();
}

void CardWindow::anterior()
{
    m_editor.previous();
    repaintCard();
}

void CardWindow::proximo()
{
    m_editor.next();
    repaintCard();
}

void CardWindow::ultimo()
{
    m_editor.last();
    repaintCard();
}

void CardWindow::busca()
{
    if (!m_links.busca)
        return;
    ITable& t = m_editor.cartao();
    // The search lifts the table's restriction: in the company mode it is confined to the
    // company's cards, and the restriction is put back afterwards.
    m_links.busca(m_s, dialogParent(), companyMode() ? companycards::ofCompany(t, m_idEmpresa) : RowPredicate{});
    comeBack();
    // The restriction goes back on before the position is read, so the record shown is the one the
    // table stands on under it.
    if (companyMode())
        companycards::restrict(m_s, m_idEmpresa);
    // Record 0 stands for nothing found, when the search left the table past its end.
    m_editor.goRecord(t.eof() ? 0 : t.recno());
    repaintCard();
}

void CardWindow::edita()
{
    // If the editor does not start the editing, the window stays as it is and the focus does not
    // move.
    if (!m_editor.edita())
        return;
    repaintCard();
    focusCity();
}

void CardWindow::novo()
{
    // In the company mode the new card starts with values taken from the company, since it has no
    // boxes for the lawsuit and company fields. A lawsuit card gets none from here.
    m_editor.novo(companyMode() ? companycards::newCardValues(m_s) : NamedValues{});
    repaintCard();
    focusCity();
}

void CardWindow::apaga()
{
    m_editor.apaga();
    repaintCard();
}

// Goes through closeEvent(), like the window's own close button, so the same conditions hold.
void CardWindow::fechar() { close(); }

void CardWindow::salva()
{
    // Without this the last box typed would be missing from the saved card.
    if (!commitFocusedBox())
        return;
    m_editor.salva();
    repaintCard();
}

void CardWindow::desfaz()
{
    // The focused box is not committed here, unlike in salva(): what was typed is to be dropped,
    // and the repaint shows the table's values again.
    m_editor.desfaz();
    repaintCard();
}

void CardWindow::listar()
{
    const int recno = CardSearchList::run(m_s, dialogParent());
    comeBack();
    m_editor.cartao().setOrder(QStringLiteral("protocolo"));
    // An empty list gives 0, and the editor is then not moved to another record.
    if (recno > 0)
        m_editor.goRecord(recno);
    repaintCard();
}

void CardWindow::rodapePadrao()
{
    // The typed box is written first, so the repaint at the end does not wipe it out.
    if (!commitFocusedBox())
        return;
    // The editor calls this back to have a footer chosen. The answer is false when the list was
    // left without a choice or no list is linked.
    m_editor.rodapePadrao([this] {
        const bool chosen = m_links.rodapelis && m_links.rodapelis(m_s, dialogParent());
        comeBack();
        return chosen;
    });
    repaintCard();
}

void CardWindow::relatorios()
{
    if (!m_links.gerarelato)
        return;
    // On failure the window is neither hidden nor left with a day file to close, so the scope
    // below is not entered.
    if (!m_editor.openDayFileForReport()) {
        repaintCard();
        return;
    }
    {
        DayFileScope scope(m_editor, this);
        m_links.gerarelato(m_s, dialogParent());
    }
    repaintCard();
}

void CardWindow::digitacao()
{
    if (!m_editor.openDayFileForTyping()) {
        repaintCard();
        return;
    }
    {
        DayFileScope scope(m_editor, this);
        // Returns only when the typing window has closed, so the day file stays open for as long
        // as it is used.
        CardEditWindow::run(m_s, dialogParent());
    }
    repaintCard();
}

void CardWindow::closeEvent(QCloseEvent* e)
{
    if (m_editor.editing()) {
        // A level above 0 means an event loop is still running and the user can answer; at 0 no
        // loop runs any more, and refusing to close would gain nothing.
        if (QThread::currentThread()->loopLevel() > 0) {
            // While the program runs, a card being edited is saved or undone first: a new
            // card has no day file yet.
            m_s.ui.message(QStringLiteral("Salve ou desfaça a edição do cartão antes de fechar a janela."),
                           QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
            e->ignore();
            return;
        }
        // The program is ending: the card stays as typed and a new one gets its day file.
        commitFocusedBox();
        m_editor.salva();
    }
    // Set before the clean-up, so that the destructor does not repeat it.
    m_closed = true;
    m_editor.closeWindow();
    if (companyMode())
        m_editor.cartao().clearFilter();   // the caller puts its own restriction back
    m_s.setDigiempresa(0);
    e->accept();
    // Emitted last, with tables and session already restored, because the receiver may go on at
    // once: CADASCARTAOEMP leaves its loop on this signal. A refused close does not get this far.
    emit closed();
}

void EDITACARTAO(Session& s, QWidget* parent)
{
    // One lawsuit window at a time, found by the object name the constructor gives it; renaming it
    // there would let a second one open.
    if (QWidget* open = WindowPlacement::openWindow(parent, QStringLiteral("criacartaoemp"))) {
        WindowPlacement::bringForward(open);
    } else {
        auto* w = new CardWindow(s, parent);
        // Nobody keeps the pointer, so the window frees itself on closing.
        w->setAttribute(Qt::WA_DeleteOnClose);
        WindowPlacement::placeInside(w, parent);
        w->show();
    }
    if (parent)
        parent->update();
}

// Blocks until the company's card window has closed. The window is a plain widget without exec(),
// so a local event loop takes its place and ends on closed(); a close refused during editing
// leaves it running.
void CADASCARTAOEMP(Session& s, QWidget* parent)
{
    CardWindow w(s, parent, CardWindowLinks::standard(), CardWindowMode::Company);
    w.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Connected before the window is shown, so that no closing can be missed.
    QObject::connect(&w, &CardWindow::closed, &loop, &QEventLoop::quit);
    w.showMaximized();
    loop.exec();
}
