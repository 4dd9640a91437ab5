// The company card windows driven as a user drives them: the company employee card window
// (the card window in its company mode: numbering shared with every card, a new card taking
// the company's name, city and footers, the search confined to the company, the order carried
// from the control window) and the control window "Controle de Cartões Pontos" (the two
// lists, the "Ativo" tick, the start day, the missing-file question, "Imprime Todos Ativos",
// the restriction put back and lifted, the menu interlock).
#include "../core/tst_cards_fixture.h"
#include "LockHolder.h"
#include "tst_card_ui_support.h"

#include "cards/CardEditGuard.h"
#include "cards/CompanyCards.h"
#include "cards/ui/CardEditWindow.h"
#include "cards/ui/CardWindow.h"
#include "cards/ui/CompanyCardControlWindow.h"
#include "lib/ui/BuscaDialog.h"
#include "lib/ui/DateEdit.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QRadioButton>

#include <cmath>
#include <memory>
#include <optional>

using cardfixture::Folder;
using cardfixture::rowText;
using namespace cardui;

namespace {

const QDate kToday(2009, 4, 24);       // the fixture's today
const QDate kFirstDay(2008, 12, 22);   // the fixture's cards run from it to 11/01/2009

// Two client companies, each with its cards; a lawsuit card between them.
struct Companies {
    // Cities 5 and 7 are the codes given to companies 1 and 3, so a city name can be looked up for
    // both; company 2 is added without city or footers. The closing choose(1) leaves a known
    // company current.
    Companies()
    {
        f.addCompany(1, QStringLiteral("LUZ"), 5, QStringLiteral("RODAPE LUZ 1"), QStringLiteral("RODAPE LUZ 2"));
        f.addCompany(2, QStringLiteral("TRANSPORTES A"));
        f.addCompany(3, QStringLiteral("SEM EMPREGADOS"), 7, QStringLiteral("R1"), QStringLiteral("R2"));
        // The codes are doubles because the table's numeric fields are read and written as
        // floating point; choose() and current() round them back to whole numbers.
        for (const auto& [id, name] : {std::pair{5.0, "SANTOS"}, std::pair{7.0, "CAMPINAS"}})
            f.table("cidade").append({{QStringLiteral("id_cidade"), id},
                                      {QStringLiteral("cidade"), QString::fromLatin1(name)},
                                      {QStringLiteral("uf"), QStringLiteral("SP")}});
        choose(1);
    }
    // Company `id` current in `empresas` (the table also holds the seeded company 0).
    void choose(int id)
    {
        // A QVERIFY that fails here returns from this helper only. The failure is recorded, but
        // the calling test goes on with whatever company was current before.
        ITable& e = f.table("empresas");
        QVERIFY(e.locate([id](const ITable& t) { return std::llround(t.num(QStringLiteral("id_empresa"))) == id; }));
    }
    // Holds the tables, the session and the recorded messages that each window under test works
    // on, so a Companies object has to be declared before the window.
    Folder f;
};

// Rounds instead of truncating, so that a code held as a double compares equal to the whole number
// a test expects.
qint64 current(ITable& t, const char* field) { return std::llround(t.num(QString::fromLatin1(field))); }

// The employee window of company 3 (SEM EMPREGADOS), which has no card yet; card 1 belongs to
// no company.
struct EmptyCompanyWindow {
    // The order matters: the card and the current company have to be in place before the window is
    // built, since it takes its company from the current row of `empresas`. With card 1 already
    // there, the next free number is 2.
    EmptyCompanyWindow()
    {
        c.f.addCard(1);
        c.choose(3);
        w = std::make_unique<CardWindow>(c.f.s, &main, CardWindowLinks::standard(), CardWindowMode::Company);
    }
    // Members are destroyed in reverse order, so the window goes first, while the widget handed to
    // it and the session it works on still exist. Keep `w` last.
    Companies c;
    QWidget main;
    std::unique_ptr<CardWindow> w;
};

// What a linked window found when it was opened.
struct Seen {
    // The starting values tell "never called" apart from a real finding: company -1 can't be
    // mistaken for 0, the code of a card without a company.
    bool called = false;
    qint64 protocolo = 0;
    bool dadosOpen = false;
    QDate day;             // the day row `dados` stood on
    bool pastEnd = false;  // `dados` past its last row
    bool restricted = false;
    qint64 company = -1;

