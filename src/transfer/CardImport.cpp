/*
 * Brings ticked cards from an older data folder into the card table, each with its day file.
 * importCardsFrom loads the old cards into the cursor IMPCARTAO, lets the caller tick rows through
 * pick, and hands each ticked row to takeOver. That takes a number and writes the card under a
 * table lock, then makes and fills the day file and sets the card's first and last dates. A card
 * that fails is undone and the next one is tried, while a failed lock or numbering ends the loop;
 * cards already taken stay.
 */
#include "transfer/CardImport.h"

#include "app/Session.h"
#include "cards/CardEditGuard.h"
#include "cards/CardNumbering.h"
#include "data/DayFile.h"
#include "data/LegacyTakeOver.h"
#include "data/Tables.h"
#include "lib/DayListMessage.h"
#include "platform/FileOps.h"
#include "table/ITable.h"
#include "table/RowLockGuard.h"
#include "table/TableError.h"
#include "transfer/CardValues.h"
#include "transfer/LegacyFolder.h"

#include <QFile>
#include <QSet>

#include <cmath>
#include <memory>

namespace {

const QString kImpCartao = QStringLiteral("IMPCARTAO");
const QString kImportar = QStringLiteral("importar");
const QString kProtocolo = QStringLiteral("protocolo");
const QString kDados = QStringLiteral("dados");
const QString kOldDays = QStringLiteral("impcartaoca");

void tell(Session& s, const QString& text, MsgIcon icon = MsgIcon::Exclamation)
{
    s.ui.message(text, QStringLiteral("Atenção"), icon);
}

// Called from a destructor and from catch blocks, where another exception would end the program or
// replace the error being handled.
void closeQuietly(Session& s, const QString& alias) noexcept
{
    try {
        if (s.ws.isOpen(alias))
            s.ws.close(alias);
    } catch (...) {
    }
}

// IMPCARTAO is discarded however the import ends.
struct CursorCloser {
    Session& s;
    ~CursorCloser() { closeQuietly(s, kImpCartao); }
};

// The field names (lower case) of the older day file.
QSet<QString> fieldNamesOf(Session& s, const QString& path)
{
    // Read from the old file itself, because the new table has these columns in any case. When the
    // file cannot be opened the set is empty, and fillLackingFields counts every field on its list
    // as lacking.
    QSet<QString> names;
    try {
        ITable& t = s.ws.open(path, kOldDays, OpenMode::ReadOnly);
        for (const FieldDef& f : t.fields())
            names.insert(f.name.toLower());
    } catch (const std::exception&) {
    }
    closeQuietly(s, kOldDays);
    return names;
}

// The fields of a day row that an older day file may lack, filled as a new card's row of that
// date has them.
void fillLackingFields(ITable& dados, const std::vector<int>& rows, const QSet<QString>& present,
                       const DayRowDefaults& defaults)
{
    static const QStringList filled{QStringLiteral("saida10"), QStringLiteral("excdia"), QStringLiteral("excsem"),
                                    QStringLiteral("decimal"), QStringLiteral("folga"),  QStringLiteral("diasem"),
                                    QStringLiteral("calcular")};
    // An old file with all of these but "folga" and "calcular" gets just those two filled; its
    // other values stay as copied.
    QStringList lacking;
    for (const QString& f : filled)
        if (!present.contains(f))
            lacking << f;
    if (lacking.isEmpty())
        return;
    for (int r : rows) {
        dados.go(r);
        // The defaults depend on the row's own date, so they are worked out again for each row.
        const NamedValues row = dayRowOf(dados.date(QStringLiteral("dia")), defaults);
        FieldValues v;
        for (const auto& [name, value] : row) {
            if (!lacking.contains(name))
                continue;
            // A row to recompute: its computed values came from no engine of ours.
            v.emplace_back(dados.requireField(name), name == QLatin1String("calcular") ? QVariant(QStringLiteral("S")) : value);
        }
        dados.setFields(v);
    }
}

// True when the rows are consecutive days.
bool consecutiveDays(ITable& dados)
{
    auto c = dados.cursor();
    // Invalid until the first row is read, so any first date is accepted and an empty table
    // passes. Days 1, 2, 4 fail at 4, where 3 was expected, and a repeated day fails too.
    QDate expected;
    for (c->top(); !c->eof(); c->skip(1)) {
        const QDate d = c->date(QStringLiteral("dia"));
        if (expected.isValid() && d != expected)
            return false;
        expected = d.addDays(1);
    }
    return true;
}

// Skipped means no old day file and nothing written; Failed means the card was undone and the next
// may be tried; Stopped means no lock or no number, so the loop ends.
enum class Taken { Yes, Skipped, Failed, Stopped };

// One ticked card: the new card row, its day file, its dates.
Taken takeOver(Session& s, ITable& imp, const QString& folder, qint64* number, bool* gaps)
{
    // Rounded because the field is read as a floating-point number: 1233.9999 gives 1234, where a
    // plain cast would give 1233.
    const qint64 old = static_cast<qint64>(std::llround(imp.num(kProtocolo)));
    // Looked up before any lock or write, so a card without a day file leaves nothing to undo.
    const std::optional<QString> oldDays = FileOps::find(folder, dayFileName(old));
    if (!oldDays)
        return Taken::Skipped;

    ITable& cartao = s.ws.get(QStringLiteral("cartao"));
    auto card = cartao.cursor();
    const Workspace& ws = s.ws;
    // The number is taken and the card written under a short lock on the whole card table, so
    // that no other workstation writes a card between them (nor holds one of their rows).
    struct FileLock {
        // Clearing held lets the destructor cover early returns and exceptions without unlocking a
        // second time after an explicit release.
        ITable& t;
        bool held;
        void release()
        {
            if (held)
                t.unlockAll();
            held = false;
        }
        ~FileLock() { release(); }
    } fileLock{*card, card->lockFile(2000)};
    if (!fileLock.held) {
        tell(s, QStringLiteral("O cartão %1 e os seguintes não foram importados:\n"
                               "o arquivo de cartões está sendo usado por outro usuário.")
                    .arg(old),
             MsgIcon::Stop);
        return Taken::Stopped;
    }
    try {
        *number = card->appendNextNumber(kProtocolo, [&ws](qint64 n) { return movePastDayFiles(ws, n); });
    } catch (const std::exception& e) {
        tell(s, QStringLiteral("O cartão %1 e os seguintes não foram importados:\n%2").arg(old).arg(errorText(e)),
             MsgIcon::Stop);
        return Taken::Stopped;
    }
    // The row is found again by this record number for the later writes and for the undo in the
    // catch block.
    const int recno = card->recno();
    const QString nomearq = dayFileName(*number);
    bool dayFileMade = false;
    try {
        FieldValues v = cardValuesFrom(cartao, imp, *number);
        v.emplace_back(cartao.requireField(QStringLiteral("inclusao")), FileOps::lastChangeDate(*oldDays));
        card->go(recno);
        card->setFields(v);
        // Judged on the row as just written: a blank decimal becomes "H" and a zero colunas
        // becomes 3, while other values are kept.
        FieldValues mend;
        if (card->trimmed(QStringLiteral("decimal")).isEmpty())
            mend.emplace_back(cartao.requireField(QStringLiteral("decimal")), QStringLiteral("H"));
        if (card->num(QStringLiteral("colunas")) == 0.0)
            mend.emplace_back(cartao.requireField(QStringLiteral("colunas")), 3.0);
        if (!mend.empty())
            card->setFields(mend);
        // The flush must come before the release, so that the card is written out before another
        // workstation can lock the table.
        card->flush();
        fileLock.release();

        // The empty text marks a failure that is not reported here: the catch block undoes the
        // card but shows no message.
        if (!CR_PONTO(s, nomearq))
            throw TableError(QString());
        // Set only once CR_PONTO has succeeded, so that the catch block does not delete a day file
        // this call did not make.
        dayFileMade = true;
        ITable& dados = s.ws.get(kDados);
        const std::vector<int> rows = legacy::appendRows(s, dados, *oldDays);
        fillLackingFields(dados, rows, fieldNamesOf(s, *oldDays), cardDayRowDefaults(*card));
        dados.flush();
        *gaps = !consecutiveDays(dados);

        auto days = dados.cursor();
        // The first and last rows give the two dates, and decimal is read from the last one. With
        // no rows the card keeps what it has.
        days->top();
        if (!days->eof()) {
            const QDate first = days->date(QStringLiteral("dia"));
            days->bottom();
            // The table lock is gone by now, so the row is locked for this one write.
            RowLockGuard lock(*card, recno);
            card->go(recno);
            card->setFields({{cartao.requireField(QStringLiteral("dtinicio")), first},
                             {cartao.requireField(QStringLiteral("dtfinal")), days->date(QStringLiteral("dia"))},
                             {cartao.requireField(QStringLiteral("decimal")), days->text(QStringLiteral("decimal"))}});
            card->flush();
        }
        closeQuietly(s, kDados);
        return Taken::Yes;
    } catch (const std::exception& e) {
        // The day table is closed before its file is deleted below.
        closeQuietly(s, kDados);
        const QString why = errorText(e);
        if (dayFileMade)
            QFile::remove(s.ws.pathFor(nomearq));
        // If the card row cannot be removed, the first error is still the one reported.
        try {
            if (card->go(recno))
                card->remove();
        } catch (const std::exception&) {
        }
        if (!why.isEmpty())
            tell(s, QStringLiteral("O cartão %1 não foi importado:\n%2").arg(old).arg(why), MsgIcon::Stop);
        return Taken::Failed;
    }
}

} // namespace

