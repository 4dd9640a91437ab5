// The cities and holidays window: city 0 cannot be deleted; a deleted city takes its holidays
// with it; new ids; the holiday grid follows the city grid; the municipal holiday dialog over a
// run of years; and a holiday added here is marked on a card's day file.

#include "tst_kit_support.h"

#include "data/DayFile.h"
#include "lib/Holidays.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "registries/ui/CidadesWindow.h"
#include "registries/ui/FeriadoMuniDialog.h"
#include "registries/ui/RegistryOpeners.h"

#include <QPushButton>

#include <cmath>

namespace {

// Cities 1 and 2 after the national pseudo-city; city 1 has three holidays.
void addCities(kittest::Folder& f)
{
    ITable& c = f.t("cidade");
    c.append({{QStringLiteral("id_cidade"), 1.0}, {QStringLiteral("cidade"), QStringLiteral("SANTOS")}, {QStringLiteral("uf"), QStringLiteral("SP")}});
    c.append({{QStringLiteral("id_cidade"), 2.0}, {QStringLiteral("cidade"), QStringLiteral("CAMPINAS")}, {QStringLiteral("uf"), QStringLiteral("SP")}});
    ITable& h = f.t("feriado");
    for (const QDate& d : {QDate(2009, 1, 26), QDate(2009, 9, 8), QDate(2009, 11, 20)})
        h.append({{QStringLiteral("data"), d}, {QStringLiteral("descricao"), QStringLiteral("MUNICIPAL")}, {QStringLiteral("id_cidade"), 1.0}});
    // Puts the shared table back on its first record, so the windows built afterwards do not start
    // from wherever the appends left it.
    c.top();
}

// Walks the table with a cursor from top to end and returns the dates in the order met, which
// matters because the tests compare whole lists. The id is stored as a floating-point number and
// is rounded before the comparison. A record with an empty date is kept in the list as QDate(),
// which the leap day test relies on.
QList<QDate> holidaysOf(ITable& feriado, int city)
{
    QList<QDate> out;
    auto c = feriado.cursor();
    for (c->top(); !c->eof(); c->skip())
        if (std::llround(c->num(QStringLiteral("id_cidade"))) == city)
            out << c->date(QStringLiteral("data"));
    return out;
}

// Takes the full object name, "btn_" included. QVERIFY2 returns from this helper only: a missing
// button is recorded as a failure, but the calling test goes on with its next line.
void click(QWidget* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(QString::fromUtf8(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Looks the id up as text in column 0 and makes the name cell in column 1 current. That cell can
// be edited, unlike the id, so a test can go on to ask the grid for its current editor.
bool onCity(CidadesWindow& w, int id)
{
    DbGrid* g = w.cityGrid();
    for (int r = 0; r < g->tableModel()->rowCount(); ++r)
        if (g->tableModel()->cellText(r, 0) == QString::number(id))
            return g->moveToCell(r, 1);
    return false;
}

// Shows the window and highlights the city with that id.
bool shownOnCity(CidadesWindow& w, int id)
{
    // The order matters: the window is made active first, and if that fails the grid is not moved
    // and the caller gets false.
    return kittest::showActive(&w) && onCity(w, id);
}

// Shows the municipal holiday dialog, fills its boxes and confirms, answering Yes.
void confirmMunicipal(FeriadoMuniDialog& d, FakeUi& ui, const QString& dayMonth, const QString& from, const QString& to)
{
    // The dialog is shown and confirma is called directly, with no nested event loop, so the
    // caller can check afterwards whether it is still visible. The answer is set before confirma
    // because the question is asked inside that call.
    d.show();
    d.dayMonthBox()->setValue(dayMonth);
    d.fromYearBox()->setValue(from);
    d.toYearBox()->setValue(to);
    ui.answers = {MsgResult::Yes};
    d.confirma();
}

// Runs the municipal holiday dialog with the given boxes and answer.
std::unique_ptr<kittest::WhenShown> scriptMunicipal(const QString& dayMonth, const QString& from, const QString& to,
                                                   MsgResult answer, FakeUi& ui)
{
    // Has to be called before the click that opens the dialog, since the script answers while that
    // click is still being handled. The returned object is kept by the caller, who asks it
    // afterwards whether the dialog was seen.
    ui.answers = {answer};
    // The texts are captured by copy because the script runs after this function has returned,
    // when references to its parameters could be dangling.
    return std::make_unique<kittest::WhenShown>(QStringLiteral("feriadomuni"), [=](QWidget* d) {
        // The cast is unchecked and relies on the object name "feriadomuni" belonging to a
        // FeriadoMuniDialog.
        auto* dlg = static_cast<FeriadoMuniDialog*>(d);
        dlg->dayMonthBox()->setValue(dayMonth);
        dlg->fromYearBox()->setValue(from);
        dlg->toYearBox()->setValue(to);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btn_Confirma")), Qt::LeftButton);
        // A dialog still visible after "Confirma" was refused or declined; closing it here ends
        // the dialog whatever the answer was.
        if (dlg->isVisible())
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btn_Fechar")), Qt::LeftButton);
    });
}

} // namespace

// Each test builds its own Folder and windows, so the tests share no state and may run alone or in
// another order.
class TestRegistryCidades : public QObject {
    Q_OBJECT

private slots:
    void opensWithBothTablesInTheirFirstOrder();
    void nationalHolidaysCannotBeDeleted();
    void deletingACityDeletesItsHolidays();
    void declinedDeletionKeepsEverything();
    void newCityAfterDeletingTheHighestGetsANewId();
    void holidayGridFollowsTheCityGrid();
    void holidaysAreTypedInPlace();
    void municipalHolidayOverThreeYears();
    void municipalHolidayNeedsYes();
    void municipalHolidayRefusesAShortYear_data();
    void municipalHolidayRefusesAShortYear();
    void yearsInTheWrongOrderAddNothing();
    void leapDayOverTwoYears();
    void holidayAddedHereIsMarkedOnTheDayFile();
    void escapeAndControlKeysInBothGrids();
    void newRowsTakeTheFocusInTheirFirstEditableCell();
    void returnConfirmsTheMunicipalHoliday();
};

void TestRegistryCidades::opensWithBothTablesInTheirFirstOrder()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    // The table is put in name order first, so that the window's own switch to id order can be
    // seen. By name the first row would be CAMPINAS; by id it is city 0, FERIADOS NACIONAIS, as
    // checked below.
    f.t("cidade").setOrder(QStringLiteral("cidade"));
    addCities(f);
    CidadesWindow w(f.s);
    QCOMPARE(w.objectName(), QStringLiteral("cidades"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Feriados e Cidades"));
    QCOMPARE(f.t("cidade").order(), QStringLiteral("idcidade"));
    QCOMPARE(f.t("feriado").order(), QStringLiteral("idcidade"));
    QCOMPARE(w.cityGrid()->tableModel()->cellText(0, 1), QStringLiteral("FERIADOS NACIONAIS"));
    QCOMPARE(w.cityGrid()->tableModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Uf"));
    QCOMPARE(w.holidayGrid()->tableModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descricao"));
}

void TestRegistryCidades::nationalHolidaysCannotBeDeleted()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 0));
    // A Yes is ready although no question is expected: if the window did ask for confirmation, the
    // city would be deleted and the counts below would fail. The single message shows that the
    // refusal comes in place of the question.
    f.ui.answers = {MsgResult::Yes};
    click(&w, "btn_Apagar_cidades");
    QCOMPARE(f.ui.messages.size(), size_t(1));
    QCOMPARE(f.ui.messages[0].text, QStringLiteral("Atenção não pode apagar Feriados Nacionais"));
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("Cidades"));
    QCOMPARE(f.ui.messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(f.ui.messages[0].buttons, MsgButtons::Ok);
    // Cities 0, 1 and 2 are still there.
    QCOMPARE(w.cityGrid()->tableModel()->rowCount(), 3);
    QVERIFY(!holidaysOf(f.t("feriado"), 0).isEmpty());
    // The focus may be on the grid itself or on the editor inside its current cell; both count as
    // being back in the grid.
    QVERIFY(w.cityGrid()->hasFocus() || w.cityGrid()->isAncestorOf(QApplication::focusWidget()));
}

void TestRegistryCidades::deletingACityDeletesItsHolidays()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 1));
    // Makes sure there is something to delete, so the empty list further down cannot pass by
    // accident.
    QCOMPARE(w.holidayGrid()->tableModel()->rowCount(), 3);
    f.ui.answers = {MsgResult::Yes};
    click(&w, "btn_Apagar_cidades");
    QCOMPARE(f.ui.messages.back().text, QStringLiteral("Confirme a exclusão da Cidade"));
    QCOMPARE(f.ui.messages.back().buttons, MsgButtons::YesNoCancel);
    QCOMPARE(f.ui.messages.back().defaultButton, MsgResult::No);
    QVERIFY(holidaysOf(f.t("feriado"), 1).isEmpty());
    // Asks the lookup for a card's holidays as well as the table. It works with Julian day
    // numbers, hence the conversion of the date.
    QVERIFY(!cardHolidayDates(f.t("feriado"), 1).contains(QDate(2009, 9, 8).toJulianDay()));
    QCOMPARE(w.cityGrid()->tableModel()->rowCount(), 2);
    // City 1 is gone, so the highlight must have moved to another row; which one is left open.
    QVERIFY(w.highlightedCity() != 1);
}

