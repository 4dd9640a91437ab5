// The company report window: the company option file, its defaults on the first row and
// further on, the controls that differ from the one-card window, the moves between the
// company's employees, and the runs over all active employees through the PDF mode of the
// print service (read back with pdftotext): the question on a card outside the period, the
// Space stop, the output forced to the printer, the blank cards, and what a stopped run leaves.

#include "DataFolder.h"
#include "tst_pdf_support.h"
#include "tst_window_support.h"

#include "app/Session.h"
#include "cards/CompanyCards.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"
#include "report/ReportOptionFile.h"
#include "report/ui/CardReportPrinter.h"
#include "report/ui/GeraRelatoEmpresaWindow.h"
#include "report/ui/ReportPrintService.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A company LUZ with employees' cards, and the caller's side of the window: `cartao` restricted
// to the company on its first reportable card, that card's day file open on a chosen row.
struct Company : testsupport::DataFolder {
    // The version and the company name together make the option file's name: `9.03`, then the name
    // cut or filled with E to eight characters, so LUZ gives `9.03LUZEEEEE.MEM`. Both version
    // strings are therefore set before a window is built on this session.
    explicit Company(const QString& name = QStringLiteral("LUZ"))
    {
        s.g.ncversao = QStringLiteral("9.03");
        s.g.cversao = QStringLiteral("ZEPRAN - VERSÃO 9.03");
        company = addCompany(1, name);
    }
    // A card of the company from `from` to `to`, every day worked 8 hours unless `idle`.
    void card(int protocolo, const QString& name, const QDate& from, const QDate& to, bool ativo = true,
              bool withDays = true, bool idle = false)
    {
        // The card is filed under company number 1, the same number that openOn restricts `cartao`
        // to. A card meant for another company has to be added with addEmployeeCard directly.
        addEmployeeCard(protocolo, 1, name, ativo, withDays,
                        {{QStringLiteral("dtinicio"), from}, {QStringLiteral("dtfinal"), to}});
        if (!withDays)
            return;
        // The day file is opened under the alias `dados`, filled row by row and closed again
        // below, so that the next card, and later openOn, can open their own file under the same
        // alias.
        ITable& d = openDays(protocolo);
        for (d.top(); !d.eof(); d.skip()) {
            d.set(QStringLiteral("trabalho"), idle ? 0.0 : 8.0);
            d.set(QStringLiteral("calcular"), QStringLiteral("N"));
        }
        s.ws.close(QStringLiteral("dados"));
    }
    // ANA's card of March and April 2008 and the caller on its row `row` (see openOn).
    void anaOpen(int row = 0)
    {
        card(1, QStringLiteral("ANA"), QDate(2008, 3, 1), QDate(2008, 4, 30));
        openOn(row);
    }
    // The caller's side: row `row` of the first card's day file (0 the first row, -1 past the last).
    void openOn(int row = 0)
    {
        // The steps build on each other: the company's record, the restriction of `cartao`, the
        // first card that qualifies, and then that card's day file. QVERIFY returns from this
        // helper alone, so a failure here is recorded but the calling test runs on.
        table("empresas").go(company);
        companycards::restrict(s, 1);
        QVERIFY(companycards::goFirstQualifying(s, 1));
        ITable& d = openDays(static_cast<int>(std::lround(cartao().num(QStringLiteral("protocolo")))));
        // A freshly opened day file stands on its first row, so the skip counts from there: row 14
        // lands on the 15th day. A negative row leaves the file past its last record, where no day
        // can be read.
        if (row < 0)
            d.goEof();
        else
            d.skip(row);
    }
    // Every print job as a PDF in `out`.
    void toPdf(const QTemporaryDir& out)
    {
        // The folder belongs to the caller and has to outlive the printing. The session gets a
        // plain pointer to this object's own printer, and a test that wants another port must
        // replace it after this call.
        service.setPdfFolder(out.path());
        s.reportPrinter = &printer;
    }
    // Members of the derived class are destroyed before the base that holds the session, so the
    // pointer is cleared here; otherwise the session would briefly point to a dead printer.
    ~Company() { s.reportPrinter = nullptr; }

    ITable& dados() { return table("dados"); }
    // Gives an invalid date when no day file is open. The call moves the file to its first row, so
    // it tells which card's file is open and not on which row the window left it.
    QDate firstDayOpen() { ITable* d = s.ws.find(QStringLiteral("dados")); if (!d) return {}; d->top(); return d->date(QStringLiteral("dia")); }

    int company = 0;   // the record of LUZ in `empresas`
    // The printer is built from this service, so the service must be declared first; it is then
    // also destroyed after the printer.
    ReportPrintService service;
    CardReportPrinter printer{service};
};

