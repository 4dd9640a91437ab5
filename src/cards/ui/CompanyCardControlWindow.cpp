/*
 * Runs a modal window with two linked lists, the companies and the cards of the chosen one, and
 * opens other windows on the current card. Both lists work on the session's own tables, so the
 * other windows find the chosen rows current, and a change of company restricts `cartao` anew. The
 * typing and report commands open a day file, place it on the start day and call their link inside
 * a `SubWindowScope`, which closes the file and brings the window back. Called windows may change
 * the restriction or the order, so the commands then restore the restriction and refresh the
 * lists.
 */
#include "cards/ui/CompanyCardControlWindow.h"

#include "app/Session.h"
#include "cards/CardEditGuard.h"
#include "cards/CompanyCards.h"
#include "cards/ui/CardEditWindow.h"
#include "cards/ui/CardWindow.h"
#include "cards/ui/ToolButton.h"
#include "data/DayFile.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/HotLetters.h"
#include "lib/ui/WindowPlacement.h"
#include "report/ui/GeraRelatoEmpresaWindow.h"
#include "report/ui/GeraRelatoWindow.h"
#include "table/ITable.h"

#include <QButtonGroup>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kCartao = QStringLiteral("cartao");
const QString kDados = QStringLiteral("dados");

// Closes the day file and shows the window again when the called window returns, also when it
// ended with an error.
class SubWindowScope {
public:
    // With `hide` false the window stays visible and the scope only sees to the day file.
    SubWindowScope(Session& s, QWidget* w, bool hide) : m_s(s), m_w(w), m_hidden(hide)
    {
        if (m_hidden)
            m_w->hide();
    }
    // Also runs while an exception unwinds, which is why an error from the flush is swallowed: a
    // second exception leaving the destructor would end the program. The open test covers a called
    // window that has closed `dados` itself. The file is given back before the window shows again.
    ~SubWindowScope()
    {
        if (m_s.ws.isOpen(kDados)) {
            try {
                m_s.ws.get(kDados).flush();
            } catch (...) {
                // written row by row already; the close below gives the file back
            }
            m_s.ws.close(kDados);
        }
        if (m_hidden)
            m_w->show();
    }
    SubWindowScope(const SubWindowScope&) = delete;
    SubWindowScope& operator=(const SubWindowScope&) = delete;

private:
    Session& m_s;
    QWidget* m_w;
    bool m_hidden;
};

} // namespace

// Sets all four links, so with this set the buttons depend only on whether there is a company.
CompanyCardLinks CompanyCardLinks::standard()
{
    CompanyCardLinks l;
    l.cadascartaoemp = &CADASCARTAOEMP;
    l.cartaeditafol2 = &CardEditWindow::run;
    l.gerarelato = &GeraRelatoWindow::run;
    l.gerelatoempresa = &GeraRelatoEmpresaWindow::run;
    return l;
}

CompanyCardControlWindow::CompanyCardControlWindow(Session& s, QWidget* parent, CompanyCardLinks links)
    : QDialog(parent), m_s(s), m_links(std::move(links)), m_editor(s)
{
    setObjectName(QStringLiteral("cartaoempresa"));
    setWindowTitle(QStringLiteral("Controle de Cartões Pontos"));
    setModal(true);

    m_s.setDigiempresa(2);
    ITable& empresas = m_s.ws.get(QStringLiteral("empresas"));
    // Both end marks are read before the order changes. A cursor that stood past an end is then
    // brought back to the last or first row, because `m_hasCompany` below is false while either
    // mark holds.
    const bool wasEof = empresas.eof();
    const bool wasBof = empresas.bof();
    empresas.setOrder(1);
    if (wasEof)
        empresas.bottom();
    else if (wasBof)
        empresas.top();
    ITable& cartao = m_s.ws.get(kCartao);
    cartao.setOrder(QStringLiteral("protocolo"));
    // Stored before the lists are built, so that a row signal for this same company finds nothing
    // changed in `companyChosen` and returns there.
    m_idEmpresa = companycards::currentCompanyId(m_s);
    m_hasCompany = !empresas.eof() && !empresas.bof();
    // Without a company no card is listed (lawsuit cards have no company code either).
    restrictCardsToCompany(m_s, m_hasCompany ? m_idEmpresa : -1);

    build();
    refresh();
    m_companies->setFocus();
}