void TestRegistryCidades::declinedDeletionKeepsEverything()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 1));
    // Both answers can be tried on the same window because the first leaves everything as it was:
    // three cities, and three holidays for city 1.
    for (MsgResult answer : {MsgResult::No, MsgResult::Cancel}) {
        f.ui.answers = {answer};
        click(&w, "btn_Apagar_cidades");
        QCOMPARE(w.cityGrid()->tableModel()->rowCount(), 3);
        QCOMPARE(holidaysOf(f.t("feriado"), 1).size(), 3);
    }
}

void TestRegistryCidades::newCityAfterDeletingTheHighestGetsANewId()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    // Gives city 2 a holiday that would give away a reused id: if the new city were numbered 2
    // again, it could be matched with the holiday of the deleted one.
    f.t("feriado").append({{QStringLiteral("data"), QDate(2009, 7, 14)}, {QStringLiteral("id_cidade"), 2.0}});
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 2));
    f.ui.answers = {MsgResult::Yes};
    click(&w, "btn_Apagar_cidades");
    // Only cities 0 and 1 are left at this point, so counting on from the highest visible id would
    // give 2. The expected 3 shows that the number of a deleted city is still taken into account.
    click(&w, "btn_Incluir_cidades");
    QCOMPARE(f.t("cidade").num(QStringLiteral("id_cidade")), 3.0);   // 2 stays with the deleted city
    QCOMPARE(w.highlightedCity(), 3);
    QCOMPARE(w.holidayGrid()->tableModel()->rowCount(), 0);   // the old city's holiday stays deleted
    // The new row is current in its name column, with the name still empty and ready to be typed.
    QCOMPARE(w.cityGrid()->currentIndex().column(), 1);
    QCOMPARE(f.t("cidade").trimmed(QStringLiteral("cidade")), QString());
}