// January 2008 over three active cards: inside, enclosed by the period, reaching past its start.
void januaryCards(Company& f)
{
    // With the period 1 to 31 January, ANA covers it whole, BRUNO's card ends on the 20th, before
    // the period does, and CARLA's starts on the 15th but runs on past the 31st. The batches print
    // ANA and CARLA and ask about BRUNO.
    f.card(1, QStringLiteral("ANA"), QDate(2007, 12, 1), QDate(2008, 6, 30));
    f.card(2, QStringLiteral("BRUNO"), QDate(2008, 1, 10), QDate(2008, 1, 20));
    f.card(3, QStringLiteral("CARLA"), QDate(2008, 1, 15), QDate(2008, 6, 30));
}

void setPeriod(GeraRelatoWindow& w, const QDate& from, const QDate& to)
{
    // The boxes are found by object name and used without a check, so a renamed box crashes the
    // test here instead of failing a comparison.
    w.findChild<DateEdit*>(QStringLiteral("de"))->setDate(from);
    w.findChild<DateEdit*>(QStringLiteral("ate"))->setDate(to);
}

QDate fromBox(GeraRelatoWindow& w, const char* name) { return w.findChild<DateEdit*>(QString::fromLatin1(name))->date(); }
// Text that is not a number reads as 0, so an empty counter shows up as a failed comparison with
// the expected count.
int counter(GeraRelatoWindow& w) { return w.findChild<QLineEdit*>(QStringLiteral("nrcolunas"))->text().toInt(); }
// The click lands 6 pixels from the left edge, on the tick mark. The middle of a box stretched
// wider than its text can lie outside the area that reacts to the mouse.
void click(QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// The names start with a four-digit job number, so sorting by name gives the order of printing.
QStringList pdfs(const QTemporaryDir& out) { return QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
QString pdfText(const QTemporaryDir& out, const QString& name) { return pdftest::pdfText(QDir(out.path()).filePath(name)); }

// The window opened on the first card, shown, with the period of January 2008; the print jobs
// as PDFs in `out` (when given), the output at the printer when `printer`.
std::unique_ptr<GeraRelatoEmpresaWindow> openForJanuary(Company& f, const QTemporaryDir* out, bool printer)
{
    // The card and its day file must be open before the window is built, since the window takes
    // its employee and dates from them. The window also refers to the session in `f`, so it has to
    // be destroyed before `f`; the tests get this by declaring `f` first.
    f.openOn();
    if (out)
        f.toPdf(*out);
    // The printer flag is set before the window is built. When `printer` is false the flag keeps
    // the session's own start value.
    if (printer)
        f.s.rpt.limprime = true;
    auto w = std::make_unique<GeraRelatoEmpresaWindow>(f.s);
    uitest::showActive(w.get());
    // The period is typed in after the window has set its own default dates, which it would
    // otherwise keep.
    setPeriod(*w, QDate(2008, 1, 1), QDate(2008, 1, 31));
    return w;
}

// Passes the jobs to the printer and, while the `at`-th job prints, presses Space on the
// widget that has the focus, as a user would.
class SpaceWhilePrinting : public ReportPrintPort {
public:
    // Keeps a reference to the inner port, which must outlive this one, and counts jobs from 1, so
    // `at` 2 means the second card printed.
    SpaceWhilePrinting(ReportPrintPort& inner, int at) : m_inner(inner), m_at(at) {}
    bool printCardReport(CardLayout layout, PrintMode mode, const ReportText& text) override
    {
        // The key goes out before the job is passed on, and the job is still printed. A stop can
        // therefore take effect from the next card on, not on this one.
        if (++jobs == m_at) {
            // Without a focused widget no key is sent and the run goes on to its end, so the test
            // sets and checks the focus beforehand.
            if (QWidget* target = QApplication::focusWidget())
                QTest::keyClick(target, Qt::Key_Space);
        }
        return m_inner.printCardReport(layout, mode, text);
    }
    // Counts the jobs offered to the port, whether or not the inner one manages to print them.
    int jobs = 0;

private:
    ReportPrintPort& m_inner;
    int m_at;
};

// Finds the first recorded message that begins with the text, or nullptr, which the tests also use
// to show that a question was not asked. The pointer leads into the messages held by `f` and must
// not outlive them.
const FakeUi::Message* messageOf(const Company& f, const QString& startsWith)
{
    for (const auto& m : f.ui.messages)
        if (m.text.startsWith(startsWith))
            return &m;
    return nullptr;
}

} // namespace

// Each test builds its own Company, with its own session and files, so no option file or open
// table carries over from one test to the next. Qt Test calls the slot ending in `_data` first and
// then runs the slot of the same name once per row.
class TestReportCompanyWindow : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void defaults_data();
    void defaults();
    void olderVersionFile();
    void companiesShareTheirFile();
    void unfitNameStaysInTheFolder();
    void doubleOvertimeCountTen();
    void weeklyExcessBox();
    void nextAndPrevious();
    void singleEmissionPrintsDirectly();
    void batchOfJanuary();
    void textOutputStillPrinted();
    void spaceStopsBeforeTheNextCard();
    void earlierSpaceIgnored();
    void previewAfterNo();
    void blankBatch();
    void printerFailureStops();
    void unreadableDayFileSkipped();
    void fitsTheScreen();
};