    // Takes its snapshot while the link runs, because `dados` is closed again by the time the
    // button press returns and the test can look.
    void take(Session& s)
    {
        called = true;
        ITable& cartao = s.ws.get(QStringLiteral("cartao"));
        protocolo = current(cartao, "protocolo");
        restricted = cartao.hasFilter();
        company = current(cartao, "id_empresa");
        dadosOpen = s.ws.isOpen(QStringLiteral("dados"));
        // Asks for `dados` only when it is open, and for its date only when a row is current. Past
        // the end, `day` stays a null date and `pastEnd` carries the answer.
        if (dadosOpen) {
            ITable& d = s.ws.get(QStringLiteral("dados"));
            pastEnd = d.eof();
            day = d.eof() ? QDate() : d.date(QStringLiteral("dia"));
        }
    }
};

// Links that record what they found; the company report closes `dados` as the real one does.
struct Recorder {
    Seen edit, report, company, cadastro;
    // Starts from the standard links and replaces three, so the employee window still opens for
    // real. The lambdas keep a pointer to this recorder, which therefore has to outlive the window
    // that receives them.
    CompanyCardLinks links()
    {
        CompanyCardLinks l = CompanyCardLinks::standard();
        l.cartaeditafol2 = [this](Session& s, QWidget*) { edit.take(s); };
        l.gerarelato = [this](Session& s, QWidget*) { report.take(s); };
        l.gerelatoempresa = [this](Session& s, QWidget*) {
            company.take(s);
            s.ws.close(QStringLiteral("dados"));
        };
        return l;
    }
};

// Presses a button as a user would and insists that it is enabled, since a click on a disabled
// button would do nothing and the test would fail later for an unclear reason. The caption is the
// failure text; a failure returns from this helper only.
void press(QWidget* w, const char* caption)
{
    // Captions are decoded as UTF-8 because several carry accents, such as "Digitação do Cartão".
    QPushButton* b = buttonOf(w, QString::fromUtf8(caption));
    QVERIFY2(b, caption);
    QVERIFY2(b->isEnabled(), caption);
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

// Chooses the company of list row `row` as a click does.
void chooseCompany(CompanyCardControlWindow& w, int row)
{
    // The seeded company 0 takes row 0, so in these tests the row number equals the company code:
    // row 2 is company 2.
    w.companies()->moveToCell(row, 0);
    settle();
}

// Reads column 0 from top to bottom, so comparing the result checks the order of the list as well
// as its content. Trimming keeps any padding of the numbers out of the comparison.
QStringList listedProtocols(CompanyCardControlWindow& w)
{
    QStringList out;
    for (int r = 0; r < w.cardModel()->rowCount(); ++r)
        out << w.cardModel()->cellText(r, 0).trimmed();
    return out;
}

// What closing the control window has to leave behind: no restriction on the cards, protocol
// order, and `digiempresa` back at 0. The order's name is compared without regard to case.
bool releasedAsClosed(Folder& f)
{
    return !f.cartao().hasFilter() && f.cartao().order().compare(QLatin1String("protocolo"), Qt::CaseInsensitive) == 0 &&
           f.s.g.digiempresa == 0;
}

} // namespace

class TestCompanyCards : public QObject {
    Q_OBJECT
private slots:
    // ---- the company employee card window ----

    void employeeWindowShowsOnlyTheCompany()
    {
        // Lawsuit card 2 sits between the company's cards 1 and 3, so a walk that ignored the
        // restriction would stop on it. Card 3 is added last and is the one expected to be current
        // when the window opens.
        Companies c;
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        c.f.addCard(2, {{QStringLiteral("nr"), QStringLiteral("123")}});
        c.f.addEmployeeCard(3, 1, QStringLiteral("ANA"));
        c.choose(1);
        QWidget main;
        CardWindow w(c.f.s, &main, CardWindowLinks::standard(), CardWindowMode::Company);
        QVERIFY(showActive(&w));
        QCOMPARE(w.objectName(), QStringLiteral("cadascartaoemp"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Empresa : LUZ"));
        // The value is 2 while the window is open and 0 after it closes; the last lines of the
        // test check the way back.
        QCOMPARE(c.f.s.g.digiempresa, 2);
        // The title inside stays; the lawsuit and company boxes are gone; the labels of its own.
        QStringList labels;
        // Collects the texts of all labels at once, so that an absent label can be proved as well
        // as a present one.
        for (QLabel* l : w.findChildren<QLabel*>())
            labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("CARTAO")));
        for (const char* gone : {"Nr. Processo:", "Junta:", "Empresa:", "Protocolo:", "Data Início:"})
            QVERIFY2(!labels.contains(QString::fromUtf8(gone)), gone);
        for (const char* shown : {"Código", "Nr. de pares Ent/Saídas:", "Início", "Final", "H.N.Inicio", "H.N.Término",
                                  "Prorroga Horário Noturno", "Rodapé 3:", "Empregado:"})
            QVERIFY2(labels.contains(QString::fromUtf8(shown)), shown);
        // A removed label alone would not show that its input is gone, so the boxes are looked up
        // by field name too; a null result means the window has none.
        for (const char* field : {"nr", "junta", "empresa", "id_empresa"})
            QVERIFY2(!w.box(QString::fromLatin1(field)), field);
        // Only the company's cards, in protocol order; the card current before stays current.
        QCOMPARE(current(c.f.cartao(), "protocolo"), 3);
        // From card 1 the next step goes straight to 3, passing over 2. The second ">" finds no
        // further card and stays on 3.
        click(w, "|<");
        QCOMPARE(current(c.f.cartao(), "protocolo"), 1);
        click(w, ">");
        QCOMPARE(current(c.f.cartao(), "protocolo"), 3);
        click(w, ">");
        QCOMPARE(current(c.f.cartao(), "protocolo"), 3);
        w.close();
        QCOMPARE(c.f.s.g.digiempresa, 0);
        QVERIFY(!c.f.cartao().hasFilter());
    }