// Covers a window destroyed without passing through `done`, for example when an exception unwinds
// `run`. `m_closed` keeps the release from happening twice, and the open test keeps it off a
// `cartao` that is already closed.
CompanyCardControlWindow::~CompanyCardControlWindow()
{
    if (!m_closed && m_s.ws.isOpen(kCartao)) {
        companycards::release(m_s);
        m_s.setDigiempresa(0);
    }
}

void CompanyCardControlWindow::build()
{
    ITable& empresas = m_s.ws.get(QStringLiteral("empresas"));
    ITable& cartao = m_s.ws.get(kCartao);
    m_companyModel = std::make_unique<DbTableModel>(
        empresas, std::vector<ColumnSpec>{ColumnSpec::of(QStringLiteral("Código"), QStringLiteral("id_empresa")).readOnlyCell(),
                                          ColumnSpec::of(QStringLiteral("empresa"), QStringLiteral("empresa")).readOnlyCell()});
    m_companyModel->setReadOnly(true);
    // "Ativo" is the one column without `readOnlyCell`, so it alone can be changed in the list.
    // The company model is read-only as a whole.
    m_cardModel = std::make_unique<DbTableModel>(
        cartao, std::vector<ColumnSpec>{ColumnSpec::of(QStringLiteral("Protoc."), QStringLiteral("protocolo")).readOnlyCell(),
                                        ColumnSpec::of(QStringLiteral("Matricula"), QStringLiteral("matricula")).readOnlyCell(),
                                        ColumnSpec::of(QStringLiteral("Empregado"), QStringLiteral("empregado")).readOnlyCell(),
                                        ColumnSpec::of(QStringLiteral("Ativo"), QStringLiteral("ativo"))});
    // A tick refused (another workstation holds the card) is told, and the stored value shows again.
    m_cardModel->setErrorSink([this](const QString& text) {
        m_s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
        m_cardModel->repaint();
    });

    auto grid = [this](DbTableModel* model, const QString& name) {
        auto* g = new DbGrid(this);
        g->setObjectName(name);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setTableModel(model);
        g->horizontalHeader()->setStretchLastSection(true);
        return g;
    };
    m_companies = grid(m_companyModel.get(), QStringLiteral("grid_empresas"));
    m_cards = grid(m_cardModel.get(), QStringLiteral("grid_empregados"));
    m_cards->horizontalHeader()->setStretchLastSection(false);
    // Section 2 is "Empregado". The last section, "Ativo", had to stop stretching first, or it
    // would take part of the spare width from the names.
    m_cards->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The names take the room left beside the codes, so that no list scrolls sideways.
    m_companies->horizontalHeader()->setStretchLastSection(false);
    m_companies->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Room for a code of seven digits and 16 pixels of margin; the name column takes the rest.
    m_companies->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    // Connected once both lists exist, because `companyChosen` may reload the card list.
    connect(m_companies, &DbGrid::currentRecnoChanged, this, [this] { companyChosen(); });

    auto* lists = new QGridLayout;
    auto* companyLabel = new QLabel(QStringLiteral("Selecione a &Empresa"), this);
    companyLabel->setBuddy(m_companies);
    auto* cardLabel = new QLabel(QStringLiteral("Selecione o E&mpregado"), this);
    cardLabel->setBuddy(m_cards);
    lists->addWidget(companyLabel, 0, 0);
    lists->addWidget(cardLabel, 0, 1);
    lists->addWidget(m_companies, 1, 0);
    lists->addWidget(m_cards, 1, 1);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 3);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Lista empregados por:"), this));
    m_byCode = new QRadioButton(QStringLiteral("Códi&go"), this);
    m_byCode->setObjectName(QStringLiteral("opt_codigo"));
    m_byName = new QRadioButton(QStringLiteral("&Nome"), this);
    m_byName->setObjectName(QStringLiteral("opt_nome"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_byCode);
    group->addButton(m_byName);
    m_byCode->setChecked(true);
    // `clicked` comes from the user's action and not from `setChecked`, so `showCards` can tick
    // the button that matches the table's order without setting the order again.
    connect(m_byCode, &QRadioButton::clicked, this, [this] { orderBy(QStringLiteral("protocolo")); });
    connect(m_byName, &QRadioButton::clicked, this, [this] { orderBy(QStringLiteral("empregado")); });
    options->addWidget(m_byCode);
    options->addWidget(m_byName);
    options->addSpacing(24);
    auto* startLabel = new QLabel(QStringLiteral("&Iniciar a digitação em:"), this);
    m_start = new DateEdit(this);
    m_start->setObjectName(QStringLiteral("box_inicio"));
    m_start->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/000000")) + 12);
    // Proposes today by the session's clock. The box is read when a command runs, so a date typed
    // later applies to the next card opened.
    m_start->setDate(m_s.clock.today());
    startLabel->setBuddy(m_start);
    options->addWidget(startLabel);
    options->addWidget(m_start);
    options->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(QStringLiteral("Cadastro do Empregado"), &CompanyCardControlWindow::cadastro));
    buttons->addWidget(addButton(QStringLiteral("Digitação do Cartão"), &CompanyCardControlWindow::digitacao));
    buttons->addWidget(addButton(QStringLiteral("Imprime"), &CompanyCardControlWindow::imprime));
    QPushButton* todos = addButton(QStringLiteral("Imprime Todos Ativos"), &CompanyCardControlWindow::imprimeTodosAtivos);
    todos->setToolTip(QStringLiteral("Imprime todos empregados ativos"));
    buttons->addWidget(todos);
    buttons->addStretch(1);
    // `QDialog::reject` ends in the overridden `done`, as the Escape key does, so the restriction
    // is lifted on either way out.
    buttons->addWidget(addButton(QStringLiteral("Fechar"), &CompanyCardControlWindow::reject));
    setHotLetters(m_buttons, {QStringLiteral("&Cadastro do Empregado"), QStringLiteral("&Digitação do Cartão"),
                              QStringLiteral("Im&prime"), QStringLiteral("Imprime &Todos Ativos"),
                              QStringLiteral("&Fechar")});

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(lists, 1);
    lay->addLayout(options);
    lay->addLayout(buttons);
    WindowPlacement::compactButtons(this);
    resize(WindowPlacement::withCaptionRoom(this, QSize(860, 480)));
}

