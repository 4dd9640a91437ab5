// The list reports of "Relatórios" and the print of the protocol list, read back from the print
// service's PDF mode with pdftotext: the search dialog's condition selects the rows, "Todos"
// or closing the dialog lists them all, and the shared tables (and a registry window's edit)
// stand where they stood.

#include "lib/ui/BoundField.h"
#include "lib/ui/BuscaDialog.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ProtocolList.h"
#include "registries/ui/EmiteProtocoloWindow.h"
#include "registries/ui/ListReportWindows.h"
#include "registries/ui/LawyerWindows.h"
#include "report/ui/CardReportPrinter.h"
#include "report/ui/ReportPrintService.h"
#include "tst_lawsuit_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace lawsuittest;

namespace {

// The data folder with the print service in the PDF mode as the run's print port.
struct Lists {
    // Member order matters: members are built top to bottom and destroyed in reverse. The printer
    // and the PDF folder outlive the service that is given them, the service outlives the port
    // built on it, and the session inside f outlives them all.
    kittest::Folder f;
    QTemporaryDir pdfs;
    QPrinter printer;
    ReportPrintService service;
    CardReportPrinter port{service};

    Lists()
    {
        service.setPrinter(&printer);
        service.setPdfFolder(pdfs.path());
        // The report functions are handed only the session, so this pointer is what leads their
        // output to the service above.
        f.s.reportPrinter = &port;
    }
    // This body runs before any member is destroyed, so the session never holds a pointer to a
    // port that is already gone.
    ~Lists() { f.s.reportPrinter = nullptr; }