FieldList cardImportFields()
{
    FieldList f = cartaoTable().fields;
    // The tick field goes just before the last card field, so the card table's list must not be
    // empty.
    f.insert(f.end() - 1, FieldDef::L(kImportar));
    return f;
}

bool importCardsFrom(Session& s, const QString& folder, const CardPickList& pick, std::vector<qint64>* imported)
{
    if (cardBeingEdited(s)) {
        tell(s, cardBeingEditedMessage());
        return false;
    }
    CursorCloser closer{s};
    ITable& imp = s.ws.createCursor(kImpCartao, cardImportFields());
    const std::optional<QString> cards = folder.isEmpty() ? std::nullopt : FileOps::find(folder, legacy::cardFile());
    if (!cards) {
        tell(s, QStringLiteral("Não achei nada"));
        return false;
    }
    try {
        legacy::appendRows(s, imp, *cards);
    } catch (const std::exception& e) {
        tell(s, QStringLiteral("%1\nNada foi importado.").arg(errorText(e)), MsgIcon::Stop);
        return false;
    }
    imp.top();
    if (pick)
        pick(imp);

    // The rows are gathered before the first import, so that an empty choice ends here without
    // touching the card table.
    std::vector<int> ticked;
    {
        auto c = imp.cursor();
        for (c->top(); !c->eof(); c->skip(1))
            if (c->logical(kImportar))
                ticked.push_back(c->recno());
    }
    if (ticked.empty())
        return false;
    // Asked again because pick runs the caller's code, during which a card may have been opened
    // for editing.
    if (cardBeingEdited(s)) {
        tell(s, cardBeingEditedMessage());
        return false;
    }

    QStringList withGaps;
    {
        WaitBar bar(s.ui, QStringLiteral("Importando os cartões"), imp.reccount(), QLatin1Char('#'), 38);
        for (int r : ticked) {
            imp.go(r);
            qint64 number = 0;
            bool gaps = false;
            const Taken taken = takeOver(s, imp, folder, &number, &gaps);
            // Leaves the loop only: cards imported so far stay, and their gaps are still reported
            // below.
            if (taken == Taken::Stopped)
                break;
            if (taken != Taken::Yes)
                continue;
            if (imported)
                imported->push_back(number);
            // Both numbers are listed: old card 12 taken over as 340 reads "cartão 340 (antigo
            // 12)".
            if (gaps)
                withGaps << QStringLiteral("cartão %1 (antigo %2)")
                                .arg(number)
                                .arg(static_cast<qint64>(std::llround(imp.num(kProtocolo))));
            bar.step(r);
        }
    }
    s.ws.get(QStringLiteral("cartao")).refreshRelations();
    if (!withGaps.isEmpty())
        tell(s, QStringLiteral("Os dias destes cartões não são seguidos (faltam dias ou havia dias apagados);"
                               " confira-os:")
                    + listedDays(withGaps, 15, QStringLiteral("cartão(ões)")));
    tell(s, QStringLiteral("Acerte os dados dos cartões importados\nComo: Cidade, excedentes etc"));
    return true;
}

bool IMP_CARTOES(Session& s, const DriveMap& drives, const CardPickList& pick)
{
    BackToDataFolder back(s);
    // Asked before the folder question, so that the user does not choose a folder in vain;
    // importCardsFrom asks again for callers that bring their own folder.
    if (cardBeingEdited(s)) {
        tell(s, cardBeingEditedMessage());
        return false;
    }
    return importCardsFrom(s, askLegacyFolder(s, drives), pick);
}
