/*
 * Runs the report options window for a company's employees, moving between cards or printing them
 * in one batch. Both paths walk the `cartao` table, keep the rows that `companycards` accepts and
 * put the row's day file under the name `dados`, replacing the previous one, before a card is
 * reported or shown. The base window supplies the option boxes, the emission settings and the
 * saving of options; it works on `dados` and the day bounds, so these must follow a card change. A
 * batch ends by closing the window, or by leaving it on the card that stopped it.
 */
#include "report/ui/GeraRelatoEmpresaWindow.h"

#include "app/Session.h"
#include "cards/CompanyCards.h"
#include "data/DayFile.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/KeyRecorder.h"
#include "report/CardReportOptions.h"
#include "report/Relatorio.h"
#include "report/ReportOutput.h"
#include "table/ITable.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {
const QString kDados = QStringLiteral("dados");
const QString kRunCaption = QStringLiteral("Imprime todos os ativos");
constexpr int kBarWidth = 40;

// Passes every job on and remembers whether one could not be printed.
class WatchedPort : public ReportPrintPort {
public:
    explicit WatchedPort(ReportPrintPort& inner) : m_inner(inner) {}
    bool printCardReport(CardLayout layout, PrintMode mode, const ReportText& text) override
    {
        const bool ok = m_inner.printCardReport(layout, mode, text);
        // A failure sticks through later jobs until the caller resets the flag, so a good job does
        // not hide a failed one before it.
        failed = failed || !ok;
        return ok;
    }
    bool failed = false;

private:
    ReportPrintPort& m_inner;
};

QString listed(const QString& heading, const QStringList& cards)
{
    return heading + QLatin1Char('\r') + cards.join(QLatin1Char('\r'));
}
} // namespace

GeraRelatoEmpresaWindow::GeraRelatoEmpresaWindow(Session& s, QWidget* parent)
    : GeraRelatoWindow(s, parent, BoxRules::Company), m_company(companycards::currentCompanyId(s))
{
    setObjectName(QStringLiteral("gerelatoempresa"));
    // The name has to exist before `setUp`, which reads the option file, and `setUp` runs here so
    // that its virtual calls reach this class.
    m_fileName = ReportOptionFile::companyFileName(s.g, cardText("empresa"));
    setUp();
}

QString GeraRelatoEmpresaWindow::prepareMessage()
{
    return QStringLiteral("Prepare a Impressora\rPara interromper use a tecla [Espaço]");
}

QString GeraRelatoEmpresaWindow::outsideQuestion()
{
    return QStringLiteral("Atenção este Cartão está fora do limite de impressão\rContinua com o próximo");
}

ReportOptions GeraRelatoEmpresaWindow::defaultOptions(int colunas, bool onFirstRow, const QDate& current, bool older)
{
    if (older)
        return GeraRelatoWindow::defaultOptions(colunas, onFirstRow, current, older);
    if (!onFirstRow)
        dados().top();
    return cardreportoptions::companyDefaults(colunas, onFirstRow, m_firstDay, m_lastDay);
}

QString GeraRelatoEmpresaWindow::caption(ReportOptionFile::Status status) const
{
    if (status == ReportOptionFile::Status::Missing)
        return QStringLiteral("Reletórios da empresa: ") + cardText("empresa").trimmed();
    return QStringLiteral("EMISSÃO DE RELATÓRIOS DE CARTÃO PONTO");
}

void GeraRelatoEmpresaWindow::addCardFields(QHBoxLayout* row)
{
    m_matricula = readOnlyBox(row, QStringLiteral("Matricula"), cardText("matricula"), QStringLiteral("matricula"), 100);
    m_matricula->setMaxLength(10);
    m_matricula->setEnabled(false);
    m_empregado = readOnlyBox(row, QStringLiteral("Empregado"), cardText("empregado"), QStringLiteral("empregado"), 320);
    m_empregado->setMaxLength(40);
    m_empregado->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 24);
    m_empregado->setEnabled(false);
}