    // The text of the last job, which must be the preview of `layout`.
    QString lastText(const QString& layout) const
    {
        // On a wrong or missing job the returned text names the layout and the path found, so a
        // failed contains() check prints the cause. The suffix match is case-sensitive:
        // "calculista" and "CALCULISTA" are different layouts here.
        const QString pdf = service.lastPdf();
        if (!pdf.endsWith(QStringLiteral("-preview-") + layout + QStringLiteral(".pdf")))
            return QStringLiteral("<no preview of %1: %2>").arg(layout, pdf);
        QProcess p;
        // With -layout, pdftotext keeps the cells of a printed row on one text line, which the
        // patterns with " +" between columns rely on; the final "-" sends the text to standard
        // output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // If the tool cannot start or prints nothing, the result is an empty string, so the tests'
        // contains() checks fail rather than pass by accident.
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

void addCity(kittest::Folder& f, int id, const QString& name)
{
    f.t("cidade").append({{QStringLiteral("id_cidade"), double(id)}, {QStringLiteral("cidade"), name}});
}

void addHoliday(kittest::Folder& f, int city, QDate day, const QString& descricao)
{
    // The holiday is tied to its city only by id_cidade, so the number must be one given to
    // addCity for the report to find a name.
    f.t("feriado").append({{QStringLiteral("id_cidade"), double(city)}, {QStringLiteral("data"), day},
                           {QStringLiteral("descricao"), descricao}});
}

// Two cities with a holiday each.
void twoCities(kittest::Folder& f)
{
    addCity(f, 1, QStringLiteral("SAO PAULO"));
    addCity(f, 2, QStringLiteral("CAMPINAS"));
    addHoliday(f, 1, QDate(2009, 1, 25), QStringLiteral("ANIVERSARIO DE SAO PAULO"));
    addHoliday(f, 2, QDate(2009, 7, 14), QStringLiteral("ANIVERSARIO DE CAMPINAS"));
}

// How the search dialog is answered.
enum class Answer { Procurar, Todos, Close };

// Answers the dialog "busca" when it shows: a condition `field` igual `value`, then the answer.
std::unique_ptr<kittest::WhenShown> answer(Answer a, const QString& field = {}, const QString& value = {})
{
    // The lambda runs later, inside the dialog's event loop, when answer() has already returned.
    // It therefore captures by copy, since field and value may refer to temporaries. The caller
    // must keep the returned object in a variable while the report runs, and can then ask it
    // seen().
    return std::make_unique<kittest::WhenShown>(QStringLiteral("busca"), [=](QWidget* w) {
        // The cast is unchecked and relies on only a BuscaDialog carrying the object name "busca".
        auto* d = static_cast<BuscaDialog*>(w);
        if (a == Answer::Close) {
            kittest::closeByFrame(d);
            return;
        }
        if (a == Answer::Procurar) {
            d->fieldBox(1)->setCurrentText(field);
            d->operatorBox(1)->setCurrentText(QStringLiteral("igual"));
            d->valueBox(1)->setText(value);
        }
        click(d, a == Answer::Procurar ? QStringLiteral("Procurar") : QStringLiteral("Todos"));
        // A missing button makes click() record a failure and return from itself only, so this
        // line is still reached and ends the modal loop.
        closeIfOpen(d);
    });
}

// Where a shared table stands: row, order, filter.
struct Standing {
    int recno;
    int order;
    bool filtered;
    // The defaulted comparison covers all three members, so a change in row, order or filter
    // presence alone makes two standings differ.
    bool operator==(const Standing&) const = default;
};
Standing standingOf(const ITable& t)
{
    return {t.recno(), t.orderNumber(), t.hasFilter()};
}

} // namespace

// QtTest runs each private slot as a test, except the _data one, which supplies rows to its
// namesake. Every test builds its own Lists, so no table position or PDF carries over to the next.
class TestListReports : public QObject {
    Q_OBJECT
private slots:
    void holidaysOfTheSearchedCityOnly();
    void everyRowWithoutCondition_data();
    void everyRowWithoutCondition();
    void expertsAtOnce();
    void employeesOfTheSearchedCompanyOnly();
    void sharedTablesStandWhereTheyStood();
    void protocolPrintsTheLinesLeft();
    void desfazAfterAListRestoresOnlyTheEditedLawyer();
};

void TestListReports::holidaysOfTheSearchedCityOnly()
{
    Lists l;
    QVERIFY(l.f.ok);
    twoCities(l.f);
    // The script has to exist before the report call, because that call does not return until the
    // dialog has been answered.
    auto script = answer(Answer::Procurar, QStringLiteral("CIDADE"), QStringLiteral("CAMPINAS"));
    REL_FERIADO(l.f.s, nullptr);
    QVERIFY(script->seen());
    const QString text = l.lastText(QStringLiteral("FERIADO"));
    QVERIFY2(text.contains(QStringLiteral("Relação de Feriados")), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("14/07/2009 +ANIVERSARIO DE CAMPINAS +2 +CAMPINAS"))),
             qPrintable(text));
    // City 1's name also appears inside its holiday's description, so this one check rules out
    // both columns of that row.
    QVERIFY2(!text.contains(QStringLiteral("SAO PAULO")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Página 1 de 1")));
}

void TestListReports::everyRowWithoutCondition_data()
{
    QTest::addColumn<int>("how");
    // The enum travels as an int, which QFETCH can read without a meta type being declared for
    // Answer; the test casts it back.
    QTest::newRow("Todos") << int(Answer::Todos);
    QTest::newRow("dialog closed") << int(Answer::Close);
}

void TestListReports::everyRowWithoutCondition()
{
    QFETCH(int, how);
    Lists l;
    QVERIFY(l.f.ok);
    twoCities(l.f);
    fourLawsuits(l.f);
    {
        // Each report gets a script of its own in its own block, so seen() speaks for that
        // report's dialog alone.
        auto script = answer(Answer(how));
        REL_FERIADO(l.f.s, nullptr);
        QVERIFY(script->seen());
        const QString text = l.lastText(QStringLiteral("FERIADO"));
        QVERIFY2(text.contains(QStringLiteral("ANIVERSARIO DE SAO PAULO")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ANIVERSARIO DE CAMPINAS")), qPrintable(text));
    }
    {
        auto script = answer(Answer(how));
        REL_PROCESSO(l.f.s, nullptr);
        QVERIFY(script->seen());
        const QString text = l.lastText(QStringLiteral("PROCESSO"));
        // every lawsuit, in protocol order, with its lawyer's and expert's names
        const QStringList claimants{"JOSE PEREIRA", "ZILDA COSTA", "MARIA DA SILVA", "MARCOS ROCHA"};
        // Each name must stand after the one before it; a missing name gives -1 and fails too. The
        // lawsuits were added as 30, 10, 40, 20, so the expected 10, 20, 30, 40 cannot come from
        // the order of entry.
        int at = 0;
        for (const QString& c : claimants) {
            const int next = text.indexOf(c);
            QVERIFY2(next > at, qPrintable(c + QStringLiteral("\n") + text));
            at = next;
        }
        // Lawsuit 30 has lawyer 2 and expert 1. The numbers differ on purpose of the check:
        // swapping the two lookups would give ANA SOUZA and DORA CONTADORA instead.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("MARIA DA SILVA +METALURGICA ALFA +BRUNO LIMA +CARLOS PERITO"))),
                 qPrintable(text));
    }
    {
        auto script = answer(Answer(how));
        REL_ADVOGADO(l.f.s, nullptr);
        QVERIFY(script->seen());
        const QString text = l.lastText(QStringLiteral("ADVOGADO"));
        QVERIFY2(text.contains(QStringLiteral("ANA SOUZA")) && text.contains(QStringLiteral("BRUNO LIMA")), qPrintable(text));
    }
}

void TestListReports::expertsAtOnce()
{
    Lists l;
    QVERIFY(l.f.ok);
    fourLawsuits(l.f);
    // No dialog is expected, but if one did appear the script would answer it, so the test would
    // fail at seen() instead of hanging.
    auto script = answer(Answer::Todos);
    REL_CALCULISTA(l.f.s, nullptr);
    QVERIFY(!script->seen());   // no search
    const QString text = l.lastText(QStringLiteral("calculista"));
    QVERIFY2(text.contains(QStringLiteral("Relação de Calculistas")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("CARLOS PERITO")) && text.contains(QStringLiteral("DORA CONTADORA")),
             qPrintable(text));
}

void TestListReports::employeesOfTheSearchedCompanyOnly()
{
    Lists l;
    QVERIFY(l.f.ok);
    l.f.t("empresas").append({{QStringLiteral("id_empresa"), 1.0}, {QStringLiteral("empresa"), QStringLiteral("ALFA LTDA")}});
    l.f.t("empresas").append({{QStringLiteral("id_empresa"), 2.0}, {QStringLiteral("empresa"), QStringLiteral("BETA SA")}});
    // A card stores only the company's number, while the search below is by company name, so the
    // report has to join the two tables to select rows.
    const auto card = [&](int protocolo, int company, const char* empregado) {
        l.f.t("cartao").append({{QStringLiteral("protocolo"), double(protocolo)}, {QStringLiteral("id_empresa"), double(company)},
                                {QStringLiteral("empregado"), QString::fromLatin1(empregado)}});
    };
    card(1, 1, "ZECA ALFA");
    card(2, 2, "BIA BETA");
    card(3, 1, "ANA ALFA");
    auto script = answer(Answer::Procurar, QStringLiteral("EMPRESA"), QStringLiteral("ALFA LTDA"));
    REL_EMPRESAS(l.f.s, nullptr);
    QVERIFY(script->seen());
    const QString text = l.lastText(QStringLiteral("EMPRESASEMPO"));
    // ZECA was added before ANA, so this order shows sorting by employee. The >= 0 test is needed
    // because a missing ANA would give -1, which is less than any position.
    QVERIFY2(text.indexOf(QStringLiteral("ANA ALFA")) >= 0 && text.indexOf(QStringLiteral("ANA ALFA")) < text.indexOf(QStringLiteral("ZECA ALFA")),
             qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("ZECA ALFA +1 +1 +ALFA LTDA"))), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("BIA BETA")), qPrintable(text));
}

