// The card record of the lawsuit card window without its window: numbering and defaults of a
// new card, the first save building the day file, undo, deletion with its day file, the
// missing-file question, the remembered prorogation flag and the switch of every day row, and
// the checks of the type code, prorogation flag, company code and city.
#include "tst_cards_fixture.h"

#include "cards/CardEditGuard.h"
#include "cards/CardFieldChecks.h"
#include "cards/CardNumbering.h"
#include "cards/CardRecordEditor.h"
#include "cards/ProrrogaSwitch.h"

#include <QFile>

using cardfixture::Folder;

namespace {

// Creates an empty file that closes when the helper ends. It has no table header, so it serves
// where just the file's name matters, as in the numbering test. A failed QVERIFY leaves this
// helper but not the calling test, which goes on with the failure recorded.
void touchDayFile(const Folder& f, const QString& name)
{
    QFile file(f.dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Counts by walking the whole table and leaves the cursor on the first row. A caller that needs
// its former row must go back to it, and one that goes on to edit rows starts from the top.
int rowsWhere(ITable& d, const std::function<bool(const ITable&)>& pred)
{
    int n = 0;
    for (d.top(); !d.eof(); d.skip())
        n += pred(d) ? 1 : 0;
    d.top();
    return n;
}

} // namespace

// Tests that need tables build their own Folder, so no card, file or queued answer passes from one
// test to the next. They play the window's controls by writing straight into f.cartao(), then call
// the editor or a check and look at the record, the day files on disk and the messages kept by the
// fixture's user interface.
class TestCardsRecord : public QObject {
    Q_OBJECT
private slots:
    // In each row the expected number is one above the larger of two values: the highest live card
    // and the highest day file. With 41 cards and a file 42 that gives 43; with neither it gives
    // 1.
    void numberOfNewCard_data()
    {
        QTest::addColumn<int>("liveCards");       // cards 1..n
        QTest::addColumn<QList<int>>("deleted");  // of those, marked deleted
        QTest::addColumn<QStringList>("dayFiles");
        QTest::addColumn<int>("expected");
        QTest::newRow("past a day file") << 41 << QList<int>{} << QStringList{"CA000042.DBF"} << 43;
        QTest::newRow("no card") << 0 << QList<int>{} << QStringList{} << 1;
        QTest::newRow("no card, files 1 and 2") << 0 << QList<int>{} << QStringList{"CA000001.DBF", "CA000002.DBF"} << 3;
        // Cards 1 to 5 with 5 marked deleted leave 4 as the highest live number, so 5 is free
        // again. The last row differs just by the file CA000005.DBF, which still holds the number
        // and pushes the result to 6.
        QTest::newRow("deleted highest given again") << 5 << QList<int>{5} << QStringList{} << 5;
        QTest::newRow("names without case") << 5 << QList<int>{} << QStringList{"ca000006.dbf"} << 7;
        QTest::newRow("deleted card, its file kept") << 5 << QList<int>{5} << QStringList{"CA000005.DBF"} << 6;
    }
    void numberOfNewCard()
    {
        QFETCH(int, liveCards);
        QFETCH(QList<int>, deleted);
        QFETCH(QStringList, dayFiles);
        QFETCH(int, expected);
        Folder f;
        for (int i = 1; i <= liveCards; ++i) {
            f.addCard(i);
            // remove() marks the current record, so this has to follow addCard at once, while the
            // card just added is still the current one.
            if (deleted.contains(i))
                f.cartao().remove();
        }
        for (const QString& name : dayFiles)
            touchDayFile(f, name);
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        QCOMPARE(ed.novo(), qint64(expected));
        QCOMPARE(f.cartao().num("protocolo"), double(expected));
        // novo() leaves the editor in the new-card state, which lasts until the first successful
        // save or an undo. The remembered prorogation flag starts as N, so a P typed before the
        // first save counts as a change.
        QVERIFY(ed.state().clnovo);
        QCOMPARE(ed.state().cmodi_prorroga, QStringLiteral("N"));
    }

    void companyRestrictionDoesNotHideCards()
    {
        // Numbering has to look past the filter set on the card table. A number taken from the
        // visible cards alone would repeat one that a hidden card already has.
        Folder f;
        for (int i = 1; i <= 40; ++i)
            f.addCard(i, {{QStringLiteral("id_empresa"), i == 7 ? 3.0 : 0.0}});
        // Of the 40 cards this leaves card 7 visible. Counting the visible ones would give 8, so
        // the expected 41 shows that the hidden cards were counted too.
        f.cartao().setFilter([](const ITable& t) { return t.num(QStringLiteral("id_empresa")) == 3.0; });
        QCOMPARE(appendNewCard(f.s, {{QStringLiteral("id_empresa"), 3.0}}), qint64(41));
        // The filter has to survive the numbering, or the caller's list would suddenly show the
        // cards of every company.
        QVERIFY(f.cartao().hasFilter());
    }

    void defaultsOfNewCard()
    {
        // The defaults are read from the table right after novo(), before any save. They are
        // therefore in the new record itself and not just in the window's controls.
        Folder f;
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        ed.novo();
        ITable& c = f.cartao();
        // The expected day comes from the fixture's clock and not from the system date, so the
        // comparison holds on whatever day the test runs, also around midnight.
        const QDate today = f.clock.today();
        QCOMPARE(c.date("inclusao"), today);
        QCOMPARE(c.trimmed("portuario"), QStringLiteral("N"));
        QCOMPARE(c.num("colunas"), 3.0);
        QCOMPARE(c.trimmed("excsemanal"), QStringLiteral("44:00"));
        QCOMPARE(c.trimmed("domingo"), QStringLiteral("00:00"));
        // Five weekdays of 08:00 and a Saturday of 04:00 add up to 44 hours, the same as the
        // weekly limit of 44:00 checked above. A change to one of these defaults should keep the
        // other in step.
        for (const char* d : {"segunda", "terca", "quarta", "quinta", "sexta"})
            QCOMPARE(c.trimmed(QString::fromLatin1(d)), QStringLiteral("08:00"));
        QCOMPARE(c.trimmed("sabado"), QStringLiteral("04:00"));
        QCOMPARE(c.trimmed("ininoturno"), QStringLiteral("22:00"));
        QCOMPARE(c.trimmed("fimnoturno"), QStringLiteral("05:00"));
        QCOMPARE(c.trimmed("reducao"), QStringLiteral("S"));
        QCOMPARE(c.num("cidade"), 0.0);
        QCOMPARE(c.logical("ativo"), true);
        QCOMPARE(c.date("dtinicio"), today);
        QCOMPARE(c.date("dtfinal"), today.addDays(365));
        QCOMPARE(c.trimmed("decimal"), QStringLiteral("H"));
        QCOMPARE(c.trimmed("prorroga"), QStringLiteral("N"));
        QCOMPARE(c.num("id_empresa"), 0.0);
        QCOMPARE(c.trimmed("empregado"), QString());
        QCOMPARE(c.trimmed("roda1"), QString());
        // The guard reports an edit from novo() on, although nothing has been saved yet; the
        // first-save test checks that a successful salva() ends it.
        QVERIFY(cardBeingEdited(f.s));
        QVERIFY(!f.dayFileThere(1));   // nothing built before the first save
    }

    void firstSaveBuildsTheDayFileOnce()
    {
        Folder f;
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        ed.novo();
        // Both end days count: 30 and 31 December, 1 and 2 January give the four rows expected
        // below. The dates also cross a year's end, so the walk over the days is tested there too.
        f.cartao().set("dtinicio", QDate(2008, 12, 30));
        f.cartao().set("dtfinal", QDate(2009, 1, 2));
        QVERIFY(ed.salva());
        QVERIFY(!ed.editing());
        QVERIFY(!ed.state().clnovo);
        QVERIFY(!cardBeingEdited(f.s));
        // The save has to close the day file it built. A leftover "dados" alias would stand in the
        // way of the next card that opens its own file under that name.
        QVERIFY(!f.s.ws.isOpen("dados"));
        ITable& d = f.openDays(1);
        QCOMPARE(d.reccount(), 4);
        // Row 3 is the third day from 30 December, that is 1 January 2009. It was a Thursday, yet
        // the row is expected as a day off, with folga S and a diasem of its own.
        d.go(3);
        QCOMPARE(d.date("dia"), QDate(2009, 1, 1));
        QCOMPARE(d.num("diasem"), 8.0);
        QCOMPARE(d.trimmed("folga"), QStringLiteral("S"));
        f.s.ws.close("dados");

        // A later edit of the dates leaves the day file alone.
        QVERIFY(ed.edita());
        // An end date of 1 March would mean 62 days. The file still has its 4 rows after the save,
        // so an edit of an existing card neither rebuilds nor extends it.
        f.cartao().set("dtfinal", QDate(2009, 3, 1));
        QVERIFY(ed.salva());
        QCOMPARE(f.openDays(1).reccount(), 4);
    }

    void newCardEndingBeforeItStartsIsRefused()
    {
        // A refused save must leave everything ready for a second try: the edit still open, the
        // card still new, one message shown and no day file on disk.
        Folder f;
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        ed.novo();
        f.cartao().set("dtinicio", QDate(2009, 2, 1));
        f.cartao().set("dtfinal", QDate(2009, 1, 1));
        QVERIFY(!ed.salva());
        QVERIFY(ed.editing());
        // The new-card flag has to survive the refusal, because the first successful save is the
        // one that builds the day file. If it were cleared here, the corrected card would be saved
        // without one.
        QVERIFY(ed.state().clnovo);
        QVERIFY(!f.dayFileThere(1));
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(f.ui.messages[0].text.contains(QStringLiteral("anterior à data inicial")));
        // Put right, the same card saves and gets its day file.
        f.cartao().set("dtfinal", QDate(2009, 2, 3));
        // From 1 to 3 February, both included, makes the three rows expected next.
        QVERIFY(ed.salva());
        QCOMPARE(f.openDays(1).reccount(), 3);
    }

    void novoThenDesfaz()
    {
        Folder f;
        f.addCard(1);
        const int second = f.addCard(2);
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        // Puts the editor on the second card before novo(), because desfaz() has to come back to
        // the card that was current when the new one was begun.
        ed.last();
        ed.novo();
        // The record number is kept because undo does not take the record out of the table. It
        // stays in storage marked as deleted and can be reached by this number alone once the
        // editor has moved away.
        const int added = f.cartao().recno();
        ed.desfaz();
        QVERIFY(!ed.editing());
        QVERIFY(!ed.state().clnovo);
        QCOMPARE(f.cartao().recno(), second);
        QVERIFY(!f.dayFileThere(3));
        f.cartao().go(added);
        QVERIFY(f.cartao().isDeleted());
        // The number is given again.
        ed.goRecord(second);
        QCOMPARE(ed.novo(), qint64(3));
    }

    void editaTwoChangesDesfaz()
    {
        // On an existing card undo restores the stored values and deletes nothing. Two fields are
        // changed so that restoring just the last one would be noticed; the 3 columns expected
        // back are the fixture's own value for the card.
        Folder f;
        f.addCard(1, {{QStringLiteral("empregado"), QStringLiteral("ANA")}});
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        QVERIFY(ed.edita());
        f.cartao().set("empregado", QStringLiteral("BEATRIZ"));
        f.cartao().set("colunas", 5.0);
        ed.desfaz();
        QCOMPARE(f.cartao().trimmed("empregado"), QStringLiteral("ANA"));
        QCOMPARE(f.cartao().num("colunas"), 3.0);
        QVERIFY(!ed.editing());
    }

    void apagaErasesTheDayFileOnlyAfterYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MsgResult::Yes);
        QTest::newRow("no") << int(MsgResult::No);
    }
    void apagaErasesTheDayFileOnlyAfterYes()
    {
        // One body serves both answers. The question itself is checked first and is the same for
        // either, then the outcomes are compared branch by branch.
        QFETCH(int, answer);
        Folder f;
        const int first = f.addCardWithDays(1);
        const int second = f.addCardWithDays(2);
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        ed.goRecord(second);
        // The answer has to be queued before apaga(), since the question is asked and answered
        // inside that call.
        f.ui.answers.push_back(MsgResult(answer));
        ed.apaga();

        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        const auto& q = f.ui.messages[0];
        QCOMPARE(q.text, QStringLiteral("Confirme a exclusão do cartao\nNão será possível a recuperação"));
        QCOMPARE(q.title, QStringLiteral("Aviso"));
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        // No is the preselected button, so a hasty Enter does not erase a card whose day file
        // cannot be recovered.
        QCOMPARE(q.defaultButton, MsgResult::No);
        if (MsgResult(answer) == MsgResult::Yes) {
            QVERIFY(!f.dayFileThere(2));
            QCOMPARE(f.cartao().recno(), first);   // the first card is current
            // Deletion marks the record without removing it, so going to it by its number still
            // works. Afterwards the other card's day file is checked, to show that the name was
            // built from the right card number.
            f.cartao().go(second);
            QVERIFY(f.cartao().isDeleted());
            QVERIFY(f.dayFileThere(1));
        } else {
            QVERIFY(f.dayFileThere(2));
            QCOMPARE(f.cartao().recno(), second);
            QVERIFY(!f.cartao().isDeleted());
        }
    }