void TestReportCompanyWindow::controls()
{
    Company f;
    f.anaOpen();
    GeraRelatoEmpresaWindow w(f.s);
    // The window must be shown before the visibility checks below: in a window never shown, a
    // child counts as not visible and the check on box 10 would prove nothing.
    uitest::showActive(&w);
    QCOMPARE(w.objectName(), QStringLiteral("gerelatoempresa"));
    QVERIFY(!w.isMaximized());
    QStringList labels;
    for (QLabel* l : w.findChildren<QLabel*>())
        labels << l->text();
    QVERIFY(labels.contains(QStringLiteral("Matricula")));
    QVERIFY(labels.contains(QStringLiteral("Empregado")));
    QVERIFY(labels.contains(QStringLiteral("Dia de Início:")));
    QVERIFY(!labels.contains(QStringLiteral("Protocolo:")));
    QVERIFY(!labels.contains(QStringLiteral("Obs. As demais colunas serão ignoradas")));
    QVERIFY(!w.findChild<QLineEdit*>(QStringLiteral("protocolo")));
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("empregado"))->text(), QStringLiteral("ANA"));
    QVERIFY(!w.findChild<QLineEdit*>(QStringLiteral("empregado"))->isEnabled());
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("matricula"))->text(), QStringLiteral("1"));
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("nrcolunas"))->maxLength(), 3);
    QCOMPARE(w.findChild<QRadioButton*>(QStringLiteral("rsr6"))->text(), QStringLiteral("FIXO"));
    QCOMPARE(w.findChild<QRadioButton*>(QStringLiteral("layout1"))->text(), QStringLiteral("1 cartão [V]  (13 colunas)"));
    QCOMPARE(w.findChild<QGroupBox*>(QStringLiteral("rsr"))->title(), QString());
    QCOMPARE(w.box(10)->text(), QStringLiteral("Prorrogação do Horário Noturno"));
    // The box exists and has its text but stays hidden, so its number remains usable through
    // `box(10)`.
    QVERIFY(!w.box(10)->isVisible());
    QCOMPARE(w.box(21)->text(), QStringLiteral("H.E. Noturna ( Exc. Diário)"));
    QCOMPARE(w.box(22)->text(), QStringLiteral("H.E. Total  (Exc. Diário)"));
    // The button's name is passed as the failure text, so a missing button is named in the test
    // log.
    for (const char* b : {"proximo", "anterior", "emitetodos", "emitebranco", "emite", "fechar"})
        QVERIFY2(w.findChild<QPushButton*>(QString::fromLatin1(b)), b);
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("emitetodos"))->text(), QStringLiteral("Emite Todos Empregados"));
    // The flag is true as soon as the window opens. The batch tests find it false after a run,
    // whether the run was completed or broken off.
    QVERIFY(f.s.rpt.lemitetodos);
    // Closing closes the day file and writes the company's file.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("fechar")), Qt::LeftButton);
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
    QVERIFY(QFile::exists(f.path(QStringLiteral("9.03LUZEEEEE.MEM"))));
}

void TestReportCompanyWindow::defaults_data()
{
    // ANA's card has 61 days, 1 March to 30 April. Counting both ends, 31 days from its start
    // reach 31 March, and 31 days back from its end start on 31 March, so that day falls in both
    // defaults.
    QTest::addColumn<int>("row");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("first row: the first 31 days") << 0 << QDate(2008, 3, 1) << QDate(2008, 3, 31);
    QTest::newRow("15th row: the last 31 days") << 14 << QDate(2008, 3, 31) << QDate(2008, 4, 30);
    QTest::newRow("past the last row: the last 31 days") << -1 << QDate(2008, 3, 31) << QDate(2008, 4, 30);
}

void TestReportCompanyWindow::defaults()
{
    QFETCH(int, row);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    Company f;
    f.anaOpen(row);
    GeraRelatoEmpresaWindow w(f.s);
    QCOMPARE(fromBox(w, "de"), from);
    QCOMPARE(fromBox(w, "ate"), to);
    // The window reads the row it was opened on to choose the dates and then goes back to the top,
    // so the check on record 1 matters most for the rows 14 and -1.
    QCOMPARE(f.dados().recno(), 1);   // the day file back on its first row
    QCOMPARE(w.windowTitle(), QStringLiteral("Reletórios da empresa: LUZ"));
    // Boxes 1 to 3 start ticked and 4 to 36 unticked, with a counter of 7. The counter tests
    // further down start from this 7.
    for (int n = 1; n <= 36; ++n)
        QCOMPARE(w.box(n)->isChecked(), n <= 3);
    QCOMPARE(counter(w), 7);
    // A company without an option file gets its defaults silently, unlike one whose file has the
    // wrong version.
    QVERIFY(f.messageTexts().isEmpty());
}

