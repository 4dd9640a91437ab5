/*
 * Measures, locks, stages and then commits the two files of the current card. Everything that can
 * refuse the save, the guards, the free space, the question about existing files and the lock,
 * comes before the first write, so these exits have nothing to undo on the drive. From the staging
 * on, errors are gathered in one text, which decides between discarding the staged files with an
 * error message and the closing message. The protocol number read at the start selects the records
 * in each later step.
 */
#include "transfer/CardSave.h"

#include "app/Session.h"
#include "cards/CardEditGuard.h"
#include "cards/CardRecordEditor.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "platform/FileOps.h"
#include "table/TableError.h"
#include "transfer/StagedFiles.h"
#include "transfer/TransferDrive.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

const QString kProtocolo = QStringLiteral("protocolo");
const QString kLockAlias = QStringLiteral("salvacartao");
const QString kAtencao = QStringLiteral("ATENÇÃO");

constexpr int kLockWaitMs = 1000;

// The list given to copyTo: fields that the open table has beyond the card table's definition stay
// out of the transfer file, which also keeps its size as calculated below.
QStringList cardFieldNames()
{
    QStringList names;
    for (const FieldDef& f : cartaoTable().fields)
        names << f.name;
    return names;
}

// The size of the card transfer file holding `records` rows.
qint64 transferFileBytes(int records)
{
    const FieldList& fields = cartaoTable().fields;
    // Starts at 1 for the deletion mark in front of each DBF record.
    qint64 recordLength = 1;
    for (const FieldDef& f : fields)
        recordLength += f.width;
    // A DBF file has a 32-byte header, 32 bytes for each field, a terminator, the records and an
    // end mark. Ten fields with widths adding up to 99 and two records give 32 + 320 + 1 + 200 + 1
    // = 554 bytes.
    return 32 + 32 * static_cast<qint64>(fields.size()) + 1 + records * recordLength + 1;
}

// The live records of that protocol, counted on a cursor of its own (`cartao` does not move).
int recordsOf(const ITable& cartao, qint64 protocolo)
{
    auto c = cartao.cursor();
    int n = 0;
    for (c->top(); !c->eof(); c->skip(1))
        if (static_cast<qint64>(c->num(kProtocolo)) == protocolo)
            ++n;
    return n;
}

void tell(Session& s, const QString& text, MsgIcon icon = MsgIcon::Exclamation)
{
    s.ui.message(text, kAtencao, icon, MsgButtons::Ok, MsgResult::Ok);
}

void closeLock(Session& s)
{
    if (s.ws.isOpen(kLockAlias))
        s.ws.close(kLockAlias);
}

} // namespace

qint64 cardSaveSpaceRule(const QDate& dtinicio, const QDate& dtfinal)
{
    // Without both dates the rule asks for nothing, and the real size of the files decides alone.
    if (!dtinicio.isValid() || !dtfinal.isValid())
        return 0;
    // 1 January to 31 January is 30 days and gives 6000 bytes. A final date before the first
    // counts as 0, never as a negative size.
    return std::max<qint64>(0, dtinicio.daysTo(dtfinal)) * 200;
}

