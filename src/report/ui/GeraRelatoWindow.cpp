/*
 * Builds the dialog in which a card's report options are chosen, and starts the report from them.
 * `setUp` loads saved or default options into `m_s.rpt` and a few members, builds widgets bound to
 * those same values and draws them; clicks then change the values directly, and `refreshAll`
 * redraws what other code changed. The dates and the start day are not bound: `fromBoxes` copies
 * them before an emission and on closing. An emission has to run `prepareEmission` before
 * `RELATORIO`, which works from the shared session. `done` writes the options back once.
 */
#include "report/ui/GeraRelatoWindow.h"

#include "app/Session.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/BoundOptionGroup.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"
#include "report/CardReportOptions.h"
#include "report/Relatorio.h"
#include "report/ReportBoxes.h"
#include "report/ReportOutput.h"
#include "report/ui/ReportOptionDialogs.h"
#include "table/ITable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Options are numbered from 1 in the order given, and the group works on `value` itself, so
// `value` must outlive the widget. With two columns the sixth option, index 5, lands in row 2,
// column 1.
QGroupBox* optionGroup(QWidget* parent, const QString& title, const QStringList& options, int& value,
                       std::vector<BoundOptionGroup*>& groups, const QString& name, int columns = 1)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(1);
    auto* bound = BoundOptionGroup::onNumber(value, g);
    for (int i = 0; i < options.size(); ++i) {
        auto* b = new QRadioButton(options[i], g);
        b->setObjectName(QStringLiteral("%1%2").arg(name).arg(i + 1));
        bound->addOption(b, i + 1);
        grid->addWidget(b, i / columns, i % columns);
    }
    groups.push_back(bound);
    return g;
}
} // namespace

GeraRelatoWindow::GeraRelatoWindow(Session& s, QWidget* parent) : GeraRelatoWindow(s, parent, BoxRules::Card)
{
    setUp();
}

// Does not call `setUp`: that method calls virtual functions, which during this constructor would
// still reach this class's versions. The constructor of the class being created calls it instead.
GeraRelatoWindow::GeraRelatoWindow(Session& s, QWidget* parent, BoxRules rules)
    : QDialog(parent), m_s(s), m_rules(rules), m_cartao(s.ws.get(QStringLiteral("cartao")))
{
    setObjectName(QStringLiteral("gerarelato"));
    setModal(true);
    m_acheck.fill(0);
}

void GeraRelatoWindow::setUp()
{
    ReportState& r = m_s.rpt;
    r.lemitetodos = m_rules == BoxRules::Company;   // the company window prints directly
    r.nremitetodos = 1;
    // Set before `load`, which copies both limits into the options when no saved file is usable.
    r.intermin = 1.0;
    r.intermax = 2.0;
    // The printer flag wins over the spreadsheet flag: 1 is the printer, 3 the spreadsheet and 2,
    // with both off, a text file.
    m_output = r.limprime ? 1 : (r.nsaidaexcel == 1 ? 3 : 2);
    // The order matters: `build` fills the dates and binds its groups from what `load` has stored.
    load();
    build();
    refreshAll();
}

ITable& GeraRelatoWindow::dados() const { return m_s.ws.get(QStringLiteral("dados")); }

QString GeraRelatoWindow::cardText(const char* field) const
{
    return m_cartao.text(m_cartao.fieldIndex(QString::fromLatin1(field)));
}

QString GeraRelatoWindow::optionFileName() const
{
    const int protocolo = static_cast<int>(m_cartao.value(m_cartao.fieldIndex(QStringLiteral("protocolo"))).toDouble());
    return ReportOptionFile::fileName(m_s.g, protocolo);
}

QString GeraRelatoWindow::optionFilePath() const
{
    const QString name = optionFileName();
    // An existing file is rewritten where it was found; a new one goes to the path the workspace
    // gives.
    if (const std::optional<QString> found = m_s.ws.findFile(name))
        return *found;
    return m_s.ws.pathFor(name);
}

