// The report option dialogs: their start values, what each button stores and what closing by
// the frame leaves.

#include "DataFolder.h"
#include "tst_window_support.h"

#include "lib/ui/MaskedEdit.h"
#include "report/ui/ReportOptionDialogs.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// Gives nullptr when no box has that name; the tests use the result unchecked, so a wrong name
// ends in a crash.
MaskedEdit* box(QWidget* w, const char* name) { return w->findChild<MaskedEdit*>(QString::fromLatin1(name)); }
// QVERIFY2 leaves this helper alone when the button is missing: the failure is recorded under the
// button's name, but the calling test carries on without a click.
void click(QWidget* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}
} // namespace

// Each test starts from a fresh ReportState or data folder, so a value found after closing was
// either set in the test or written by the dialog.
class TestReportDialogs : public QObject {
    Q_OBJECT
private slots:
    void artigo72_data();
    void artigo72();
    void artigo72FrameChangesNothing();
    void excSemanal_data();
    void excSemanal();
    void horaPrimeira();
    void rsrFixado_data();
    void rsrFixado();
    void acomodacao();
    void acomodacaoFrameKeepsTheAllowance();
    void intervaloNotation_data();
    void intervaloNotation();
    void intervaloWrongLetter();
    void intervaloFrameStoresTheBoxes();
};

void TestReportDialogs::artigo72_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    // Both rows expect the same stored values: Padrão throws away the typed 02:00 and stores what
    // Confirma stores from the untouched boxes.
    QTest::newRow("defaults, Confirma") << QString() << "confirma";
    QTest::newRow("02:00 then Padrão") << "02:00" << "padrao";
}

void TestReportDialogs::artigo72()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    ReportState r;
    Artigo72Dialog d(r);
    uitest::showActive(&d);
    QCOMPARE(box(&d, "intervalo")->value(), QStringLiteral("01:30"));
    QCOMPARE(box(&d, "descanso")->value(), QStringLiteral("00:10"));
    if (!typed.isEmpty())
        box(&d, "intervalo")->setValue(typed);
    click(&d, qPrintable(button));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
    // The interval is stored together with the rest, in decimal hours: 01:30 and 00:10 make 100
    // minutes, and 100 / 60 is about 1.667. The rest alone is 10 / 60, about 0.167. Neither is
    // exact, hence the tolerance.
    QVERIFY(qAbs(r.intermin72 - 1.667) < 0.001);
    QVERIFY(qAbs(r.intermax72 - 0.167) < 0.001);
}

void TestReportDialogs::artigo72FrameChangesNothing()
{
    ReportState r;
    Artigo72Dialog d(r);
    uitest::showActive(&d);
    d.close();
    // The boxes already show 01:30 and 00:10 when the dialog opens, but these are stored by a
    // button and not by opening or closing.
    QCOMPARE(r.intermin72, 0.0);
    QCOMPARE(r.intermax72, 0.0);
}

void TestReportDialogs::excSemanal_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("vqtde10");
    QTest::newRow("Confirme") << "confirme" << 8.0;
    // Fechar stores the 10 hours the dialog opened with, not the typed 08:00 and not the value
    // held before.
    QTest::newRow("Fechar") << "fechar" << 10.0;
}

void TestReportDialogs::excSemanal()
{
    QFETCH(QString, button);
    QFETCH(double, vqtde10);
    ReportState r;
    // The 3.0 differs from both expected results, so a button that stored nothing would be caught.
    // It also shows that the box starts at 10:00 whatever the state holds.
    r.vqtde10 = 3.0;
    ExcSemanalDialog d(r);
    uitest::showActive(&d);
    QCOMPARE(box(&d, "horas")->value(), QStringLiteral("10:00"));
    box(&d, "horas")->setValue(QStringLiteral("08:00"));
    click(&d, qPrintable(button));
    QCOMPARE(r.vqtde10, vqtde10);
}

void TestReportDialogs::horaPrimeira()
{
    ReportState r;
    r.qualinterv = 0.0;
    {
        HoraPrimeiraDialog d(r);
        uitest::showActive(&d);
        d.close();
        // Closing by the frame leaves the 0.0 as it was, although the box was showing 02:00.
        QCOMPARE(r.qualinterv, 0.0);
    }
    HoraPrimeiraDialog d(r);
    uitest::showActive(&d);
    QCOMPARE(box(&d, "horas")->value(), QStringLiteral("02:00"));
    box(&d, "horas")->setValue(QStringLiteral("01:30"));
    click(&d, "confirma");
    // The time is stored in decimal hours, so 01:30 becomes 1.5.
    QCOMPARE(r.qualinterv, 1.5);
}

void TestReportDialogs::rsrFixado_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<bool>("fechar");
    QTest::addColumn<QString>("result");
    // The frame gives 26/04 even after 22 and 08 were typed, while Fechar takes the boxes as they
    // stand, including an untouched 00/00.
    QTest::newRow("frame") << "22" << "08" << false << "26/04";
    QTest::newRow("typed, Fechar") << "22" << "08" << true << "22/08";
    QTest::newRow("untouched, Fechar") << QString() << QString() << true << "00/00";
}

