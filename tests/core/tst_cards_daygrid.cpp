// The day grid of the card editing window without its window: which columns a card shows,
// the day label and caption, row painting, and what the cells, the "+" and "-" keys and the
// buttons "Atualizar", "Recalcula", "Dia Sim/Dia Não" and "Ir para o dia..." do to the day file.
#include "tst_cards_fixture.h"

#include "cards/DayGridColumns.h"
#include "cards/DayGridCommands.h"
#include "cards/DayRowPaint.h"
#include "engine/Calculo.h"
#include "lib/TypedTimeCheck.h"

using cardfixture::Folder;
using namespace daygrid;

// Drives the day grid's rules directly, with no window, and compares the results with literal
// expected values. The tests of columns, labels, painting and time completion call plain functions
// with table-driven rows. The others build an OpenCard, which leaves a computed day file with
// nothing marked, then act on a row and read the table back. The field "calcular" links these
// steps: an accepted time sets it to "S", and a recomputing command such as atualizar turns it
// back to "N". Commands may move the table's current row, so tests reposition with go() before
// reading fields.
Q_DECLARE_METATYPE(DayRowShade)

namespace {

// A card of 22/12/2008 .. 11/01/2009 with its day file open as `dados`, every row computed.
struct OpenCard {
    // The folder opens the table that `d` points to, so the pointer is good only while this member
    // lives.
    Folder f;
    ITable* d = nullptr;
    explicit OpenCard(const NamedValues& extra = {})
    {
        f.addCardWithDays(1, extra);
        d = &f.openDays(1);
        // Computing here leaves "calcular" at "N" throughout, so an "S" seen later comes from the
        // action under test. Messages and bells are cleared afterwards so that tests can count
        // from zero.
        CALCULO(f.s);
        d->top();
        // Flags pairs 1 to 3 as in use; plusAndMinusKeys relies on pair 8 starting unflagged.
        setColumnFlags(f.s.g, 3);
        f.ui.messages.clear();
        f.ui.bells = 0;
    }
    ITable& dados() { return *d; }
    // Rows hold one day each in date order from 22/12/2008, so the record number is the day offset
    // plus one: 05/01/2009 is 14 days on, hence record 15. A card over another period would need
    // another first day.
    int recnoOf(const QDate& day)
    {
        const QDate first(2008, 12, 22);
        return static_cast<int>(first.daysTo(day)) + 1;
    }
};

// Walks the table itself, so an active filter decides which rows are listed. The table ends past
// its last row, and callers must go() to a row before using the current one again.
QList<int> visibleRecnos(ITable& d)
{
    QList<int> out;
    for (d.top(); !d.eof(); d.skip())
        out << d.recno();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in `_data`. Each test that needs a card builds its own, so edits in one don't reach
// another.
class TestCardsDayGrid : public QObject {
    Q_OBJECT
private slots:
    // Two pairs are the minimum shown: colunas 1 still gives E-1 to S-2. With 10, the last exit
    // column carries the title "Prog.Ad.Not." instead of S-10. The worked-hours column and an
    // untitled one close the list in each case.
    void columnsShownByPairs_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("1") << 1 << QStringList{"DIA", "E-1", "S-1", "E-2", "S-2", "H.TRAB.", ""};
        QTest::newRow("4") << 4
                           << QStringList{"DIA", "E-1", "S-1", "E-2", "S-2", "E-3", "S-3", "E-4", "S-4", "H.TRAB.", ""};
        QTest::newRow("10") << 10
                            << QStringList{"DIA", "E-1", "S-1", "E-2", "S-2", "E-3", "S-3", "E-4", "S-4",
                                           "E-5", "S-5", "E-6", "S-6", "E-7", "S-7", "E-8", "S-8", "E-9", "S-9",
                                           "E-10", "Prog.Ad.Not.", "H.TRAB.", ""};
    }
    void columnsShownByPairs()
    {
        QFETCH(int, colunas);
        QFETCH(QStringList, shown);
        QStringList got;
        for (int c = 1; c <= kColumns; ++c)
            if (shownOnOpening(c, colunas))
                got << columnTitle(c);
        QCOMPARE(got, shown);
    }

    // Unlike the visible columns, the flags have no minimum of two: colunas 1 flags pair 1 alone.
    void columnFlags_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("lastFlagged");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("10") << 10 << 10;
    }
    void columnFlags()
    {
        QFETCH(int, colunas);
        QFETCH(int, lastFlagged);
        Globals g;
        // Both arrays start full of ones, so the loop also proves that flags beyond the chosen
        // count are cleared, up to index 20, and not merely left alone.
        g.entrada.fill(1);
        g.asaida.fill(1);
        setColumnFlags(g, colunas);
        for (int i = 1; i <= 20; ++i) {
            QCOMPARE(g.entrada(i), i <= lastFlagged ? 1 : 0);
            QCOMPARE(g.asaida(i), i <= lastFlagged ? 1 : 0);
        }
    }

