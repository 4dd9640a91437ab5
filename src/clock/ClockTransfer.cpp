/*
 * Runs a clock import from the choice of file to the closing of the tables, and moves punches into
 * the day files. startClockImport fills a ClockImport and leaves `CODIN`, `cartao` and `dados`
 * ready; the transfers then work on whichever card is current, and endClockImport undoes the
 * setup. The steps share no object but the session's workspace, so each finds its tables by alias,
 * and `dados` is reopened for each card. The automatic path goes through groupPunches and
 * flushGroups, while the manual one writes one punch per takePunch call.
 */
#include "clock/ClockTransfer.h"

#include "app/DriveTrabalho.h"
#include "app/Session.h"
#include "cards/CompanyCards.h"
#include "data/DayFile.h"
#include "engine/Calculo.h"
#include "lib/DayListMessage.h"
#include "lib/TimeHelpers.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QSet>

namespace {

const QString kCartao = QStringLiteral("cartao");
const QString kDados = QStringLiteral("dados");

QString codinAlias() { return QString::fromLatin1(kCodinAlias); }

void plain(Session& s, const QString& text) { s.ui.message(text, QString(), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok); }

void warn(Session& s, const QString& text)
{
    s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
}

// Takes the pointer as find() returns it, so a table that is not open fails the test just as one
// without a current row does.
bool usableRow(const ITable* t) { return t && !t->eof() && !t->isDeleted(); }

// The current card's day file opened shared as `dados` (whatever was open there closed first).
ITable* openCardDays(Session& s)
{
    ITable& cartao = s.ws.get(kCartao);
    const auto protocolo = static_cast<qint64>(cartao.num(QStringLiteral("protocolo")));
    if (!usableRow(&cartao) || !s.ws.fileExists(dayFileName(protocolo))) {
        plain(s, noEmployeeMessage());
        return nullptr;
    }
    // Closed only once the new day file is known to exist, so a card without one leaves the
    // previous `dados` open.
    s.ws.close(kDados);
    return openDayFile(s, protocolo, OpenMode::Shared);
}

// `CODIN` restricted to the current card's punches (its registration's good lines), on the first
// of them; the registration is given back.
double restrictPunchesToCard(Session& s, const ClockImport& imp)
{
    // The registration is read as a number because byRegistration is keyed that way; a text lookup
    // would miss the same number written differently.
    const double reg = leadingNumber(s.ws.get(kCartao).text(QStringLiteral("matricula")));
    QSet<int> lines;
    const auto it = imp.read.byRegistration.find(reg);
    if (it != imp.read.byRegistration.end())
        for (int k : it->second)
            lines.insert(imp.read.punches[static_cast<size_t>(k)].line);
    ITable& codin = s.ws.get(codinAlias());
    // A punch's line number doubles as its `CODIN` record number, since the cursor holds one row
    // per line, blanks included. The set is captured by value because the filter outlives this
    // call. With no punches the set is empty and the cursor stands at its end.
    codin.setFilter([lines](const ITable& t) { return lines.contains(t.recno()); },
                    QStringLiteral("matricula %1").arg(reg));
    codin.top();
    return reg;
}

TransferOutcome transfer(Session& s, const ClockImport& imp, std::optional<double> lunch)
{
    TransferOutcome out;
    ITable* dados = openCardDays(s);
    if (!dados)
        return out;
    out.done = true;
    const double reg = restrictPunchesToCard(s, imp);
    const Grouping g = groupPunches(imp.read.punchesOf(reg), lunch);
    // Writing comes before CALCULO, which needs `dados` still open with the new times and their
    // marks in it. Locked days do not stop the recalculation of the others.
    out.flush = flushGroups(*dados, g.groups);
    if (!out.flush.lockedDays.isEmpty())
        warn(s, QStringLiteral("Os dias abaixo estão sendo alterados por outro usuário e não receberam as marcações:")
                    + listedDays(out.flush.lockedDays));
    CALCULO(s);
    s.ws.close(kDados);
    return out;
}

} // namespace

QString noEmployeeMessage() { return QStringLiteral("Não tem nenhum empregado cadastrado"); }