void TestReportDialogs::rsrFixado()
{
    QFETCH(QString, days);
    QFETCH(QString, rest);
    QFETCH(bool, fechar);
    QFETCH(QString, result);
    RsrFixadoDialog d;
    uitest::showActive(&d);
    QCOMPARE(box(&d, "uteis")->value(), QStringLiteral("00"));
    QCOMPARE(box(&d, "descansos")->value(), QStringLiteral("00"));
    if (!days.isEmpty()) {
        box(&d, "uteis")->setValue(days);
        box(&d, "descansos")->setValue(rest);
    }
    if (fechar)
        click(&d, "fechar");
    else
        d.close();
    // This dialog gets no report state. Its result is read from the object after closing, so the
    // caller has to keep the dialog until then.
    QCOMPARE(d.fixedRest(), result);
}

void TestReportDialogs::acomodacao()
{
    ReportState r;
    r.tipoacomodacao = 1;
    r.hacomodacao = 0.5;
    AcomodacaoDialog d(r);
    uitest::showActive(&d);
    // Opening is enough to change the type from 1 to 2; no button has been pressed yet.
    QCOMPARE(r.tipoacomodacao, 2);
    QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("fixada"))->isChecked());
    QCOMPARE(box(&d, "minutos")->value(), QStringLiteral("10"));
    click(&d, "fechar");
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The allowance is stored as the number in the box, 10 minutes as 10.0, and not as a fraction
    // of an hour.
    QCOMPARE(r.hacomodacao, 10.0);
    QCOMPARE(r.tipoacomodacao, 2);
    // The other type, chosen by a click.
    AcomodacaoDialog again(r);
    uitest::showActive(&again);
    again.findChild<QRadioButton*>(QStringLiteral("condicional"))->click();
    // The type is stored at the click on the radio button, before the dialog is closed.
    QCOMPARE(r.tipoacomodacao, 1);
}

void TestReportDialogs::acomodacaoFrameKeepsTheAllowance()
{
    ReportState r;
    // The 0.17 differs from the 10 in the box, so an allowance written on closing by the frame
    // would show.
    r.hacomodacao = 0.17;
    AcomodacaoDialog d(r);
    uitest::showActive(&d);
    d.close();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(r.hacomodacao, 0.17);
}

void TestReportDialogs::intervaloNotation_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("shown");
    QTest::newRow("D") << "D" << "DECIMAL";
    QTest::newRow("H") << "H" << "HORA NORMAL";
}

void TestReportDialogs::intervaloNotation()
{
    QFETCH(QString, decimal);
    QFETCH(QString, shown);
    testsupport::DataFolder f;
    ITable& dados = f.writeDayFile(1, testsupport::daysFrom(QDate(2009, 3, 1), QDate(2009, 3, 3)));
    dados.top();
    dados.set(QStringLiteral("decimal"), decimal);
    // The file is moved to its second row on purpose: finding record 1 after the dialog is built
    // proves that the dialog went back to the first row, where the notation was set.
    dados.skip();
    IntervaloDialog d(f.s, dados);
    QCOMPARE(dados.recno(), 1);
    uitest::showActive(&d);
    QCOMPARE(box(&d, "formato")->text(), shown);
    QVERIFY(!box(&d, "formato")->isEnabled());
    QCOMPARE(box(&d, "minimo")->value(), QStringLiteral("01.00"));
    QCOMPARE(box(&d, "maximo")->value(), QStringLiteral("02.00"));
    QCOMPARE(box(&d, "modo")->value(), QStringLiteral("N"));
}

void TestReportDialogs::intervaloWrongLetter()
{
    testsupport::DataFolder f;
    ITable& dados = f.writeDayFile(1, testsupport::daysFrom(QDate(2009, 3, 1), QDate(2009, 3, 3)));
    f.s.rpt.interfixa = QStringLiteral("F");
    IntervaloDialog d(f.s, dados);
    uitest::showActive(&d);
    QCOMPARE(box(&d, "modo")->value(), QStringLiteral("F"));
    // A letter other than F or N keeps the dialog open, shows the message and puts the cursor back
    // in the box. A small f is accepted and stored as a capital.
    box(&d, "modo")->setValue(QStringLiteral("X"));
    click(&d, "confirma");
    QVERIFY(d.isVisible());
    QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("Digite [F] para intervalo Fixado \rou [N] para intervalo Normal")});
    QVERIFY(box(&d, "modo")->hasFocus());
    box(&d, "modo")->setValue(QStringLiteral("f"));
    click(&d, "confirma");
    QVERIFY(!d.isVisible());
    QCOMPARE(f.s.rpt.interfixa, QStringLiteral("F"));
}

void TestReportDialogs::intervaloFrameStoresTheBoxes()
{
    testsupport::DataFolder f;
    ITable& dados = f.writeDayFile(1, testsupport::daysFrom(QDate(2009, 3, 1), QDate(2009, 3, 3)));
    f.s.rpt.interfixa = QStringLiteral("F");
    IntervaloDialog d(f.s, dados);
    uitest::showActive(&d);
    box(&d, "minimo")->setValue(QStringLiteral("01.30"));
    box(&d, "maximo")->setValue(QStringLiteral("03.00"));
    box(&d, "modo")->setValue(QStringLiteral("x"));
    d.close();
    // The box is read as a plain decimal number, so 01.30 gives 1.3 and not the 1.5 that an hour
    // and a half would give.
    QCOMPARE(f.s.rpt.tintermin, 1.3);
    QCOMPARE(f.s.rpt.tintermax, 3.0);
    // The wrong letter x does not hold the dialog open here as it does with the button: it is
    // replaced by N in both fields, over the F set before.
    QCOMPARE(f.s.rpt.tinterfixa, QStringLiteral("N"));
    QCOMPARE(f.s.rpt.interfixa, QStringLiteral("N"));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestReportDialogs)
#include "tst_report_dialogs.moc"