// Takes the dates of the first and last rows in the current order, not the smallest and largest.
// The row is restored afterwards, with -1 standing for a file that was at its end. An empty day
// file leaves both dates invalid.
void GeraRelatoWindow::readDayBounds()
{
    ITable& d = dados();
    const int recno = d.eof() ? -1 : d.recno();
    d.top();
    m_firstDay = d.eof() ? QDate() : d.date(QStringLiteral("dia"));
    d.bottom();
    m_lastDay = d.eof() ? QDate() : d.date(QStringLiteral("dia"));
    if (recno >= 0)
        d.go(recno);
    else
        d.goEof();
}

ReportOptions GeraRelatoWindow::defaultOptions(int colunas, bool onFirstRow, const QDate& current, bool older)
{
    (void)older;
    return cardreportoptions::defaults(colunas, onFirstRow, m_firstDay, m_lastDay, current);
}

QString GeraRelatoWindow::caption(ReportOptionFile::Status status) const
{
    (void)status;
    return QStringLiteral("Empregado: ") + cardText("empregado") + QStringLiteral("Empresa : ") + cardText("empresa");
}

void GeraRelatoWindow::load()
{
    // The day file's first and last days, and where it stood.
    ITable& d = dados();
    const int recno = d.eof() ? -1 : d.recno();
    const QDate current = d.eof() ? QDate() : d.date(QStringLiteral("dia"));
    d.top();
    const bool onFirstRow = recno >= 0 && recno == d.recno();
    if (recno >= 0)
        d.go(recno);
    else
        d.goEof();
    // Has to come before `defaultOptions`, which builds the period from these two dates.
    readDayBounds();

    const ReportOptionFile::Read read =
        ReportOptionFile::read(m_s.ws.findFile(optionFileName()).value_or(QString()), optionLayout());
    ReportOptions o;
    if (read.status == ReportOptionFile::Status::Loaded) {
        o = read.options;
    } else {
        const bool older = read.status == ReportOptionFile::Status::OlderVersion;
        // An older file is told and then treated like a missing one, except that `defaultOptions`
        // and `caption` learn of it.
        if (older)
            m_s.ui.message(ReportOptionFile::olderVersionMessage(), QStringLiteral("Atenção"), MsgIcon::Exclamation);
        const int colunas = static_cast<int>(m_cartao.value(m_cartao.fieldIndex(QStringLiteral("colunas"))).toDouble());
        o = defaultOptions(colunas, onFirstRow, current, older);
        // The report state overrides the defaults here: the two limits are those `setUp` has just
        // set, the rest is whatever the session already held.
        o.intermax = m_s.rpt.intermax;
        o.intermin = m_s.rpt.intermin;
        o.qualinterv = m_s.rpt.qualinterv;
        o.vqtde10 = m_s.rpt.vqtde10;
        o.hacomodacao = m_s.rpt.hacomodacao;
        if (!m_s.rpt.interfixa.isEmpty())
            o.interfixa = m_s.rpt.interfixa;
    }
    cardreportoptions::apply(m_s.rpt, m_acheck, o);
    m_restOption = o.restOption;
    m_layout = o.layout;
    // Not passed to `collect`, so the totals choice starts at the first option whenever a window
    // opens.
    m_totals = 1;
    setWindowTitle(caption(read.status));
}

QLineEdit* GeraRelatoWindow::readOnlyBox(QHBoxLayout* row, const QString& label, const QString& value, const QString& name,
                                         int width)
{
    row->addWidget(new QLabel(label, this));
    auto* e = new QLineEdit(value.trimmed(), this);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(width);
    row->addWidget(e);
    return e;
}

void GeraRelatoWindow::addCardFields(QHBoxLayout* row)
{
    readOnlyBox(row, QStringLiteral("Protocolo:"), cardText("protocolo"), QStringLiteral("protocolo"), 70);
    readOnlyBox(row, QStringLiteral("Processo:"), cardText("nr"), QStringLiteral("processo"), 180);
    readOnlyBox(row, QStringLiteral("Junta:"), cardText("junta"), QStringLiteral("junta"), 180);
}