void TestRegistryCidades::holidayGridFollowsTheCityGrid()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 0));
    // The number of national holidays is not fixed here; the test only needs at least one, with
    // NATAL in the first row.
    const int national = w.holidayGrid()->tableModel()->rowCount();
    QVERIFY(national >= 1);
    QCOMPARE(w.holidayGrid()->tableModel()->cellText(0, 1), QStringLiteral("NATAL"));
    // The key is sent to the cell's editor, and the grid has to react to it by changing rows. The
    // editor is asked for again before the second Down, since the current cell is another one by
    // then. The holiday rows go from the national ones to three for city 1 and none for city 2.
    QTest::keyClick(w.cityGrid()->currentEditor(), Qt::Key_Down);
    QCOMPARE(w.highlightedCity(), 1);
    QCOMPARE(w.holidayGrid()->tableModel()->rowCount(), 3);
    // Row 1 is the second of the three dates, 8 September, shown with the day first.
    QCOMPARE(w.holidayGrid()->tableModel()->cellText(1, 0), QStringLiteral("08/09/2009"));
    QTest::keyClick(w.cityGrid()->currentEditor(), Qt::Key_Down);
    QCOMPARE(w.holidayGrid()->tableModel()->rowCount(), 0);
}

void TestRegistryCidades::holidaysAreTypedInPlace()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 2));
    click(&w, "btn_Incluir_feriados");
    // City 2 starts without holidays, so the one row is the new one.
    QCOMPARE(w.holidayGrid()->tableModel()->rowCount(), 1);
    MaskedEdit* data = w.holidayGrid()->currentEditor();
    QVERIFY(data);
    data->setFocus();
    // Typing starts at the first position of the mask, so the eight digits fill day, month and
    // year in turn: 23042009 becomes 23 April 2009. The separators are not typed.
    data->setCursorPosition(0);
    QTest::keyClicks(data, QStringLiteral("23042009"));
    QTest::keyClick(data, Qt::Key_Tab);
    // Tab has moved on to the description cell, so the editor has to be fetched again; the earlier
    // pointer belongs to the date.
    MaskedEdit* desc = w.holidayGrid()->currentEditor();
    QTest::keyClicks(desc, QStringLiteral("sao jorge"));
    QTest::keyClick(desc, Qt::Key_Tab);
    // Read only after the second Tab, when both cells have been left and their values written to
    // the table.
    QCOMPARE(holidaysOf(f.t("feriado"), 2), QList<QDate>{QDate(2009, 4, 23)});
    auto c = f.t("feriado").cursor();
    QVERIFY(c->locate([](const ITable& r) { return r.num(QStringLiteral("id_cidade")) == 2; }));
    // Typed in small letters and stored in capitals.
    QCOMPARE(c->trimmed(QStringLiteral("descricao")), QStringLiteral("SAO JORGE"));
    // A city name typed in place, in capitals.
    QVERIFY(w.cityGrid()->moveToCell(2, 1));
    MaskedEdit* name = w.cityGrid()->currentEditor();
    // Selects the old name so that the typed one replaces it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("sorocaba"));
    QTest::keyClick(name, Qt::Key_Tab);
    QCOMPARE(f.t("cidade").trimmed(QStringLiteral("cidade")), QStringLiteral("SOROCABA"));
}

