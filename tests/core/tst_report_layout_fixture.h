#pragma once
// The card report laid out over the report fixture's data folder: the report options of a
// case, RELATORIO run with an output step that copies both cursors as text, and the
// comparison of those lines with an expected file under tests/fixtures/report/.

#include "tst_report_fixture.h"

#include "TestSupport.h"
#include "report/Relatorio.h"
#include "report/ReportOutput.h"
#include "report/ReportPrintPort.h"
#include "report/ReportText.h"

#include <QFile>
#include <QStringList>
#include <QtTest>

namespace layoutfixture {

using namespace reportfixture;

// What the output step received.
struct Output {
    int calls = 0;
    bool blank = false;
    QStringList lines;   // mesano, a tab, linharel, both without trailing blanks
    QStringList cells;   // the fields of each SAIDAEXCEL record, without trailing blanks, tab-separated
    QStringList fieldNames;
    QList<int> fieldWidths;
    int lineWidth = 0;
};

// What RELATORIO returned and what its two cursors held when its output step ran.
struct Emitted {
    ReportResult result;
    ReportText text;
};

inline QString trimmedRight(const QString& t) { return ReportText::withoutTrailingBlanks(t); }

// A day's stored values: `trabalho` hours worked, the day and night overtime beside it.
inline StoredDay worked(double trabalho, double hextradia = 0.0, double hextranot = 0.0)
{
    StoredDay d;
    d.trabalho = trabalho;
    d.hextradia = hextradia;
    d.hextranot = hextranot;
    d.hextra = hextradia + hextranot;
    return d;
}

class LayoutFolder : public Folder {
public:
    // A lawsuit card ("0001", "1A VARA") of JOSE at ACME, no registration number, with two
    // footer lines; its day file empty and open.
    void lawsuitCard(const NamedValues& extra = {})
    {
        NamedValues v{{QStringLiteral("nr"), QStringLiteral("0001")},
                      {QStringLiteral("junta"), QStringLiteral("1A VARA")},
                      {QStringLiteral("empregado"), QStringLiteral("JOSE")},
                      {QStringLiteral("empresa"), QStringLiteral("ACME")},
                      {QStringLiteral("matricula"), QString()},
                      {QStringLiteral("roda1"), QStringLiteral("RODAPE UM")},
                      {QStringLiteral("roda2"), QStringLiteral("RODAPE DOIS")}};
        for (const auto& e : extra)
            v.push_back(e);
        card(v);
    }

    // A period, full card, calendar months, no weekly paid rest, no column chosen.
    void period(const QDate& from, const QDate& to)
    {
        ReportState& r = rpt();
        r.dinicio = from;
        r.dfinal = to;
        r.ndiames = 1;
        r.cartotal = QStringLiteral("N");
        r.mrsr = QStringLiteral("U");
        r.embranco = false;
        r.saida.fill(0);
    }

    void choose(std::initializer_list<int> elements)
    {
        for (int e : elements)
            rpt().saida(e) = 1;
    }

    // A lawsuit card worked 8 hours a day (pairs 08:00-12:00 13:00-17:00, Sundays off) from
    // 02/03/2009 to `last`, reported over those days with the first pair, the hours worked and
    // the allowance columns (titled "ACOMODAÇÃO").
    void smallWorkedCard(const QDate& last = QDate(2009, 3, 14))
    {
        lawsuitCard();
        const QDate first(2009, 3, 2);
        for (const QDate& d : testsupport::daysFrom(first, last)) {
            StoredDay v;
            PairsRow r;
            r.pairs = QStringLiteral("08:00-12:00 13:00-17:00");
            if (d.dayOfWeek() == 7)
                r.folga = QStringLiteral("S");
            else
                v.trabalho = 8.0;
            storedDay(d, v, r);
        }
        period(first, last);
        choose({1, 2, 22, 42, 43});
    }

    // Sets the stored values of the day `d` (a row of the day file).
    void setDay(const QDate& d, const StoredDay& v)
    {
        ITable& t = dados();
        for (t.top(); !t.eof(); t.skip())
            if (t.date(QStringLiteral("dia")) == d) {
                t.set(QStringLiteral("trabalho"), v.trabalho);
                t.set(QStringLiteral("hextra"), v.hextra);
                t.set(QStringLiteral("hextradia"), v.hextradia);
                t.set(QStringLiteral("hextranot"), v.hextranot);
                return;
            }
        QFAIL("no such day");
    }

    // RELATORIO with the report's own output step, printing through `port`.
    Emitted emitReport(ReportPrintPort& port)
    {
        Emitted e;
        const ReportOutputStep step = reportoutput::step(s, port);
        e.result = RELATORIO(s, rpt().saida, [&](ITable& rel, ITable& cells, bool blank) {
            e.text = ReportText::read(rel, cells);
            step(rel, cells, blank);
        });
        return e;
    }

    ReportResult report(Output& out)
    {
        return RELATORIO(s, rpt().saida, [&out](ITable& rel, ITable& cells, bool blank) {
            ++out.calls;
            out.blank = blank;
            out.lineWidth = rel.fields().at(1).width;
            for (rel.top(); !rel.eof(); rel.skip())
                out.lines << trimmedRight(rel.text(0)) + QLatin1Char('\t') + trimmedRight(rel.text(1));
            for (const FieldDef& f : cells.fields()) {
                out.fieldNames << f.name;
                out.fieldWidths << f.width;
            }
            for (cells.top(); !cells.eof(); cells.skip()) {
                QStringList record;
                for (int i = 0; i < static_cast<int>(cells.fields().size()); ++i)
                    record << trimmedRight(cells.text(i));
                out.cells << record.join(QLatin1Char('\t'));
            }
        });
    }
};

// The lines of an expected file, one report line or cell record a line.
inline QStringList expectedLines(const QString& name)
{
    QFile f(testsupport::fixturePath(QStringLiteral("report/") + name));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file %1>").arg(name)};
    QString text = QString::fromUtf8(f.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Compares whole lines; a mismatch names the line, the expected and the actual text.
inline void compareWithFile(const QStringList& actual, const QString& name)
{
    const QStringList expected = expectedLines(name);
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
        if (actual[i] != expected[i])
            QFAIL(qPrintable(QStringLiteral("%1, line %2:\n expected [%3]\n actual   [%4]")
                                 .arg(name)
                                 .arg(i + 1)
                                 .arg(expected[i], actual[i])));
    if (actual.size() != expected.size())
        QFAIL(qPrintable(QStringLiteral("%1: %2 lines expected, %3 written; first extra line [%4]")
                             .arg(name)
                             .arg(expected.size())
                             .arg(actual.size())
                             .arg(actual.size() > expected.size() ? actual[expected.size()] : expected[actual.size()])));
}

} // namespace layoutfixture