void GeraRelatoWindow::build()
{
    const bool company = m_rules == BoxRules::Company;
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(4);

    // Card and period.
    auto* top = new QHBoxLayout;
    addCardFields(top);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Período:  De:"), this));
    m_from = new DateEdit(this);
    m_from->setObjectName(QStringLiteral("de"));
    m_from->setDate(m_s.rpt.dinicio);
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("Até"), this));
    m_to = new DateEdit(this);
    m_to->setObjectName(QStringLiteral("ate"));
    m_to->setDate(m_s.rpt.dfinal);
    top->addWidget(m_to);
    top->addWidget(new QLabel(company ? QStringLiteral("Dia de Início:") : QStringLiteral("Dia de Início"), this));
    m_day = new MaskedEdit(QStringLiteral("99"), this);
    m_day->setObjectName(QStringLiteral("diainicio"));
    // Padded to fill the two-digit mask: day 5 is shown as "05".
    m_day->setValue(QStringLiteral("%1").arg(m_s.rpt.ndiames, 2, 10, QLatin1Char('0')));
    m_day->setMaximumWidth(40);
    top->addWidget(m_day);
    top->addStretch();
    outer->addLayout(top);

    // The column boxes.
    auto* columns = new QGroupBox(QStringLiteral("Selecione as colunas do relatório"), this);
    auto* grid = new QGridLayout(columns);
    grid->setVerticalSpacing(1);
    grid->setContentsMargins(6, 4, 6, 4);
    auto* pairs = new QHBoxLayout;
    pairs->addWidget(new QLabel(QStringLiteral("Ent. e Saídas"), columns));
    int placed = 0;
    for (const ReportBox& b : reportBoxes()) {
        auto* cb = new QCheckBox(boxCaption(b, m_rules), columns);
        cb->setObjectName(QStringLiteral("box%1").arg(b.number));
        // `m_boxes` counts from 0, while the bound field takes the box number itself, from 1.
        m_boxes[b.number - 1] = cb;
        BoundField* f = BoundField::onElement(cb, m_acheck, b.number);
        const int n = b.number;
        // The click is tested before the field stores it, and false refuses it. `n` is captured by
        // value because the loop is long over when the click comes.
        f->setCheck([this, n](QVariant& v) { return boxClicked(n, v.toInt() != 0 || v.toBool()); });
        m_boxFields.push_back(f);
        // A hidden box is still created and bound, so its number keeps an entry in `m_boxes`, but
        // it takes no place in the grid below.
        if (boxHidden(b, m_rules)) {
            cb->hide();
            f->setEnabled(false);
        }
        if (b.number <= 9) {
            pairs->addWidget(cb);
        } else if (!boxHidden(b, m_rules)) {
            // Three columns of nine, without a gap where a box is hidden.
            const int i = placed++;
            // Row 0 belongs to the line of pairs. The eleventh visible box placed here has `i` 10
            // and goes to row 2 of column 1.
            grid->addWidget(cb, 1 + i % 9, i / 9);
        }
    }
    pairs->addStretch();
    pairs->addWidget(new QLabel(QStringLiteral("Nr. Colunas"), columns));
    m_count = new QLineEdit(columns);
    m_count->setObjectName(QStringLiteral("nrcolunas"));
    m_count->setReadOnly(true);
    m_count->setFocusPolicy(Qt::NoFocus);
    m_count->setMaxLength(company ? 3 : 2);
    m_count->setMaximumWidth(company ? 48 : 40);
    pairs->addWidget(m_count);
    grid->addLayout(pairs, 0, 0, 1, 3);
    outer->addWidget(columns);

    // The option groups.
    auto* options = new QHBoxLayout;
    // The order must match `kRestLetters`, since `prepareEmission` turns the option's position
    // into its letter.
    options->addWidget(optionGroup(this, company ? QString() : QStringLiteral("Rep. Sem. Remunerado"),
                                   {QStringLiteral("SEM RSR"), QStringLiteral("H.EXTRAS MENSAL"), QStringLiteral("SAB/DOM/FER"),
                                    QStringLiteral("H.EXTRAS SEMANAIS"), QStringLiteral("BANCARIOS"),
                                    company ? QStringLiteral("FIXO") : QStringLiteral("FIXO/CALCULADO")},
                                   m_restOption, m_groups, QStringLiteral("rsr"), 2));
    options->addWidget(optionGroup(this, QString(), {QStringLiteral("Geral"), QStringLiteral("Somente Totais")}, m_totals,
                                   m_groups, QStringLiteral("total")));
    auto* layouts = optionGroup(this, QStringLiteral("Cartões Por Página"),
                                {company ? QStringLiteral("1 cartão [V]  (13 colunas)") : QStringLiteral("1 cartão [V] (13 colunas)"),
                                 QStringLiteral("1 cartão [H] (22 colunas)"),
                                 QStringLiteral("2 cartões (9 colunas)"), QStringLiteral("3 cartões (7 colunas)"),
                                 QStringLiteral("4 cartões (6 colunas)")},
                                m_layout, m_groups, QStringLiteral("layout"), 2);
    // Five options in two columns fill rows 0 to 2, so the note takes row 3 across both.
    if (!company)
        static_cast<QGridLayout*>(layouts->layout())
            ->addWidget(new QLabel(QStringLiteral("Obs. As demais colunas serão ignoradas"), layouts), 3, 0, 1, 2);
    options->addWidget(layouts);
    auto* output = optionGroup(this, QStringLiteral("Imprime para"),
                               {QStringLiteral("Impressora"), QStringLiteral("Arquivo Texto"), QStringLiteral("Planilha  Excel")},
                               m_output, m_groups, QStringLiteral("saida"));
    // After the group has taken the choice into `m_output`.
    connect(m_groups.back(), &QButtonGroup::idClicked, this, [this] {
        // Text output leaves both flags off, matching how `setUp` reads them back.
        m_s.rpt.limprime = m_output == 1;
        m_s.rpt.nsaidaexcel = m_output == 3 ? 1 : 0;
    });
    options->addWidget(output);
    outer->addLayout(options);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* emitButton = new QPushButton(QStringLiteral("Emite Relatório"), this);
    emitButton->setObjectName(QStringLiteral("emite"));
    emitButton->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName(QStringLiteral("fechar"));
    close->setAutoDefault(false);
    buttons->addWidget(emitButton);
    addButtons(buttons);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    outer->addStretch();
    connect(emitButton, &QPushButton::clicked, this, &GeraRelatoWindow::emitReport);
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Redraws the bound widgets from the values they are tied to, which is needed after code rather
// than a click on the widget has changed them.
void GeraRelatoWindow::refreshAll()
{
    for (BoundField* f : m_boxFields)
        f->refresh();
    for (BoundOptionGroup* g : m_groups)
        g->refresh();
    m_count->setText(QString::number(m_s.rpt.nrcolunasaida));
}