    void apagaOfACardWhoseDayFileIsInUse()
    {
        // Deleting goes on although the file cannot be erased: the card is marked as deleted, the
        // file stays, and the user hears of it through the error handler.
        Folder f;
        f.addCardWithDays(1);
        const int second = f.addCardWithDays(2);
        // Installed before the deletion so that the failed erase ends in the handler's message
        // box, which the test then reads as the second message.
        f.s.err.install();
        // Another workstation has the card open.
        Workspace other(f.dir.path());
        other.open(dayFileName(2), "dados", OpenMode::Shared);

        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        ed.goRecord(second);
        // Two answers in the order they are used: Yes to the deletion question, then Ok to the
        // error box.
        f.ui.answers = {MsgResult::Yes, MsgResult::Ok};
        ed.apaga();
        QVERIFY(f.dayFileThere(2));              // not erased under the other's feet
        QCOMPARE(f.ui.messages.size(), std::size_t(2));
        QCOMPARE(f.ui.messages[1].icon, MsgIcon::Stop);   // the error handler's box
        QVERIFY(f.ui.messages[1].text.contains(QStringLiteral("CA000002.DBF")));
        f.cartao().go(second);
        QVERIFY(f.cartao().isDeleted());          // the card goes all the same
        other.closeAll();
        // Card 1 is the one live card, so the numbers of the cards alone would give 2. The file
        // left on disk holds number 2, and the new card becomes 3; otherwise it would take over
        // the days of the deleted card.
        QCOMPARE(ed.novo(), qint64(3));           // and its number is skipped
    }