    // Column 1 is the day, so entry n sits in column 2n and exit n in 2n + 1: ent10 is 20, saida10
    // is 21, and the exit of pair 3 is 7.
    void columnsAndFields()
    {
        QCOMPARE(columnField(2), QStringLiteral("ent1"));
        QCOMPARE(columnField(19), QStringLiteral("saida9"));
        QCOMPARE(columnField(20), QStringLiteral("ent10"));
        QCOMPARE(columnField(21), QStringLiteral("saida10"));
        QCOMPARE(columnTitle(19), QStringLiteral("S-9"));
        QVERIFY(isTimeColumn(20));
        QVERIFY(!isTimeColumn(21));   // the prorogation flag is never a time
        QCOMPARE(timeColumn(3, true), 7);
    }

    // The label follows the `diasem` passed in, not the date's own weekday: 25/12/2008 is a
    // Thursday, but code 8 makes it "Fer". Codes 1 and 7 are Sunday and Saturday.
    void dayLabel_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("diasem");
        QTest::addColumn<QString>("label");
        QTest::newRow("Christmas") << QDate(2008, 12, 25) << 8 << "25/12/2008- Fer";
        QTest::newRow("Sunday") << QDate(2008, 12, 28) << 1 << "28/12/2008- Dom";
        QTest::newRow("Saturday") << QDate(2009, 1, 3) << 7 << "03/01/2009- Sab";
    }
    void dayLabel()
    {
        QFETCH(QDate, dia);
        QFETCH(int, diasem);
        QFETCH(QString, label);
        // The qualifier is required: inside the class the plain name finds this test slot, which
        // hides the function brought in by the using directive.
        QCOMPARE(daygrid::dayLabel(dia, diasem), label);
    }

    void caption()
    {
        // Both names are cut to 15 characters, even in the middle of a word: "JOSÉ DA SILVA S" and
        // "METALURGICA BOA". The accented letter counts as one character.
        QCOMPARE(editingCaption(QStringLiteral("JOSÉ DA SILVA SAURO MAIS"), QStringLiteral("METALURGICA BOA VISTA")),
                 QStringLiteral("CARTAO PONTO DE: JOSÉ DA SILVA S EMPRESA :METALURGICA BOA"));
    }

    // The alert is tested before the weekday and needs strictly more hours than the limit, so 24.0
    // against 24 stays white. Grey depends on the date being a Sunday; a holiday gets no shade of
    // its own, which is why 01/01/2009, a Thursday, is white.
    void rowPainting_data()
    {
        QTest::addColumn<double>("trabalho");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("nalerta");
        QTest::addColumn<DayRowShade>("shade");
        const QDate monday(2009, 1, 5), sunday(2009, 1, 4), holidayThursday(2009, 1, 1);
        QTest::newRow("over the alert") << 24.5 << monday << 24 << DayRowShade::Red;
        QTest::newRow("exactly the alert") << 24.0 << monday << 24 << DayRowShade::White;
        QTest::newRow("alert 10, Sunday above it: red over grey") << 10.5 << sunday << 10 << DayRowShade::Red;
        QTest::newRow("Sunday") << 5.0 << sunday << 10 << DayRowShade::Grey;
        QTest::newRow("weekday holiday is not grey") << 0.0 << holidayThursday << 24 << DayRowShade::White;
        QTest::newRow("Sunday holiday is grey") << 0.0 << QDate(2008, 12, 28) << 24 << DayRowShade::Grey;
    }
    void rowPainting()
    {
        QFETCH(double, trabalho);
        QFETCH(QDate, dia);
        QFETCH(int, nalerta);
        QFETCH(DayRowShade, shade);
        QCOMPARE(dayRowShade(trabalho, dia, nalerta), shade);
    }

    // Only the day of the month is compared, so 21 marks both January 21 and February 21.
    void boldDay()
    {
        QVERIFY(dayRowBold(QDate(2009, 1, 21), 21));
        QVERIFY(dayRowBold(QDate(2009, 2, 21), 21));
        QVERIFY(!dayRowBold(QDate(2009, 1, 20), 21));
        QVERIFY(dayRowBold(QDate(2009, 1, 1), 1));
    }

    // A lone hour digit counts as units in either place, so "8 :" gives "08:00". A minute digit
    // keeps its place: "08:3" gives 30, while "08: 5" gives 05. An empty hour stays empty when the
    // minutes are blank or zero, but becomes "00" with other minutes, as in "  :3". Completing a
    // stored value again leaves it the same, ":00" included.
    void completion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("three digits") << "08:3" << "08:30";
        QTest::newRow("hours only") << "08:" << "08:00";
        QTest::newRow("cleared") << ":" << ":00";
        QTest::newRow("whole") << "17:45" << "17:45";
        QTest::newRow("blanks") << " 08:30 " << "08:30";
        // As the "99:99" box shows it, each blank in its place.
        QTest::newRow("8, Right, 3") << "8 :3 " << "08:30";
        QTest::newRow("8, Right, 3, end dropped") << "8 :3" << "08:30";
        QTest::newRow("hour in its second place") << " 8:30" << "08:30";
        QTest::newRow("minute in its second place") << "08: 5" << "08:05";
        QTest::newRow("partial hour") << "8 :" << "08:00";
        QTest::newRow("partial hour, blanks kept") << "8 :  " << "08:00";
        QTest::newRow("cleared box") << "  :  " << ":00";
        QTest::newRow("cleared, read again") << "  :00" << ":00";
        QTest::newRow("stored cleared") << ":00" << ":00";
        QTest::newRow("minutes only") << "  :3" << "00:30";
        QTest::newRow("midnight") << "24:" << "24:00";
    }
    void completion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(completeTypedTime(typed), stored);
    }

    // The hour is refused from 25 up, so 24:30 passes. The minute limit of 59 applies with decimal
    // "H" and not with "D". The check comes after completion: "08:7" becomes "08:70", refused in
    // "H" and kept in "D".
    void typedTime_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("24:30") << "H" << "24:30" << true << "";
        QTest::newRow("24:00 midnight") << "H" << "24:00" << true << "";
        QTest::newRow("25:00") << "H" << "25:00" << false << "Hora superior a 24";
        QTest::newRow("08:75 in H") << "H" << "08:75" << false << "Minuto superior a 59";
        QTest::newRow("08:75 in D") << "D" << "08:75" << true << "";
        QTest::newRow("08:3") << "H" << "08:3" << true << "";
        QTest::newRow("8, Right, 3") << "H" << "8 :3" << true << "";
        // Checked as stored: "08:7" would be minute 70.
        QTest::newRow("08:7 in H") << "H" << "08:7" << false << "Minuto superior a 59";
        QTest::newRow("08:7 in D") << "D" << "08:7" << true << "";
    }
    void typedTime()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        OpenCard c;
        ITable& d = c.dados();
        const int row = c.recnoOf(QDate(2009, 1, 5));
        d.go(row);
        d.set("decimal", decimal);
        // A known earlier value, so that a refused time can be told from one that was written.
        // Setting the field directly does not mark the row, as the "N" expected in the refused
        // case shows.
        d.set("ent1", QStringLiteral("07:00"));
        QString stored = typed;
        QCOMPARE(acceptTimeCell(c.f.s, d, row, "ent1", stored), accepted);
        d.go(row);
        if (accepted) {
            QCOMPARE(d.text("ent1"), completeTypedTime(typed));
            // The argument is passed by reference and comes back completed, so the cell can show
            // exactly what the table holds.
            QCOMPARE(stored, d.text("ent1"));
            QCOMPARE(d.text("calcular"), QStringLiteral("S"));
            QVERIFY(c.f.ui.messages.empty());
        } else {
            QCOMPARE(d.text("ent1"), QStringLiteral("07:00"));   // nothing of the row changes
            QCOMPARE(d.text("calcular"), QStringLiteral("N"));
            QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
            QCOMPARE(c.f.ui.messages[0].text, message);
            QCOMPARE(c.f.ui.messages[0].title, QStringLiteral("Tecle Algo"));
            QCOMPARE(c.f.ui.bells, 10);
        }
    }

    // Accepting a cell marks the row without comparing old and new text, so passing through a time
    // is enough to have the day recomputed. The record lock must be gone afterwards, or the row
    // would stay blocked for other sessions.
    void leavingAnUnchangedTimeMarksTheRow()
    {
        OpenCard c;
        ITable& d = c.dados();
        const int row = c.recnoOf(QDate(2009, 1, 6));
        d.go(row);
        QCOMPARE(d.text("calcular"), QStringLiteral("N"));
        QString same = d.text("saida1");
        QVERIFY(acceptTimeCell(c.f.s, d, row, "saida1", same));
        d.go(row);
        QCOMPARE(d.text("calcular"), QStringLiteral("S"));
        QVERIFY(!d.holdsRecordLock(row));
    }

    // Both cells turn the letter to upper case, in the table and in the caller's string. The
    // prorrogation flag is stored in saida10, the field of column 21. As "calcular" stays "N",
    // these edits alone won't make atualizar recompute the row.
    void dayOffAndProrrogationCellsMarkNothing()
    {
        OpenCard c;
        ITable& d = c.dados();
        const int row = c.recnoOf(QDate(2009, 1, 7));
        QString folga = QStringLiteral("s"), prog = QStringLiteral("p");
        QVERIFY(acceptDayOffCell(c.f.s, d, row, folga));
        QCOMPARE(folga, QStringLiteral("S"));
        acceptProrrogationCell(d, row, prog);
        QCOMPARE(prog, QStringLiteral("P"));
        d.go(row);
        QCOMPARE(d.text("folga"), QStringLiteral("S"));
        QCOMPARE(d.trimmed("saida10"), QStringLiteral("P"));
        QCOMPARE(d.text("calcular"), QStringLiteral("N"));

        // Blank and empty are refused just like a wrong letter, so a day off can't be cleared by
        // emptying the cell; the stored "S" must survive each attempt.
        for (const QString& bad : {QStringLiteral("X"), QStringLiteral(" "), QString()}) {
            c.f.ui.messages.clear();
            QString typed = bad;
            QVERIFY(!acceptDayOffCell(c.f.s, d, row, typed));
            QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
            QCOMPARE(c.f.ui.messages[0].text, QStringLiteral("Atenção folgas Marque S/N "));
            QCOMPARE(c.f.ui.messages[0].icon, MsgIcon::None);
            d.go(row);
            QCOMPARE(d.text("folga"), QStringLiteral("S"));
        }
    }

    // Copying and clearing both mark the row they change, and both leave pair 8 alone.
    void plusAndMinusKeys()
    {
        OpenCard c;
        ITable& d = c.dados();
        d.go(1);
        d.set("ent1", QStringLiteral("08:00"));
        d.set("saida1", QStringLiteral("12:00"));
        d.set("ent8", QStringLiteral("01:00"));
        d.set("calcular", QStringLiteral("N"));
        // Without this flag the check on ent8 would prove nothing, since OpenCard flags pairs 1 to
        // 3 and an unflagged pair might be skipped for that reason alone.
        c.f.s.g.entrada(8) = 1;   // pairs 8 to 10 are never copied

        repeatPreviousDay(c.f.s, d, 1);   // the first row: nothing to copy
        d.go(1);
        QCOMPARE(d.text("calcular"), QStringLiteral("N"));

        repeatPreviousDay(c.f.s, d, 2);
        d.go(2);
        QCOMPARE(d.text("ent1"), QStringLiteral("08:00"));
        QCOMPARE(d.text("saida1"), QStringLiteral("12:00"));
        QCOMPARE(d.text("ent8"), QStringLiteral("00:00"));
        QCOMPARE(d.text("calcular"), QStringLiteral("S"));

        d.go(1);
        clearDay(c.f.s, d, 1);
        d.go(1);
        QCOMPARE(d.text("ent1"), QStringLiteral("00:00"));
        QCOMPARE(d.text("ent8"), QStringLiteral("01:00"));
        QCOMPARE(d.text("calcular"), QStringLiteral("S"));
    }

    // atualizar recomputes just the marked rows, and a day off does not mark its row, so rsrdia
    // stays 0.0 after it. recalcula marks the rows first, and then the 4 hours of 08:00 to 12:00
    // appear in rsrdia. Both commands end on record 1, hence the go() before each reading.
    void dayOffReachesRsrdiaOnlyWhenRecomputed()
    {
        OpenCard c;
        ITable& d = c.dados();
        const int row = c.recnoOf(QDate(2009, 1, 6));
        QString in = QStringLiteral("08:00"), out = QStringLiteral("12:00");
        QVERIFY(acceptTimeCell(c.f.s, d, row, "ent1", in));
        QVERIFY(acceptTimeCell(c.f.s, d, row, "saida1", out));
        atualizar(c.f.s, d);
        QCOMPARE(d.recno(), 1);
        d.go(row);
        QCOMPARE(d.num("trabalho"), 4.0);
        QCOMPARE(d.num("rsrdia"), 0.0);

        QString folga = QStringLiteral("S");
        QVERIFY(acceptDayOffCell(c.f.s, d, row, folga));
        atualizar(c.f.s, d);
        d.go(row);
        QCOMPARE(d.num("rsrdia"), 0.0);

        recalcula(c.f.s, d);
        QCOMPARE(d.recno(), 1);
        d.go(row);
        QCOMPARE(d.num("rsrdia"), 4.0);
        for (d.top(); !d.eof(); d.skip())
            QCOMPARE(d.text("calcular"), QStringLiteral("N"));
    }

    void recalculaGoesOnPastARowInUse()
    {
        OpenCard c;
        ITable& d = c.dados();
        // Another workstation holds the third day.
        FakeUi otherUi;
        FixedClock otherClock(QDate(2009, 1, 5));
        Session other(c.f.dir.path(), otherUi, otherClock);
        ITable& theirs = other.ws.open(dayFileName(1), QStringLiteral("dados"));
        // lockRecord takes no row number and locks the current one, so the move to row 3 has to
        // come first.
        theirs.go(3);
        QVERIFY(theirs.lockRecord());

        // The result is the number of rows passed over because they were in use, here one.
        QCOMPARE(recalcula(c.f.s, d), 1);
        QCOMPARE(d.recno(), 1);
        // Every other row was marked and recomputed; the held one was left as it was.
        for (d.top(); !d.eof(); d.skip())
            QCOMPARE(d.text("calcular"), QStringLiteral("N"));
        theirs.unlockAll();
    }

    // The parity of the current row picks the days kept: from row 2 the even records, from row 3
    // the odd ones starting at 1. With 21 days the even set has 10 rows, which is reccount() / 2
    // because reccount() ignores the filter.
    void alternateDays()
    {
        OpenCard c;
        ITable& d = c.dados();
        DayGridState st;
        d.go(2);
        diaSimDiaNao(d, st);
        QVERIFY(st.vdiasim);
        const QList<int> even = visibleRecnos(d);
        QCOMPARE(even.first(), 2);
        QCOMPARE(even.at(1), 4);
        QCOMPARE(even.size(), d.reccount() / 2);
        diaSimDiaNao(d, st);
        QVERIFY(!st.vdiasim);
        QCOMPARE(visibleRecnos(d).size(), d.reccount());

        // Restricted again, then "Atualizar" lifts the restriction without changing the turn:
        // the next click only resets it.
        d.go(3);
        diaSimDiaNao(d, st);
        QCOMPARE(visibleRecnos(d).first(), 1);
        // atualizar receives no DayGridState, so it can drop the filter but cannot reset vdiasim.
        // The flag and the filter disagree until the next click.
        atualizar(c.f.s, d);
        QVERIFY(st.vdiasim);
        QCOMPARE(visibleRecnos(d).size(), d.reccount());
        diaSimDiaNao(d, st);
        QVERIFY(!st.vdiasim);
        QCOMPARE(visibleRecnos(d).size(), d.reccount());
    }

    // The search sees only the rows the filter lets through, so a day that exists in the file can
    // still be reported as not found. A failed search moves to the first visible row instead of
    // staying put.
    void goToDay()
    {
        OpenCard c;
        ITable& d = c.dados();
        QVERIFY(irParaDia(c.f.s, d, QDate(2009, 1, 2)));
        QCOMPARE(d.date("dia"), QDate(2009, 1, 2));
        QVERIFY(c.f.ui.messages.empty());

        // Restricted to Mondays, a Tuesday is not found: the message and the first Monday.
        d.setFilter([](const ITable& t) { return t.date(QStringLiteral("dia")).dayOfWeek() == Qt::Monday; });
        QVERIFY(!irParaDia(c.f.s, d, QDate(2009, 1, 6)));
        QCOMPARE(c.f.ui.messages.size(), std::size_t(1));
        QCOMPARE(c.f.ui.messages[0].text, QStringLiteral("NAO ACHEI O DIA ,TENTE NOVAMENTE"));
        QCOMPARE(c.f.ui.messages[0].title, QStringLiteral("ATENÇÃO"));
        QCOMPARE(c.f.ui.messages[0].icon, MsgIcon::Exclamation);
        QCOMPARE(d.date("dia"), QDate(2008, 12, 22));
    }

    // closing has to lift the filter as well as recompute, since rows hidden by it could be marked
    // too.
    void closingRecomputesTheMarkedRows()
    {
        OpenCard c;
        ITable& d = c.dados();
        const int row = c.recnoOf(QDate(2009, 1, 8));
        QString in = QStringLiteral("22:00"), out = QStringLiteral("24:00");
        QVERIFY(acceptTimeCell(c.f.s, d, row, "ent1", in));
        QVERIFY(acceptTimeCell(c.f.s, d, row, "saida1", out));
        d.setFilter([](const ITable& t) { return t.recno() % 2 == 0; });
        closing(c.f.s, d);
        QVERIFY(!d.hasFilter());
        d.go(row);
        QCOMPARE(d.text("calcular"), QStringLiteral("N"));
        // The comparison is strict because 22:00 to 24:00 counted by the clock gives exactly 2.0,
        // which must not pass.
        QVERIFY(d.num("trabalho") > 2.0);   // two night hours, counted with the reduced hour
    }
};

// Starts a core application without a GUI, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCardsDayGrid)
#include "tst_cards_daygrid.moc"
