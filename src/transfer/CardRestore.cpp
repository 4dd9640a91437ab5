/*
 * Finds a saved card's two files on the drive, checks the structure of both, and only then appends
 * the records and copies the day file. The wanted number comes in from the window or from the
 * chosen file's name; recuperaCartao keeps it or exchanges it for a new one, and the records and
 * the day file's name are all built from that final value. The record numbers of the appended rows
 * are collected on the way, so that a single failure branch can remove them whichever step failed.
 */
#include "transfer/CardRestore.h"

#include "app/DriveTrabalho.h"
#include "app/Session.h"
#include "cards/CardEditGuard.h"
#include "cards/CardNumbering.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"
#include "table/LiveRows.h"
#include "table/TableError.h"
#include "transfer/CardValues.h"
#include "transfer/StagedFiles.h"
#include "transfer/TransferDrive.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <exception>
#include <vector>

namespace {

const QString kProtocolo = QStringLiteral("protocolo");
const QString kSourceAlias = QStringLiteral("recuperap0");
const QString kDaysAlias = QStringLiteral("recuperaca");

void tell(Session& s, const QString& text, MsgIcon icon = MsgIcon::Exclamation)
{
    s.ui.message(text, QStringLiteral("ATENÇÃO"), icon, MsgButtons::Ok, MsgResult::Ok);
}

// The files on the drive open under their aliases for as long as the restore runs.
struct OpenSources {
    explicit OpenSources(Session& s) : s(s) {}
    // Runs on every return and exception of the restore. An alias may never have been opened, or
    // be closed already, hence the test before each close.
    ~OpenSources()
    {
        for (const QString& a : {kSourceAlias, kDaysAlias})
            if (s.ws.isOpen(a))
                s.ws.close(a);
    }
    Session& s;
};

bool liveCardWith(const ITable& cartao, qint64 protocolo)
{
    // Scans on a separate cursor, so the caller's current card does not move. The number is read
    // as a double and rounded before the comparison.
    auto c = cartao.cursor();
    for (c->top(); !c->eof(); c->skip(1))
        if (static_cast<qint64>(std::llround(c->num(kProtocolo))) == protocolo)
            return true;
    return false;
}

// Reads the text as a number as far as it is one: leading blanks, a sign, digits.
qint64 leadingNumber(const QString& text)
{
    // "000123" gives 123, "-12" gives -12 and "12A4" gives 12, because the loop stops at the first
    // character that is no digit. Text that starts with a letter, or is empty, gives 0.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    qint64 n = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the subtraction of '0'
    // valid.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
        n = n * 10 + (t[i].unicode() - '0');
    return negative ? -n : n;
}

} // namespace

qint64 numberFromChosenFile(const QString& path)
{
    // The last four characters are taken as the extension without looking at them. A path of four
    // characters or fewer has no number and gives 0, which recuperaCartao answers with Nothing.
    const int end = static_cast<int>(path.size()) - 4;
    if (end <= 0)
        return 0;
    // For "E:/P0000123.DBF" the length is 15, so end is 11 and start is 5, and the piece "000123"
    // gives 123. A shorter path starts at 0 instead of a negative position.
    const int start = std::max(0, end - 6);
    return leadingNumber(path.mid(start, end - start));
}

std::optional<qint64> escolheArquivoRecupera(Session& s, const DriveMap& drives)
{
    const QString root = driveRoot(drives, s.g.cdisco);
    // Declared before the folder is changed, so that DRIVETRABALHO runs after a choice, after a
    // cancel and after an exception alike.
    struct BackToWork {
        Session& s;
        ~BackToWork() { DRIVETRABALHO(s); }
    } back{s};
    // A drive without a readable root leaves the folders as they are; the chooser is still shown.
    if (!root.isEmpty() && QFileInfo(root).isDir()) {
        s.ws.setDataFolder(root);
        QDir::setCurrent(root);
    }
    FileRequest r;
    r.kind = FileRequest::Kind::Open;
    r.caption = QStringLiteral("ESCOLHA O ARQUIVO A SER IMPORTADO");
    r.acceptText = QStringLiteral(" ABRIR");
    r.fileType = QStringLiteral("DBF");
    r.folder = root;
    const QString chosen = s.ui.chooseFile(r);
    if (chosen.isEmpty())
        return std::nullopt;
    return numberFromChosenFile(chosen);
}