// `applyBoxClick` works out what the click does to the report state and the boxes, and returns a
// refusal or a dialog to open. False tells the bound field not to take the click. The outcome of a
// dialog does not affect the tick: the click is accepted even when the dialog is cancelled.
bool GeraRelatoWindow::boxClicked(int n, bool ticked)
{
    ReportState& r = m_s.rpt;
    const BoxClick c = applyBoxClick(r, m_acheck, n, ticked, cardText("prorroga"), m_rules);
    if (c.refused) {
        m_s.ui.message(prorogationRefusedMessage(), QString(), MsgIcon::None);
        return false;
    }
    switch (c.dialog) {
    case BoxDialog::Intervalo: {
        IntervaloDialog d(m_s, dados(), this);
        d.exec();
        break;
    }
    case BoxDialog::Artigo72: {
        Artigo72Dialog d(r, this);
        d.exec();
        break;
    }
    case BoxDialog::Acomodacao: {
        AcomodacaoDialog d(r, this);
        if (d.exec() == QDialog::Accepted) {
            // The dialog leaves whole minutes; the column's title keeps them.
            r.valordaacomodacao = static_cast<int>(std::lround(r.hacomodacao));
            // Minutes become hours with two decimals, 50 giving 0.83, so the whole minutes have to
            // be stored first.
            r.hacomodacao = std::round(r.hacomodacao / 60.0 * 100.0) / 100.0;
        }
        break;
    }
    case BoxDialog::HoraPrimeira: {
        HoraPrimeiraDialog d(r, this);
        d.exec();
        break;
    }
    case BoxDialog::ExcSemanal: {
        ExcSemanalDialog d(r, this);
        d.exec();
        break;
    }
    default:
        break;
    }
    // After this check the box writes its own element; the others and the counter are redrawn.
    QMetaObject::invokeMethod(this, [this] { refreshAll(); }, Qt::QueuedConnection);
    // The queued redraw waits for the event loop, so the new count is shown here at once.
    m_count->setText(QString::number(r.nrcolunasaida));
    return true;
}