QPushButton* CompanyCardControlWindow::addButton(const QString& caption, void (CompanyCardControlWindow::*slot)())
{
    auto* b = toolButton(caption, this);   // Return moves in the lists; it presses no button
    connect(b, &QPushButton::clicked, this, slot);
    // The key is the caption without the hot letter mark. `showCards` looks the buttons up by this
    // same text and uses the result unchecked, while `value` gives null for an unknown key, so a
    // caption must be changed in both places.
    m_buttons.insert(caption, b);
    return b;
}

QWidget* CompanyCardControlWindow::subParent() const
{
    // A window called from here is parented to the main window: this one is hidden meanwhile.
    return parentWidget() ? parentWidget() : const_cast<CompanyCardControlWindow*>(this);
}

void CompanyCardControlWindow::tell(const QString& text)
{
    m_s.ui.message(text, QString(), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok);
}

void CompanyCardControlWindow::refresh()
{
    m_companies->reload();
    showCards();
}

// The order name is compared without regard to case: `EMPREGADO` ticks "Nome", and an order other
// than this one ticks "Código".
void CompanyCardControlWindow::showCards()
{
    // The list follows the card table's order: "Listar" of the card window leaves protocol order.
    const bool byName = m_s.ws.get(kCartao).order().compare(QLatin1String("empregado"), Qt::CaseInsensitive) == 0;
    (byName ? m_byName : m_byCode)->setChecked(true);
    m_cards->reload();
    const bool company = m_hasCompany;
    button(QStringLiteral("Cadastro do Empregado"))->setEnabled(company && bool(m_links.cadascartaoemp));
    button(QStringLiteral("Digitação do Cartão"))->setEnabled(company && bool(m_links.cartaeditafol2));
    button(QStringLiteral("Imprime"))->setEnabled(company && bool(m_links.gerarelato));
    button(QStringLiteral("Imprime Todos Ativos"))->setEnabled(company && bool(m_links.gerelatoempresa));
}

