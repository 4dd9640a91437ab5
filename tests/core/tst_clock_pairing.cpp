// The automatic pairing of one employee's punches: the pure grouping by codes and alternating,
// the fixed lunch, the flush into the day rows (only empty slots, never the tenth exit, a row
// held by another workstation left and named) and the two transfers over a company's card.
#include "ClockLine.h"
#include "LockHolder.h"
#include "tst_cards_fixture.h"

#include "clock/ClockTransfer.h"
#include "clock/PunchGrouping.h"
#include "lib/TimeHelpers.h"

using cardfixture::Folder;

namespace {

// "E 14 22:00, S 15 06:00": mark, day of March 2009 and time of each punch.
std::vector<ClockPunch> punches(const QString& text)
{
    std::vector<ClockPunch> out;
    int line = 0;
    // Empty pieces are skipped, so a text built in a loop may end with a comma.
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList p = piece.trimmed().split(QLatin1Char(' '));
        ClockPunch c;
        c.line = ++line;
        c.mark = p[0].at(0);
        c.date = QDate(2009, 3, p[1].toInt());
        c.time = p[2];
        out.push_back(c);
    }
    return out;
}

// "14: 22:00-06:00 00:00-13:00; 15: ..." with the pairs the flush visits.
QString shown(const Grouping& g)
{
    QStringList groups;
    for (const PunchGroup& x : g.groups) {
        QStringList pairs;
        // The pairs sit in an array of fixed size, and just the first pairCount of them belong to
        // the group. A pair opened but not filled is shown as 00:00-00:00.
        for (int i = 0; i < x.pairCount; ++i)
            pairs << x.pairs[static_cast<size_t>(i)].entry + QLatin1Char('-') + x.pairs[static_cast<size_t>(i)].exit;
        groups << QStringLiteral("%1: %2").arg(x.date.day()).arg(pairs.join(QLatin1Char(' ')));
    }
    return groups.join(QStringLiteral("; "));
}

constexpr int kEmpresa = 7;

} // namespace