// Puts the shared tables in unusual positions, notes where they stand, runs all five reports and
// compares. The city relation is checked separately, since a standing does not show it.
void TestListReports::sharedTablesStandWhereTheyStood()
{
    Lists l;
    QVERIFY(l.f.ok);
    twoCities(l.f);
    fourLawsuits(l.f);
    l.f.t("empresas").append({{QStringLiteral("id_empresa"), 1.0}, {QStringLiteral("empresa"), QStringLiteral("ALFA LTDA")}});
    // Tables as windows would leave them: other orders, filters, rows other than the first.
    ITable& cidade = l.f.t("cidade");
    ITable& processo = l.f.t("processo");
    ITable& advogado = l.f.t("advogado");
    cidade.setOrder(2);
    cidade.top();
    cidade.skip();
    processo.setOrder(3);
    // Of the four lawsuits, 30 and 40 belong to lawyer 2 and pass this filter.
    processo.setFilter([](const ITable& t) { return t.num(QStringLiteral("idadvogado")) == 2; }, QStringLiteral("adv 2"));
    processo.bottom();
    advogado.setOrder(2);
    advogado.bottom();
    const char* const aliases[] = {"cidade", "feriado", "processo", "advogado", "calculista", "empresas", "cartao"};
    // Where the start-up relation city → holidays puts the holidays for each city.
    const auto related = [&] {
        std::vector<int> rows;
        // The walk uses a separate cursor because go() below moves the shared city table; that
        // move is what makes the relation reposition the holidays.
        auto c = cidade.cursor();
        for (c->top(); !c->eof(); c->skip()) {
            cidade.go(c->recno());
            rows.push_back(l.f.t("feriado").recno());
        }
        return rows;
    };
    const std::vector<int> relatedBefore = related();
    // Guards against comparing two empty lists at the end, which would pass without showing
    // anything.
    QVERIFY(relatedBefore.size() >= 2);
    // related() left the shared city table on the last city it visited, so the position is set
    // again before the standings are taken.
    cidade.setOrder(2);
    cidade.top();
    cidade.skip();
    std::vector<Standing> before;
    for (const char* a : aliases)
        before.push_back(standingOf(l.f.t(a)));

    {
        auto s1 = answer(Answer::Procurar, QStringLiteral("CIDADE"), QStringLiteral("CAMPINAS"));
        REL_FERIADO(l.f.s, nullptr);
    }
    {
        auto s2 = answer(Answer::Procurar, QStringLiteral("RECLAM"), QStringLiteral("JOSE PEREIRA"));
        REL_PROCESSO(l.f.s, nullptr);
    }
    {
        auto s3 = answer(Answer::Procurar, QStringLiteral("NOME"), QStringLiteral("ANA SOUZA"));
        REL_ADVOGADO(l.f.s, nullptr);
    }
    REL_CALCULISTA(l.f.s, nullptr);
    {
        auto s4 = answer(Answer::Procurar, QStringLiteral("EMPRESA"), QStringLiteral("ALFA LTDA"));
        REL_EMPRESAS(l.f.s, nullptr);
    }
    // This comparison must come before the second call of related(), which itself moves cidade and
    // feriado.
    for (std::size_t i = 0; i < std::size(aliases); ++i) {
        const Standing now = standingOf(l.f.t(aliases[i]));
        QVERIFY2(now == before[i], aliases[i]);
    }
    // A standing records only that a filter exists; the label tells that it is still the same one
    // and not a replacement.
    QCOMPARE(processo.filterLabel(), QStringLiteral("adv 2"));
    // The start-up relation city → holidays still moves the holidays with the city.
    QCOMPARE(related(), relatedBefore);
}