    // After a Yes the editor moves to the card before the deleted one. The first record has none
    // before it, so there the next card becomes current. After a No it stays where it is.
    void missingDayFileQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("deletedCard");   // 1 = first in storage, 2 = a later one
        QTest::addColumn<int>("expectedCurrent");
        QTest::newRow("no") << int(MsgResult::No) << 2 << 2;
        QTest::newRow("yes on a later card: the previous one") << int(MsgResult::Yes) << 2 << 1;
        QTest::newRow("yes on the first record: the next one") << int(MsgResult::Yes) << 1 << 2;
    }
    void missingDayFileQuestion()
    {
        QFETCH(int, answer);
        QFETCH(int, deletedCard);
        QFETCH(int, expectedCurrent);
        Folder f;
        // Just card 1 is given the flag P here. When card 2 is deleted and the editor falls back
        // to card 1, the remembered flag has to become P as well, which the last comparison
        // checks.
        f.addCard(1, {{QStringLiteral("prorroga"), QStringLiteral("P")}});
        f.addCard(2);
        f.addCard(3);
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        ed.goRecord(deletedCard);
        f.ui.answers.push_back(MsgResult(answer));
        // A null result tells the caller that there are no rows to type in, whatever the answer
        // was. The cards here were added without day files, so the question comes up each time.
        QVERIFY(ed.openDayFileForTyping() == nullptr);   // "DIGITAÇÃO" asks instead
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        const auto& q = f.ui.messages[0];
        QCOMPARE(q.text, QStringLiteral("Arquivo não achado, Apago esta referencia"));
        QCOMPARE(q.title, QStringLiteral("Não existe o arquivo"));
        QCOMPARE(q.icon, MsgIcon::None);
        QCOMPARE(q.defaultButton, MsgResult::Yes);
        QCOMPARE(f.cartao().recno(), expectedCurrent);
        f.cartao().go(deletedCard);
        QCOMPARE(f.cartao().isDeleted(), MsgResult(answer) == MsgResult::Yes);
        // Moves the table back directly, without the editor, so the state compared next is the one
        // the editor itself left behind when it settled on this card.
        f.cartao().go(expectedCurrent);
        QCOMPARE(ed.state().cmodi_prorroga, f.cartao().text("prorroga"));
    }

    void prorrogationSwitchMarksEveryRow()
    {
        // The switch works by comparing the card's flag with the remembered one when the day file
        // is opened for typing. The first opening after a change to P marks the rows, and later
        // openings must leave them alone.
        Folder f;
        f.addCardWithDays(1);
        const int other = f.addCardWithDays(2);
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        ed.first();
        QVERIFY(ed.edita());
        f.cartao().set("prorroga", QStringLiteral("P"));
        QVERIFY(ed.salva());

        // Engine state of the rows first: all computed.
        {
            // Sets every row to N after the save. The S found later can then come from nowhere but
            // the opening that follows, which shows that the opening and not the save does the
            // marking.
            ITable& d = f.openDays(1);
            for (d.top(); !d.eof(); d.skip())
                d.set("calcular", QStringLiteral("N"));
            f.s.ws.close("dados");
        }
        ITable* d = ed.openDayFileForTyping();
        QVERIFY(d);
        // The walk over the rows has to end with the cursor back on the first one, where typing
        // begins.
        QCOMPARE(d->recno(), 1);
        const int rows = d->reccount();
        // text() gives the field with its padding, so the mark is compared as P and four blanks. A
        // comparison with a bare P would match no row.
        QCOMPARE(rowsWhere(*d, [](const ITable& t) { return t.text("saida10") == QLatin1String("P    "); }), rows);
        QCOMPARE(rowsWhere(*d, [](const ITable& t) { return t.text("calcular") == QLatin1String("S"); }), rows);
        // Once the rows are marked the remembered flag takes the card's value. Without this each
        // further opening would mark them all for computing again.
        QCOMPARE(ed.state().cmodi_prorroga, QStringLiteral("P"));
        // Puts the rows back to N once more, so that a repeated marking in the two passes below
        // would show up as S.
        for (d->top(); !d->eof(); d->skip())
            d->set("calcular", QStringLiteral("N"));
        ed.closeDayFile();

        // Opened again, or after moving to another card and back: no row changes.
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass reopens the file on the same card. The second goes to another card
            // and returns, which makes the editor take the remembered flag from the card again; it
            // must then read P and not N.
            if (pass == 1) {
                ed.goRecord(other);
                ed.first();
            }
            d = ed.openDayFileForTyping();
            QVERIFY(d);
            QCOMPARE(rowsWhere(*d, [](const ITable& t) { return t.text("calcular") == QLatin1String("S"); }), 0);
            ed.closeDayFile();
        }
    }

    void prorrogationSwitchOnANewCard()
    {
        // A new card is remembered with N, so P typed before the first save still has to reach the
        // rows that this save creates. The opening after the save does it, as for an older card.
        Folder f;
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        ed.novo();
        f.cartao().set("prorroga", QStringLiteral("P"));
        // Today and the nine days after it make ten rows, the count expected below.
        f.cartao().set("dtfinal", f.clock.today().addDays(9));
        QVERIFY(ed.salva());
        ITable* d = ed.openDayFileForTyping();
        QVERIFY(d);
        QCOMPARE(rowsWhere(*d, [](const ITable& t) { return t.text("saida10") == QLatin1String("P    "); }), 10);
        ed.closeDayFile();
    }

    void switchFromPToNChangesNoRow()
    {
        // The first argument is the card's flag now and the second the remembered one. The switch
        // is due when the flag is P and was not P before; going back from P to N is not due, so
        // the rows are not touched.
        QVERIFY(!prorrogaSwitchDue("N", "P"));
        QVERIFY(!prorrogaSwitchDue("P", "P"));
        QVERIFY(prorrogaSwitchDue("P", "N"));
        // A blank remembered flag, as in a card where it was never filled in, counts as not P, so
        // the switch is due.
        QVERIFY(prorrogaSwitchDue("P", " "));
    }

    // P and N are the two accepted values. A blank is refused like a wrong letter, so the user has
    // to choose one of them.
    void prorrogaFlag_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("P") << "P" << true;
        QTest::newRow("N") << "N" << true;
        QTest::newRow("X") << "X" << false;
        QTest::newRow("blank") << " " << false;
    }
    void prorrogaFlag()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        Folder f;
        f.addCard(1, {{QStringLiteral("prorroga"), value}});
        // The check reads the flag from the current card, not from an argument, so the value has
        // to be in the record before the call.
        QCOMPARE(checkProrroga(f.s), accepted);
        if (accepted) {
            QVERIFY(f.ui.messages.empty());
        } else {
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QCOMPARE(f.ui.messages[0].text,
                     QStringLiteral("Prorrogação do Horário Noturno \nDIGITE [P] PARA PRORROGAR E [N] PARA NORMAL"));
            QCOMPARE(f.ui.messages[0].title, QString());
            QCOMPARE(f.ui.messages[0].icon, MsgIcon::None);
        }
    }

    // Each row gives the text as typed, the completed text and the message, if one is due. Text is
    // completed before it is judged, so a refused time comes back completed as well: 44:60 stays
    // as it is and draws the message about minutes.
    void timeBoxes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("notation");   // the card's `decimal`
        QTest::addColumn<QString>("typed");      // as the box gives it
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QString>("message");    // empty: accepted
        QTest::newRow("limit, partial hour") << "segunda" << "H" << "8 :" << "08:00" << "";
        // A lone hour digit moves right behind a zero, while a lone minute digit is filled with a
        // zero on its right: 8 and 3 become 08:30, not 08:03.
        QTest::newRow("limit, 8 Right 3") << "terca" << "H" << "8 :3" << "08:30" << "";
        // An empty hour is not filled with zeros. The cleared box gives :00, which the clock
        // transfer treats as an empty slot in a day row as well.
        QTest::newRow("limit cleared") << "domingo" << "H" << "  :" << ":00" << "";
        QTest::newRow("limit minutes") << "quarta" << "H" << "08:75" << "08:75" << "Minuto superior a 59";
        // On a card in decimal notation the part after the colon may pass 59 for the day limits.
        // The night boxes are clock times, so the row for ininoturno shows 22:75 refused on the
        // same kind of card.
        QTest::newRow("limit minutes, decimal card") << "quarta" << "D" << "08:75" << "08:75" << "";
        QTest::newRow("limit hours") << "sabado" << "H" << "25:00" << "25:00" << "Hora superior a 24";
        // The weekly limit is a sum of hours and may pass 24, unlike the limit of a single day,
        // where 25:00 is refused. Its minutes are still held to 59.
        QTest::newRow("weekly above 24") << "excsemanal" << "H" << "44:" << "44:00" << "";
        QTest::newRow("weekly minutes") << "excsemanal" << "H" << "44:60" << "44:60" << "Minuto superior a 59";
        QTest::newRow("night, decimal card") << "ininoturno" << "D" << "22:75" << "22:75" << "Minuto superior a 59";
        QTest::newRow("night end") << "fimnoturno" << "H" << "5 :" << "05:00" << "";
        // A field that is no time box passes unchanged and without a message, so the check can be
        // called for whichever box is being left.
        QTest::newRow("not a time") << "empregado" << "H" << "8 :" << "8 :" << "";
    }
    void timeBoxes()
    {
        QFETCH(QString, field);
        QFETCH(QString, notation);
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        QFETCH(QString, message);
        Folder f;
        f.addCard(1, {{QStringLiteral("decimal"), notation}});
        // The check rewrites this text in place, so it gets a copy and the completed form is
        // compared after the call.
        QString text = typed;
        QCOMPARE(checkCardTimeBox(f.s, field, text), message.isEmpty());
        QCOMPARE(text, completed);
        if (message.isEmpty()) {
            QVERIFY(f.ui.messages.empty());
        } else {
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QCOMPARE(f.ui.messages[0].text, message);
            QCOMPARE(f.ui.messages[0].title, QStringLiteral("Tecle Algo"));
            QCOMPARE(f.ui.bells, 10);
        }
    }

    void reductionTypeFoundAndPicked()
    {
        Folder f;
        // The card starts with 23:00, a start that differs from the one of type A, so that the
        // check has something visible to overwrite.
        f.addCard(1, {{QStringLiteral("portuario"), QStringLiteral("A")},
                      {QStringLiteral("ininoturno"), QStringLiteral("23:00")}});
        ITable& c = f.cartao();
        bool listOpened = false;
        // A known code needs no list, but the check still copies the night window and the
        // reduction flag of the type into the card. The hand-set 23:00 becomes 21:00.
        QVERIFY(checkReductionType(f.s, [&] { listOpened = true; }));
        QVERIFY(!listOpened);
        QCOMPARE(c.trimmed("ininoturno"), QStringLiteral("21:00"));   // the type's window back in the card
        QCOMPARE(c.trimmed("fimnoturno"), QStringLiteral("05:00"));
        QCOMPARE(c.trimmed("reducao"), QStringLiteral("N"));

        c.set("portuario", QStringLiteral("X"));
        // An unknown code opens the list, and the row on which the callback leaves the table is
        // taken as the choice. The result is false even though the card is filled from that row.
        QVERIFY(!checkReductionType(f.s, [&] {
            listOpened = true;
            ITable& r = f.table("reducoes");
            // seek() looks in the active order, so the order has to be set before looking for the
            // code P.
            r.setOrder(1);
            QVERIFY(r.seek(QStringLiteral("P")));   // the user highlights PORTUARIO
        }));
        QVERIFY(listOpened);
        QCOMPARE(c.trimmed("portuario"), QStringLiteral("P"));
        QCOMPARE(c.trimmed("ininoturno"), QStringLiteral("19:00"));
        QCOMPARE(c.trimmed("fimnoturno"), QStringLiteral("07:00"));
        QCOMPARE(c.trimmed("reducao"), QStringLiteral("N"));
    }

    void companyCode()
    {
        Folder f;
        ITable& e = f.table("empresas");
        // Company 5 has footer lines and company 6 has none, which lets the last step show that
        // blank footers are copied too.
        e.append({{QStringLiteral("id_empresa"), 5.0},
                  {QStringLiteral("empresa"), QStringLiteral("TECELAGEM SAO JOAO")},
                  {QStringLiteral("rodape1"), QStringLiteral("RODAPE UM")},
                  {QStringLiteral("rodape2"), QStringLiteral("RODAPE DOIS")}});
        e.append({{QStringLiteral("id_empresa"), 6.0}, {QStringLiteral("empresa"), QStringLiteral("OUTRA")}});
        f.addCard(1, {{QStringLiteral("empresa"), QStringLiteral("TYPED BY HAND")}});
        ITable& c = f.cartao();
        int opened = 0;
        // Stands for the user picking company 6. It counts its calls, so the test can also tell
        // when the list was not opened.
        auto list = [&] {
            ++opened;
            QVERIFY(e.seek(6.0));
        };

        QVERIFY(checkCompanyCode(f.s, 0.0, list));   // code 0: nothing
        QCOMPARE(c.trimmed("empresa"), QStringLiteral("TYPED BY HAND"));

        c.set("id_empresa", 5.0);
        // The second argument is the code the card had when the edit began. An unchanged code is
        // not looked up again, which keeps a company name corrected by hand.
        QVERIFY(checkCompanyCode(f.s, 5.0, list));   // the code the edit began with: nothing
        QCOMPARE(c.trimmed("empresa"), QStringLiteral("TYPED BY HAND"));

        // The card still holds 5, but with 0 as the starting code it now counts as changed. The
        // name and both footer lines are then fetched from the company, replacing the typed name.
        QVERIFY(checkCompanyCode(f.s, 0.0, list));
        QCOMPARE(opened, 0);
        QCOMPARE(c.trimmed("empresa"), QStringLiteral("TECELAGEM SAO JOAO"));
        QCOMPARE(c.trimmed("roda1"), QStringLiteral("RODAPE UM"));
        QCOMPARE(c.trimmed("roda2"), QStringLiteral("RODAPE DOIS"));

        c.set("id_empresa", 77.0);
        // Code 77 does not exist, so the list opens and the picked company's code goes into the
        // card. The result is false although a company was chosen, so false does not mean that the
        // card is left without one.
        QVERIFY(!checkCompanyCode(f.s, 0.0, list));
        QCOMPARE(opened, 1);
        QCOMPARE(c.num("id_empresa"), 6.0);
        QCOMPARE(c.trimmed("empresa"), QStringLiteral("OUTRA"));
        // Company 6 has no footer, and its blank has to replace RODAPE UM, or the card would print
        // the lines of company 5 under another company's name.
        QCOMPARE(c.trimmed("roda1"), QString());
    }

    void city()
    {
        // The card holds the city's code, and a relation keeps the city table on the matching row.
        // The check uses that row and opens the list when the code has no match.
        Folder f;
        ITable& ci = f.table("cidade");
        ci.append({{QStringLiteral("id_cidade"), 12.0}, {QStringLiteral("cidade"), QStringLiteral("CAMPINAS")}});
        f.addCard(1, {{QStringLiteral("cidade"), 12.0}});
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        QCOMPARE(ci.trimmed("cidade"), QStringLiteral("CAMPINAS"));   // the relation follows the card
        int opened = 0;
        QVERIFY(checkCity(f.s, [&] { ++opened; }));
        QCOMPARE(opened, 0);
        f.cartao().set("cidade", 99.0);
        QVERIFY(!checkCity(f.s, [&] {
            ++opened;
            // The choice is made by leaving the city table on the row with code 0. The check then
            // writes that code into the card in place of the unknown 99, which ties the card to
            // FERIADOS NACIONAIS.
            QVERIFY(ci.seek(0.0));
        }));
        QCOMPARE(opened, 1);
        QCOMPARE(f.cartao().num("cidade"), 0.0);
        QCOMPARE(ci.trimmed("cidade"), QStringLiteral("FERIADOS NACIONAIS"));
    }

    void rodapePadraoKeepsTheFootersWithoutAChoice()
    {
        // The callback shows the footer list and returns true for a confirmed choice. Just then
        // may the two lines kept in the shared state go into the card; without this rule a
        // cancelled list would blank or replace the card's own footers.
        Folder f;
        f.addCard(1, {{QStringLiteral("roda1"), QStringLiteral("ANTIGO 1")},
                      {QStringLiteral("roda2"), QStringLiteral("ANTIGO 2")},
                      {QStringLiteral("roda3"), QStringLiteral("ANTIGO 3")}});
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        QVERIFY(ed.edita());
        bool listOpened = false;
        ed.rodapePadrao([&] {   // left with "Cancela" right after start-up (blank prodape1/2)
            listOpened = true;
            return false;
        });
        QVERIFY(listOpened);
        QCOMPARE(f.cartao().trimmed("roda1"), QStringLiteral("ANTIGO 1"));
        QCOMPARE(f.cartao().trimmed("roda2"), QStringLiteral("ANTIGO 2"));
        QCOMPARE(f.cartao().trimmed("roda3"), QStringLiteral("ANTIGO 3"));
        // A footer chosen earlier and a later "Cancela": the card keeps its own lines still.
        f.s.g.prodape1 = QStringLiteral("ESCOLHIDO");
        f.s.g.prodape2 = QStringLiteral("SEGUNDA");
        ed.rodapePadrao([] { return false; });
        QCOMPARE(f.cartao().trimmed("roda1"), QStringLiteral("ANTIGO 1"));
        // An empty function means that there is no list to confirm, and it is treated like a
        // cancelled one.
        ed.rodapePadrao({});
        QCOMPARE(f.cartao().trimmed("roda2"), QStringLiteral("ANTIGO 2"));
        // "Confirme": the chosen lines, the third kept.
        ed.rodapePadrao([] { return true; });
        QCOMPARE(f.cartao().trimmed("roda1"), QStringLiteral("ESCOLHIDO"));
        QCOMPARE(f.cartao().trimmed("roda2"), QStringLiteral("SEGUNDA"));
        // The choice has two lines, so the card's third footer line has no replacement and must
        // stay.
        QCOMPARE(f.cartao().trimmed("roda3"), QStringLiteral("ANTIGO 3"));
    }

    void openingPositionsTheCardTable()
    {
        Folder f;
        // Added out of order on purpose: storage order ends with card 2 and number order with card
        // 3. The positions checked below therefore tell the two orders apart.
        f.addCard(3);
        f.addCard(1);
        f.addCard(2);
        f.cartao().setFilter([](const ITable& t) { return t.num(QStringLiteral("protocolo")) == 1.0; });
        // Leaves the table as another window might, filtered and past its end. Opening has to
        // clear the filter, set the order by number and land on a real card.
        f.cartao().goEof();
        CardRecordEditor ed(f.s);
        ed.openLawsuitWindow();
        QVERIFY(!f.cartao().hasFilter());
        QCOMPARE(f.cartao().order(), QStringLiteral("protocolo"));
        QCOMPARE(f.cartao().num("protocolo"), 3.0);   // past the end: the last card
        ed.first();
        QCOMPARE(f.cartao().num("protocolo"), 1.0);
        // Stepping back from the first card, like stepping on from the last one below, stays on
        // that card and does not run off the table.
        ed.previous();
        QCOMPARE(f.cartao().num("protocolo"), 1.0);
        ed.last();
        ed.next();
        QCOMPARE(f.cartao().num("protocolo"), 3.0);
    }
};

// Runs under QCoreApplication, without a graphical session; messages and answers go through the
// fixture.
QTEST_GUILESS_MAIN(TestCardsRecord)
#include "tst_cards_record.moc"
