// "Recupera" of the card restore window: the saved card back from the drive, renumbered when
// its number is taken (a day file of that number, or a live card with it); every record under
// the number its day file is stored under; both files checked before anything is written; the
// file chooser's number and the way back to the data folder; the card-edit guard.
#include "tst_transfer_fixture.h"

#include "cards/CardEditGuard.h"
#include "data/Tables.h"
#include "transfer/CardRestore.h"

#include <QDir>

using cardfixture::Folder;
using transferfixture::Drive;

namespace {

int cardsWith(const ITable& cartao, qint64 protocolo)
{
    // Counts live cards only. aFailedRestoreLeavesNothing depends on that: it expects 0 while the
    // rows marked deleted are still in the table.
    auto c = cartao.cursor();
    int n = 0;
    for (c->top(); !c->eof(); c->skip(1))
        if (static_cast<qint64>(c->num(QStringLiteral("protocolo"))) == protocolo)
            ++n;
    return n;
}

// The card `protocolo` (current in `cartao`) saved on the drive; then, when asked, taken out
// of the data folder as if it had never been there.
void saveToDrive(Folder& f, Drive& e, bool removeHere)
{
    // A failed check here leaves this helper but not the test that called it, which then goes on
    // with an incomplete drive.
    QCOMPARE(e.salva(), CardSaveResult::Saved);
    if (removeHere) {
        // The number is read before the card is removed, because the name of the day file is made
        // from it.
        const qint64 p = static_cast<qint64>(f.cartao().num(QStringLiteral("protocolo")));
        f.cartao().remove();
        QVERIFY(QFile::remove(f.dir.filePath(dayFileName(p))));
    }
    // Clears what the saving left behind, so the tests can count messages from zero and the queued
    // answers belong to the restore.
    f.ui.messages.clear();
    f.ui.answers.clear();
}

} // namespace

// Each restore test builds a data folder and a drive on top of it, puts a card on the drive with
// saveToDrive, changes files on either side to create its case, and calls recuperaCartao with the
// drive's map. It then compares the result, the card table, the day files and the messages. The
// last tests cover the file chooser, which supplies the card number.
class TstTransferRestore : public QObject {
    Q_OBJECT

private slots:
    void clashGivesTheNextFreeNumber()
    {
        Folder f;
        Drive e(f);
        // Card 7 is left out of the loop and added last, so that it is the current card when
        // saveToDrive saves it.
        for (int p = 1; p <= 41; ++p)
            if (p != 7)
                f.addCard(p);
        f.addCardWithDays(7, {{QStringLiteral("empregado"), QStringLiteral("MARIA DAS DORES")}});
        saveToDrive(f, e, false);
        // An empty file is enough to make 42 count as taken. With 41 as the highest card, the
        // restored one therefore becomes 43.
        QFile touch(f.dir.filePath(QStringLiteral("CA000042.DBF")));
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        const int before = f.cartao().reccount();

        f.ui.answers = {MsgResult::Yes};
        qint64 as = 0;
        QCOMPARE(recuperaCartao(f.s, 7, e.map, &as), CardRestoreResult::Restored);
        QCOMPARE(as, qint64(43));
        const auto& q = f.ui.messages.front();
        QCOMPARE(q.text, QStringLiteral("ATENCAO O PROCESSO ESTA ATIVO O DISCO\nSALVA COM NOVO NÚMERO DE PROTOCOLO"));
        QCOMPARE(q.title, QStringLiteral("ATENÇÃO - PROBLEMA"));
        // No is the default, so a stray Enter does not create a second copy of the card.
        QCOMPARE(q.defaultButton, MsgResult::No);
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(f.messageTexts().back(), QStringLiteral("RESTAURAÇAO TERMINADA"));
        QCOMPARE(f.ui.messages.back().title, QStringLiteral("ATENÇAO"));
        QCOMPARE(f.cartao().reccount(), before + 1);
        QCOMPARE(cardsWith(f.cartao(), 43), 1);
        // The card that was already there keeps its number; the restored one is added beside it.
        QCOMPARE(cardsWith(f.cartao(), 7), 1);
        QCOMPARE(cardfixture::rowText(f.cartao(), before + 1, "empregado").trimmed(), QStringLiteral("MARIA DAS DORES"));
        // The day file is copied byte for byte under its new name, so the renumbering changes
        // nothing inside it.
        QCOMPARE(transferfixture::fileBytes(f.dir.filePath(QStringLiteral("CA000043.DBF"))), e.bytes(QStringLiteral("CA000007.DBF")));
        // The restore leaves the card table in the order of the card number.
        QCOMPARE(f.cartao().order().toLower(), QStringLiteral("protocolo"));
    }