void TestReportCompanyWindow::olderVersionFile()
{
    Company f;
    f.anaOpen();
    // The changed version goes into a copy, so the session keeps 9.03 and still looks for the 9.03
    // file. The file is then found by its name, and the older version shows up inside it.
    Globals old = f.s.g;
    old.ncversao = QStringLiteral("4.01");
    ReportOptions o;
    // Layout 3 differs from the default, so finding layout 1 selected below proves that the
    // options in the file were dropped.
    o.layout = 3;
    QCOMPARE(ReportOptionFile::write(f.path(QStringLiteral("9.03LUZEEEEE.MEM")), o, old, ReportOptionFile::Layout::Company),
             QString());
    GeraRelatoEmpresaWindow w(f.s);
    QCOMPARE(f.messageTexts(), QStringList{ReportOptionFile::olderVersionMessage()});
    QCOMPARE(f.ui.messages.front().title, QStringLiteral("Atenção"));
    // The one-card defaults: the whole card from its first row.
    QCOMPARE(fromBox(w, "de"), QDate(2008, 3, 1));
    // The period runs over the 61 days of the card, not over the 31 days that a company without a
    // file gets on the same first row.
    QCOMPARE(fromBox(w, "ate"), QDate(2008, 4, 30));
    QVERIFY(w.findChild<QRadioButton*>(QStringLiteral("layout1"))->isChecked());
    QCOMPARE(w.windowTitle(), QStringLiteral("EMISSÃO DE RELATÓRIOS DE CARTÃO PONTO"));
}

void TestReportCompanyWindow::companiesShareTheirFile()
{
    // The first eight characters of both company names are TRANSPOR, so both windows arrive at the
    // same file name.
    Company f(QStringLiteral("TRANSPORTES A"));
    f.anaOpen();
    {
        // The first window lives in its own block: its closing writes layout 4 and the period, and
        // it is gone before the second one is built.
        GeraRelatoEmpresaWindow w(f.s);
        QVERIFY(w.optionFilePath().endsWith(QStringLiteral("/9.03TRANSPOR.MEM")));
        w.findChild<QRadioButton*>(QStringLiteral("layout4"))->click();
        setPeriod(w, QDate(2008, 3, 5), QDate(2008, 3, 25));
        w.done(QDialog::Accepted);
    }
    // TRANSPORTES B, with a card of its own, opens on the same file.
    f.addCompany(2, QStringLiteral("TRANSPORTES B"));
    f.addEmployeeCard(5, 2, QStringLiteral("EVA"));
    // openOn is tied to company 1, so its steps are repeated here for company 2 before EVA's day
    // file is opened.
    companycards::restrict(f.s, 2);
    QVERIFY(companycards::goFirstQualifying(f.s, 2));
    f.openDays(5);
    GeraRelatoEmpresaWindow w(f.s);
    QVERIFY(w.optionFilePath().endsWith(QStringLiteral("/9.03TRANSPOR.MEM")));
    QVERIFY(w.findChild<QRadioButton*>(QStringLiteral("layout4"))->isChecked());
    QCOMPARE(fromBox(w, "de"), QDate(2008, 3, 5));
    // With an option file present, the title is the general one; the title with the company's name
    // appeared in the test that had no file.
    QCOMPARE(w.windowTitle(), QStringLiteral("EMISSÃO DE RELATÓRIOS DE CARTÃO PONTO"));
}

void TestReportCompanyWindow::unfitNameStaysInTheFolder()
{
    Company f(QStringLiteral("A/B: CIA"));
    f.anaOpen();
    {
        GeraRelatoEmpresaWindow w(f.s);
        w.done(QDialog::Accepted);
    }
    // The slash and the colon become underscores and the blank stays, which keeps the eight
    // characters. An unchanged slash would make the path point into a subfolder `9.03A`, and the
    // listing of the data folder would then miss the file.
    QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.MEM")}), QStringList{QStringLiteral("9.03A_B_ CIA.MEM")});
    QVERIFY(f.messageTexts().isEmpty());
}