    void newCardNumbersAcrossCompanies_data()
    {
        // Both rows start with cards 1 to 40 taken. The second adds a file for number 41, which
        // has to count as used although no card has it, so the new card becomes 42.
        QTest::addColumn<bool>("dayFile41");
        QTest::addColumn<int>("expected");
        QTest::newRow("cards 1 to 40") << false << 41;
        QTest::newRow("a day file 41 there, named in small letters") << true << 42;
    }
    void newCardNumbersAcrossCompanies()
    {
        QFETCH(bool, dayFile41);
        QFETCH(int, expected);
        Companies c;
        // Leaves company 1 with card 7 alone: the even numbers go to company 2 and the other odd
        // ones are lawsuit cards. Numbering that looked only at the restricted cards would give 8
        // instead of 41. The last two arguments make each employee card active and without a day
        // file.
        for (int p = 1; p <= 40; ++p) {
            if (p == 7)
                c.f.addEmployeeCard(p, 1, QStringLiteral("SETE"), true, false);
            else if (p % 2 == 0)
                c.f.addEmployeeCard(p, 2, QStringLiteral("OUTRA %1").arg(p), true, false);
            else
                c.f.addCard(p);
        }
        if (dayFile41) {
            // An empty file is enough, since only its presence under that name matters. The small
            // letters check that the name is matched whatever its case.
            QFile file(c.f.path(QStringLiteral("ca000041.dbf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        c.choose(1);
        QWidget main;
        CardWindow w(c.f.s, &main, CardWindowLinks::standard(), CardWindowMode::Company);
        QVERIFY(showActive(&w));
        QCOMPARE(current(c.f.cartao(), "protocolo"), 7);
        click(w, "Novo");
        QCOMPARE(current(c.f.cartao(), "protocolo"), qint64(expected));
        QCOMPARE(current(c.f.cartao(), "id_empresa"), 1);
        QVERIFY(c.f.cartao().hasFilter());   // the restriction is back at once
        // Undoing has to go back to the card that was current before "Novo", here 7, the only one
        // the restriction lets through.
        click(w, "Desfaz");
        QCOMPARE(current(c.f.cartao(), "protocolo"), 7);
    }

    // Undoing a new card, the first of its company, while a box holds the focus writes nothing
    // and says nothing: the box leaves with the stored (empty) value put back.
    void undoingTheFirstCardLeavesQuietly()
    {
        EmptyCompanyWindow e;
        Companies& c = e.c;
        CardWindow& w = *e.w;
        QVERIFY(showActive(&w));
        click(w, "Novo");
        QWidget* pairs = w.box(QStringLiteral("colunas"));
        QVERIFY(pairs);
        // Focus needs an active window, hence showActive() first, and the check that follows
        // proves the box really has it. Without focus in a box, the undo would not go through the
        // case tested here.
        pairs->setFocus(Qt::TabFocusReason);
        QVERIFY(pairs->hasFocus());
        // Remembers how many messages there are, so that the loop below judges only those that
        // came up during the undo.
        const std::size_t before = c.f.ui.messages.size();
        click(w, "Desfaz");
        // Lets events still waiting after the undo be handled before the messages are read; a late
        // message from the box losing focus would otherwise be missed.
        QApplication::processEvents();
        // The company had no card before "Novo", so after the undo the window has to be empty
        // again rather than show card 1, which belongs to no company.
        QVERIFY(!w.editor().hasCard());
        for (std::size_t k = before; k < c.f.ui.messages.size(); ++k)
            QVERIFY2(!c.f.ui.messages[k].text.contains(QStringLiteral("Não há registro atual")),
                     qPrintable(c.f.ui.messages[k].text));
    }

    void newCardTakesTheCompanysValues()
    {
        EmptyCompanyWindow e;
        Companies& c = e.c;
        CardWindow& w = *e.w;
        QVERIFY(showActive(&w));
        QVERIFY(!w.editor().hasCard());   // empty boxes
        // With no card to work on, "Edita" has to be disabled, while "Novo" stays usable; click()
        // itself checks the latter.
        QVERIFY(!w.button("Edita")->isEnabled());
        click(w, "Novo");
        ITable& t = c.f.cartao();
        // Card 1 belongs to no company but still counts for the numbering, so the company's first
        // card gets number 2.
        QCOMPARE(current(t, "protocolo"), 2);
        QCOMPARE(current(t, "id_empresa"), 3);
        QCOMPARE(t.trimmed("empresa"), QStringLiteral("SEM EMPREGADOS"));
        QCOMPARE(current(t, "cidade"), 7);
        QCOMPARE(t.trimmed("roda1"), QStringLiteral("R1"));
        QCOMPARE(t.trimmed("roda2"), QStringLiteral("R2"));
        QCOMPARE(t.trimmed("excsemanal"), QStringLiteral("44:00"));   // the other defaults stay
        // The card stores only the city's code. The name in the box comes from `cidade`, where
        // code 7 is CAMPINAS.
        QCOMPARE(qobject_cast<QLineEdit*>(w.cityNameBox())->text().trimmed(), QStringLiteral("CAMPINAS"));
        // Saving the new card has to leave it with its own day file.
        click(w, "Salva");
        QVERIFY(c.f.dayFileThere(2));
    }

    void digitacaoKeepsTheProrrogationSwitch()
    {
        Companies c;
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        QWidget main;
        CardWindow w(c.f.s, &main, CardWindowLinks::standard(), CardWindowMode::Company);
        QVERIFY(showActive(&w));
        click(w, "Edita");
        // Written straight into the record between "Edita" and "Salva", so the change is made
        // during an edit and saved with it.
        c.f.cartao().set(QStringLiteral("prorroga"), QStringLiteral("P"));   // as its box writes it
        click(w, "Salva");
        // The watcher has to exist before the click, because the click does not return until the
        // grid window is closed, and it is the watcher that closes it.
        WhenShown grid(QStringLiteral("cartaeditafol2"), [](QWidget* e) { buttonOf(e, QStringLiteral("Fechar"))->click(); });
        click(w, "DIGITAÇÃO");
        QVERIFY(grid.seen());
        ITable& d = c.f.openDays(1);
        // The first and the last row are both checked, to show that the mark went through the
        // whole card. The control window's button leaves the rows alone instead; startDay() checks
        // that side.
        QCOMPARE(rowText(d, 1, "saida10"), QStringLiteral("P    "));
        QCOMPARE(rowText(d, d.reccount(), "saida10"), QStringLiteral("P    "));
    }

    void buscaIsConfinedToTheCompany()
    {
        Companies c;
        // JOSE exists in both companies, and the other company's card has the lower number. A
        // search over all the cards would stop at 1; the confined one has to reach 3.
        c.f.addEmployeeCard(1, 2, QStringLiteral("JOSE"));
        c.f.addEmployeeCard(2, 1, QStringLiteral("ANA"));
        c.f.addEmployeeCard(3, 1, QStringLiteral("JOSE"));
        c.f.addEmployeeCard(4, 2, QStringLiteral("PEDRO"));
        c.choose(1);
        QWidget main;
        CardWindow w(c.f.s, &main, CardWindowLinks::standard(), CardWindowMode::Company);
        QVERIFY(showActive(&w));
        // Runs one search through the dialog. The watcher is set up before the click because the
        // dialog holds the click until it closes.
        auto search = [&](const QString& name) {
            WhenShown dialog(QStringLiteral("busca"), [&](QWidget* d) {
                auto* b = static_cast<BuscaDialog*>(d);
                // Finds the field by its text rather than by position, and without regard to case,
                // so the order of the fields in the box does not matter.
                b->fieldBox(1)->setCurrentIndex(b->fieldBox(1)->findText(QStringLiteral("EMPREGADO"), Qt::MatchFixedString));
                b->valueBox(1)->setText(name);
                buttonOf(b, QStringLiteral("Procurar"))->click();
                // A search without result leaves the dialog open, so it has to be closed here or
                // the click on "Busca" would never return.
                if (b->isVisible())   // nothing found: the dialog stays
                    buttonOf(b, QStringLiteral("Fechar"))->click();
            });
            click(w, "Busca");
            QVERIFY(dialog.seen());
        };
        search(QStringLiteral("JOSE"));   // card 1 is another company's
        QCOMPARE(current(c.f.cartao(), "protocolo"), 3);
        QVERIFY(c.f.cartao().hasFilter());
        const size_t before = c.f.ui.messages.size();
        search(QStringLiteral("PEDRO"));   // only another company has him
        // One message and no more. The restriction and the company have to survive the failed
        // search as well.
        QCOMPARE(c.f.ui.messages.size(), before + 1);
        QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Nenhum registro foi achado. Tente de outra forma"));
        QVERIFY(c.f.cartao().hasFilter());
        QCOMPARE(current(c.f.cartao(), "id_empresa"), 1);
        // The walk stays within the company.
        click(w, "|<");
        QCOMPARE(current(c.f.cartao(), "protocolo"), 2);
        click(w, ">|");
        QCOMPARE(current(c.f.cartao(), "protocolo"), 3);
    }

    // ---- the control window ----

    void controlWindowListsAndInterlock()
    {
        Companies c;
        // The names are chosen so that the two orders differ: by code the list is 1, 3, 4, by name
        // ANA, BETO, ZECA, which is 3, 4, 1.
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        c.f.addEmployeeCard(2, 2, QStringLiteral("OUTRO"));
        c.f.addEmployeeCard(3, 1, QStringLiteral("ANA"));
        c.f.addEmployeeCard(4, 1, QStringLiteral("BETO"));
        c.choose(1);
        QWidget main;
        main.resize(1000, 700);
        CompanyCardControlWindow w(c.f.s, &main);
        QVERIFY(showActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Controle de Cartões Pontos"));
        QVERIFY(w.isModal());
        QCOMPARE(c.f.s.g.digiempresa, 2);
        // The start day opens on today, not on the first day of a card; with the fixture's cards
        // that lies after their end, a case startDay() covers.
        QCOMPARE(w.startBox()->date(), kToday);
        QCOMPARE(w.cardModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Protoc."));
        QCOMPARE(w.cardModel()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ativo"));
        QCOMPARE(w.button(QStringLiteral("Imprime Todos Ativos"))->toolTip(), QStringLiteral("Imprime todos empregados ativos"));
        QVERIFY(w.button(QStringLiteral("Imprime Todos Ativos"))->isEnabled());
        QVERIFY(w.byCode()->isChecked());
        QCOMPARE(listedProtocols(w), (QStringList{"1", "3", "4"}));
        w.byName()->click();
        settle();
        QCOMPARE(listedProtocols(w), (QStringList{"3", "4", "1"}));
        chooseCompany(w, 2);   // the seeded company 0 comes first
        QCOMPARE(w.companyId(), 2);
        QCOMPARE(listedProtocols(w), (QStringList{"2"}));
        // Choosing a company also moves the card table to one of its cards, so the buttons act on
        // what the list shows.
        QCOMPARE(current(c.f.cartao(), "protocolo"), 2);
        chooseCompany(w, 3);
        QCOMPARE(w.companyId(), 3);
        // A company without cards has to empty the list instead of leaving the previous company's
        // cards in it.
        QVERIFY(listedProtocols(w).isEmpty());
        // Two buttons with the same hot letter would make Alt and that letter ambiguous, and other
        // tests here rely on such letters.
        QVERIFY(allDifferent(hotLetters(&w)));
    }

    void employeeWindowCarriesTheOrder()
    {
        Companies c;
        // By name the order is ANA 2, BETO 3, ZECA 1, so a walk of 2, 3, 1 can only come from the
        // order chosen in the control window.
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        c.f.addEmployeeCard(2, 1, QStringLiteral("ANA"));
        c.f.addEmployeeCard(3, 1, QStringLiteral("BETO"));
        c.choose(1);
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main);
        QVERIFY(showActive(&w));
        w.byName()->click();
        settle();
        QList<qint64> walked, afterListar;
        // Starts at -1, a value the window never sets in these tests, so a handler that did not
        // run can't pass for a correct reading.
        int digiempresaInside = -1;
        bool controlHidden = false;
        WhenShown employee(QStringLiteral("cadascartaoemp"), [&](QWidget* m) {
            auto* e = static_cast<CardWindow*>(m);
            digiempresaInside = c.f.s.g.digiempresa;
            controlHidden = !w.isVisible();
            click(*e, "|<");
            // Notes the card before stepping on, so three rounds give three cards; the last ">" is
            // pressed on the final card and its result is not noted.
            for (int i = 0; i < 3; ++i) {
                walked << current(c.f.cartao(), "protocolo");
                click(*e, ">");
            }
            // A second window opens from within the first one's handler, so its watcher is made
            // here, just before the click that opens it.
            WhenShown list(QStringLiteral("cartaobusca"), [](QWidget* l) { buttonOf(l, QStringLiteral("Fechar"))->click(); });
            click(*e, "Listar");
            click(*e, "|<");
            for (int i = 0; i < 3; ++i) {
                afterListar << current(c.f.cartao(), "protocolo");
                click(*e, ">");
            }
            QTest::keyClick(e, Qt::Key_F, Qt::AltModifier);   // "Fechar" by its hot letter
            // The hot letter's click runs a little after the key press, so the condition is polled
            // instead of checked once.
            QTRY_VERIFY(!e->isVisible());
        });
        press(&w, "Cadastro do Empregado");
        QVERIFY(employee.seen());
        // The control window has a "Fechar" of its own. The wait gives a stray key or click time
        // to arrive, so the visibility check below would catch it closing too.
        QTest::qWait(300);   // the hot letter's click has run; the control window stays
        QCOMPARE(digiempresaInside, 2);
        QVERIFY(controlHidden);
        QCOMPARE(walked, (QList<qint64>{2, 3, 1}));
        QCOMPARE(afterListar, (QList<qint64>{1, 2, 3}));
        // Back here: the employee window set 0 when it closed; the restriction is back.
        QVERIFY(w.isVisible());
        QCOMPARE(c.f.s.g.digiempresa, 0);
        QVERIFY(c.f.cartao().hasFilter());
        QVERIFY(w.byCode()->isChecked());   // "Listar" left protocol order
        QCOMPARE(listedProtocols(w), (QStringList{"1", "2", "3"}));
    }

    void cardMadeInTheEmployeeWindowIsListed()
    {
        Companies c;
        // Number 1 is taken by another company, so the list starts empty and the card made below
        // becomes number 2.
        c.f.addEmployeeCard(1, 2, QStringLiteral("OUTRO"));
        c.choose(1);
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main);
        QVERIFY(showActive(&w));
        QVERIFY(listedProtocols(w).isEmpty());
        WhenShown employee(QStringLiteral("cadascartaoemp"), [&](QWidget* m) {
            auto* e = static_cast<CardWindow*>(m);
            // The three clicks have to run in this order: the card is saved before the window
            // closes. The control window must then list it without being opened again.
            click(*e, "Novo");
            click(*e, "Salva");
            click(*e, "Fechar");
        });
        press(&w, "Cadastro do Empregado");
        QVERIFY(employee.seen());
        QCOMPARE(listedProtocols(w), (QStringList{"2"}));
    }

    void closingLiftsTheRestriction_data()
    {
        // Three ways out that have to end in the same state, so one test body serves all of them.
        QTest::addColumn<QString>("how");
        QTest::newRow("Fechar") << QStringLiteral("Fechar");
        QTest::newRow("Escape") << QStringLiteral("Escape");
        QTest::newRow("close box") << QStringLiteral("close");
    }
    void closingLiftsTheRestriction()
    {
        QFETCH(QString, how);
        Companies c;
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        c.f.addEmployeeCard(2, 1, QStringLiteral("ANA"));
        c.choose(1);
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main);
        QVERIFY(showActive(&w));
        // Name order is chosen first so that the final check for protocol order means something;
        // starting in protocol order, it would hold even if closing put nothing back.
        w.byName()->click();
        settle();
        QVERIFY(c.f.cartao().hasFilter());
        if (how == QLatin1String("Fechar"))
            press(&w, "Fechar");
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(w.cards(), Qt::Key_Escape);
        else
            w.close();
        settle();
        QVERIFY(!w.isVisible());
        QVERIFY(releasedAsClosed(c.f));
    }

    void openerRunsTheWindowModal()
    {
        Companies c;
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        c.f.addEmployeeCard(2, 1, QStringLiteral("ANA"));
        c.choose(1);
        QWidget main;
        main.resize(1000, 700);
        QVERIFY(showActive(&main));
        bool modal = false;
        int digiempresa = -1;
        bool restricted = false;
        bool backAfterEmployees = false;
        // Becomes null by itself if the window is deleted, so the timer below can test it without
        // touching a destroyed object.
        QPointer<QWidget> shown;
        // Hidden behind the employee window and shown again when it closes, still open.
        WhenShown employee(QStringLiteral("cadascartaoemp"), [](QWidget* e) {
            QTest::keyClick(e, Qt::Key_F, Qt::AltModifier);
        });
        WhenShown control(QStringLiteral("cartaoempresa"), [&](QWidget* w) {
            // State is read while the window is up, because openCartaoEmpresa() returns only after
            // it has closed and put everything back.
            modal = static_cast<QDialog*>(w)->isModal();
            digiempresa = c.f.s.g.digiempresa;
            restricted = c.f.cartao().hasFilter();
            shown = w;
            // Posted rather than sent at once: Alt+C opens the employee window, whose loop would
            // otherwise run inside this handler and keep it from finishing.
            QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_C, Qt::AltModifier); });
        });
        QTimer later;   // once back in the control window's own loop
        int ticks = 0;
        later.setInterval(50);
        connect(&later, &QTimer::timeout, [&] {
            // Ticks count only once the employee window has been seen. The first five return, the
            // sixth acts, so at 50 ms each there are about 300 ms for the control window to come
            // back.
            if (!employee.seen() || ++ticks < 6)
                return;
            later.stop();
            // The visibility is noted before Escape is sent, since that key closes the window and
            // lets openCartaoEmpresa() return.
            backAfterEmployees = shown && shown->isVisible();
            if (shown)
                QTest::keyClick(shown, Qt::Key_Escape);
        });
        // Everything has to be armed by now: the next call blocks, and only the watchers and this
        // timer can drive the windows from inside it.
        later.start();
        openCartaoEmpresa(c.f.s, &main);
        QVERIFY(control.seen());
        QVERIFY(employee.seen());
        QVERIFY(backAfterEmployees);
        QVERIFY(modal);
        QCOMPARE(digiempresa, 2);
        QVERIFY(restricted);
        QVERIFY(releasedAsClosed(c.f));
    }

    void runRefusedWhileACardIsEdited()
    {
        Companies c;
        c.f.addCard(1);
        // Marks the session as having a card under edit, the one condition that makes run() refuse
        // here.
        setCardBeingEdited(c.f.s, true);
        QWidget main;
        CompanyCardControlWindow::run(c.f.s, &main);   // returns at once: nothing opened
        QCOMPARE(c.f.ui.messages.back().text, cardBeingEditedMessage());
        // Zero and no restriction show that the refusal comes before the window has changed any
        // shared state.
        QCOMPARE(c.f.s.g.digiempresa, 0);
        QVERIFY(!c.f.cartao().hasFilter());
    }

    void startDay_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("typedFrom");
        QTest::addColumn<bool>("reportPastEnd");
        // The card runs from 22/12/2008 to 11/01/2009. For a start day outside it, such as
        // 24/04/2009, or for none, typing falls back to the first day while the report is left
        // past the last row.
        QTest::newRow("inside the card") << QDate(2009, 1, 5) << QDate(2009, 1, 5) << false;
        QTest::newRow("its first day") << kFirstDay << kFirstDay << false;
        QTest::newRow("after the card") << kToday << kFirstDay << true;
        QTest::newRow("no date") << QDate() << kFirstDay << true;
    }
    void startDay()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, typedFrom);
        QFETCH(bool, reportPastEnd);
        Companies c;
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        c.f.cartao().set(QStringLiteral("prorroga"), QStringLiteral("P"));   // changed since the day file was built
        c.choose(1);
        // Declared before the window because the links passed to it point back into this recorder.
        Recorder r;
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main, r.links());
        QVERIFY(showActive(&w));
        w.startBox()->setDate(start);
        press(&w, "Digitação do Cartão");
        // These values were recorded inside the link; after the press `dados` has to be closed
        // again, as the check further down shows.
        QVERIFY(r.edit.called && r.edit.dadosOpen && r.edit.restricted);
        QCOMPARE(r.edit.day, typedFrom);
        QVERIFY(!c.f.s.ws.isOpen("dados"));
        // No prorogation switch here: the rows keep their flag and stay unmarked.
        ITable& d = c.f.openDays(1);
        QCOMPARE(rowText(d, 1, "saida10").left(1), QStringLiteral("N"));
        // The test opened this table itself to look at a row, so it closes it before "Imprime"
        // opens the day file in turn.
        c.f.s.ws.close("dados");
        press(&w, "Imprime");
        QVERIFY(r.report.called && r.report.dadosOpen);
        QCOMPARE(r.report.pastEnd, reportPastEnd);
        // Past the end there is no row and the recorded day is null, so the date is compared only
        // when the start day was found.
        if (!reportPastEnd)
            QCOMPARE(r.report.day, start);
        QVERIFY(!c.f.s.ws.isOpen("dados"));
        QVERIFY(c.f.cartao().hasFilter());
    }

    void startDayInTheRealGrid()
    {
        Companies c;
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        c.choose(1);
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main);
        QVERIFY(showActive(&w));
        w.startBox()->setDate(QDate(2008, 12, 31));
        int recno = 0;
        WhenShown grid(QStringLiteral("cartaeditafol2"), [&](QWidget* m) {
            auto* e = qobject_cast<CardEditWindow*>(m);
            // Lets the grid finish opening before its row is read; an earlier reading could give
            // the position from before the start day was applied.
            settle();
            recno = e->grid()->currentRecno();
            QTest::mouseClick(e->button(QStringLiteral("Fechar")), Qt::LeftButton);
        });
        press(&w, "Digitação do Cartão");
        QVERIFY(grid.seen());
        // 22/12 to 31/12 are ten days, one row each, so 31/12 is row 10.
        QCOMPARE(recno, 10);   // 22/12 is row 1
        QVERIFY(w.isVisible());
    }

    void companyWithoutCards()
    {
        Companies c;
        c.f.addCard(1);   // a lawsuit card: company code 0
        c.choose(3);
        Recorder r;
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main, r.links());
        QVERIFY(showActive(&w));
        QVERIFY(listedProtocols(w).isEmpty());
        // Each of the three buttons has to stop with the same single message before any link is
        // called.
        for (const char* b : {"Digitação do Cartão", "Imprime", "Imprime Todos Ativos"}) {
            const size_t before = c.f.ui.messages.size();
            press(&w, b);
            QCOMPARE(c.f.ui.messages.size(), before + 1);
            QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Não tem empregados esta empresa"));
            QCOMPARE(c.f.ui.messages.back().title, QString());
            QCOMPARE(c.f.ui.messages.back().icon, MsgIcon::None);
            QCOMPARE(c.f.ui.messages.back().buttons, MsgButtons::Ok);
        }
        QVERIFY(!r.edit.called && !r.report.called && !r.company.called);
        // The restriction leaves no current card here, and the lawsuit card must not be taken for
        // one: it has to be neither opened nor deleted.
        QCOMPARE(c.f.cartao().reccount(), 1);
        QVERIFY(!c.f.cartao().isDeleted());
    }

    void missingDayFileOffersDeletion_data()
    {
        QTest::addColumn<int>("without");      // the card without a day file
        QTest::addColumn<bool>("yes");
        QTest::addColumn<qint64>("currentAfter");
        // Deleting moves to the next card when there is one, so 1 gives 2; deleting the last one
        // falls back to the previous, so 3 also gives 2.
        QTest::newRow("record 1, Yes: the next") << 1 << true << qint64(2);
        QTest::newRow("record 3, Yes: the previous") << 3 << true << qint64(2);
        QTest::newRow("No: nothing changes") << 3 << false << qint64(3);
    }
    void missingDayFileOffersDeletion()
    {
        QFETCH(int, without);
        QFETCH(bool, yes);
        QFETCH(qint64, currentAfter);
        Companies c;
        // All three cards are active; the last argument is false only for the card under test,
        // which then has no day file.
        for (int p = 1; p <= 3; ++p)
            c.f.addEmployeeCard(p, 1, QStringLiteral("E%1").arg(p), true, p != without);
        c.choose(1);
        Recorder r;
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main, r.links());
        QVERIFY(showActive(&w));
        // In protocol order card 1 is row 0, so the row is the number less one.
        w.cards()->moveToCell(without - 1, 0);
        settle();
        QCOMPARE(current(c.f.cartao(), "protocolo"), qint64(without));
        // The answer is queued before the press because the question is asked, and answered, while
        // the press is running.
        c.f.ui.answers.push_back(yes ? MsgResult::Yes : MsgResult::No);
        press(&w, "Digitação do Cartão");
        // The grid does not open after either answer: after Yes the card is gone, and after No it
        // still has no day file.
        QVERIFY(!r.edit.called);
        QCOMPARE(c.f.ui.messages.back().text, missingDayFileQuestion());
        QCOMPARE(c.f.ui.messages.back().title, missingDayFileTitle());
        QCOMPARE(c.f.ui.messages.back().defaultButton, MsgResult::Yes);
        QCOMPARE(current(c.f.cartao(), "protocolo"), currentAfter);
        QVERIFY(c.f.cartao().hasFilter());
        QCOMPARE(listedProtocols(w).size(), yes ? 2 : 3);
    }

    void imprimeTodosAtivos_data()
    {
        QTest::addColumn<QList<bool>>("ativo");      // per card 1 to 4 of the company
        QTest::addColumn<QList<bool>>("dayFile");
        QTest::addColumn<int>("untick");             // list row unticked first, -1 none
        QTest::addColumn<qint64>("opened");          // 0: none, "Final de arquivo"
        // The cards are numbered 1, 3, 5 and 7, so position 1 in the lists is card 3. In the last
        // row cards 1 and 5 are active without a day file, and 3 and 7 have one but are inactive,
        // so none qualifies and 0 is expected.
        QTest::newRow("the first active one") << QList<bool>{false, true, true, true}
                                              << QList<bool>{true, true, true, true} << -1 << qint64(3);
        QTest::newRow("first active unticked: the next") << QList<bool>{true, true, true, true}
                                                         << QList<bool>{true, true, true, true} << 0 << qint64(3);
        QTest::newRow("active without a day file skipped") << QList<bool>{true, true, true, true}
                                                            << QList<bool>{false, true, true, true} << -1 << qint64(3);
        QTest::newRow("all inactive") << QList<bool>{false, false, false, false}
                                      << QList<bool>{true, true, true, true} << -1 << qint64(0);
        QTest::newRow("active ones without day files") << QList<bool>{true, false, true, false}
                                                       << QList<bool>{false, true, false, true} << -1 << qint64(0);
    }
    void imprimeTodosAtivos()
    {
        QFETCH(QList<bool>, ativo);
        QFETCH(QList<bool>, dayFile);
        QFETCH(int, untick);
        QFETCH(qint64, opened);
        Companies c;
        c.f.addEmployeeCard(2, 2, QStringLiteral("OUTRA EMPRESA"));   // active, another company, first
        // Odd numbers leave room for card 2 of the other company, which is active and would be
        // reached before card 3 if the search left the company.
        const int numbers[] = {1, 3, 5, 7};
        for (int i = 0; i < 4; ++i)
            c.f.addEmployeeCard(numbers[i], 1, QStringLiteral("E%1").arg(i), ativo[i], dayFile[i]);
        c.choose(1);
        Recorder r;
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main, r.links());
        QVERIFY(showActive(&w));
        w.startBox()->setDate(QDate(2009, 1, 2));
        if (untick >= 0) {
            // Column 3 is "Ativo"; Space on that cell toggles the tick as it does for a user.
            w.cards()->moveToCell(untick, 3);
            QTest::keyClick(w.cards(), Qt::Key_Space);
            settle();
            QCOMPARE(w.cardModel()->index(untick, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            ITable& t = c.f.cartao();
            auto cur = t.cursor();
            // Looks at the stored record by its number, not at the list, to prove that the tick
            // reached the table and not only the screen.
            cur->go(w.cardModel()->recnoAt(untick));
            QVERIFY(!cur->value(t.requireField(QStringLiteral("ativo"))).toBool());   // written at once
        }
        w.cards()->moveToCell(3, 0);   // the report starts from the first card whatever is current
        settle();
        press(&w, "Imprime Todos Ativos");
        if (opened == 0) {
            QVERIFY(!r.company.called);
            QCOMPARE(c.f.ui.messages.back().text, QStringLiteral("Final de arquivo"));
            QCOMPARE(c.f.ui.messages.back().icon, MsgIcon::None);
        } else {
            QVERIFY(r.company.called);
            QCOMPARE(r.company.protocolo, opened);
            QVERIFY(r.company.restricted);
            QCOMPARE(r.company.company, 1);
            QVERIFY(r.company.dadosOpen);
            QCOMPARE(r.company.day, QDate(2009, 1, 2));
        }
        QVERIFY(!c.f.s.ws.isOpen("dados"));
        QVERIFY(c.f.cartao().hasFilter());
        // Running through the cards for the report must leave the list complete and in its earlier
        // order.
        QCOMPARE(listedProtocols(w), (QStringList{"1", "3", "5", "7"}));
    }

    // The real company report: opened on the first active card with a day file, it closes that
    // day file and writes the company's option file; the restriction is back afterwards.
    void imprimeTodosAtivosOpensTheCompanyReport()
    {
        Companies c;
        // Inactive, so the report has to open on card 2, although card 1 comes first and is the
        // one a search without the "Ativo" test would take.
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"), false);
        c.f.addEmployeeCard(2, 1, QStringLiteral("ANA"));
        c.choose(1);
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main);
        QVERIFY(showActive(&w));
        QString caption;
        qint64 shown = 0;
        bool dadosOpen = false;
        WhenShown report(QStringLiteral("gerelatoempresa"), [&](QWidget* win) {
            caption = win->windowTitle();
            shown = current(c.f.cartao(), "protocolo");
            dadosOpen = c.f.s.ws.isOpen(QStringLiteral("dados"));
            QPushButton* close = buttonOf(win, QStringLiteral("Fechar"));
            // Checked before use, since the report window has to be closed here for the press
            // below to return.
            QVERIFY(close);
            close->click();
        });
        press(&w, "Imprime Todos Ativos");
        QVERIFY(report.seen());
        QCOMPARE(caption, QStringLiteral("Reletórios da empresa: LUZ"));
        QCOMPARE(shown, 2);
        // The day file is open while the report starts and closed once it has ended; the two
        // checks cover the two moments.
        QVERIFY(dadosOpen);
        QVERIFY(!c.f.s.ws.isOpen(QStringLiteral("dados")));
        QVERIFY(c.f.s.ws.findFile(QStringLiteral("9.03LUZEEEEE.MEM")).has_value());
        QVERIFY(c.f.cartao().hasFilter());
        QCOMPARE(listedProtocols(w), (QStringList{"1", "2"}));
        // Unlike the employee window, which leaves 0 when it closes, the report leaves the control
        // window's value as it was.
        QCOMPARE(c.f.s.g.digiempresa, 2);
    }

    void imprimeTodosAtivosStartDayOutside()
    {
        Companies c;
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        c.choose(1);
        Recorder r;
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main, r.links());
        QVERIFY(showActive(&w));
        // One day before the card's first day. The other out-of-range cases lie after its end or
        // have no date; here too the report has to be left past the last row, not on the nearest
        // day.
        w.startBox()->setDate(QDate(2008, 12, 21));
        press(&w, "Imprime Todos Ativos");
        QVERIFY(r.company.called && r.company.dadosOpen);
        QVERIFY(r.company.pastEnd);
    }

    void ativoRefusedWhileAnotherWorkstationHoldsTheCard()
    {
        Companies c;
        c.f.addEmployeeCard(1, 1, QStringLiteral("ZECA"));
        // The record number is kept because both the lock and the final look at the table address
        // the card by it.
        const int recno = c.f.addEmployeeCard(2, 1, QStringLiteral("ANA"));
        c.choose(1);
        QWidget main;
        CompanyCardControlWindow w(c.f.s, &main);
        QVERIFY(showActive(&w));
        const std::optional<QString> file = c.f.s.ws.findFile(QStringLiteral("cartaopro.dbf"));
        QVERIFY(file);
        LockHolder other = LockHolder::row(*file, recno);
        // Without this check a lock that was never obtained would let the write through, and the
        // failure would seem to come from the window.
        QVERIFY(other.holding());
        // In protocol order card 2 is row 1, and column 3 is "Ativo".
        w.cards()->moveToCell(1, 3);
        const size_t before = c.f.ui.messages.size();
        QTest::keyClick(w.cards(), Qt::Key_Space);
        settle();
        // The refused write has to be reported once. Its wording is not fixed here, only that
        // there is some text.
        QCOMPARE(c.f.ui.messages.size(), before + 1);
        QVERIFY(!c.f.ui.messages.back().text.isEmpty());
        // The stored value shows again; the card is still active.
        QCOMPARE(w.cardModel()->index(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        ITable& t = c.f.cartao();
        // The list could show the old tick while the table holds a new value, so the stored field
        // is read as well.
        auto cur = t.cursor();
        cur->go(recno);
        QVERIFY(cur->value(t.requireField(QStringLiteral("ativo"))).toBool());
    }

private:
    // The counterpart of press() for the employee window, which finds its buttons by caption
    // itself. It makes the same checks, and a failure likewise returns from this helper only.
    static void click(CardWindow& w, const char* caption)
    {
        QPushButton* b = w.button(QString::fromUtf8(caption));
        QVERIFY2(b, caption);
        QVERIFY2(b->isEnabled(), caption);
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
};

int main(int argc, char** argv)
{
    // Comes before anything else because this program can also be started as the lock holder. A
    // result of 0 or more means it was, and ends the process with that code; a negative one means
    // the tests should run.
    if (const int rc = LockHolder::runIfAsked(argc, argv); rc >= 0)
        return rc;
    // Needed before the first widget is created, and it has to outlive every test.
    QApplication app(argc, argv);
    TestCompanyCards t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_company_cards.moc"