// Does nothing without a company; the buttons whose commands lead here are disabled then.
void CompanyCardControlWindow::putRestrictionBack()
{
    if (m_hasCompany)
        companycards::restrict(m_s, m_idEmpresa);
}

void CompanyCardControlWindow::companyChosen()
{
    const ITable& empresas = m_s.ws.get(QStringLiteral("empresas"));
    const bool company = !empresas.eof() && !empresas.bof();
    const qint64 id = companycards::currentCompanyId(m_s);
    // The same company reported again must not restrict and reload the cards a second time. Going
    // from company 12 to 15 passes this test and restricts to 15; a repeated signal for 15 returns
    // here.
    if (company == m_hasCompany && id == m_idEmpresa)
        return;
    m_hasCompany = company;
    m_idEmpresa = id;
    restrictCardsToCompany(m_s, m_hasCompany ? m_idEmpresa : -1);
    showCards();
}

// The order is set on the shared table itself, so it holds for the windows opened from here too,
// and `showCards` reads it back to tick the right button.
void CompanyCardControlWindow::orderBy(const QString& tag)
{
    m_s.ws.get(kCartao).setOrder(tag);
    m_cards->reload();
}

// Run first by the typing and single report commands. On false the caller just stops, since the
// user has already had the message or the question.
bool CompanyCardControlWindow::cardReady()
{
    putRestrictionBack();
    if (!companycards::hasCards(m_s, m_idEmpresa)) {
        // Nothing to open: no card is looked for, and nothing is offered for deletion.
        tell(companycards::noEmployeesMessage());
        return false;
    }
    ITable& cartao = m_s.ws.get(kCartao);
    // Past the last row there is no current card. The first one listed is taken instead;
    // `hasCards` has just shown that the company has some.
    if (cartao.eof())
        cartao.top();
    if (m_editor.dayFileExists())
        return true;
    // The question can end in the card's deletion, so the restriction and both lists are renewed.
    // The result is false whatever the answer, and the user starts the command again.
    m_editor.askMissingFile();
    putRestrictionBack();
    refresh();
    return false;
}

void CompanyCardControlWindow::cadastro()
{
    // `cardReady` is not asked here: a company without cards must still get in, because its first
    // card is created in the window opened below.
    if (!m_links.cadascartaoemp)
        return;
    {
        SubWindowScope scope(m_s, this, true);
        m_links.cadascartaoemp(m_s, subParent());
        // The card window lifts the restriction when it closes. It is put back inside the scope,
        // before this window shows again, so that the list does not appear with cards of other
        // companies.
        putRestrictionBack();
    }
    refresh();
}

void CompanyCardControlWindow::digitacao()
{
    if (!m_links.cartaeditafol2 || !cardReady())
        return;
    // Opened shared for typing, on the start day (else the first day); no prorogation switch.
    const qint64 protocolo = std::llround(m_s.ws.get(kCartao).num(QStringLiteral("protocolo")));
    // Opened before the scope is made, so a failed open returns with this window still visible.
    // The number is rounded and not cut: a protocol read as 1233.9999 still opens day file 1234.
    ITable* dados = openDayFile(m_s, protocolo, OpenMode::Shared);
    if (!dados)
        return;
    {
        SubWindowScope scope(m_s, this, true);
        // For a card with the days 01/03 to 31/03 and a start of 15/04, typing begins on 01/03,
        // while the reports below are left standing past 31/03.
        companycards::goToDay(*dados, m_start->date(), companycards::MissingDay::FirstRow);
        m_links.cartaeditafol2(m_s, subParent());
    }
    putRestrictionBack();
    refresh();
}