void TestRegistryCidades::municipalHolidayOverThreeYears()
{
    // The date is fixed because the dialog is expected to propose its year, 2009, in both year
    // boxes.
    kittest::Folder f(QDate(2009, 6, 1));
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 2));
    // The script may capture by reference, because it runs while the click below is being handled
    // and the locals are still alive.
    kittest::WhenShown dialog(QStringLiteral("feriadomuni"), [&](QWidget* d) {
        auto* dlg = static_cast<FeriadoMuniDialog*>(d);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Cadastro de Feriado Municipal"));
        QCOMPARE(dlg->dayMonthBox()->value(), QStringLiteral("00/00"));
        QCOMPARE(dlg->fromYearBox()->value(), QStringLiteral("2009"));
        QCOMPARE(dlg->toYearBox()->value(), QStringLiteral("2009"));
        QCOMPARE(dlg->descriptionBox()->value(), QStringLiteral("FERIADO MUNICIPAL"));
        QCOMPARE(dlg->findChild<QLineEdit*>(QStringLiteral("box_cidade"))->text(), QStringLiteral("CAMPINAS"));
        dlg->dayMonthBox()->setValue(QStringLiteral("25/12"));
        // Only the last year is changed. With 2009 left as the first year, the run covers 2009,
        // 2010 and 2011 and adds one holiday in each.
        dlg->toYearBox()->setValue(QStringLiteral("2011"));
        f.ui.answers = {MsgResult::Yes};
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btn_Confirma")), Qt::LeftButton);
    });
    click(&w, "btn_Feriados Municipais.");
    // The checks inside the script count only if it ran, and this line makes sure that it did.
    QVERIFY(dialog.seen());
    QCOMPARE(f.ui.messages.back().text, QStringLiteral("Confirme a inclusão"));
    QCOMPARE(f.ui.messages.back().title, QStringLiteral("Atenção"));
    // The default here is Cancel, while the question about deleting a city has No as its default.
    QCOMPARE(f.ui.messages.back().defaultButton, MsgResult::Cancel);
    QCOMPARE(holidaysOf(f.t("feriado"), 2),
             (QList<QDate>{QDate(2009, 12, 25), QDate(2010, 12, 25), QDate(2011, 12, 25)}));
    // The city is not selected again: the grid must show the three new rows by itself once the
    // dialog has closed.
    QCOMPARE(w.holidayGrid()->tableModel()->rowCount(), 3);
    QCOMPARE(w.holidayGrid()->tableModel()->cellText(0, 1), QStringLiteral("FERIADO MUNICIPAL"));
}