// The checks that need no file come first, so up to the read a refusal has nothing to undo. Once
// `CODIN` exists, a failure must go through endClockImport.
bool startClockImport(Session& s, ClockImport& imp)
{
    ITable* pontoele = s.ws.find(QStringLiteral("pontoele"));
    if (!usableRow(pontoele)) {
        warn(s, QStringLiteral("Não há nenhum layout de ponto eletrônico cadastrado.\n"
                               "Cadastre um layout em \"Tipos de Ponto Eletrônico\"."));
        return false;
    }
    ITable* empresas = s.ws.find(QStringLiteral("empresas"));
    if (!usableRow(empresas)) {
        warn(s, QStringLiteral("Não há nenhuma empresa selecionada."));
        return false;
    }
    imp.layout = clockLayoutFrom(*pontoele);
    // Must stay ahead of the read: readClockFile accepts only a layout that has passed this test.
    if (const QString problem = clockLayoutProblem(imp.layout); !problem.isEmpty()) {
        warn(s, problem + QStringLiteral("\nCorrija o layout em \"Tipos de Ponto Eletrônico\"."));
        return false;
    }
    imp.idEmpresa = static_cast<qint64>(empresas->num(QStringLiteral("id_empresa")));

    FileRequest req;
    req.kind = FileRequest::Kind::Open;
    req.caption = QStringLiteral("Procurar pelo arquivo de movimento (TXT)");
    req.acceptText = QStringLiteral("Selecionar");
    req.fileType = QStringLiteral("TXT");
    req.label = QStringLiteral("C:\\ZEPRAN");
    imp.file = s.ui.chooseFile(req);
    if (imp.file.isEmpty()) {
        DRIVETRABALHO(s);
        plain(s, QStringLiteral("Ação cancelada"));
        return false;
    }
    try {
        // The bar lives inside the try block, so it is gone before the catch shows its message.
        WaitBar bar(s.ui, QStringLiteral("Lendo o arquivo de movimento"), 100);
        imp.read = readClockFile(s.ws, imp.layout, imp.file, [&bar](int done, int total) {
            // Widened before multiplying: 30,000,000 rows times 100 is past the range of a 32-bit
            // int. A total of zero would divide by zero.
            if (total > 0)
                bar.step(static_cast<int>(qint64(done) * 100 / total));
        });
    } catch (const TableError& e) {
        DRIVETRABALHO(s);
        warn(s, e.message() + QStringLiteral("\nNenhum cartão foi alterado."));
        return false;
    }
    DRIVETRABALHO(s);
    // Bad lines are only reported; the import goes on with the good ones.
    if (const QString bad = clockBadLinesMessage(imp.file, imp.read.badLines); !bad.isEmpty())
        warn(s, bad);

    restrictCardsToCompany(s, imp.idEmpresa);
    ITable& cartao = s.ws.get(kCartao);
    // Looks for the first card of the company whose day file exists, as proof that there is
    // something to transfer to. If that file does not open the import ends, without trying later
    // cards.
    for (; !cartao.eof(); cartao.skip(1)) {
        const auto protocolo = static_cast<qint64>(cartao.num(QStringLiteral("protocolo")));
        if (s.ws.fileExists(dayFileName(protocolo))) {
            s.ws.close(kDados);
            if (openDayFile(s, protocolo, OpenMode::Shared)) {
                // Back to the first card, which may not be the one whose file is now open; the
                // transfers reopen `dados` for the current card anyway.
                cartao.top();
                return true;
            }
            endClockImport(s);
            return false;
        }
    }
    plain(s, noEmployeeMessage());
    endClockImport(s);
    return false;
}

void endClockImport(Session& s)
{
    s.ws.close(codinAlias());
    s.ws.close(kDados);
    // Looked up with find(), so a session without `cartao` is tolerated. The filter goes before
    // top(), which then lands on the first card of all companies.
    if (ITable* cartao = s.ws.find(kCartao)) {
        cartao->clearFilter();
        cartao->top();
    }
}

void LEPONTO(Session& s, const std::function<void(ClockImport&)>& transferWindow)
{
    ClockImport imp;
    if (!startClockImport(s, imp))
        return;
    try {
        // An exception from the window still closes the tables before it travels on, so `CODIN`
        // and the card filter never outlive the import.
        transferWindow(imp);
    } catch (...) {
        endClockImport(s);
        throw;
    }
    endClockImport(s);
}

TransferOutcome TRANSFEREPONTO(Session& s, const ClockImport& imp) { return transfer(s, imp, std::nullopt); }

TransferOutcome TRANSFEREPONTOFIXO(Session& s, const ClockImport& imp, const QString& nhoraalmoco)
{
    // The text becomes decimal hours, "01:30" giving 1.5. Passing a value at all, even 0, selects
    // the fixed-lunch variant.
    return transfer(s, imp, HORAXDEC(nhoraalmoco));
}

QString transferStatusText(const FlushOutcome& f)
{
    return QStringLiteral("Marcações gravadas: %1   Fora do período do cartão: %2   Não gravadas: %3")
        .arg(f.written)
        .arg(f.outOfPeriod)
        .arg(f.notWritten);
}

bool openManualTransfer(Session& s, const ClockImport& imp)
{
    ITable* dados = openCardDays(s);
    if (!dados)
        return false;
    const double reg = restrictPunchesToCard(s, imp);
    const std::vector<ClockPunch> punches = imp.read.punchesOf(reg);
    // Set first so that a card without punches also leaves `dados` past its end. The front punch
    // is the row `CODIN` stands on, as both follow file order.
    dados->goEof();
    if (!punches.empty()) {
        const int fDia = dados->requireField(QStringLiteral("dia"));
        const QDate first = punches.front().date;
        if (!dados->locate([fDia, first](const ITable& t) { return t.value(fDia).toDate() == first; }))
            dados->goEof();
    }
    return true;
}

QString currentPunchTime(const ITable& codin)
{
    if (codin.eof())
        return {};
    return codin.text(clockItemField(ClockItem::Hora)).trimmed() + QLatin1Char(':')
         + codin.text(clockItemField(ClockItem::Minuto)).trimmed();
}

bool takePunch(Session& s, int recno, const QString& field)
{
    ITable& codin = s.ws.get(codinAlias());
    const QString time = currentPunchTime(codin);
    if (time.isEmpty())
        return false;
    ITable& dados = s.ws.get(kDados);
    try {
        dados.go(recno);
        // Time and recalculation mark go in one call. `CODIN` advances only after it succeeds, so
        // a punch whose write failed stays current and can be placed again.
        dados.setFields({{dados.requireField(field), time}, {dados.requireField(QStringLiteral("calcular")), QStringLiteral("S")}});
    } catch (const TableError& e) {
        warn(s, e.message());
        return false;
    }
    codin.skip(1);
    return true;
}

void closeManualTransfer(Session& s)
{
    // CALCULO works on the open day file, so it is skipped when there is none and must precede the
    // close.
    if (s.ws.isOpen(kDados))
        CALCULO(s);
    s.ws.close(kDados);
}
