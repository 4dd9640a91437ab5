// "Reparar" of the card repair window: a day file in order stays as it is and nothing is
// recomputed; a blank or repeated date gives the rows from there their dates back, and those
// rows are recomputed; a card without its day file gets the deletion question; the card-edit
// guard; a day file held by another workstation is left alone.
#include "tst_transfer_fixture.h"

#include "cards/CardEditGuard.h"
#include "transfer/CardRepair.h"

using cardfixture::Folder;

namespace {

const QDate kInicio(2008, 12, 22);   // the fixture's first day; 21 rows

// Every row of card 9's day file: unmarked, with a stored value the engine would never give a
// day without times, so that a recomputed row shows.
void markRowsDone(Folder& f)
{
    ITable& d = f.openDays(9);
    for (d.top(); !d.eof(); d.skip())
        d.setFields({{d.fieldIndex(QStringLiteral("calcular")), QStringLiteral("N")},
                     {d.fieldIndex(QStringLiteral("trabalho")), 9.99}});
    f.s.ws.close(QStringLiteral("dados"));
}

struct Row {
    QDate dia;
    double trabalho;
    QString calcular;
};

std::vector<Row> rows(Folder& f)
{
    std::vector<Row> out;
    ITable& d = f.openDays(9);
    for (d.top(); !d.eof(); d.skip())
        out.push_back({d.date(QStringLiteral("dia")), d.num(QStringLiteral("trabalho")), d.trimmed(QStringLiteral("calcular"))});
    f.s.ws.close(QStringLiteral("dados"));
    return out;
}

CardRepairResult repair(Folder& f)
{
    CardRecordEditor editor(f.s);
    return reparaCartao(f.s, editor);
}

} // namespace

class TstTransferRepair : public QObject {
    Q_OBJECT

private slots:
    void repairRedatesFromTheFirstWrongRow_data()
    {
        QTest::addColumn<int>("firstWrong");   // 0-based row from which the dates are wrong
        QTest::addColumn<int>("wrongRows");
        QTest::addColumn<int>("shift");        // days the wrong rows are off (0: blank date)
        QTest::newRow("in order") << 0 << 0 << 0;
        QTest::newRow("a blank day") << 5 << 1 << 0;
        QTest::newRow("rows 3 and 4 on one date") << 3 << 18 << -1;
    }
    void repairRedatesFromTheFirstWrongRow()
    {
        QFETCH(int, firstWrong);
        QFETCH(int, wrongRows);
        QFETCH(int, shift);
        Folder f;
        f.addCardWithDays(9);
        markRowsDone(f);
        {
            ITable& d = f.openDays(9);
            d.go(firstWrong + 1);
            for (int k = firstWrong; k < firstWrong + wrongRows; ++k, d.skip())
                d.set(QStringLiteral("dia"), shift == 0 ? QDate() : kInicio.addDays(k + shift));
            f.s.ws.close(QStringLiteral("dados"));
        }
        f.ui.messages.clear();
        QCOMPARE(repair(f), CardRepairResult::Repaired);
        const std::vector<Row> after = rows(f);
        QCOMPARE(after.size(), std::size_t(21));
        for (int k = 0; k < 21; ++k) {
            const Row& r = after[static_cast<std::size_t>(k)];
            QCOMPARE(r.dia, kInicio.addDays(k));
            const bool redated = k >= firstWrong && k < firstWrong + wrongRows;
            // A re-dated row was recomputed (no times: nothing worked); the others kept theirs.
            QCOMPARE(r.trabalho, redated ? 0.0 : 9.99);
            QCOMPARE(r.calcular, QStringLiteral("N"));
        }
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
        QCOMPARE(f.cartao().num(QStringLiteral("protocolo")), 9.0);
    }

    void missingDayFile_data()
    {
        QTest::addColumn<int>("which");        // record number of the card without a day file
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("No keeps the card") << 2 << int(MsgResult::No) << false << 2;
        QTest::newRow("Yes on record 1: the next card") << 1 << int(MsgResult::Yes) << true << 2;
        QTest::newRow("Yes elsewhere: the previous card") << 3 << int(MsgResult::Yes) << true << 2;
    }
    void missingDayFile()
    {
        QFETCH(int, which);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        QFETCH(int, currentAfter);
        Folder f;
        for (int p = 1; p <= 3; ++p)
            f.addCard(p);
        f.cartao().go(which);
        f.ui.answers = {static_cast<MsgResult>(answer)};
        QCOMPARE(repair(f), CardRepairResult::MissingFile);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.ui.messages.front().text, missingDayFileQuestion());
        QCOMPARE(f.ui.messages.front().title, missingDayFileTitle());
        auto c = f.cartao().cursor();
        c->go(which);
        QCOMPARE(c->isDeleted(), deleted);
        QCOMPARE(f.cartao().recno(), currentAfter);
    }

    void refusedWhileTheCardWindowEdits()
    {
        Folder f;
        f.addCardWithDays(9);
        markRowsDone(f);
        setCardBeingEdited(f.s, true);
        QCOMPARE(repair(f), CardRepairResult::Refused);
        QCOMPARE(f.messageTexts(), QStringList{cardBeingEditedMessage()});
        QCOMPARE(rows(f).front().trabalho, 9.99);
    }

    void dayFileOpenOnAnotherWorkstation()
    {
        Folder f;
        f.addCardWithDays(9);
        markRowsDone(f);
        {
            ITable& d = f.openDays(9);
            d.go(3);
            d.set(QStringLiteral("dia"), QDate());
            f.s.ws.close(QStringLiteral("dados"));
        }
        f.ui.messages.clear();
        transferfixture::LockHolder other(f.dir.filePath(QStringLiteral("CA000009.DBF")), QStringLiteral("record"));
        QVERIFY(other.ready());
        f.s.err.install();   // as in a running program
        QCOMPARE(repair(f), CardRepairResult::NotRepaired);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(f.messageTexts().front().contains(QStringLiteral("exclusividade")));
        QCOMPARE(rows(f).at(2).dia, QDate());
    }
};

TRANSFER_TEST_MAIN(TstTransferRepair)
#include "tst_transfer_repair.moc"