void TestRegistryCidades::municipalHolidayNeedsYes()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    // The dialog works without the cities window; it is given the city's id, under which the
    // holidays are stored, and its name.
    FeriadoMuniDialog d(f.s, 2, QStringLiteral("CAMPINAS"));
    d.dayMonthBox()->setValue(QStringLiteral("25/12"));
    d.show();
    // The same dialog serves for both answers and for the default after them, because a refusal
    // leaves it open with its boxes filled.
    for (MsgResult answer : {MsgResult::No, MsgResult::Cancel}) {
        f.ui.answers = {answer};
        d.confirma();
        QVERIFY(d.isVisible());
    }
    f.ui.answers.clear();   // the default button: Cancel
    d.confirma();
    QVERIFY(d.isVisible());
    // Checked once, after three confirmations without a Yes, so it covers them together.
    QVERIFY(holidaysOf(f.t("feriado"), 2).isEmpty());
}

void TestRegistryCidades::municipalHolidayRefusesAShortYear_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The values are four characters wide, filled up with blanks, so "09  " is a year of two
    // digits only. The last row has a good first year and a blank last one, which shows that both
    // boxes are checked.
    QTest::newRow("blank from") << "    " << "2011";
    QTest::newRow("two-digit from") << "09  " << "2011";
    QTest::newRow("blank to") << "2009" << "    ";
}

void TestRegistryCidades::municipalHolidayRefusesAShortYear()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    FeriadoMuniDialog d(f.s, 2, QStringLiteral("CAMPINAS"));
    confirmMunicipal(d, f.ui, QStringLiteral("25/12"), from, to);
    QVERIFY(d.isVisible());
    QCOMPARE(f.ui.messages.back().icon, MsgIcon::Exclamation);
    // Only the start of the text is compared, so one check serves for either year box. The last
    // message being this warning, despite the Yes that was ready, shows that the short year
    // stopped the run.
    QVERIFY(f.ui.messages.back().text.startsWith(QStringLiteral("Digite o ano")));
    QVERIFY(holidaysOf(f.t("feriado"), 2).isEmpty());
}

void TestRegistryCidades::yearsInTheWrongOrderAddNothing()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    FeriadoMuniDialog d(f.s, 2, QStringLiteral("CAMPINAS"));
    // From 2011 to 2009 there is no year to go through. Unlike a short year this is not refused:
    // the dialog accepts the Yes and closes, having added 0 holidays.
    confirmMunicipal(d, f.ui, QStringLiteral("25/12"), QStringLiteral("2011"), QStringLiteral("2009"));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.added(), 0);
    QVERIFY(holidaysOf(f.t("feriado"), 2).isEmpty());
}

void TestRegistryCidades::leapDayOverTwoYears()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    FeriadoMuniDialog d(f.s, 2, QStringLiteral("CAMPINAS"));
    confirmMunicipal(d, f.ui, QStringLiteral("29/02"), QStringLiteral("2007"), QStringLiteral("2008"));
    // There is one record per year even where the day does not exist: 2007 has no 29 February, so
    // its record has an empty date and reads back as QDate(), while 2008 is a leap year and gives
    // the real date.
    QCOMPARE(holidaysOf(f.t("feriado"), 2), (QList<QDate>{QDate(), QDate(2008, 2, 29)}));
}