void TestReportCompanyWindow::doubleOvertimeCountTen()
{
    Company f;
    f.anaOpen();
    GeraRelatoEmpresaWindow w(f.s);
    uitest::showActive(&w);
    QCOMPARE(counter(w), 7);
    for (int box : {25, 27}) {
        const char* dialog = box == 25 ? "horaprimedia" : "excdesemanal";
        // The closer is set up before the click so that it is ready when the dialog appears.
        // Closing the dialog by its frame does not take back the tick: the counter still goes from
        // 7 to 17.
        uitest::WhenShown close(QString::fromLatin1(dialog), [](QWidget* d) { d->close(); });
        click(w.box(box));
        QTest::qWait(20);
        QCOMPARE(counter(w), 7 + 10);
        click(w.box(box));
        QTest::qWait(20);
        QCOMPARE(counter(w), 7);
    }
}

void TestReportCompanyWindow::weeklyExcessBox()
{
    Company f;
    f.anaOpen();
    GeraRelatoEmpresaWindow w(f.s);
    uitest::showActive(&w);
    // Entry 44 is set by hand to show that ticking box 29 clears it instead of leaving it next to
    // the entries 45 to 50.
    f.s.rpt.saida(44) = 1;   // left by another box
    click(w.box(29));
    QTest::qWait(10);
    QCOMPARE(f.s.rpt.saida(44), 0);
    for (int e = 45; e <= 50; ++e)
        QCOMPARE(f.s.rpt.saida(e), 1);
    // The counter rises by 5, from 7 to 12, although six entries are set, so the number of entries
    // set does not give the column count.
    QCOMPARE(counter(w), 12);
    click(w.box(29));
    QTest::qWait(10);
    for (int e = 44; e <= 50; ++e)
        QCOMPARE(f.s.rpt.saida(e), 0);
    QCOMPARE(counter(w), 7);
}

void TestReportCompanyWindow::nextAndPrevious()
{
    Company f;
    f.card(1, QStringLiteral("ANA"), QDate(2008, 1, 1), QDate(2008, 1, 31));
    f.card(2, QStringLiteral("BRUNO"), QDate(2008, 2, 1), QDate(2008, 2, 29), false);            // inactive
    f.addCompany(2, QStringLiteral("OUTRA"));
    f.addEmployeeCard(3, 2, QStringLiteral("CID"));                                               // another company
    f.card(4, QStringLiteral("DORA"), QDate(2008, 4, 1), QDate(2008, 4, 30), true, false);        // no day file
    f.card(5, QStringLiteral("EVA"), QDate(2008, 5, 1), QDate(2008, 5, 31));
    // Of the five cards only 1 and 5 can be reached: 2 is inactive, 3 belongs to another company
    // and 4 has no day file. One step forward must therefore go from ANA to EVA, and one step back
    // from EVA to ANA.
    f.openOn();
    GeraRelatoEmpresaWindow w(f.s);
    uitest::showActive(&w);
    auto employee = [&w] { return w.findChild<QLineEdit*>(QStringLiteral("empregado"))->text(); };
    const QDate from = fromBox(w, "de");
    w.nextEmployee();
    QCOMPARE(employee(), QStringLiteral("EVA"));
    QCOMPARE(f.firstDayOpen(), QDate(2008, 5, 1));
    // EVA's card covers May, yet the box keeps the January date taken from ANA's card: moving
    // changes the employee and the day file, not the period.
    QCOMPARE(fromBox(w, "de"), from);   // the options stay
    QVERIFY(f.messageTexts().isEmpty());
    w.nextEmployee();
    QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("Final de arquivo")});
    QCOMPARE(f.ui.messages.back().title, QString());
    QCOMPARE(f.ui.messages.back().icon, MsgIcon::None);
    // The failed move must leave everything on EVA: the name shown, the open day file and the
    // record of `cartao`. The last is compared with 5L because lround returns a long and QCOMPARE
    // wants equal types.
    QCOMPARE(employee(), QStringLiteral("EVA"));
    QCOMPARE(f.firstDayOpen(), QDate(2008, 5, 1));
    QCOMPARE(std::lround(f.cartao().num(QStringLiteral("protocolo"))), 5L);
    w.previousEmployee();
    QCOMPARE(employee(), QStringLiteral("ANA"));
    QCOMPARE(f.firstDayOpen(), QDate(2008, 1, 1));
    w.previousEmployee();
    QCOMPARE(f.messageTexts().size(), 2);
    // Moving back past the first card gives the same text as moving on past the last, and again
    // the card and its day file stay.
    QCOMPARE(f.messageTexts().last(), QStringLiteral("Final de arquivo"));
    QCOMPARE(std::lround(f.cartao().num(QStringLiteral("protocolo"))), 1L);
    QCOMPARE(f.firstDayOpen(), QDate(2008, 1, 1));
}

