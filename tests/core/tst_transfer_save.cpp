// "Salvar" of the card save window: the two files at the root of the drive, read back by
// dbfread; the space rule and the real sizes; files already on the drive; a failed write
// leaving the drive as it was; the day file held by another workstation; the card-edit guard.
#include "tst_transfer_fixture.h"

#include "cards/CardEditGuard.h"
#include "data/Tables.h"
#include "transfer/CardSave.h"

#include <QJsonArray>

using cardfixture::Folder;
using transferfixture::Drive;

// Apart from spaceRule, each test builds its own Folder (the workstation's data) and Drive (the
// medium), adds cards, runs e.salva() and then checks its result, the names left on the drive and
// the messages shown. Nothing carries over from one test to the next. A test with a _data twin
// runs once per row of it.
class TstTransferSave : public QObject {
    Q_OBJECT

private slots:
    // Four cards are added and two must reach the transfer file: card 5 has another protocol and
    // the third card of 123 is deleted. The accented name checks that the text survives the
    // encoding when dbfread reads it back.
    void writesBothFilesReadBackByDbfread()
    {
        Folder f;
        Drive e(f);
        f.addCard(5);
        const int recno = f.addCardWithDays(123, {{QStringLiteral("empregado"), QStringLiteral("JOÃO DA CONCEIÇÃO")}});
        f.addCard(123, {{QStringLiteral("empregado"), QStringLiteral("SEGUNDO REGISTRO")}});
        const int gone = f.addCard(123, {{QStringLiteral("empregado"), QStringLiteral("APAGADO")}});
        f.cartao().go(gone);
        f.cartao().remove();
        // The save works from the current record, and the removal above left the position on the
        // deleted card.
        f.cartao().go(recno);
        // Cleared so that front() and back() below are the first and last messages of the save
        // itself, with nothing from the setup.
        f.ui.messages.clear();
        f.ui.waitCaptions.clear();

        QCOMPARE(e.salva(), CardSaveResult::Saved);
        QCOMPARE(e.entries(), (QStringList{QStringLiteral("CA000123.DBF"), QStringLiteral("P0000123.DBF")}));
        // The day file is compared byte for byte with its source, while the transfer file is built
        // anew and so is checked through its header, fields and records.
        QCOMPARE(e.bytes(QStringLiteral("CA000123.DBF")), transferfixture::fileBytes(f.dir.filePath(QStringLiteral("CA000123.DBF"))));
        QVERIFY(f.ui.messages.size() >= 2);
        QCOMPARE(f.ui.messages.front().text, QStringLiteral("COLOQUE O DISQUETE/PENDRIVE NO DRIVE E:\\"));
        QCOMPARE(f.ui.messages.back().text, QStringLiteral("MARQUE O NOME DOS ARQUIVO\n PROCESSO..: P0000123"));
        QCOMPARE(f.ui.messages.back().title, QStringLiteral("ATENÇÃO"));
        QCOMPARE(f.ui.messages.back().icon, MsgIcon::Exclamation);
        QCOMPARE(f.ui.waitCaptions, QStringList{QStringLiteral("AGUARDE")});
        QCOMPARE(f.ui.lastWaitText, QString(34, QLatin1Char('#')));
        QVERIFY(!f.ui.waitIsOpen);
        // Back on the first card of that protocol; nothing left open.
        QCOMPARE(f.cartao().recno(), recno);
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("salvacartao")));

        // The transfer file: the table format's bytes, no index, the card table's fields in
        // their order, types and widths, the live records of that protocol only.
        const QByteArray p0 = e.bytes(QStringLiteral("P0000123.DBF"));
        // In a DBF file byte 0 is the version, byte 29 the code page mark (0x03 is Windows-1252)
        // and a closing 0x1A marks the end of the data.
        QCOMPARE(quint8(p0.at(0)), quint8(0x03));
        QCOMPARE(quint8(p0.at(29)), quint8(0x03));
        QCOMPARE(quint8(p0.back()), quint8(0x1A));
        const QJsonObject dump = transferfixture::dbfread(e.path(QStringLiteral("P0000123.DBF")));
        const QJsonArray fields = dump.value(QStringLiteral("fields")).toArray();
        const FieldList& expected = cartaoTable().fields;
        // Must come before the loop: a failed QCOMPARE leaves the test, so expected[] is not
        // indexed past its end when the file has too many fields.
        QCOMPARE(fields.size(), qsizetype(expected.size()));
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QJsonArray fd = fields.at(i).toArray();
            const FieldDef& want = expected[static_cast<std::size_t>(i)];
            QCOMPARE(fd.at(0).toString(), want.name.toUpper());
            // The field type's enum value is itself the character code of the DBF type letter,
            // hence the plain cast.
            QCOMPARE(fd.at(1).toString(), QString(QLatin1Char(static_cast<char>(want.type))));
            QCOMPARE(fd.at(2).toInt(), want.width);
        }
        const QJsonArray records = dump.value(QStringLiteral("records")).toArray();
        QCOMPARE(records.size(), 2);
        // Zero here means the removed card was left out altogether, not copied with its deletion
        // mark.
        QCOMPARE(dump.value(QStringLiteral("deleted")).toInt(), 0);
        QCOMPARE(records.at(0).toObject().value(QStringLiteral("EMPREGADO")).toString().trimmed(), QStringLiteral("JOÃO DA CONCEIÇÃO"));
        QCOMPARE(records.at(1).toObject().value(QStringLiteral("EMPREGADO")).toString().trimmed(), QStringLiteral("SEGUNDO REGISTRO"));
        for (const QJsonValue& r : records)
            QCOMPARE(r.toObject().value(QStringLiteral("PROTOCOLO")).toInt(), 123);

        // The saved day file reads as the day file: its fields and one row per day.
        const QJsonObject days = transferfixture::dbfread(e.path(QStringLiteral("CA000123.DBF")));
        QCOMPARE(days.value(QStringLiteral("fields")).toArray().size(), qsizetype(dayFileFields().size()));
        // The card was given only a name, so the 21 rows and the first date below come from the
        // fixture's default period; changing that default breaks both checks.
        QCOMPARE(days.value(QStringLiteral("records")).toArray().size(), 21);
        QCOMPARE(days.value(QStringLiteral("records")).toArray().at(0).toObject().value(QStringLiteral("DIA")).toString(),
                 QStringLiteral("2008-12-22"));
    }

    // The rows fit 200 bytes for each day between the two dates: 1 January to 31 December 2009 is
    // 364 days apart, and 364 x 200 = 72800. The same date twice is 0 days apart, and null dates
    // must also give 0 instead of a negative or huge number.
    void spaceRule_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("one year") << QDate(2009, 1, 1) << QDate(2009, 12, 31) << qint64(72800);
        QTest::newRow("one day") << QDate(2009, 1, 1) << QDate(2009, 1, 1) << qint64(0);
        QTest::newRow("no dates") << QDate() << QDate() << qint64(0);
    }
    void spaceRule()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(qint64, bytes);
        QCOMPARE(cardSaveSpaceRule(inicio, fim), bytes);
    }

    // Two conditions are exercised: the rule by dates, with its limit at exactly 72800 bytes, and
    // the real size of the files, which for a one-day card lies above 2048 bytes and no higher
    // than 8192.
    void tooLittleSpaceWritesNothing_data()
    {
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a year, one byte short") << QDate(2009, 12, 31) << qint64(72799) << false;
        QTest::newRow("a year, just enough") << QDate(2009, 12, 31) << qint64(72800) << true;
        // The rule asks nothing of a one-day card, but its two files still need their room.
        QTest::newRow("one day, nothing free") << QDate(2009, 1, 1) << qint64(0) << false;
        QTest::newRow("one day, 2 KB free") << QDate(2009, 1, 1) << qint64(2048) << false;
        QTest::newRow("one day, 8 KB free") << QDate(2009, 1, 1) << qint64(8192) << true;
        // A drive whose free space cannot be read is represented by 0 free bytes, so it must end
        // as a full one does.
        QTest::newRow("unreadable drive") << QDate(2009, 12, 31) << qint64(0) << false;
    }
    void tooLittleSpaceWritesNothing()
    {
        QFETCH(QDate, fim);
        QFETCH(qint64, freeBytes);
        QFETCH(bool, saved);
        Folder f;
        Drive e(f);
        f.addCardWithDays(9, {{QStringLiteral("dtinicio"), QDate(2009, 1, 1)}, {QStringLiteral("dtfinal"), fim}});
        e.freeBytes = freeBytes;
        QCOMPARE(e.salva(), saved ? CardSaveResult::Saved : CardSaveResult::NoSpace);
        // The message has to appear exactly when the save is refused, so a successful save that
        // also shows it fails here.
        QCOMPARE(f.messageTexts().contains(QStringLiteral("ESPACO INSUFICIENTE\n TROQUE O PENDRIVE")), !saved);
        QCOMPARE(e.entries().size(), saved ? 2 : 0);
    }

    // A drive letter with nothing behind it gives the same result and message as a full drive;
    // there is no separate result for it.
    void driveWithoutMedium()
    {
        Folder f;
        Drive e(f);
        f.addCardWithDays(9);
        f.s.g.cdisco = QStringLiteral("H:\\");   // no folder behind it
        QCOMPARE(e.salva(), CardSaveResult::NoSpace);
        QVERIFY(f.messageTexts().contains(QStringLiteral("ESPACO INSUFICIENTE\n TROQUE O PENDRIVE")));
    }

    // A folder bearing a target's name makes that write fail, because a file cannot be put in its
    // place. Blocking each name in turn fails the save at either file. In the third row the day
    // file is blocked while an older transfer file exists, and that older one must come back with
    // its content.
    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<bool>("oldP0");
        QTest::newRow("folder named as the day file") << QStringLiteral("CA000123.DBF") << false;
        QTest::newRow("folder named as the transfer file") << QStringLiteral("P0000123.DBF") << false;
        QTest::newRow("earlier transfer file put back") << QStringLiteral("CA000123.DBF") << true;
    }
    void failedWriteLeavesNothing()
    {
        QFETCH(QString, folderName);
        QFETCH(bool, oldP0);
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        QVERIFY(QDir(e.media.path()).mkdir(folderName));
        if (oldP0) {
            QFile old(e.path(QStringLiteral("P0000123.DBF")));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("EARLIER");
        }
        // Taken after the obstacles are in place, so the comparison below covers them as well as
        // any leftover of the save.
        const QStringList before = e.entries();
        f.ui.answers = {MsgResult::Ok, MsgResult::Yes};   // the medium is in; replace what is there
        QCOMPARE(e.salva(), CardSaveResult::Failed);
        QCOMPARE(e.entries(), before);   // no partial file, no temporary left
        // The lists above compare names only; this rules out the folder having been replaced by a
        // file of the same name.
        QVERIFY(QFileInfo(e.path(folderName)).isDir());
        if (oldP0)
            QCOMPARE(e.bytes(QStringLiteral("P0000123.DBF")), QByteArray("EARLIER"));
        const QStringList texts = f.messageTexts();
        // The closing message tells the user which file to note down, so it must not appear after
        // a failure.
        QVERIFY(!texts.filter(QStringLiteral("MARQUE O NOME")).size());
        QCOMPARE(f.ui.messages.back().icon, MsgIcon::Stop);
        QVERIFY(texts.back().contains(QStringLiteral("não foi salvo")));
        QVERIFY(!f.ui.waitIsOpen);
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("salvacartao")));
    }

    // Both files share one answer: they are either both replaced or both kept.
    void filesAlreadyOnTheDrive_data()
    {
        QTest::addColumn<QString>("p0Name");
        QTest::addColumn<QString>("caName");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("No keeps them") << QStringLiteral("P0000123.DBF") << QStringLiteral("CA000123.DBF")
                                        << int(MsgResult::No) << false;
        QTest::newRow("Yes replaces them") << QStringLiteral("P0000123.DBF") << QStringLiteral("CA000123.DBF")
                                           << int(MsgResult::Yes) << true;
        // Where the file system tells upper from lower case, a search for the exact upper-case
        // names would miss these files, and the save would leave four entries instead of two.
        QTest::newRow("lower-case names, Yes") << QStringLiteral("p0000123.dbf") << QStringLiteral("ca000123.dbf")
                                               << int(MsgResult::Yes) << true;
    }
    void filesAlreadyOnTheDrive()
    {
        QFETCH(QString, p0Name);
        QFETCH(QString, caName);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        for (const QString& n : {p0Name, caName}) {
            QFile old(e.path(n));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("EARLIER");
        }
        f.ui.messages.clear();
        // Answers are used in the order of the messages: Ok for the request to insert the medium,
        // then the row's answer for the replacement question.
        f.ui.answers = {MsgResult::Ok, static_cast<MsgResult>(answer)};
        QCOMPARE(e.salva(), replaced ? CardSaveResult::Saved : CardSaveResult::Kept);
        // Message 0 is the request for the medium, so the question is at index 1.
        const auto question = f.ui.messages.at(1);
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        // The default is No, so a user who just confirms does not overwrite the files.
        QCOMPARE(question.defaultButton, MsgResult::No);
        QCOMPARE(question.icon, MsgIcon::Question);
        // The names keep their spelling on the drive: no second file beside them.
        QCOMPARE(e.entries().size(), 2);
        QCOMPARE(e.bytes(caName) == "EARLIER", !replaced);
        QCOMPARE(e.bytes(p0Name) == "EARLIER", !replaced);
        if (replaced)
            QCOMPARE(e.bytes(caName), transferfixture::fileBytes(f.dir.filePath(QStringLiteral("CA000123.DBF"))));
    }

    // A lock on a single day row must stop the save just as a lock on the whole file does, since
    // either way the copy could catch the day file halfway through a change.
    void dayFileHeldByAnotherWorkstation_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("a day row being typed") << QStringLiteral("record");
        QTest::newRow("the whole file") << QStringLiteral("file");
    }
    void dayFileHeldByAnotherWorkstation()
    {
        QFETCH(QString, lock);
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        transferfixture::LockHolder other(f.dir.filePath(QStringLiteral("CA000123.DBF")), lock);
        // The lock has to be held before the save starts, otherwise the save could finish first
        // and the test would prove nothing.
        QVERIFY(other.ready());
        QCOMPARE(e.salva(), CardSaveResult::Locked);
        // The transfer file must not be left behind either, although its own source, the card
        // table, is not the one locked.
        QVERIFY(e.entries().isEmpty());
        QVERIFY(f.messageTexts().back().contains(QStringLiteral("sendo alterado por outro usuário")));
        QVERIFY(f.messageTexts().filter(QStringLiteral("MARQUE O NOME")).isEmpty());
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("salvacartao")));
    }

    void refusedWhileTheCardWindowEdits()
    {
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        setCardBeingEdited(f.s, true);
        QCOMPARE(e.salva(), CardSaveResult::Refused);
        // The whole list is compared, so the refusal comes before the request for the medium and
        // is the only message.
        QCOMPARE(f.messageTexts(), QStringList{cardBeingEditedMessage()});
        QVERIFY(e.entries().isEmpty());
    }

    // addCard, unlike addCardWithDays, leaves the card without a day file. The result is
    // MissingFile for both answers; the answer decides only whether the card is deleted.
    void missingDayFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("No keeps the card") << int(MsgResult::No) << false;
        QTest::newRow("Yes deletes it") << int(MsgResult::Yes) << true;
    }
    void missingDayFile()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        Folder f;
        Drive e(f);
        f.addCard(1);
        const int recno = f.addCard(2);
        f.ui.answers = {static_cast<MsgResult>(answer)};
        QCOMPARE(e.salva(), CardSaveResult::MissingFile);
        QCOMPARE(f.ui.messages.front().text, missingDayFileQuestion());
        // Here the default is Yes, the opposite of the replacement question.
        QCOMPARE(f.ui.messages.front().defaultButton, MsgResult::Yes);
        QCOMPARE(f.ui.messages.front().icon, MsgIcon::None);
        // A cursor of its own reads the record by number, wherever the save left the table's
        // current position.
        auto c = f.cartao().cursor();
        c->go(recno);
        QCOMPARE(c->isDeleted(), deleted);
        QVERIFY(e.entries().isEmpty());
    }
};

TRANSFER_TEST_MAIN(TstTransferSave)
#include "tst_transfer_save.moc"