void TestRegistryCidades::holidayAddedHereIsMarkedOnTheDayFile()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 2));
    // The script is set up before the click, because the dialog has already been answered and
    // closed when the click returns.
    auto dialog = scriptMunicipal(QStringLiteral("14/07"), QStringLiteral("2009"), QStringLiteral("2009"), MsgResult::Yes, f.ui);
    click(&w, "btn_Feriados Municipais.");
    QVERIFY(dialog->seen());
    QVERIFY(cardHolidayDates(f.t("feriado"), 2).contains(QDate(2009, 7, 14).toJulianDay()));
    // The holiday belongs to city 2 only, so a card of city 1 must not get it.
    QVERIFY(!cardHolidayDates(f.t("feriado"), 1).contains(QDate(2009, 7, 14).toJulianDay()));

    // A card of that city: building its day file marks the day.
    f.t("cartao").append({{QStringLiteral("protocolo"), 7.0}, {QStringLiteral("cidade"), 2.0},
                          {QStringLiteral("dtinicio"), QDate(2009, 7, 13)}, {QStringLiteral("dtfinal"), QDate(2009, 7, 15)},
                          {QStringLiteral("excsemanal"), QStringLiteral("44:00")}, {QStringLiteral("prorroga"), QStringLiteral("N")},
                          {QStringLiteral("decimal"), QStringLiteral("H")}, {QStringLiteral("colunas"), 3.0}});
    // Comes after the holiday and the card have been added, because the day file takes its marks
    // from what the tables hold when it is built. It is opened below under the card's `protocolo`,
    // 7.
    QVERIFY(CRIAPONTO(f.s));
    ITable* dados = openDayFile(f.s, 7, OpenMode::Shared);
    QVERIFY(dados);
    QVERIFY(dados->locate([](const ITable& r) { return r.date(QStringLiteral("dia")) == QDate(2009, 7, 14); }));
    // 14 July 2009 was a Tuesday. The ordinary Wednesday after it has 4, so the Tuesday would have
    // 3 by its weekday; the holiday puts 8 in its place and sets `folga` to S.
    QCOMPARE(dados->num(QStringLiteral("diasem")), 8.0);
    QCOMPARE(dados->trimmed(QStringLiteral("folga")), QStringLiteral("S"));
    // The day after is the control: it is within the card's dates but no holiday, and keeps its
    // weekday number.
    QVERIFY(dados->locate([](const ITable& r) { return r.date(QStringLiteral("dia")) == QDate(2009, 7, 15); }));
    QCOMPARE(dados->num(QStringLiteral("diasem")), 4.0);
    f.s.ws.close(QStringLiteral("dados"));
}

void TestRegistryCidades::escapeAndControlKeysInBothGrids()
{
    kittest::Folder f(QDate(2009, 6, 1));
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 2));
    // Takes the text of each field in both tables, so comparing two results shows a changed value
    // as well as a row added or removed.
    auto rows = [&f] {
        QStringList out;
        for (const char* alias : {"cidade", "feriado"}) {
            auto c = f.t(alias).cursor();
            for (c->top(); !c->eof(); c->skip())
                for (const FieldDef& d : c->fields())
                    out << c->text(d.name);
        }
        return out;
    };
    // Escape comes first and takes back what was typed; the two Ctrl keys then meet an editor
    // without changes. The editor is fetched again for each key, since the one before may have
    // replaced it. A failed check leaves only this lambda, not the test.
    auto pressAll = [](DbGrid* g) {
        for (auto [key, mods] : {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::ControlModifier},
                                 std::pair{Qt::Key_W, Qt::ControlModifier}}) {
            QVERIFY(g->currentEditor());
            QTest::keyClick(g->currentEditor(), key, mods);
        }
    };
    // The city grid: a name being typed, then the three keys; Escape undoes the typing.
    const QStringList before = rows();
    MaskedEdit* name = w.cityGrid()->currentEditor();
    QVERIFY(name);
    QTest::keyClicks(name, QStringLiteral("xyz"));
    pressAll(w.cityGrid());
    QVERIFY(w.isVisible());
    QCOMPARE(w.cityGrid()->currentEditor()->value(), QStringLiteral("CAMPINAS"));
    QCOMPARE(rows(), before);

    // The holiday grid, with the editor it opens by itself after "Feriados Municipais.".
    auto dialog =
        scriptMunicipal(QStringLiteral("14/07"), QStringLiteral("2009"), QStringLiteral("2009"), MsgResult::Yes, f.ui);
    click(&w, "btn_Feriados Municipais.");
    QVERIFY(dialog->seen());
    // The dialog has taken the activation, and the keys that follow need the window active again.
    QVERIFY(kittest::showActive(&w));
    // A new snapshot is needed because the dialog has just added a holiday; the earlier one no
    // longer matches.
    const QStringList withHoliday = rows();
    QVERIFY(w.holidayGrid()->currentEditor());
    // Part of a date is typed and the cell is not left, so the first Escape has something to undo
    // and does not close the window.
    QTest::keyClicks(w.holidayGrid()->currentEditor(), QStringLiteral("0101"));
    pressAll(w.holidayGrid());
    QVERIFY(w.isVisible());
    QCOMPARE(rows(), withHoliday);
    QCOMPARE(holidaysOf(f.t("feriado"), 2), QList<QDate>{QDate(2009, 7, 14)});

    // Escape with nothing typed is the window's: it closes.
    QTest::keyClick(w.holidayGrid()->currentEditor(), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(rows(), withHoliday);
}