void CompanyCardControlWindow::imprime()
{
    if (!m_links.gerarelato || !cardReady())
        return;
    // On the start day; past the last day when the card lacks it, so that no start is proposed.
    const qint64 protocolo = std::llround(m_s.ws.get(kCartao).num(QStringLiteral("protocolo")));
    ITable* dados = openDayFile(m_s, protocolo, OpenMode::ReadOnly);
    if (!dados)
        return;
    {
        SubWindowScope scope(m_s, this, true);
        companycards::goToDay(*dados, m_start->date(), companycards::MissingDay::PastLastRow);
        m_links.gerarelato(m_s, subParent());
    }
    putRestrictionBack();
    refresh();
}

// Starts from the company's first card in the list's order, whichever card is selected, so it does
// its own checks and leaves `cardReady` out.
void CompanyCardControlWindow::imprimeTodosAtivos()
{
    if (!m_links.gerelatoempresa)
        return;
    putRestrictionBack();
    ITable& cartao = m_s.ws.get(kCartao);
    // With the restriction in force, an end mark right after `top` means that the company has no
    // cards.
    cartao.top();
    if (cartao.eof()) {
        tell(companycards::noEmployeesMessage());
        refresh();
        return;
    }
    // Moves `cartao` to the first card that qualifies, so the selection can change. Having cards
    // but none that qualifies gets a message of its own.
    if (!companycards::goFirstQualifying(m_s, m_idEmpresa)) {
        tell(companycards::endOfFileMessage());
        putRestrictionBack();
        refresh();
        return;
    }
    const qint64 protocolo = std::llround(cartao.num(QStringLiteral("protocolo")));
    ITable* dados = openDayFile(m_s, protocolo, OpenMode::ReadOnly);
    // A failed open skips the report but not the lines after it: the search has moved the card
    // cursor, and the lists must show where it stands.
    if (dados) {
        // The company report closes the day file itself; whatever it leaves open is closed here.
        SubWindowScope scope(m_s, this, false);
        companycards::goToDay(*dados, m_start->date(), companycards::MissingDay::PastLastRow);
        m_links.gerelatoempresa(m_s, subParent());
    }
    putRestrictionBack();
    refresh();
}

// Accepting and rejecting both pass through here. The flag is set first so that the destructor
// does not release again, and the tables are restored before `QDialog::done` emits `finished`,
// which ends the loop in `run`.
void CompanyCardControlWindow::done(int r)
{
    if (!m_closed) {
        m_closed = true;
        companycards::release(m_s);
        m_s.setDigiempresa(0);
    }
    QDialog::done(r);
}

// Blocks until the window is closed. The inner block destroys the window, and with it the models
// on the shared tables, before the lawsuit window is repainted.
void CompanyCardControlWindow::run(Session& s, QWidget* parent, CompanyCardLinks links)
{
    // While a card window edits a card, the card table's current row is that window's.
    if (cardBeingEdited(s)) {
        s.ui.message(cardBeingEditedMessage(), QStringLiteral("ATENÇÃO"), MsgIcon::Exclamation, MsgButtons::Ok,
                     MsgResult::Ok);
        return;
    }
    {
        // Its own loop rather than exec(): hiding a dialog would end exec() while the window
        // it hides behind is open.
        CompanyCardControlWindow w(s, parent, std::move(links));
        WindowPlacement::placeInside(&w, parent);
        QEventLoop loop;
        // `finished` is emitted by `done` and not by a plain hide, so the loop goes on while a
        // called window is open. It is connected before `show`, so that no close is missed.
        QObject::connect(&w, &QDialog::finished, &loop, &QEventLoop::quit);
        w.show();
        loop.exec();
    }
    // A lawsuit card window open beside shows the card the table stands on now.
    if (auto* lawsuit = qobject_cast<CardWindow*>(WindowPlacement::openWindow(parent, QStringLiteral("criacartaoemp"))))
        lawsuit->repaintCard();
}

// Leaves `links` at its default, the standard set.
void openCartaoEmpresa(Session& s, QWidget* parent) { CompanyCardControlWindow::run(s, parent); }