void TestListReports::protocolPrintsTheLinesLeft()
{
    Lists l;
    QVERIFY(l.f.ok);
    fourLawsuits(l.f);
    // protocol 10 with its first and third pairs: the third one is printed
    {
        auto c = l.f.t("processo").cursor();
        c->setOrder(1);
        QVERIFY(c->seek(10));
        c->set(c->fieldIndex(QStringLiteral("entrada")), QDate(2008, 1, 2));
        c->set(c->fieldIndex(QStringLiteral("saida")), QDate(2008, 2, 3));
        // The second pair stays blank, so the print has to look past a gap to reach the third.
        // Dates print day first: 6 May appears as 06/05/2008.
        c->set(c->fieldIndex(QStringLiteral("entrada3")), QDate(2008, 5, 6));
        c->set(c->fieldIndex(QStringLiteral("saida3")), QDate(2008, 7, 8));
    }
    ITable& lines = createProtocolCursor(l.f.s);
    {
        // The window works on the lines table by reference, so this block ends its life before
        // dropProtocolCursor() removes that table.
        EmiteProtocoloWindow w(l.f.s, lines);
        QVERIFY(kittest::showActive(&w));
        auto* imprime = w.findChild<QPushButton*>(QStringLiteral("btn_Imprime"));
        QVERIFY(imprime && imprime->isEnabled());
        w.addLine(0);   // protocol 10
        w.addLine(1);   // protocol 20
        w.addLine(2);   // protocol 30
        w.dropLine(1);  // 20 leaves the list
        click(&w, QStringLiteral("Imprime"));
        w.reject();
    }
    dropProtocolCursor(l.f.s);
    const QString text = l.lastText(QStringLiteral("protocolo"));
    // Lawsuit 10 has lawyer 1 and expert 2, hence ANA SOUZA and DORA CONTADORA, followed by the
    // dates of the third pair.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("10 +0100/2008 +1A VARA +JOSE PEREIRA +BANCO BETA +ANA SOUZA +DORA CONTADORA +06/05/2008 +08/07/2008"))),
             qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("30 +0300/2008 +3A VARA +MARIA DA SILVA"))), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("ZILDA COSTA")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("02/01/2008")), qPrintable(text));
    QVERIFY(text.indexOf(QStringLiteral("JOSE PEREIRA")) < text.indexOf(QStringLiteral("MARIA DA SILVA")));
}

