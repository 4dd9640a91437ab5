// The file maintenance window as a user drives it: its texts and buttons, Escape and Return
// leave it without rebuilding anything, and a run of "Todos" (with second processes holding
// locks) while a modeless registry window and the cities window are open, both of which go on
// working afterwards on the same, rebuilt tables.
#include "tst_lawsuit_support.h"

#include "LockHolder.h"

#include "data/OpenTables.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ui/CidadesWindow.h"
#include "registries/ui/RegistryOpeners.h"
#include "transfer/ui/MaintenanceWindow.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using lawsuittest::addLawyer;
using lawsuittest::click;

namespace {

// Gives each holiday its city's name as `descricao`, so a test can tell from the holiday grid
// alone whose rows it is showing: three rows read SANTOS for city 1 and one reads CAMPINAS for
// city 2. holidayTexts depends on these two names.
void addCities(kittest::Folder& f)
{
    ITable& c = f.t("cidade");
    c.append({{QStringLiteral("id_cidade"), 1.0}, {QStringLiteral("cidade"), QStringLiteral("SANTOS")}, {QStringLiteral("uf"), QStringLiteral("SP")}});
    c.append({{QStringLiteral("id_cidade"), 2.0}, {QStringLiteral("cidade"), QStringLiteral("CAMPINAS")}, {QStringLiteral("uf"), QStringLiteral("SP")}});
    ITable& h = f.t("feriado");
    for (const QDate& d : {QDate(2009, 1, 26), QDate(2009, 9, 8), QDate(2009, 11, 20)})
        h.append({{QStringLiteral("data"), d}, {QStringLiteral("descricao"), QStringLiteral("SANTOS")}, {QStringLiteral("id_cidade"), 1.0}});
    h.append({{QStringLiteral("data"), QDate(2009, 7, 14)}, {QStringLiteral("descricao"), QStringLiteral("CAMPINAS")}, {QStringLiteral("id_cidade"), 2.0}});
}

// Finds the row by comparing the text in column 0 with the id, so it does not depend on how the
// grid is sorted, then makes column 1 of that row current. The result is false when no row carries
// the id, and otherwise whatever moveToCell reports.
bool onCity(CidadesWindow& w, int id)
{
    DbGrid* g = w.cityGrid();
    for (int r = 0; r < g->tableModel()->rowCount(); ++r)
        if (g->tableModel()->cellText(r, 0) == QString::number(id))
            return g->moveToCell(r, 1);
    return false;
}

// Collects the cells that hold one of the two city names, whichever column they are in. With the
// rows of addCities this gives one entry per holiday row shown, so the size is the row count and
// the texts tell which city the rows belong to.
QStringList holidayTexts(CidadesWindow& w)
{
    QStringList out;
    DbTableModel* m = w.holidayGrid()->tableModel();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->cellText(r, c).trimmed() == QLatin1String("SANTOS") || m->cellText(r, c).trimmed() == QLatin1String("CAMPINAS"))
                out << m->cellText(r, c).trimmed();
    return out;
}

// Reads the name from the window's box and not from the table, so a comparison checks what the
// user sees even if the table has moved underneath.
QString nameShown(RegistryWindow& w)
{
    return w.box(QStringLiteral("nome"))->boxValue().toString().trimmed();
}

} // namespace

class TestMaintenanceWindow : public QObject {
    Q_OBJECT

private slots:
    void textsAndButtons()
    {
        kittest::Folder f;
        MaintenanceWindow w(f.s);
        QCOMPARE(w.objectName(), QStringLiteral("manutencao"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Manutenção dos Arquivos"));
        QVERIFY(w.isModal());
        QStringList labels;
        for (QLabel* l : w.findChildren<QLabel*>())
            labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("ATENÇÃO!!")));
        QVERIFY(labels.contains(QStringLiteral("A  MANUTENÇÃO NÃO PODE SER FEITA COM OUTROS USUÁRIOS UTILIZANDO O SISTEMA, "
                                               "SERÁ PRECISO QUE ELES PAREM DE UTILIZAR .")));
        QVERIFY(labels.contains(QStringLiteral("Selecione o Arquivo para Manutenção")));
        QStringList captions;
        for (QPushButton* b : w.findChildren<QPushButton*>())
            captions << b->text();
        // The whole list is compared, so both the number of buttons and their order count; a
        // button added or moved in the window has to be changed here too.
        QCOMPARE(captions, (QStringList{QStringLiteral("Processos"), QStringLiteral("Advogados"), QStringLiteral("Calculistas"),
                                        QStringLiteral("Feriados"), QStringLiteral("Cidades"), QStringLiteral("R.S.R"),
                                        QStringLiteral("Empresas"), QStringLiteral("Cartões"), QStringLiteral("Reduções"),
                                        QStringLiteral("Ponto Eletrônico"), QStringLiteral("Todos"), QStringLiteral("Fechar")}));
        w.adjustSize();
        // The limits come to 1016 pixels in width and 698 in height, measured after adjustSize has
        // given the window its natural size.
        QVERIFY(w.width() <= 1024 - 8 && w.height() <= 768 - 30 - 40);
    }