// The grouping tests work on punches in memory. The others run whole transfers through Company,
// which keeps a folder, one card and the punches read for it.
class TstClockPairing : public QObject {
    Q_OBJECT
private slots:
    // The first punch decides the method for all: an entry mark leads to pairing by codes,
    // anything else to alternating. By codes an exit stays with the open entry even on the next
    // date, while alternating starts a new group whenever the date changes.
    void grouping_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("lunch");   // empty: as punched
        QTest::addColumn<QString>("out");
        // The exit of the 15th closes the entry of the 14th. Each exit also opens the next pair,
        // which is why an empty 00:00-00:00 follows.
        QTest::newRow("codes: exit after midnight stays") << "E 14 22:00, S 15 06:00" << "" << "14: 22:00-06:00 00:00-00:00";
        QTest::newRow("alternating: each date its group") << "N 14 22:00, N 15 06:00" << "" << "14: 22:00-00:00; 15: 06:00-00:00";
        QTest::newRow("first exit chooses alternating") << "S 14 22:00, E 15 06:00" << "" << "14: 22:00-00:00; 15: 06:00-00:00";
        QTest::newRow("second entry replaces") << "E 14 08:00, E 14 08:05, S 14 12:00" << "" << "14: 08:05-12:00 00:00-00:00";
        // The second exit finds no entry waiting, so it goes into the next pair with 00:00 as its
        // entry and is not lost.
        QTest::newRow("two exits") << "E 14 08:00, S 14 12:00, S 14 13:00" << ""
                                   << "14: 08:00-12:00 00:00-13:00 00:00-00:00";
        QTest::newRow("four alternating") << "N 14 08:00, N 14 12:00, N 14 13:00, N 14 17:00" << ""
                                          << "14: 08:00-12:00 13:00-17:00 00:00-00:00";
        QTest::newRow("five alternating") << "N 14 08:00, N 14 12:00, N 14 13:00, N 14 17:00, N 14 18:00" << ""
                                          << "14: 08:00-12:00 13:00-17:00 18:00-00:00";
        // Groups follow the order of the punches. When the 14th comes back after the 15th it gets
        // a new group and is not joined to its earlier one.
        QTest::newRow("one date twice") << "N 14 08:00, N 14 12:00, N 15 08:00, N 14 13:00, N 14 17:00" << ""
                                        << "14: 08:00-12:00 00:00-00:00; 15: 08:00-00:00; 14: 13:00-17:00 00:00-00:00";
        QTest::newRow("no sorting") << "N 16 08:00, N 16 12:00, N 14 08:00" << "" << "16: 08:00-12:00 00:00-00:00; 14: 08:00-00:00";
        // The lunch starts halfway: 08:00 to 14:00 is 6 hours, so it begins at 11:00 and ends an
        // hour later. At 5 hours 59 the day is not split, as the next row shows.
        QTest::newRow("lunch: 6 h split") << "N 14 08:00, N 14 14:00" << "01:00" << "14: 08:00-11:00 12:00-14:00";
        QTest::newRow("lunch: under 6 h") << "N 14 08:00, N 14 13:59" << "01:00" << "14: 08:00-13:59 00:00-00:00";
        // With three punches the middle one serves as exit and as the next entry, and no lunch is
        // taken out.
        QTest::newRow("lunch: three punches") << "N 14 08:00, N 14 12:00, N 14 17:00" << "01:00" << "14: 08:00-12:00 12:00-17:00";
        QTest::newRow("lunch: 9 h") << "N 14 08:00, N 14 17:00" << "01:00" << "14: 08:00-12:30 13:30-17:00";
        // From 07:01 to 16:58 is 9:57, and half of it leads to 11:59 and a half. The expected
        // lunch start is 12:00, not 11:60, and the end is 13:00.
        QTest::newRow("lunch: minutes carried") << "N 14 07:01, N 14 16:58" << "01:00" << "14: 07:01-12:00 13:00-16:58";
        QTest::newRow("lunch: four punches as they come") << "N 14 08:00, N 14 12:00, N 14 13:00, N 14 17:00" << "01:00"
                                                          << "14: 08:00-12:00 13:00-17:00 00:00-00:00";
        QTest::newRow("lunch: every date, the last too") << "N 14 08:00, N 14 17:00, N 15 08:00, N 15 17:00" << "01:00"
                                                         << "14: 08:00-12:30 13:30-17:00; 15: 08:00-12:30 13:30-17:00";
        // Half of the 6 hours leads to 11:00, and 4 hours of lunch would end at 15:00, after the
        // exit at 14:00. Such a day is left in one piece.
        QTest::newRow("lunch too long is not cut") << "N 14 08:00, N 14 14:00" << "04:00" << "14: 08:00-14:00 00:00-00:00";
        QTest::newRow("lunch ignored by codes") << "E 14 08:00, S 14 17:00" << "01:00" << "14: 08:00-17:00 00:00-00:00";
    }
    void grouping()
    {
        QFETCH(QString, in);
        QFETCH(QString, lunch);
        // An empty text has to become no lunch at all and not a lunch of zero, since a lunch value
        // turns on the splitting.
        const std::optional<double> l = lunch.isEmpty() ? std::nullopt : std::optional<double>(HORAXDEC(lunch));
        QTEST(shown(groupPunches(punches(in), l)), "out");
    }

    void moreThanTenPairs()
    {
        QString in;
        // Eleven rounds make 22 punches, two for each hour from 01 to 11. Ten pairs fit, so the
        // last two punches are dropped and 10:30 is the last exit kept; they still count in the
        // group's total.
        for (int i = 0; i < 11; ++i)
            in += QStringLiteral("N 14 %1:00, N 14 %1:30,").arg(i + 1, 2, 10, QLatin1Char('0'));
        const Grouping g = groupPunches(punches(in));
        QCOMPARE(g.groups.size(), std::size_t(1));
        QCOMPARE(g.groups[0].pairCount, 10);
        QCOMPARE(g.groups[0].punches, 22);
        QCOMPARE(g.groups[0].dropped, 2);
        QCOMPARE(g.groups[0].pairs[9].exit, QStringLiteral("10:30"));
        QVERIFY(groupPunches({}).groups.empty());
    }

    // --- over a company's card ---

    void byCodesAcrossMidnightAndAlternating_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("ent14");
        QTest::addColumn<QString>("sai14");
        QTest::addColumn<QString>("ent15");
        // The codes come from the layout, where 00 is an entry and 01 an exit. With 1 on the first
        // punch the day starts with an exit, so the same two times are paired by alternating and
        // 06:00 moves to the 15th.
        QTest::newRow("by codes") << QByteArray("0") << "22:00" << "06:00" << "00:00";
        QTest::newRow("alternating") << QByteArray("1") << "22:00" << "00:00" << "06:00";
    }
    void byCodesAcrossMidnightAndAlternating()
    {
        QFETCH(QByteArray, entry);
        Company c;
        c.read({c.line(1234, 14, "22:00", entry), c.line(1234, 15, "06:00", "1")});
        const TransferOutcome out = TRANSFEREPONTO(c.f.s, c.imp);
        QVERIFY(out.done);
        QTEST(c.at(14, "ent1"), "ent14");
        QTEST(c.at(14, "saida1"), "sai14");
        QTEST(c.at(15, "ent1"), "ent15");
        QCOMPARE(c.at(14, "calcular"), QStringLiteral("N"));   // recomputed
        QVERIFY(!c.f.s.ws.isOpen(QStringLiteral("dados")));
        QVERIFY(c.f.ui.messages.empty());
        // CODIN stays restricted to the employee.
        QVERIFY(c.codin().hasFilter());
    }

    void filledSlotsAreKept()
    {
        Company c;
        c.set(14, "ent1", QStringLiteral("07:00"));
        c.set(14, "saida1", QStringLiteral("11:00"));
        // A slot with :00 counts as empty just like 00:00, so this one may be filled.
        c.set(14, "ent2", QStringLiteral(":00"));   // a cleared cell
        c.read({c.line(1234, 14, "08:00", "0"), c.line(1234, 14, "12:00", "1"), c.line(1234, 14, "13:00", "0"),
                c.line(1234, 14, "17:00", "1")});
        const TransferOutcome out = TRANSFEREPONTO(c.f.s, c.imp);
        QCOMPARE(c.at(14, "ent1"), QStringLiteral("07:00"));
        QCOMPARE(c.at(14, "saida1"), QStringLiteral("11:00"));
        QCOMPARE(c.at(14, "ent2"), QStringLiteral("13:00"));
        QCOMPARE(c.at(14, "saida2"), QStringLiteral("17:00"));
        QCOMPARE(out.flush.written, 2);
        // Of the four punches, 08:00 and 12:00 meet filled slots and 13:00 and 17:00 find room.
        // Times typed earlier are kept, so running the transfer again writes nothing.
        QCOMPARE(out.flush.notWritten, 2);
        QVERIFY(c.trabalho(14) > 0.0);
        // Again: nothing more is written.
        QCOMPARE(TRANSFEREPONTO(c.f.s, c.imp).flush.written, 0);
    }

    void tenPairsLeaveTheTenthExit()
    {
        Company c;
        QList<QByteArray> lines;
        // Ten full pairs are 20 punches, but 19 are written. The tenth exit is held back because
        // saida10 is also where the prorogation switch puts its P.
        for (int i = 0; i < 10; ++i) {
            lines << c.line(1234, 14, QByteArray::number(i + 1).rightJustified(2, '0') + ":00", "0");
            lines << c.line(1234, 14, QByteArray::number(i + 1).rightJustified(2, '0') + ":30", "1");
        }
        c.read(lines);
        const TransferOutcome out = TRANSFEREPONTO(c.f.s, c.imp);
        QCOMPARE(c.at(14, "ent10"), QStringLiteral("10:00"));
        QCOMPARE(c.at(14, "saida9"), QStringLiteral("09:30"));
        // Just the punch time is ruled out here, because the field may hold something other than
        // 00:00.
        QVERIFY(c.at(14, "saida10") != QStringLiteral("10:30"));
        QCOMPARE(out.flush.written, 19);
        QCOMPARE(out.flush.notWritten, 1);
    }

    void outOfPeriodAndOtherEmployees()
    {
        Company c;
        // A punch of 2010, outside the card.
        const QByteArray late = ClockLine(seedClockLayout()).punch(1234, QDate(2010, 3, 14), "08:00", "0").bytes();
        c.read({c.line(1234, 14, "08:00", "0"), c.line(55, 14, "09:00", "0"), late, c.line(1234, 14, "12:00", "1")});
        const TransferOutcome out = TRANSFEREPONTO(c.f.s, c.imp);
        QCOMPARE(c.at(14, "ent1"), QStringLiteral("08:00"));
        QCOMPARE(c.at(14, "saida1"), QStringLiteral("00:00"));   // the 2010 entry opened a group of its own
        // The 2010 entry and the 12:00 exit paired with it are both counted as outside the period.
        // The punch of registration 55 belongs to another employee and is not counted at all.
        QCOMPARE(out.flush.outOfPeriod, 2);
        QVERIFY(transferStatusText(out.flush).contains(QStringLiteral("Fora do período do cartão: 2")));
    }

    void fixedLunch()
    {
        Company c;
        c.read({c.line(1234, 14, "07:01", "1"), c.line(1234, 14, "16:58", "1")});
        TRANSFEREPONTOFIXO(c.f.s, c.imp, QStringLiteral("01:00"));
        QCOMPARE(c.at(14, "ent1"), QStringLiteral("07:01"));
        QCOMPARE(c.at(14, "saida1"), QStringLiteral("12:00"));
        QCOMPARE(c.at(14, "ent2"), QStringLiteral("13:00"));
        QCOMPARE(c.at(14, "saida2"), QStringLiteral("16:58"));
        // From 07:01 to 12:00 is 4:59 and from 13:00 to 16:58 is 3:58. Together that is 8:57, or
        // 8.95 in decimal hours.
        QCOMPARE(c.trabalho(14), 8.95);
    }

    void correctedRegistrationIsFound()
    {
        Company c(QStringLiteral("A12"));
        c.read({c.line(1234, 14, "08:00", "0"), c.line(1234, 14, "12:00", "1")});
        TRANSFEREPONTO(c.f.s, c.imp);
        QCOMPARE(c.at(14, "ent1"), QStringLiteral("00:00"));
        // Leading zeros do not matter when the registration is matched. The second transfer uses
        // the punches already read, so a corrected card needs no new reading of the file.
        c.f.cartao().set(QStringLiteral("matricula"), QStringLiteral("0001234"));
        TRANSFEREPONTO(c.f.s, c.imp);
        QCOMPARE(c.at(14, "ent1"), QStringLiteral("08:00"));
    }

    void noDayFile()
    {
        Company c;
        c.read({c.line(1234, 14, "08:00", "0")});
        // Removed after the reading, so the punches are there and the transfer stops just because
        // the day file is missing.
        QFile::remove(c.f.path(dayFileName(1)));
        const TransferOutcome out = TRANSFEREPONTO(c.f.s, c.imp);
        QVERIFY(!out.done);
        QCOMPARE(c.f.messageTexts(), QStringList{QStringLiteral("Não tem nenhum empregado cadastrado")});
    }

    void rowHeldByAnotherWorkstation()
    {
        Company c;
        c.read({c.line(1234, 14, "08:00", "0"), c.line(1234, 14, "12:00", "1"), c.line(1234, 16, "08:00", "0"),
                c.line(1234, 16, "12:00", "1")});
        LockHolder other = LockHolder::row(c.f.path(dayFileName(1)), c.recnoOf(16));
        // Without a lock really held, the row would simply be written and the test would say
        // nothing about a row in use.
        QVERIFY(other.holding());
        const TransferOutcome out = TRANSFEREPONTO(c.f.s, c.imp);
        QCOMPARE(out.flush.lockedDays, QStringList{QStringLiteral("16/03/2009")});
        // A locked row does not stop the transfer. The 14th is written, the 16th stays empty and
        // is named to the user, who can then run it again.
        QCOMPARE(c.at(14, "ent1"), QStringLiteral("08:00"));
        QCOMPARE(c.at(16, "ent1"), QStringLiteral("00:00"));
        QVERIFY(!c.f.ui.messages.empty());
        QVERIFY(c.f.ui.messages[0].text.contains(QStringLiteral("\n16/03/2009")));
    }

    // --- the manual transfer's steps ---

    void manualClicksTakeThePunches()
    {
        Company c;
        // A line of his that cannot be read is not among his punches.
        c.read({c.line(1234, 15, "08:00", "0"), c.line(1234, 15, "12:00", "1"), c.line(1234, 15, "2x:00", "1"),
                c.line(1234, 15, "13:00", "0"), c.line(1234, 15, "17:00", "1")});
        // Leaves the day file open, on the day of the first punch, until closeManualTransfer() is
        // called.
        QVERIFY(openManualTransfer(c.f.s, c.imp));
        ITable& dados = c.f.table("dados");
        QCOMPARE(dados.date(QStringLiteral("dia")), QDate(2009, 3, 15));
        const int r = dados.recno();
        // Each call writes the time of the current punch into the given field and moves on to the
        // next punch. The order of the clicks therefore decides which time goes where.
        QVERIFY(takePunch(c.f.s, r, QStringLiteral("ent1")));
        QVERIFY(takePunch(c.f.s, r, QStringLiteral("saida1")));
        QVERIFY(takePunch(c.f.s, r, QStringLiteral("ent2")));
        QCOMPARE(currentPunchTime(c.codin()), QStringLiteral("17:00"));   // on the fourth punch
        QCOMPARE(c.at(15, "ent1"), QStringLiteral("08:00"));
        QCOMPARE(c.at(15, "saida1"), QStringLiteral("12:00"));
        QCOMPARE(c.at(15, "ent2"), QStringLiteral("13:00"));
        // A row that took a punch is marked S, for computing later. Closing the manual transfer
        // computes it and sets N, with 4 and 4 hours giving the 8 checked at the end.
        QCOMPARE(c.at(15, "calcular"), QStringLiteral("S"));
        QVERIFY(takePunch(c.f.s, r, QStringLiteral("saida2")));
        // Past the last punch nothing is written.
        QVERIFY(!takePunch(c.f.s, r, QStringLiteral("ent3")));
        QCOMPARE(c.at(15, "ent3"), QStringLiteral("00:00"));
        closeManualTransfer(c.f.s);
        QVERIFY(!c.f.s.ws.isOpen(QStringLiteral("dados")));
        QCOMPARE(c.at(15, "calcular"), QStringLiteral("N"));
        QCOMPARE(c.trabalho(15), 8.0);
    }

    void manualWithoutAMatchingDay()
    {
        Company c;
        c.read({ClockLine(seedClockLayout()).punch(1234, QDate(2011, 1, 1), "08:00", "0").bytes()});
        QVERIFY(openManualTransfer(c.f.s, c.imp));
        // A punch without a row of its date does not keep the window from opening. The day table
        // then stands past its end, and no day is picked by mistake.
        QVERIFY(c.f.table("dados").eof());
        closeManualTransfer(c.f.s);
    }