void GeraRelatoWindow::fromBoxes()
{
    ReportState& r = m_s.rpt;
    r.dinicio = m_from->date();
    r.dfinal = m_to->date();
    r.ndiames = m_day->value().trimmed().toInt();
}

// Turns the choices on screen into the fields that the report reads, asking for what is still
// missing. It has to run before the period is checked, because the dates reach the report state
// here.
void GeraRelatoWindow::prepareEmission(bool article72)
{
    ReportState& r = m_s.rpt;
    fromBoxes();
    r.cartotal = m_totals == 2 ? QStringLiteral("S") : QStringLiteral("N");
    r.nrdecartoes = m_layout;
    // The clamp keeps the index within six letters: option 6 takes the letter at index 5, and 0 is
    // treated as option 1.
    r.mrsr = cardreportoptions::kRestLetters.mid(std::clamp(m_restOption, 1, 6) - 1, 1);
    // `ACHATAXA` reads no table for "U" and gives rate 0.
    if (r.mrsr == QLatin1String("U"))
        r.rsrfixo = QStringLiteral("00/00");
    else if (r.mrsr == QLatin1String("F")) {
        // If the typed text holds zeros at both ends, `ACHATAXA` falls back on the days counted.
        RsrFixadoDialog d(this);
        d.exec();
        r.rsrfixo = d.fixedRest();
    }
    // Asked when column 33 is on and its minimum is still 0, so a value already given is not asked
    // for again.
    if (article72 && r.saida(33) == 1 && r.intermin72 == 0.0) {
        Artigo72Dialog d(r, this);
        d.exec();
    }
}

ReportPrintPort& GeraRelatoWindow::printPort()
{
    // Falls back on `m_noPrinter` when the session has no printer set; the cast gives both
    // branches one type.
    return m_s.reportPrinter ? *m_s.reportPrinter : static_cast<ReportPrintPort&>(m_noPrinter);
}

void GeraRelatoWindow::emitReport()
{
    ReportState& r = m_s.rpt;
    prepareEmission(true);
    const cardreportoptions::PeriodProblem p = cardreportoptions::checkPeriod(r.dinicio, r.dfinal, m_firstDay, m_lastDay);
    if (p != cardreportoptions::PeriodProblem::None) {
        m_s.ui.message(cardreportoptions::periodMessage(p), QString(), MsgIcon::None);
        // A start before the first day is corrected in the first date box, any other problem in
        // the second.
        DateEdit* focus = p == cardreportoptions::PeriodProblem::BeforeFirstDay ? m_from : m_to;
        focus->setFocus();
        return;
    }
    r.nremitetodos = 1;
    dados().top();
    const ReportResult result = RELATORIO(m_s, r.saida, reportoutput::step(m_s, printPort()));
    if (result == ReportResult::NothingToPrint)
        m_s.ui.message(QStringLiteral("Não há dia trabalhado no período escolhido: nada a imprimir."), QStringLiteral("Atenção"),
                       MsgIcon::Exclamation);
    refreshAll();
}

void GeraRelatoWindow::done(int result)
{
    if (!m_saved) {
        // Set before the writing, so that a second call, even one made while the error message is
        // up, does not save again. A failed write is told, but the window closes all the same.
        m_saved = true;
        fromBoxes();
        const ReportOptions o = cardreportoptions::collect(m_s.rpt, m_acheck, m_restOption, m_layout);
        const QString error = ReportOptionFile::write(optionFilePath(), o, m_s.g, optionLayout());
        if (!error.isEmpty())
            m_s.ui.message(error + QStringLiteral("\nAs opções deste relatório não foram salvas."), QStringLiteral("Atenção"),
                           MsgIcon::Stop);
    }
    QDialog::done(result);
}

void GeraRelatoWindow::run(Session& s, QWidget* parent)
{
    GeraRelatoWindow w(s, parent);
    w.setWindowState(Qt::WindowMaximized);
    w.exec();
}