    void escapeAndReturnLeaveWithoutRebuilding_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Return: Fechar") << int(Qt::Key_Return);
    }
    void escapeAndReturnLeaveWithoutRebuilding()
    {
        QFETCH(int, key);
        kittest::Folder f;
        MaintenanceWindow w(f.s);
        QVERIFY(kittest::showActive(&w));
        // The focus starts on "Fechar", and this is why Return closes the window: the key presses
        // the focused button, and on any other button it would start a rebuild.
        QCOMPARE(QApplication::focusWidget(), w.button(QStringLiteral("Fechar")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        uitest::settle();
        QVERIFY(!w.isVisible());
        // A finished run reports "Manutenção OK", so an empty message list together with a wait
        // count of zero shows that no rebuild was begun by the key.
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(f.ui.waitOpenCount, 0);
    }

    void tabGoesFromButtonToButton()
    {
        kittest::Folder f;
        MaintenanceWindow w(f.s);
        QVERIFY(kittest::showActive(&w));
        // The focus starts on "Fechar", the last of the buttons, so the first Tab wraps round to
        // "Processos", the first one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.button(QStringLiteral("Processos")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.button(QStringLiteral("Advogados")));
        // Return presses the button that has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        uitest::settle();
        QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("Manutenção OK")});
    }

    // The rows show two different outcomes of a lock. With `feriado` locked the run reports it and
    // still reaches "Manutenção OK"; with `empresas` locked the report is the last message and no
    // OK follows. The lists are compared whole, so an extra message fails as well.
    void openWindowsWorkOnAfterTodos_data()
    {
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("nothing locked") << QString() << QStringList{QStringLiteral("Manutenção OK")};
        QTest::newRow("holidays locked elsewhere")
            << QStringLiteral("feriado") << QStringList{QStringLiteral("Atenção usuário utilizando Feriados"), QStringLiteral("Manutenção OK")};
        QTest::newRow("companies locked elsewhere")
            << QStringLiteral("empresas") << QStringList{QStringLiteral("Atenção usuário utilizando Empresas")};
    }
    void openWindowsWorkOnAfterTodos()
    {
        QFETCH(QString, locked);
        QFETCH(QStringList, messages);
        kittest::Folder f;
        f.s.err.install();
        addLawyer(f, 1, QStringLiteral("ANA"));
        addLawyer(f, 2, QStringLiteral("BRUNO"));
        addLawyer(f, 3, QStringLiteral("CARLA"));
        addCities(f);
        QVERIFY(ABREARQUIVOS(f.s));   // as at a later start, with the holidays following the city
        // The addresses are kept to show after the run that the workspace still hands out the same
        // table objects. The pointers are also used again further down, so a table replaced by a
        // new object would leave them stale.
        ITable* advogado = &f.t("advogado");
        ITable* feriado = &f.t("feriado");

        auto registry = std::make_unique<RegistryWindow>(f.s, advogadoSpec(f.s));
        QVERIFY(kittest::showActive(registry.get()));
        // The window is left on the third lawyer, away from the first record, so a position lost
        // during the rebuild would show up as another name than CARLA.
        click(registry.get(), QStringLiteral(">|"));
        QCOMPARE(nameShown(*registry), QStringLiteral("CARLA"));
        auto cities = std::make_unique<CidadesWindow>(f.s);
        QVERIFY(kittest::showActive(cities.get()));
        QVERIFY(onCity(*cities, 1));
        uitest::settle();
        QCOMPARE(holidayTexts(*cities).size(), 3);

        std::unique_ptr<LockHolder> other;
        if (!locked.isEmpty()) {
            // The lock is taken on the file of the very table that f.t gives for the alias. The
            // Latin-1 copy is a temporary that lives until the end of this statement, long enough
            // for the call.
            other = std::make_unique<LockHolder>(LockHolder::wholeFile(f.t(locked.toLatin1().constData()).filePath()));
            // Checked before the run, because without a lock really held the case would only
            // repeat "nothing locked".
            QVERIFY(other->holding());
        }
        // Drops what opening the tables and windows may have reported, so that the comparison
        // below sees only the messages of the run.
        f.ui.messages.clear();
        {
            // The maintenance window is modal and lives in a block of its own, so it is destroyed
            // before the two older windows are made active again.
            MaintenanceWindow w(f.s);
            QVERIFY(kittest::showActive(&w));
            click(&w, QStringLiteral("Todos"));
            uitest::settle();
            QCOMPARE(f.messageTexts(), messages);
            // Holds for the run that stops at the locked companies too: the wait display has to be
            // closed on that way out as well.
            QVERIFY(!f.ui.waitIsOpen);
            click(&w, QStringLiteral("Fechar"));
            uitest::settle();
            QVERIFY(!w.isVisible());
        }
        // Lets go of the lock before the tables are used again. With nothing locked the pointer is
        // null and the reset does nothing.
        other.reset();
        QCOMPARE(&f.t("advogado"), advogado);
        QCOMPARE(&f.t("feriado"), feriado);

        // The registry window moves and writes on the table it had.
        QVERIFY(kittest::showActive(registry.get()));
        // Read before a button is clicked, so it shows that the run itself left the registry on
        // its record.
        QCOMPARE(nameShown(*registry), QStringLiteral("CARLA"));
        click(registry.get(), QStringLiteral("<"));
        QCOMPARE(nameShown(*registry), QStringLiteral("BRUNO"));
        click(registry.get(), QStringLiteral("|<"));
        // The first record has id 0 and is not one of the three lawyers added above; it stands
        // before ANA.
        QCOMPARE(advogado->num(QStringLiteral("idadvogado")), 0.0);
        click(registry.get(), QStringLiteral("Novo"));
        kittest::typeText(registry->box(QStringLiteral("nome"))->box(), QStringLiteral("DANIEL"));
        click(registry.get(), QStringLiteral("Salva"));
        QCOMPARE(advogado->trimmed(QStringLiteral("nome")), QStringLiteral("DANIEL"));
        // The lawyers added have ids 1 to 3, so the new one gets 4, although the window stood on
        // record 0 when "Novo" was clicked.
        QCOMPARE(advogado->num(QStringLiteral("idadvogado")), 4.0);
        advogado->setOrder(1);
        // The seek goes through the index, so it finds DANIEL only if the record written after the
        // rebuild was also entered in the rebuilt index.
        QVERIFY(advogado->seek(4));

        // The cities window's holiday grid still follows the city it highlights.
        QVERIFY(kittest::showActive(cities.get()));
        // City 2 comes first because the grid was on city 1 before the run: the holidays must go
        // from three rows to one and back to three, which a grid that had stopped following could
        // not show.
        QVERIFY(onCity(*cities, 2));
        uitest::settle();
        QCOMPARE(holidayTexts(*cities), QStringList{QStringLiteral("CAMPINAS")});
        QVERIFY(onCity(*cities, 1));
        uitest::settle();
        QCOMPARE(holidayTexts(*cities).size(), 3);
        // And the relation of the shared tables moves the holidays with the city.
        ITable& cidade = f.t("cidade");
        cidade.setOrder(QStringLiteral("idcidade"));
        QVERIFY(cidade.seek(2));
        // Only `cidade` was moved here. `feriado` stands on CAMPINAS because the relation carried
        // it along when the seek found city 2.
        QCOMPARE(feriado->trimmed(QStringLiteral("descricao")), QStringLiteral("CAMPINAS"));
    }
};

int main(int argc, char** argv)
{
    // A result of zero or more ends the process here with that code, before a QApplication or a
    // test exists; a negative one means an ordinary test run. This has to stay the first step of
    // main.
    if (const int rc = LockHolder::runIfAsked(argc, argv); rc >= 0)
        return rc;
    QApplication app(argc, argv);
    TestMaintenanceWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_maintenance_window.moc"