    void clashAnsweredNoWritesNothing()
    {
        Folder f;
        Drive e(f);
        f.addCardWithDays(7);
        saveToDrive(f, e, false);
        const int before = f.cartao().reccount();
        // The list of names is compared afterwards, so any extra file would show, including one
        // under a new number.
        const QStringList files = QDir(f.dir.path()).entryList(QDir::Files);
        QCOMPARE(recuperaCartao(f.s, 7, e.map), CardRestoreResult::Kept);   // the default: No
        QCOMPARE(f.cartao().reccount(), before);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), files);
        QVERIFY(!f.messageTexts().contains(QStringLiteral("RESTAURAÇAO TERMINADA")));
    }

    // With the number free, the card comes back under it and no question is asked. A typed number
    // of seven digits is cut to its last six: 1000123 gives 000123, that is 123.
    void withoutClashTheSavedNumberStays_data()
    {
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<bool>("lowerCase");
        QTest::newRow("six digits") << qint64(123) << false;
        QTest::newRow("seven digits read by the last six") << qint64(1000123) << false;
        QTest::newRow("lower-case names on the drive") << qint64(123) << true;
    }
    void withoutClashTheSavedNumberStays()
    {
        QFETCH(qint64, typed);
        QFETCH(bool, lowerCase);
        Folder f;
        Drive e(f);
        // A higher card is present, so a restore that always took the next number would give 501
        // instead of 123.
        f.addCard(500);
        f.addCardWithDays(123, {{QStringLiteral("empregado"), QStringLiteral("JOÃO DA CONCEIÇÃO")}});
        saveToDrive(f, e, true);
        if (lowerCase) {
            for (const QString& n : e.entries())
                QVERIFY(QFile::rename(e.path(n), e.path(n.toLower())));
        }
        // Read before the restore, from whichever name the file has by then.
        const QByteArray saved = e.bytes(lowerCase ? QStringLiteral("ca000123.dbf") : QStringLiteral("CA000123.DBF"));
        qint64 as = 0;
        QCOMPARE(recuperaCartao(f.s, typed, e.map, &as), CardRestoreResult::Restored);
        QCOMPARE(as, qint64(123));
        QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("RESTAURAÇAO TERMINADA")});
        QCOMPARE(cardsWith(f.cartao(), 123), 1);
        // New records go to the end of the table, so the last one is the restored card.
        const int r = f.cartao().reccount();
        QCOMPARE(cardfixture::rowNum(f.cartao(), r, "protocolo"), 123.0);
        QCOMPARE(cardfixture::rowText(f.cartao(), r, "empregado").trimmed(), QStringLiteral("JOÃO DA CONCEIÇÃO"));
        // The day rows as saved, marks included: nothing is recalculated.
        QCOMPARE(transferfixture::fileBytes(f.dir.filePath(QStringLiteral("CA000123.DBF"))), saved);
        // Nothing but the day file is left in the data folder.
        QVERIFY(QDir(f.dir.path()).entryList({QStringLiteral("*.tmp"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void everyRecordTakesTheNumberOfItsDayFile()
    {
        // A transfer file whose records say 55, stored under 123, with two records.
        Folder f;
        Drive e(f);
        f.addCardWithDays(55);
        f.addCard(55, {{QStringLiteral("empregado"), QStringLiteral("SEGUNDO")}});
        // Back to the first of the two cards, because the one added last is current and
        // saveToDrive saves from the current card.
        f.cartao().top();
        saveToDrive(f, e, false);
        // Both files get the new number while the records inside still say 55. The restore must go
        // by the name of the file.
        QVERIFY(QFile::rename(e.path(QStringLiteral("P0000055.DBF")), e.path(QStringLiteral("P0000123.DBF"))));
        QVERIFY(QFile::rename(e.path(QStringLiteral("CA000055.DBF")), e.path(QStringLiteral("CA000123.DBF"))));
        const int before = f.cartao().reccount();
        qint64 as = 0;
        QCOMPARE(recuperaCartao(f.s, 123, e.map, &as), CardRestoreResult::Restored);
        QCOMPARE(as, qint64(123));
        QCOMPARE(f.cartao().reccount(), before + 2);
        QCOMPARE(cardsWith(f.cartao(), 123), 2);
        QCOMPARE(cardsWith(f.cartao(), 55), 2);
        // The second record added is the second one saved, so the order of the transfer file is
        // kept.
        QCOMPARE(cardfixture::rowText(f.cartao(), before + 2, "empregado").trimmed(), QStringLiteral("SEGUNDO"));
        QVERIFY(f.dayFileThere(123));

        // Renumbered on a clash, both records take the new number.
        f.ui.messages.clear();
        // 123 is now taken by the restore just above. It is also the highest card, so the next
        // free number is 124.
        f.ui.answers = {MsgResult::Yes};
        QCOMPARE(recuperaCartao(f.s, 123, e.map, &as), CardRestoreResult::Restored);
        QCOMPARE(as, qint64(124));
        QCOMPARE(cardsWith(f.cartao(), 124), 2);
        QVERIFY(f.dayFileThere(124));
    }

    // A number counts as taken when a live card has it, even without a day file. Otherwise two
    // cards would share 123, and the old one would suddenly own the restored days.
    void aLiveCardWithoutItsDayFileIsAClash()
    {
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        saveToDrive(f, e, false);
        QVERIFY(QFile::remove(f.dir.filePath(QStringLiteral("CA000123.DBF"))));
        f.ui.answers = {MsgResult::Yes};
        qint64 as = 0;
        QCOMPARE(recuperaCartao(f.s, 123, e.map, &as), CardRestoreResult::Restored);
        QVERIFY(f.messageTexts().front().startsWith(QStringLiteral("ATENCAO O PROCESSO ESTA ATIVO")));
        QCOMPARE(as, qint64(124));
        QCOMPARE(cardsWith(f.cartao(), 123), 1);
        // The old card stays without a day file; the restore does not fill that gap for it.
        QVERIFY(!f.dayFileThere(123));
        QVERIFY(f.dayFileThere(124));
    }

    // Each file is replaced by a copy of the other, so the name is right and the contents are a
    // readable table of the wrong kind. The check must look at the fields, not just at whether the
    // file opens.
    void filesThatAreNotACardAreRefused_data()
    {
        QTest::addColumn<QString>("copyFrom");
        QTest::addColumn<QString>("copyOver");
        QTest::newRow("the day file is a card table") << QStringLiteral("P0000123.DBF") << QStringLiteral("CA000123.DBF");
        QTest::newRow("the transfer file is a day file") << QStringLiteral("CA000123.DBF") << QStringLiteral("P0000123.DBF");
    }
    void filesThatAreNotACardAreRefused()
    {
        QFETCH(QString, copyFrom);
        QFETCH(QString, copyOver);
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        saveToDrive(f, e, true);
        // QFile::copy does not overwrite an existing file, so the old one has to go first.
        QVERIFY(QFile::remove(e.path(copyOver)));
        QVERIFY(QFile::copy(e.path(copyFrom), e.path(copyOver)));
        const int before = f.cartao().reccount();
        QCOMPARE(recuperaCartao(f.s, 123, e.map), CardRestoreResult::Invalid);
        QCOMPARE(f.cartao().reccount(), before);
        QVERIFY(!f.dayFileThere(123));
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        // The message names the file that was replaced, which tells the user which of the two is
        // wrong.
        QVERIFY(f.messageTexts().front().contains(copyOver));
        QVERIFY(f.messageTexts().front().contains(QStringLiteral("Nada foi recuperado")));
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("recuperap0")));
    }

    void aFailedRestoreLeavesNothing()
    {
        // A transfer file whose city number is too wide for the card table: the append fails
        // part way, and the records already in go out again.
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        saveToDrive(f, e, true);
        QVERIFY(QFile::remove(e.path(QStringLiteral("P0000123.DBF"))));
        // A copy of the field list, so that widening the city does not touch the definition the
        // card table uses.
        FieldList wide = cartaoTable().fields;
        for (FieldDef& fd : wide)
            if (fd.name == QLatin1String("cidade"))
                fd.width = 10;
        {
            // A separate workspace, closed at the end of the block, so that the file is complete
            // before the restore reads it.
            Workspace other;
            ITable& p0 = other.create(e.path(QStringLiteral("P0000123.DBF")), wide, QStringLiteral("p0"));
            p0.append({{QStringLiteral("protocolo"), 123.0}, {QStringLiteral("empregado"), QStringLiteral("PRIMEIRO")}});
            // The first record fits and goes in, and this one fails on its seven-digit city. The
            // restore therefore has something to take back.
            p0.append({{QStringLiteral("protocolo"), 123.0}, {QStringLiteral("cidade"), 1234567.0}});
        }
        const int before = f.cartao().reccount();
        QCOMPARE(recuperaCartao(f.s, 123, e.map), CardRestoreResult::Failed);
        QCOMPARE(cardsWith(f.cartao(), 123), 0);
        QVERIFY(f.cartao().reccount() > before);   // rows are never removed, only marked deleted
        QVERIFY(!f.dayFileThere(123));
        // Names starting with a dot would be working files of the restore; a failure must clear
        // them away too.
        QVERIFY(QDir(f.dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.ui.messages.back().icon, MsgIcon::Stop);
        QVERIFY(f.messageTexts().back().contains(QStringLiteral("não foi recuperado")));
    }

    // The drive is empty, so each try fails and asks again. Two answers of Yes and one of No give
    // three questions, and the No ends the loop with NotFound.
    void missingFilesAskAgain()
    {
        Folder f;
        Drive e(f);
        f.ui.answers = {MsgResult::Yes, MsgResult::Yes, MsgResult::No};
        QCOMPARE(recuperaCartao(f.s, 77, e.map), CardRestoreResult::NotFound);
        QCOMPARE(f.ui.messages.size(), std::size_t(3));
        for (const auto& m : f.ui.messages) {
            QCOMPARE(m.text, QStringLiteral("NAO ACHEI O PROCESSO\nTENTAR DE NOVO COM OUTRO DISQUETE"));
            QCOMPARE(m.title, QStringLiteral("ATENCAO"));
            QCOMPARE(m.buttons, MsgButtons::YesNo);
        }
    }

    // Zero means that no number was given. It returns before the drive is searched; a search of
    // this empty drive would have asked for another disk.
    void zeroDoesNothing()
    {
        Folder f;
        Drive e(f);
        QCOMPARE(recuperaCartao(f.s, 0, e.map), CardRestoreResult::Nothing);
        QVERIFY(f.ui.messages.empty());
    }

    void refusedWhileTheCardWindowEdits()
    {
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        saveToDrive(f, e, true);
        const int before = f.cartao().reccount();
        // The card was taken out of the data folder and the drive is ready, so the restore would
        // succeed if the guard did not stop it.
        setCardBeingEdited(f.s, true);
        QCOMPARE(recuperaCartao(f.s, 123, e.map), CardRestoreResult::Refused);
        QCOMPARE(f.messageTexts(), QStringList{cardBeingEditedMessage()});
        QCOMPARE(f.cartao().reccount(), before);
    }

    // The number is the run of digits that ends the name before its extension: CA000123 and
    // P0000123 both give 123. AB12XY has digits but does not end in them, so it gives 0, which
    // recuperaCartao treats as nothing to do.
    void numberOfAChosenFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("number");
        QTest::newRow("day file") << QStringLiteral("/media/pen/CA000123.DBF") << qint64(123);
        QTest::newRow("transfer file") << QStringLiteral("/media/pen/P0000123.DBF") << qint64(123);
        QTest::newRow("lower case") << QStringLiteral("/media/pen/p0000123.dbf") << qint64(123);
        QTest::newRow("letters") << QStringLiteral("/media/pen/CARTAO.DBF") << qint64(0);
        QTest::newRow("digits then letters") << QStringLiteral("/x/AB12XY.DBF") << qint64(0);
        QTest::newRow("short name") << QStringLiteral("7.DBF") << qint64(7);
    }
    void numberOfAChosenFile()
    {
        QFETCH(QString, path);
        QFETCH(qint64, number);
        QCOMPARE(numberFromChosenFile(path), number);
    }

    void theChooserOpensOnTheDriveAndComesBack()
    {
        Folder f;
        Drive e(f);
        const QString work = f.s.workFolder;
        // Nothing was saved on this drive, so the chosen file does not exist. The number comes
        // from the name alone.
        f.ui.fileAnswers = {e.path(QStringLiteral("CA000123.DBF"))};
        QCOMPARE(escolheArquivoRecupera(f.s, e.map), std::optional<qint64>(123));
        QCOMPARE(f.ui.fileRequests.size(), std::size_t(1));
        // A reference into the list of requests, so it is used up before the next call of the
        // chooser adds another one.
        const FileRequest& r = f.ui.fileRequests.front();
        QCOMPARE(r.kind, FileRequest::Kind::Open);
        QCOMPARE(r.caption, QStringLiteral("ESCOLHA O ARQUIVO A SER IMPORTADO"));
        QCOMPARE(r.acceptText, QStringLiteral(" ABRIR"));
        QCOMPARE(r.fileType, QStringLiteral("DBF"));
        QCOMPARE(QDir(r.folder).canonicalPath(), QDir(e.media.path()).canonicalPath());
        // Relative names resolve in the data folder again.
        QCOMPARE(f.s.ws.dataFolder(), work);
        // The process's current folder is checked as well as the workspace's, since plain file
        // calls resolve relative names by the former.
        QCOMPARE(QDir::current().canonicalPath(), QDir(work).canonicalPath());
        QVERIFY(f.s.ws.fileExists(QStringLiteral("CARTAOPRO.DBF")));

        // A file of another drive gives only its number; the drive stays the one pressed.
        f.ui.fileAnswers = {QStringLiteral("/media/outro/P0000055.DBF")};
        QCOMPARE(escolheArquivoRecupera(f.s, e.map), std::optional<qint64>(55));
        QCOMPARE(f.s.g.cdisco, QStringLiteral("E:\\"));

        // Cancelled: no number, and back all the same.
        QCOMPARE(escolheArquivoRecupera(f.s, e.map), std::nullopt);
        QCOMPARE(f.s.ws.dataFolder(), work);
    }
};

TRANSFER_TEST_MAIN(TstTransferRestore)
#include "tst_transfer_restore.moc"