void TestReportCompanyWindow::singleEmissionPrintsDirectly()
{
    Company f;
    f.anaOpen();
    QTemporaryDir out;
    f.toPdf(out);
    f.s.rpt.limprime = true;
    GeraRelatoEmpresaWindow w(f.s);
    uitest::showActive(&w);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("emite")), Qt::LeftButton);
    // The name carries the job number, the mode and the form. `print` shows that the flag set
    // before the window was built was followed, with no preview in between.
    QCOMPARE(pdfs(out), QStringList{QStringLiteral("0001-print-SAIDAREL1V.pdf")});
    // A single emission leaves the window open, while a completed run over all employees closes
    // it.
    QVERIFY(w.isVisible());
}

void TestReportCompanyWindow::batchOfJanuary()
{
    Company f;
    januaryCards(f);
    // DAVI's card covers the whole period, but with 0 hours on each day it has nothing to print.
    // He is reported at the end without being asked about.
    f.card(4, QStringLiteral("DAVI"), QDate(2008, 1, 1), QDate(2008, 3, 31), true, true, true);   // nothing worked
    f.card(5, QStringLiteral("ELISA"), QDate(2008, 1, 1), QDate(2008, 3, 31), false);             // inactive
    QTemporaryDir out;
    auto owned = openForJanuary(f, &out, true);
    GeraRelatoEmpresaWindow& w = *owned;
    w.findChild<QRadioButton*>(QStringLiteral("layout2"))->click();
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("emitetodos")), Qt::LeftButton);

    // The first message, the question on the enclosed card (Yes by default: skipped), and the
    // card with nothing to print named once at the end.
    const FakeUi::Message* prepare = messageOf(f, QStringLiteral("Prepare a Impressora"));
    QVERIFY(prepare);
    QCOMPARE(prepare->text, QStringLiteral("Prepare a Impressora\rPara interromper use a tecla [Espaço]"));
    QCOMPARE(prepare->title, QStringLiteral("Imprime todos os ativos"));
    QCOMPARE(prepare->icon, MsgIcon::Exclamation);
    const FakeUi::Message* question = messageOf(f, QStringLiteral("Atenção este Cartão"));
    QVERIFY(question);
    QCOMPARE(question->text, QStringLiteral("Atenção este Cartão está fora do limite de impressão\rContinua com o próximo"));
    QCOMPARE(question->title, QStringLiteral("EmpregadoBRUNO"));
    QCOMPARE(question->buttons, MsgButtons::YesNo);
    QCOMPARE(question->defaultButton, MsgResult::Yes);
    QCOMPARE(question->icon, MsgIcon::Question);
    const FakeUi::Message* nothing = messageOf(f, QStringLiteral("Não há dia a imprimir"));
    QVERIFY(nothing);
    QVERIFY(nothing->text.contains(QStringLiteral("4 - DAVI")));
    // Inactive cards are left out of the run from the start, so ELISA is not listed among those
    // with nothing to print.
    QVERIFY(!nothing->text.contains(QStringLiteral("ELISA")));
    QCOMPARE(f.ui.messages.size(), size_t(3));

    // ANA and CARLA printed directly, BRUNO not.
    QCOMPARE(pdfs(out), (QStringList{QStringLiteral("0001-print-SAIDAREL1H.pdf"), QStringLiteral("0002-print-SAIDAREL1H.pdf")}));
    const QString first = pdfText(out, QStringLiteral("0001-print-SAIDAREL1H.pdf"));
    const QString second = pdfText(out, QStringLiteral("0002-print-SAIDAREL1H.pdf"));
    QVERIFY2(first.contains(QStringLiteral("ANA")), qPrintable(first));
    QVERIFY(second.contains(QStringLiteral("CARLA")));
    QVERIFY(!(first + second).contains(QStringLiteral("BRUNO")));
    QVERIFY(f.ui.waitCaptions.contains(QStringLiteral("Imprime todos os ativos")));
    QVERIFY(!f.ui.waitIsOpen);

    // The run closed the window, its day file, and wrote the company's options of the run.
    QVERIFY(!w.isVisible());
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
    QVERIFY(!f.s.rpt.lemitetodos);
    QCOMPARE(f.s.rpt.nremitetodos, 1);
    // The file is read back in the company layout, the one the window writes, to show that the
    // dates and the layout of the run were stored and not the defaults.
    const ReportOptionFile::Read saved =
        ReportOptionFile::read(f.path(QStringLiteral("9.03LUZEEEEE.MEM")), ReportOptionFile::Layout::Company);
    QCOMPARE(saved.status, ReportOptionFile::Status::Loaded);
    QCOMPARE(saved.options.dinicio, QDate(2008, 1, 1));
    QCOMPARE(saved.options.dfinal, QDate(2008, 1, 31));
    QCOMPARE(saved.options.layout, 2);
}