bool isCardTransferFile(const ITable& t)
{
    // Only name and type are compared: widths may differ, the fields may stand in another order,
    // and extra fields are accepted. cardValuesFrom reads by name, so it needs no more than this.
    for (const FieldDef& f : cartaoTable().fields) {
        const int i = t.fieldIndex(f.name);
        if (i < 0 || t.fields()[static_cast<std::size_t>(i)].type != f.type)
            return false;
    }
    return true;
}

CardRestoreResult recuperaCartao(Session& s, qint64 numero, const DriveMap& drives, qint64* restoredAs)
{
    if (numero == 0)
        return CardRestoreResult::Nothing;
    if (cardBeingEdited(s)) {
        tell(s, cardBeingEditedMessage());
        return CardRestoreResult::Refused;
    }
    // The file names have room for six digits: 1000123 is looked up as 123, and a negative number
    // by its absolute value.
    const qint64 d = std::llabs(numero) % 1000000;
    const QString p0Name = transferFileName(d);
    const QString dayName = dayFileName(d);

    // Both files on the drive, as often as the user puts in another medium.
    std::optional<QString> p0Path;
    std::optional<QString> caPath;
    // Leaves only when both files are found, or when the user answers anything but Yes. A drive
    // without a root counts as not found and leads to the same question.
    for (;;) {
        const QString root = driveRoot(drives, s.g.cdisco);
        if (!root.isEmpty()) {
            p0Path = FileOps::find(root, p0Name);
            caPath = FileOps::find(root, dayName);
        }
        if (p0Path && caPath && QFileInfo(*p0Path).isFile() && QFileInfo(*caPath).isFile())
            break;
        if (s.ui.message(QStringLiteral("NAO ACHEI O PROCESSO\nTENTAR DE NOVO COM OUTRO DISQUETE"),
                         QStringLiteral("ATENCAO"), MsgIcon::Exclamation, MsgButtons::YesNo, MsgResult::Yes)
            != MsgResult::Yes)
            return CardRestoreResult::NotFound;
    }

    // Both files are checked before anything is written.
    OpenSources sources(s);
    // Stays open after the check, because the records are read from it further down.
    ITable* p0 = nullptr;
    QString invalid;
    try {
        p0 = &s.ws.open(*p0Path, kSourceAlias, OpenMode::ReadOnly);
        if (!isCardTransferFile(*p0))
            invalid = QStringLiteral("O arquivo %1 do drive %2 não é um arquivo de cartão.").arg(p0Name, s.g.cdisco);
        else if (liveRows(*p0) == 0)
            invalid = QStringLiteral("O arquivo %1 do drive %2 não contém nenhum cartão.").arg(p0Name, s.g.cdisco);
    } catch (const std::exception& e) {
        invalid = QStringLiteral("O arquivo %1 do drive %2 não pôde ser lido.\n%3").arg(p0Name, s.g.cdisco, errorText(e));
    }
    if (invalid.isEmpty()) {
        try {
            if (!isDayFile(s.ws.open(*caPath, kDaysAlias, OpenMode::ReadOnly)))
                invalid = QStringLiteral("O arquivo %1 do drive %2 não é um arquivo de dias de cartão.").arg(dayName, s.g.cdisco);
            // Closed before the copy, which works on the file by its path; only the structure had
            // to be seen here.
            s.ws.close(kDaysAlias);
        } catch (const std::exception& e) {
            invalid =
                QStringLiteral("O arquivo %1 do drive %2 não pôde ser lido.\n%3").arg(dayName, s.g.cdisco, errorText(e));
        }
    }
    if (!invalid.isEmpty()) {
        tell(s, invalid + QStringLiteral("\nNada foi recuperado."), MsgIcon::Stop);
        return CardRestoreResult::Invalid;
    }

    ITable& cartao = s.ws.get(QStringLiteral("cartao"));
    // Either one blocks the number: a day file without a card would stand in the way of the copy,
    // and a live card would share its number with the restored one.
    const bool clash = s.ws.fileExists(dayName) || liveCardWith(cartao, d);
    if (clash) {
        if (s.ui.message(QStringLiteral("ATENCAO O PROCESSO ESTA ATIVO O DISCO\nSALVA COM NOVO NÚMERO DE PROTOCOLO"),
                         QStringLiteral("ATENÇÃO - PROBLEMA"), MsgIcon::Question, MsgButtons::YesNo, MsgResult::No)
            != MsgResult::Yes)
            return CardRestoreResult::Kept;
        if (!cartao.tags().empty())
            cartao.setOrder(1);
    }

    // Appends go through a cursor of their own: `cartao` stays where the windows left it.
    std::unique_ptr<ITable> cur = cartao.cursor();
    // Record numbers of the rows appended by this call, and of no others; the failure branch
    // removes exactly these.
    std::vector<int> added;
    qint64 number = d;
    QString failure;
    try {
        if (clash) {
            const Workspace& ws = s.ws;
            // The candidate number is moved on past existing day files, so the card does not get a
            // number whose day file name is taken.
            number = cur->appendNextNumber(kProtocolo, [&ws](qint64 n) { return movePastDayFiles(ws, n); });
        } else if (d > static_cast<qint64>(std::llround(cur->maxValue(kProtocolo)))) {
            // Above every card: taken the way a new card takes its number, so that a card
            // made meanwhile on another workstation cannot get it too.
            number = cur->appendNextNumber(kProtocolo, [d](qint64 n) { return std::max(n, d); });
        } else {
            // A free number below the highest card, such as 300 when cards go up to 500: the
            // next-number routine would not give it back, so the row is appended with it directly.
            cur->append({{kProtocolo, double(d)}});
        }
        // Noted before anything else can throw, so that the row is removed if the check below or a
        // later step fails.
        added.push_back(cur->recno());
        // Without a clash the user was never asked about a new number, so a different one is
        // treated as a failure and not silently kept.
        if (number != d && !clash)
            throw TableError(QStringLiteral("Outro usuário incluiu um cartão ao mesmo tempo; tente de novo."));

        auto src = p0->cursor();
        // The row that took the number receives the first source record. Each further record gets
        // a blank row of its own, with the same number: three source records make three rows in
        // all.
        bool first = true;
        for (src->top(); !src->eof(); src->skip(1)) {
            const FieldValues values = cardValuesFrom(cartao, *src, number);
            if (!first) {
                cur->appendBlank();
                added.push_back(cur->recno());
            }
            cur->go(added.back());
            cur->setFields(values);
            first = false;
        }
        // The records are written out before the day file takes its final name.
        cur->flush();

        // These calls report through `failure`, while the table calls throw; both ways end in the
        // one test below. The first argument, false, keeps commit from replacing a day file that
        // appeared under this name meanwhile.
        StagedFiles files;
        if (files.stageCopy(*caPath, s.ws.pathFor(dayFileName(number)), &failure))
            files.commit(false, &failure);
    } catch (const std::exception& e) {
        failure = errorText(e);
    }
    if (!failure.isEmpty()) {
        // Each removal has its own try, so that one row that cannot be removed does not keep the
        // others from being taken out.
        for (int r : added) {
            try {
                if (cur->go(r))
                    cur->remove();
            } catch (const std::exception&) {
                // The row stays; the message below tells the user that the restore failed.
            }
        }
        tell(s, QStringLiteral("O cartão %1 não foi recuperado:\n%2").arg(p0Name.left(8), failure), MsgIcon::Stop);
        return CardRestoreResult::Failed;
    }
    cartao.refreshRelations();
    if (restoredAs)
        *restoredAs = number;
    s.ui.message(QStringLiteral("RESTAURAÇAO TERMINADA"), QStringLiteral("ATENÇAO"), MsgIcon::Exclamation,
                 MsgButtons::Ok, MsgResult::Ok);
    return CardRestoreResult::Restored;
}