// Opens an edit on lawyer 1, runs a report whose search ends on lawyer 2, then undoes the edit.
// Had the report left the shared table on the other row, the undo could put one lawyer's values
// into the other's record; both records are read back to exclude that.
void TestListReports::desfazAfterAListRestoresOnlyTheEditedLawyer()
{
    Lists l;
    QVERIFY(l.f.ok);
    fourLawsuits(l.f);
    ITable& advogado = l.f.t("advogado");
    advogado.setOrder(1);
    QVERIFY(advogado.seek(1));
    const int ana = advogado.recno();
    RegistryWindow w(l.f.s, advogadoSpec(l.f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral("Edita"));
    QVERIFY(w.isEditing());
    // The typed text is left unsaved, so the edit is still pending while the report runs.
    kittest::typeText(w.box(QStringLiteral("nome"))->box(), QStringLiteral(" X"));
    {
        // a search that ends on the other lawyer
        auto script = answer(Answer::Procurar, QStringLiteral("NOME"), QStringLiteral("BRUNO LIMA"));
        REL_ADVOGADO(l.f.s, &w);
        QVERIFY(script->seen());
    }
    QVERIFY(l.lastText(QStringLiteral("ADVOGADO")).contains(QStringLiteral("BRUNO LIMA")));
    // Checked before Desfaz is pressed, so a row moved by the report shows up here and not only
    // through its effect on the undo.
    QCOMPARE(advogado.recno(), ana);
    click(&w, QStringLiteral("Desfaz"));
    QVERIFY(!w.isEditing());
    // A separate cursor reads both records without moving the window's table; trimmed() drops any
    // padding around the stored names.
    auto c = advogado.cursor();
    c->setOrder(1);
    QVERIFY(c->seek(1));
    QCOMPARE(c->text(QStringLiteral("nome")).trimmed(), QStringLiteral("ANA SOUZA"));
    QVERIFY(c->seek(2));
    QCOMPARE(c->text(QStringLiteral("nome")).trimmed(), QStringLiteral("BRUNO LIMA"));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it for
// the test to link.
QTEST_MAIN(TestListReports)
#include "tst_list_reports.moc"