void TestReportCompanyWindow::textOutputStillPrinted()
{
    Company f;
    januaryCards(f);
    QTemporaryDir out;
    auto owned = openForJanuary(f, &out, false);
    GeraRelatoEmpresaWindow& w = *owned;
    w.findChild<QRadioButton*>(QStringLiteral("saida2"))->click();
    // Checks the starting point: choosing this output has turned the printer flag off, so finding
    // it on after the run is the run's own doing.
    QVERIFY(!f.s.rpt.limprime);
    w.emitAll();
    QCOMPARE(pdfs(out).size(), 2);
    // The run asks for no file name and prints ANA and CARLA as usual. The choice of output is not
    // restored afterwards.
    QVERIFY(f.ui.fileRequests.empty());
    QVERIFY(f.s.rpt.limprime);
    QCOMPARE(f.s.rpt.nsaidaexcel, 0);
}

void TestReportCompanyWindow::spaceStopsBeforeTheNextCard()
{
    Company f;
    // The three cards cover January whole, so no question comes up and the Space is the one thing
    // that can end the run early.
    for (int p = 1; p <= 3; ++p)
        f.card(p, QStringLiteral("EMPREGADO %1").arg(p), QDate(2007, 12, 1), QDate(2008, 6, 30));
    QTemporaryDir out;
    auto owned = openForJanuary(f, &out, true);
    GeraRelatoEmpresaWindow& w = *owned;
    SpaceWhilePrinting port(f.printer, 2);
    // The port replaces the printer that openForJanuary has just set, which is why it comes after
    // that call. It passes the jobs on to the same printer, so the PDFs still appear.
    f.s.reportPrinter = &port;
    w.box(11)->setFocus();
    uitest::settle();
    QCOMPARE(QApplication::focusWidget(), w.box(11));
    w.emitAll();
    // The third card is never offered to the port: the Space pressed during job 2 is noticed
    // before job 3 begins.
    QCOMPARE(port.jobs, 2);
    QCOMPARE(pdfs(out).size(), 2);
    QVERIFY(!w.box(11)->isChecked());   // the Space did not reach the focused box
    QCOMPARE(f.s.rpt.saida(29), 0);
    // A run stopped by Space still closes the window, unlike one ended by No or by a failed print.
    // The key is also taken out of the buffer, so it cannot stop a later run.
    QVERIFY(!w.isVisible());
    QVERIFY(f.s.keys.isEmpty());
}

void TestReportCompanyWindow::earlierSpaceIgnored()
{
    Company f;
    for (int p = 1; p <= 3; ++p)
        f.card(p, QStringLiteral("EMPREGADO %1").arg(p), QDate(2007, 12, 1), QDate(2008, 6, 30));
    QTemporaryDir out;
    auto owned = openForJanuary(f, &out, true);
    GeraRelatoEmpresaWindow& w = *owned;
    // A Space that ticks a box before the run, and one left in the buffer.
    w.box(11)->setFocus();
    uitest::settle();
    QTest::keyClick(w.box(11), Qt::Key_Space);
    QVERIFY(w.box(11)->isChecked());
    // The run has to discard keys pressed before it started. If this one were kept, it would stop
    // the run before the three cards were printed.
    f.s.keys.put(Qt::Key_Space);
    w.emitAll();
    QCOMPARE(pdfs(out).size(), 3);
    QVERIFY(!w.isVisible());
}

void TestReportCompanyWindow::previewAfterNo()
{
    Company f;
    januaryCards(f);
    QTemporaryDir out;
    auto owned = openForJanuary(f, &out, true);
    GeraRelatoEmpresaWindow& w = *owned;
    // Answers are used up in order, one per message, so the opening message needs its own entry;
    // otherwise the No would go to it and not to the question on BRUNO.
    f.ui.answers.push_back(MsgResult::Ok);   // "Prepare a Impressora"
    f.ui.answers.push_back(MsgResult::No);   // the question on BRUNO
    w.emitAll();
    // ANA printed, the run ended at BRUNO: the window stays open on his card.
    QCOMPARE(pdfs(out), QStringList{QStringLiteral("0001-print-SAIDAREL1V.pdf")});
    QVERIFY(w.isVisible());
    QVERIFY(!f.s.rpt.lemitetodos);
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("empregado"))->text(), QStringLiteral("BRUNO"));
    QCOMPARE(f.firstDayOpen(), QDate(2008, 1, 10));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.findChild<DateEdit*>(QStringLiteral("ate"))));
    // A single emission now shows the preview.
    setPeriod(w, QDate(2008, 1, 10), QDate(2008, 1, 20));
    w.emitReport();
    QCOMPARE(pdfs(out).last(), QStringLiteral("0002-preview-SAIDAREL1V.pdf"));
    QVERIFY(pdfText(out, QStringLiteral("0002-preview-SAIDAREL1V.pdf")).contains(QStringLiteral("BRUNO")));
    // The run ended by No left the day file open for further work on BRUNO, so it is closed here,
    // when the window itself closes.
    w.done(QDialog::Accepted);
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
}