CardSaveResult salvaCartao(Session& s, CardRecordEditor& editor, const CardSaveDrive& drive)
{
    if (cardBeingEdited(s)) {
        tell(s, cardBeingEditedMessage());
        return CardSaveResult::Refused;
    }
    if (!editor.hasCard())
        return CardSaveResult::NoCard;
    ITable& cartao = editor.cartao();
    // Kept as a value, because `cartao` can stand on another row later in the routine.
    const qint64 protocolo = static_cast<qint64>(cartao.num(kProtocolo));
    const QString dayName = dayFileName(protocolo);
    const std::optional<QString> dayPath = s.ws.findFile(dayName);
    if (!dayPath) {
        // The question can delete the card and move `cartao`, so nothing may be read from the card
        // after it.
        editor.askMissingFile();
        return CardSaveResult::MissingFile;
    }

    // Must come before `cdisco` is read, since the chooser sets it.
    if (drive.chooseDrive)
        drive.chooseDrive();
    const QString cdisco = s.g.cdisco;
    s.ui.message(QStringLiteral("COLOQUE O DISQUETE/PENDRIVE NO DRIVE ") + cdisco, QString(), MsgIcon::None,
                 MsgButtons::Ok, MsgResult::Ok);

    // The room the period asks for, and never less than the two files really take. A drive
    // without a medium or whose free space cannot be read has none.
    const QString root = driveRoot(drive.drives, cdisco);
    // Free space is asked for only when the root is an existing folder; otherwise, or without a
    // freeBytes function, it counts as 0.
    const bool ready = !root.isEmpty() && QFileInfo(root).isDir();
    const qint64 freeBytes = ready && drive.freeBytes ? drive.freeBytes(root) : 0;
    const qint64 real = transferFileBytes(recordsOf(cartao, protocolo)) + QFileInfo(*dayPath).size();
    // With 6000 bytes by the period and 9500 by the files, 9500 are needed. Space held by files
    // that are to be replaced is not deducted, as the new ones are written beside them first.
    const qint64 needed =
        std::max(cardSaveSpaceRule(cartao.date(QStringLiteral("dtinicio")), cartao.date(QStringLiteral("dtfinal"))), real);
    if (!ready || freeBytes < needed) {
        s.ui.message(QStringLiteral("ESPACO INSUFICIENTE\n TROQUE O PENDRIVE"), QString(), MsgIcon::None,
                     MsgButtons::Ok, MsgResult::Ok);
        return CardSaveResult::NoSpace;
    }

    const QString p0Name = transferFileName(protocolo);
    // A drive may show the names in lower case ("p0000123.dbf"): an existing spelling is kept.
    const QString p0Target = FileOps::find(root, p0Name).value_or(QDir(root).filePath(p0Name));
    const QString caTarget = FileOps::find(root, dayName).value_or(QDir(root).filePath(dayName));
    // One existing file is enough for the question, and the answer covers both.
    if (QFileInfo::exists(p0Target) || QFileInfo::exists(caTarget)) {
        if (s.ui.message(QStringLiteral("Os arquivos %1 e %2 já existem no drive %3.\nSubstitui os arquivos do drive?")
                             .arg(p0Name, dayName, cdisco),
                         kAtencao, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No)
            != MsgResult::Yes)
            return CardSaveResult::Kept;
    }

    // The day file is copied while no one else can write into it.
    ITable* held = nullptr;
    // A file that cannot be opened and a lock not obtained within the wait both leave `held` null
    // and are told to the user in the same way.
    try {
        held = &s.ws.open(*dayPath, kLockAlias, OpenMode::Shared);
        if (!held->lockFile(kLockWaitMs))
            held = nullptr;
    } catch (const std::exception&) {
        held = nullptr;
    }
    if (!held) {
        // The open may have succeeded and only the lock failed, so the alias can still be open
        // although `held` is null.
        closeLock(s);
        tell(s, QStringLiteral("O arquivo de dias %1 está sendo alterado por outro usuário.\n"
                               "Nada foi gravado no drive %2; tente de novo em instantes.")
                    .arg(dayName, cdisco));
        return CardSaveResult::Locked;
    }

    QString failure;
    {
        // The inner block ends the wait bar and the staging before a message is shown.
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), 40, QLatin1Char('#'));
        StagedFiles files;
        try {
            const QString p0Temp = files.stage(p0Target);
            cartao.copyTo(
                p0Temp, [protocolo](const ITable& t) { return static_cast<qint64>(t.num(kProtocolo)) == protocolo; },
                cardFieldNames());
            bar.step(17);
            // The day file is staged second, still under the lock; the commit is reached only when
            // both files are complete. Its argument true allows replacing, which the user has
            // agreed to if a file was there.
            if (files.stageCopy(*dayPath, caTarget, &failure)) {
                bar.step(34);
                files.commit(true, &failure);
            }
        } catch (const std::exception& e) {
            failure = errorText(e);
        }
        // Staged files go before the lock does, and the lock is held until here so that the copy
        // and the moving in see one state of the day file.
        if (!failure.isEmpty())
            files.discard();
        held->unlockAll();
        closeLock(s);
    }
    if (!failure.isEmpty()) {
        tell(s,
             QStringLiteral("O cartão não foi salvo no drive %1:\n%2\nNenhum arquivo foi gravado.").arg(cdisco, failure),
             MsgIcon::Stop);
        return CardSaveResult::Failed;
    }

    s.ui.message(QStringLiteral("MARQUE O NOME DOS ARQUIVO\n PROCESSO..: ") + p0Name.left(8), kAtencao,
                 MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    // Puts `cartao` back on a record of the saved card by its number, whatever row it stands on
    // after the copy.
    cartao.locate([protocolo](const ITable& t) { return static_cast<qint64>(t.num(kProtocolo)) == protocolo; });
    cartao.refreshRelations();
    return CardSaveResult::Saved;
}