void TestRegistryCidades::newRowsTakeTheFocusInTheirFirstEditableCell()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    CidadesWindow w(f.s);
    QVERIFY(shownOnCity(w, 2));
    // A button clicked takes the focus, as under a window manager.
    auto press = [&w](const char* name) {
        auto* b = w.findChild<QPushButton*>(QString::fromUtf8(name));
        b->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(b, Qt::LeftButton);
        uitest::settle();
    };
    press("btn_Incluir_cidades");
    MaskedEdit* name = w.cityGrid()->currentEditor();
    QVERIFY(name);
    QCOMPARE(w.cityGrid()->currentIndex().column(), 1);   // "Cidade": "Código" is read-only
    QVERIFY(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("jundiai"));
    QTest::keyClick(name, Qt::Key_Tab);
    QCOMPARE(f.t("cidade").trimmed(QStringLiteral("cidade")), QStringLiteral("JUNDIAI"));

    press("btn_Incluir_feriados");
    MaskedEdit* date = w.holidayGrid()->currentEditor();
    QVERIFY(date);
    // A holiday has no read-only column in front, so its first editable cell is the date in column
    // 0, where a new city starts in column 1.
    QCOMPARE(w.holidayGrid()->currentIndex().column(), 0);
    QVERIFY(date->hasFocus());
    QTest::keyClicks(date, QStringLiteral("09072009"));   // no Home first
    QTest::keyClick(date, Qt::Key_Tab);
    // The new city follows 0, 1 and 2 and so has id 3. The holiday is stored under it because that
    // city is still highlighted, and 09072009 is read as 9 July 2009.
    QCOMPARE(holidaysOf(f.t("feriado"), 3), QList<QDate>{QDate(2009, 7, 9)});
}

void TestRegistryCidades::returnConfirmsTheMunicipalHoliday()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    addCities(f);
    FeriadoMuniDialog d(f.s, 2, QStringLiteral("CAMPINAS"));
    QVERIFY(kittest::showActive(&d));
    d.dayMonthBox()->setFocus(Qt::TabFocusReason);
    // Only the four digits are typed; they fill day and month around the separator, giving 25/12.
    QTest::keyClicks(d.dayMonthBox(), QStringLiteral("2512"));
    f.ui.answers = {MsgResult::Yes};
    // Return is pressed in the box and not on a button, and still has to lead to the question.
    // With the Yes prepared above, the dialog then closes.
    QTest::keyClick(d.dayMonthBox(), Qt::Key_Return);
    QCOMPARE(f.ui.messages.back().text, QStringLiteral("Confirme a inclusão"));
    QVERIFY(!d.isVisible());
    // The year boxes were not touched, so the single holiday falls in the year that the dialog
    // proposed.
    QCOMPARE(holidaysOf(f.t("feriado"), 2), QList<QDate>{QDate(2009, 12, 25)});
}

QTEST_MAIN(TestRegistryCidades)
#include "tst_registry_cidades.moc"