void TestReportCompanyWindow::blankBatch()
{
    Company f;
    januaryCards(f);
    f.card(4, QStringLiteral("DAVI"), QDate(2007, 10, 1), QDate(2007, 11, 30));   // ends before the period
    QTemporaryDir out;
    auto owned = openForJanuary(f, &out, false);
    GeraRelatoEmpresaWindow& w = *owned;
    f.s.rpt.saida(33) = 1;   // article 72 chosen and unset: no dialog in a blank run
    f.s.rpt.intermin72 = 0.0;
    {
        // Should the dialog appear after all, it is closed at once, so the test fails on `seen`
        // instead of hanging in an open dialog.
        uitest::WhenShown never(QStringLiteral("artigo72"), [](QWidget* d) { d->close(); });
        w.emitAllBlank();
        QVERIFY(!never.seen());
    }
    // The blank cards go to the printer although openForJanuary was called without the printer
    // flag. ANA and CARLA get one each, under the name of the blank form.
    QCOMPARE(pdfs(out), (QStringList{QStringLiteral("0001-print-SAIDARELBRANCO.pdf"), QStringLiteral("0002-print-SAIDARELBRANCO.pdf")}));
    const QString first = pdfText(out, QStringLiteral("0001-print-SAIDARELBRANCO.pdf"));
    QVERIFY(first.contains(QStringLiteral("ANA")));
    QVERIFY(first.contains(QStringLiteral("Assinatura:")));
    QVERIFY(pdfText(out, QStringLiteral("0002-print-SAIDARELBRANCO.pdf")).contains(QStringLiteral("CARLA")));
    QVERIFY(messageOf(f, QStringLiteral("Atenção este Cartão")));
    const FakeUi::Message* nothing = messageOf(f, QStringLiteral("Não há dia a imprimir"));
    QVERIFY(nothing && nothing->text.contains(QStringLiteral("4 - DAVI")));
    // The mark for blank cards is taken back after the run, so a later emission prints filled
    // cards again.
    QVERIFY(!f.s.rpt.embranco);
    QVERIFY(!w.isVisible());
}

void TestReportCompanyWindow::printerFailureStops()
{
    Company f;
    januaryCards(f);
    auto owned = openForJanuary(f, nullptr, false);
    GeraRelatoEmpresaWindow& w = *owned;
    f.s.reportPrinter = nullptr;   // nothing can be printed
    w.emitAll();
    QCOMPARE(f.messageTexts().last(), QStringLiteral("A impressão do cartão 1 - ANA falhou.\rA emissão foi interrompida."));
    // BRUNO's question would come up next, so its absence shows that the run ended at ANA's card.
    // The window and her day file stay open.
    QVERIFY(!messageOf(f, QStringLiteral("Atenção este Cartão")));   // no further card
    QVERIFY(w.isVisible());
    QCOMPARE(f.firstDayOpen(), QDate(2007, 12, 1));
}

void TestReportCompanyWindow::unreadableDayFileSkipped()
{
    Company f;
    januaryCards(f);
    f.card(4, QStringLiteral("DAVI"), QDate(2007, 12, 1), QDate(2008, 6, 30));
    {
        // Day files are named CA and the card number in six digits, so this is card 3, CARLA. The
        // block closes the file, which writes the text to disk before the run tries to open the
        // table.
        QFile damaged(f.path(QStringLiteral("CA000003.DBF")));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a table");
    }
    QTemporaryDir out;
    auto owned = openForJanuary(f, &out, true);
    GeraRelatoEmpresaWindow& w = *owned;
    w.emitAll();
    // CARLA is told and passed over; ANA and DAVI are printed.
    QCOMPARE(pdfs(out).size(), 2);
    QVERIFY(pdfText(out, pdfs(out).last()).contains(QStringLiteral("DAVI")));
    const FakeUi::Message* skipped = messageOf(f, QStringLiteral("Estes cartões não foram emitidos:"));
    QVERIFY(skipped);
    QVERIFY(skipped->text.contains(QStringLiteral("3 - CARLA")));
    QVERIFY(!w.isVisible());
}

void TestReportCompanyWindow::fitsTheScreen()
{
    Company f;
    f.anaOpen();
    GeraRelatoEmpresaWindow w(f.s);
    // The size hint is worked out from the layout without showing the window, so the result does
    // not depend on the screen of the test machine. On failure the log gives the size found, as
    // width x height.
    QVERIFY2(w.minimumSizeHint().width() <= 1024 && w.minimumSizeHint().height() <= 740,
             qPrintable(QStringLiteral("%1x%2").arg(w.minimumSizeHint().width()).arg(w.minimumSizeHint().height())));
}

// The macro supplies main with a QApplication and runs the slots. The moc file follows because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestReportCompanyWindow)
#include "tst_report_company_window.moc"