void GeraRelatoEmpresaWindow::addButtons(QHBoxLayout* row)
{
    auto add = [this, row](const QString& caption, const QString& name, void (GeraRelatoEmpresaWindow::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Enter in a field must not press one of these buttons, as an auto-default button in a
        // dialog would.
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    add(QStringLiteral("Próximo Empregado"), QStringLiteral("proximo"), &GeraRelatoEmpresaWindow::nextEmployee);
    add(QStringLiteral("Empregado Anterior"), QStringLiteral("anterior"), &GeraRelatoEmpresaWindow::previousEmployee);
    add(QStringLiteral("Emite Todos Empregados"), QStringLiteral("emitetodos"), &GeraRelatoEmpresaWindow::emitAll);
    add(QStringLiteral("Emite Todos Em Branco"), QStringLiteral("emitebranco"), &GeraRelatoEmpresaWindow::emitAllBlank);
}

void GeraRelatoEmpresaWindow::showCard()
{
    m_matricula->setText(cardText("matricula").trimmed());
    m_empregado->setText(cardText("empregado").trimmed());
    refreshAll();
}

QString GeraRelatoEmpresaWindow::cardLabel() const
{
    const qint64 protocolo = std::llround(cartao().value(cartao().fieldIndex(QStringLiteral("protocolo"))).toDouble());
    return QStringLiteral("%1 - %2").arg(protocolo).arg(cardText("empregado").trimmed());
}

void GeraRelatoEmpresaWindow::closeDays()
{
    if (m_s.ws.isOpen(kDados))
        m_s.ws.close(kDados);
}

bool GeraRelatoEmpresaWindow::openCardDays()
{
    // The old file goes first because both use the name `dados`; after a failed open none is left,
    // and callers must handle that.
    closeDays();
    const qint64 protocolo = std::llround(cartao().value(cartao().fieldIndex(QStringLiteral("protocolo"))).toDouble());
    ITable* d = openDayFile(m_s, protocolo, OpenMode::Shared);
    if (!d)
        return false;
    // `readDayBounds` puts the row back where it stood, so the new file stays on its first row.
    d->top();
    readDayBounds();
    return true;
}

void GeraRelatoEmpresaWindow::moveTo(int step)
{
    ITable& c = cartao();
    const int shown = c.recno();
    if (!companycards::stepToQualifying(m_s, m_company, step)) {
        m_s.ui.message(companycards::endOfFileMessage(), QString(), MsgIcon::None);
        return;
    }
    if (!openCardDays()) {
        // The card's file would not open (told): back to the card that was shown.
        c.go(shown);
        // Without the old card's file either, the base window has no days to work on, so it
        // closes.
        if (!openCardDays()) {
            done(QDialog::Rejected);
            return;
        }
    }
    showCard();
}

void GeraRelatoEmpresaWindow::runBatch(bool blank)
{
    // `processEvents` in the loop can deliver another button click; a second run would move the
    // same `cartao` row and replace `dados` under the first.
    if (m_running)
        return;
    ReportState& r = m_s.rpt;
    m_s.ui.message(prepareMessage(), kRunCaption, MsgIcon::Exclamation);
    r.lemitetodos = true;
    r.nremitetodos = 1;
    prepareEmission(!blank);
    r.embranco = blank;
    // Every card of a run goes to the printer, whatever "Imprime para" showed.
    r.limprime = true;
    r.nsaidaexcel = 0;
    // Keeps the radio group in step with the two report flags when `refreshAll` redraws it.
    m_output = 1;
    refreshAll();
    m_running = true;

    ITable& c = cartao();
    int total = 0;
    // Counts rows that will be skipped too, since `done` advances over them as well; 5 of 20 rows
    // gives 5 * 40 / 20 = 10 marks.
    for (c.top(); !c.eof(); c.skip(1))
        ++total;
    enum class End { Done, SpacePressed, Questioned, PrintFailed };
    End end = End::Done;
    QStringList nothing;
    QStringList notOpened;   // day file that would not open, or an error while reporting
    QString failedCard;
    {
        KeyRecorder recorder(m_s.keys, Qt::Key_Space);
        m_s.keys.clear();   // only a Space pressed from here on stops the run
        WatchedPort port(printPort());
        int done = 0;
        for (c.top(); !c.eof(); c.skip(1), ++done) {
            m_s.ui.waitOpen(kRunCaption);
            m_s.ui.waitText(QString(total > 0 ? done * kBarWidth / total : 0, QLatin1Char('>')));
            // Lets a pending key press reach the recorder before the test below.
            m_s.ui.processEvents();
            if (m_s.keys.takeKey(Qt::Key_Space)) {
                end = End::SpacePressed;
                break;
            }
            if (!companycards::qualifies(m_s, m_company))
                continue;
            const QString label = cardLabel();
            if (!openCardDays()) {
                notOpened << label;
                continue;
            }
            // Asks when the period runs past the card's days on both sides: with days 5 to 20, a
            // period of 1 to 31 does, but 1 to 15 does not. Yes passes over this card; any other
            // answer stops the run on it.
            if (r.dinicio.isValid() && r.dfinal.isValid() && r.dfinal > m_lastDay && r.dinicio < m_firstDay) {
                m_s.ui.waitClose();
                // Space can also press a button of the question, which must not count as a request
                // to stop.
                recorder.suspend(true);
                const MsgResult a = m_s.ui.message(outsideQuestion(), QStringLiteral("Empregado") + cardText("empregado").trimmed(),
                                                   MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes);
                recorder.suspend(false);
                if (a != MsgResult::Yes) {
                    end = End::Questioned;
                    break;
                }
                continue;
            }
            dados().top();
            ReportResult result = ReportResult::Written;
            port.failed = false;
            // An error caught here costs this card alone and the run goes on, whereas a failed
            // print job below ends it.
            if (!m_s.err.guard([&] { result = RELATORIO(m_s, r.saida, reportoutput::step(m_s, port)); })) {
                notOpened << label;
                continue;
            }
            if (port.failed) {
                failedCard = label;
                end = End::PrintFailed;
                break;
            }
            if (result == ReportResult::NothingToPrint) {
                nothing << label;
                continue;
            }
            // Advances after a written card, so skipped and empty ones leave no gap in the count.
            ++r.nremitetodos;
        }
        m_s.ui.waitClose();
    }
    // Reset before the window may stay open, so that a later single emission is not treated as
    // part of a run.
    m_running = false;
    r.lemitetodos = false;
    r.nremitetodos = 1;
    r.embranco = false;

    if (end == End::PrintFailed)
        m_s.ui.message(QStringLiteral("A impressão do cartão %1 falhou.\rA emissão foi interrompida.").arg(failedCard),
                       QStringLiteral("Atenção"), MsgIcon::Stop);
    if (!notOpened.isEmpty())
        m_s.ui.message(listed(QStringLiteral("Estes cartões não foram emitidos:"), notOpened),
                       QStringLiteral("Atenção"), MsgIcon::Exclamation);
    if (!nothing.isEmpty())
        m_s.ui.message(listed(QStringLiteral("Não há dia a imprimir no período escolhido nos cartões:"), nothing),
                       QStringLiteral("Atenção"), MsgIcon::Exclamation);

    // A stop by Space closes the window like a finished run; the other two endings try to keep it
    // on the card concerned.
    if (end == End::Done || end == End::SpacePressed) {
        done(QDialog::Accepted);
        return;
    }
    // The run stopped on a card: the window stays open on it, with its day file.
    if (!m_s.ws.isOpen(kDados) && !openCardDays()) {
        done(QDialog::Rejected);
        return;
    }
    showCard();
    if (end == End::Questioned)
        toBox()->setFocus();
}

void GeraRelatoEmpresaWindow::done(int result)
{
    // The base can still save the options afterwards: it takes them from the boxes and the stored
    // file name, not from the day file.
    closeDays();
    GeraRelatoWindow::done(result);
}

void GeraRelatoEmpresaWindow::run(Session& s, QWidget* parent)
{
    // Construction reads the day file at once, so without `dados` no window can be built.
    if (!s.ws.isOpen(kDados))
        return;
    GeraRelatoEmpresaWindow w(s, parent);
    w.exec();
}