private:
    // A company's card (registration 1234 unless told) of 01/12/2008 .. 31/03/2009 with its day
    // file, and a movement file read for it.
    struct Company {
        Folder f;
        ClockImport imp;
        explicit Company(const QString& matricula = QStringLiteral("1234"))
        {
            f.addWinterCardWithDays(1, {{QStringLiteral("id_empresa"), double(kEmpresa)},
                                        {QStringLiteral("matricula"), matricula}});
            f.ui.messages.clear();
            // These tests call the transfers directly and not through LEPONTO, so the filter on
            // the company's cards has to be set here.
            restrictCardsToCompany(f.s, kEmpresa);
        }
        QByteArray line(qint64 reg, int marchDay, const QByteArray& hhmm, const QByteArray& mov) const
        {
            return ClockLine(seedClockLayout()).punch(reg, QDate(2009, 3, marchDay), hhmm, mov).bytes();
        }
        // Writes the lines to a real file and reads them back, so the punches come in the way of
        // an import. It has to run before a transfer and before codin(), which needs the punch
        // table open.
        void read(const QList<QByteArray>& lines)
        {
            const QString p = f.path(QStringLiteral("MOV.TXT"));
            QVERIFY(writeClockFile(p, clockFileBytes(lines)));
            imp.layout = seedClockLayout();
            imp.file = p;
            imp.read = readClockFile(f.s.ws, imp.layout, p);
        }
        ITable& codin() { return f.s.ws.get(QString::fromLatin1(kCodinAlias)); }
        // The card has one row for each day from 1 December 2008. For 14 March that is 103 days
        // later, so row 104.
        int recnoOf(int marchDay) const { return static_cast<int>(QDate(2008, 12, 1).daysTo(QDate(2009, 3, marchDay))) + 1; }
        QString at(int marchDay, const char* field)
        {
            Workspace& ws = f.s.ws;
            // Works with the day file open, as during a manual transfer, or closed, and leaves it
            // as it was. Closing a file that the transfer still uses would break the steps that
            // follow.
            const bool open = ws.isOpen(QStringLiteral("dados"));
            ITable& d = open ? ws.get(QStringLiteral("dados")) : f.openDays(1);
            const QString v = cardfixture::rowText(d, recnoOf(marchDay), field);
            if (!open)
                ws.close(QStringLiteral("dados"));
            return v;
        }
        // Opens and closes the day file itself, so unlike at() it is meant for the time after a
        // transfer has closed it.
        double trabalho(int marchDay)
        {
            ITable& d = f.openDays(1);
            const double v = cardfixture::rowNum(d, recnoOf(marchDay), "trabalho");
            f.s.ws.close(QStringLiteral("dados"));
            return v;
        }
        void set(int marchDay, const char* field, const QString& v)
        {
            ITable& d = f.openDays(1);
            auto cur = d.cursor();
            cur->go(recnoOf(marchDay));
            cur->set(QString::fromLatin1(field), v);
            // The cursor belongs to the table, so it is let go before the table is closed.
            cur.reset();
            f.s.ws.close(QStringLiteral("dados"));
        }
    };
};

int main(int argc, char** argv)
{
    // The program can be started again as the process that holds a lock, and then it must do that
    // job and not run the tests. A result of zero or more is its exit code; a negative one means a
    // normal test run. This is why the file has a main of its own.
    if (const int rc = LockHolder::runIfAsked(argc, argv); rc >= 0)
        return rc;
    QCoreApplication app(argc, argv);
    TstClockPairing t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_clock_pairing.moc"
