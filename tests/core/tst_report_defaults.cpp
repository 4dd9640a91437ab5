// The report state of the run: the start values of every option, day value and total, the
// column choice all 0, and DEFCARTAO giving them back at start-up.
#include "FakeUi.h"

#include "app/Session.h"
#include "platform/Clock.h"
#include "report/DefCartao.h"
#include "report/ReportState.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both tests check against this one list, so a changed start value is edited here alone. A failed
// QCOMPARE leaves this helper only; the calling test runs on to its next line.
void verifyStartValues(const ReportState& r)
{
    QCOMPARE(r.ntammatriz, 60);
    QCOMPARE(r.saida.size(), 60);
    // The parentheses count from 1, so the loop includes size() itself: the elements are 1 to 60,
    // and 0 is never asked for.
    for (int i = 1; i <= r.saida.size(); ++i)
        QCOMPARE(r.saida(i), 0);
    QVERIFY(r.dinicio.isNull());
    QVERIFY(r.dfinal.isNull());
    QCOMPARE(r.ndiames, 1);
    QCOMPARE(r.nrdecartoes, 1);
    QCOMPARE(r.limprime, true);
    QCOMPARE(r.nsaidaexcel, 0);
    QCOMPARE(r.lemitetodos, false);
    QCOMPARE(r.nremitetodos, 1);
    QCOMPARE(r.embranco, false);
    QCOMPARE(r.nrcolunasaida, 0);
    QCOMPARE(r.mrsr, QStringLiteral("D"));
    QVERIFY(r.rsrfixo.isEmpty());
    QCOMPARE(r.diautil, 0);
    QCOMPARE(r.diars, 0);
    QCOMPARE(r.qualinterv, 2.0);
    QCOMPARE(r.valorqualinterv, 0.0);
    QCOMPARE(r.vqtde10, 10.0);
    QCOMPARE(r.hacomodacao, 0.17);   // ten minutes
    QCOMPARE(r.valordaacomodacao, 0);
    QCOMPARE(r.tipoacomodacao, 1);
    QCOMPARE(r.tintermin, 1.0);
    QCOMPARE(r.tintermax, 2.0);
    QCOMPARE(r.tinterfixa, QStringLiteral("N"));
    QVERIFY(r.interfixa.isEmpty());
    QVERIFY(!r.fixedInterval());   // an unset flag counts as "N"
    QCOMPARE(r.intermin72, 0.0);
    QCOMPARE(r.cdupladiarasemanal, false);
    QCOMPARE(r.cduplasemanal, false);
    QCOMPARE(r.lsabado, false);
    QCOMPARE(r.pvar, 0);
    QCOMPARE(r.impdecimal, false);
    QCOMPARE(r.imptotal, false);
    QCOMPARE(r.temfolga, false);
    // QCOMPARE on doubles allows a relative difference, which shrinks to nothing at zero, so these
    // totals must be exactly 0.0 and not merely small.
    QCOMPARE(r.acum_sem, 0.0);
    QCOMPARE(r.acumulaex, 0.0);
    QCOMPARE(r.vtexcdia, 0.0);
    QCOMPARE(r.hornotnor, 0.0);
    QCOMPARE(r.tot_hornotnor, 0.0);
    QCOMPARE(r.tot_liquida, 0.0);
    QCOMPARE(r.tot_hacum_semtot, 0.0);
    QCOMPARE(r.hor_duaspridia, 0.0);
    QCOMPARE(r.diastraba, 0);
    QCOMPARE(r.diasfolgas, 0);
}

} // namespace

class TestReportDefaults : public QObject {
    Q_OBJECT
private slots:
    void freshSessionStartsFromTheDefaults();
    void defcartaoGivesThemBack();
};

void TestReportDefaults::freshSessionStartsFromTheDefaults()
{
    QTemporaryDir dir;
    FakeUi ui;
    // The clock is fixed to one day, yet both period dates are expected null: a new session must
    // not fill them from today's date.
    FixedClock clock(QDate(2009, 4, 24));
    Session s(dir.path(), ui, clock);
    verifyStartValues(s.rpt);
    // The splitter's results stay in the engine state.
    QCOMPARE(s.eng.vthextra, 0.0);
}

void TestReportDefaults::defcartaoGivesThemBack()
{
    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock(QDate(2009, 4, 24));
    Session s(dir.path(), ui, clock);
    // A new session already holds the start values, so without these changes the check below would
    // pass even if DEFCARTAO did nothing. They touch a text, a number, one column choice and a
    // flag.
    s.rpt.mrsr = QStringLiteral("F");
    s.rpt.hacomodacao = 0.5;
    s.rpt.saida(44) = 1;
    s.rpt.temfolga = true;
    s.rpt.tot_traba = 12.0;
    DEFCARTAO(s);
    verifyStartValues(s.rpt);
    // Start-up must restore the values silently; a message through the user interface fails the
    // test.
    QVERIFY(ui.messages.empty());
}

QTEST_GUILESS_MAIN(TestReportDefaults)
#include "tst_report_defaults.moc"
