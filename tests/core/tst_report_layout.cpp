// The card report laid out as text: small cards whose whole line cursor (and, for the first,
// cell cursor) is compared with the expected files under tests/fixtures/report/.
#include "tst_report_layout_fixture.h"

#include <QtTest>

using namespace layoutfixture;

namespace {

const QString kEight = QStringLiteral("08:00-12:00 13:00-17:00");

StoredDay worked(double trabalho, double hextradia = 0.0, double hextranot = 0.0)
{
    StoredDay d;
    d.trabalho = trabalho;
    d.hextradia = hextradia;
    d.hextranot = hextranot;
    d.hextra = hextradia + hextranot;
    return d;
}

// Rows for every day from `first` to `last`, none worked, Sundays off.
void idleDays(LayoutFolder& f, const QDate& first, const QDate& last)
{
    for (const QDate& d : testsupport::daysFrom(first, last)) {
        PairsRow r;
        if (d.dayOfWeek() == 7)
            r.folga = QStringLiteral("S");
        f.storedDay(d, StoredDay{}, r);
    }
}

// Sets the stored values of the day `d` (a row of the day file).
void work(LayoutFolder& f, const QDate& d, const StoredDay& v)
{
    ITable& dados = f.dados();
    for (dados.top(); !dados.eof(); dados.skip())
        if (dados.date(QStringLiteral("dia")) == d) {
            dados.set(QStringLiteral("trabalho"), v.trabalho);
            dados.set(QStringLiteral("hextra"), v.hextra);
            dados.set(QStringLiteral("hextradia"), v.hextradia);
            dados.set(QStringLiteral("hextranot"), v.hextranot);
            return;
        }
    QFAIL("no such day");
}

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void twoDays();
};

void TestReportLayout::twoDays()
{
    LayoutFolder f;
    f.lawsuitCard();
    f.storedDay(QDate(2009, 3, 2), worked(8), PairsRow{kEight});
    f.storedDay(QDate(2009, 3, 3), worked(8), PairsRow{kEight});
    f.period(QDate(2009, 3, 2), QDate(2009, 3, 3));
    f.choose({1, 2, 3, 4, 5, 6, 22});
    Output out;
    QCOMPARE(f.report(out), ReportResult::Written);
    QCOMPARE(out.calls, 1);
    QVERIFY(!out.blank);
    compareWithFile(out.lines, QStringLiteral("two_days.txt"));
    compareWithFile(out.cells, QStringLiteral("two_days_cells.txt"));
    QCOMPARE(out.fieldNames, (QStringList{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C22"}));
    QCOMPARE(out.fieldWidths.first(), 43);   // the totals label in the first field
    QCOMPARE(f.rpt().tamanholinha, 86);
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("SAIDAREL")));
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("SAIDAEXCEL")));
}

QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
