// The imports of "Importar": the tables of an earlier installation, one per entry, and the
// cards of the older edition ticked in the pick list, over folders that the committed generator
// tests/scripts/make_legacy.py writes with python-dbf (code pages 850 and 1252, deleted rows,
// a memo field, lower-case names, damaged headers). Another workstation's locks are held by a
// second process.

#include "tst_cards_fixture.h"

#include "LockHolder.h"
#include "TestSupport.h"
#include "cards/CardEditGuard.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"
#include "table/LiveRows.h"
#include "transfer/CardImport.h"
#include "transfer/LegacyImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// The values of one field over the live rows, in file order, as text.
QStringList column(const ITable& t, const char* field)
{
    // The walk uses a cursor with order 0, so the values come in file order even when the table
    // has an index order set. The expected lists below rely on that: appended rows must come last.
    auto c = t.cursor();
    c->setOrder(0);
    QStringList out;
    // The field is looked up once, before the walk, and its index is used for each row.
    const int f = c->requireField(QString::fromLatin1(field));
    for (c->top(); !c->eof(); c->skip(1)) {
        const QVariant v = c->value(f);
        // Numbers go through QString::number, so a stored 3.0 gives "3" whatever the width and
        // decimals of the field. Other types come as text without the blanks that pad a
        // fixed-width field.
        out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : c->text(f).trimmed());
    }
    return out;
}

// Ticks the cards of the given old numbers.
CardPickList ticking(const QList<int>& numbers)
{
    // The list is captured by copy. The tests pass a temporary such as {10, 11}, and the returned
    // function runs later, inside importCardsFrom, when a reference to that list would no longer
    // be valid.
    return [numbers](ITable& imp) {
        for (imp.top(); !imp.eof(); imp.skip(1))
            if (numbers.contains(int(std::llround(imp.num(QStringLiteral("protocolo"))))))
                imp.set(QStringLiteral("importar"), true);
        // The walk ends past the last row, so the table is put back on its first row before the
        // import goes on with it.
        imp.top();
    };
}

} // namespace

// Tests the two kinds of import against one set of old folders, written once by initTestCase and
// shared by the tests. A test that needs other old files copies them to a temporary folder of its
// own and changes the copy, so the order of the tests does not matter. The tests that touch tables
// each build a cardfixture::Folder as the destination, and read the messages, waits and dialogs it
// recorded through its ui member.
class TestTransferImport : public QObject {
    Q_OBJECT

    QTemporaryDir legacy;
    // An empty sub gives the complete set. The variants lie in subfolders: "lower", "reduced",
    // "patched" and "truncated".
    QString folder(const QString& sub = {}) const { return sub.isEmpty() ? legacy.path() : legacy.filePath(sub); }

private slots:
    // Qt Test runs this before the other slots, and skips them all when a check here fails, so no
    // test runs on a half-written folder.
    void initTestCase()
    {
        QVERIFY(legacy.isValid());
        QFile script(QStringLiteral(ZP_SCRIPTS_DIR "/make_legacy.py"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        // Starts at -1, so a run that does not report an exit code fails the comparison with 0.
        int rc = -1;
        // The script is passed as source text, and the temporary folder is its one argument.
        testsupport::runPython(QString::fromUtf8(script.readAll()), {legacy.path()}, &rc);
        QCOMPARE(rc, 0);
        QVERIFY(QFile::exists(folder(QStringLiteral("CA000010.DBF"))));
    }

    // Each row names a table, one field of it, and the values the import must add in that field,
    // in the order of the old file. The table travels as an int and is cast back to LegacyTable in
    // the test.
    void conversions_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("appended");
        QTest::newRow("advogado codes") << int(LegacyTable::Advogado) << "idadvogado" << QStringList{"3", "12"};
        QTest::newRow("calculista codes") << int(LegacyTable::Calculista) << "idcalculis" << QStringList{"3"};
        // The order 12, 3 is that of the case rows, not of the lawyers' codes above. Sorted values
        // would fail.
        QTest::newRow("processo lawyer") << int(LegacyTable::Processo) << "idadvogado" << QStringList{"12", "3"};
        QTest::newRow("processo expert") << int(LegacyTable::Processo) << "idcalculis" << QStringList{"7", "15"};
        QTest::newRow("processo ativa1") << int(LegacyTable::Processo) << "ativa1" << QStringList{"1", "1"};
        QTest::newRow("processo ativa2") << int(LegacyTable::Processo) << "ativa2" << QStringList{"0", "0"};
        QTest::newRow("processo accents") << int(LegacyTable::Processo) << "reclam"
                                          << QStringList{"JOSÉ DA CONCEIÇÃO", "MARIA"};
        // All four months are expected with a four-digit year, the form that monthKeys checks on
        // single values.
        QTest::newRow("rsr months") << int(LegacyTable::Resere) << "mes"
                                    << QStringList{"07/1997", "03/1998", "05/2001", "03/2005"};
        QTest::newRow("cidades") << int(LegacyTable::Cidades) << "cidade" << QStringList{"SÃO PAULO"};
        QTest::newRow("feriado") << int(LegacyTable::Feriado) << "descricao" << QStringList{"REVOLUÇÃO"};
        QTest::newRow("empresas") << int(LegacyTable::Empresas) << "empresa" << QStringList{"COMÉRCIO LTDA"};
        QTest::newRow("rodape") << int(LegacyTable::Rodape) << "rodape1" << QStringList{"RODAPÉ ANTIGO"};
        QTest::newRow("agenda") << int(LegacyTable::Agenda) << "descricao" << QStringList{"AUDIÊNCIA"};
    }
    // Imports one table and compares the whole column, old rows included. That catches a changed
    // or moved row of the destination as well as a wrong new one.
    void conversions()
    {
        QFETCH(int, table);
        QFETCH(QString, field);
        QFETCH(QStringList, appended);
        cardfixture::Folder f;
        const auto t = LegacyTable(table);
        ITable& target = f.s.ws.get(legacyImportSpec(t).alias);
        // Read before the import, so the test does not depend on what the fixture's table already
        // holds.
        const QStringList before = column(target, field.toLatin1().constData());
        QVERIFY(importLegacyTableFrom(f.s, t, folder()));
        QCOMPARE(column(target, field.toLatin1().constData()), before + appended);
        QVERIFY(f.ui.messages.empty());
        // The lock must be gone after a good import too, or other workstations would stay shut out
        // while the table is open.
        QVERIFY(!target.holdsFileLock());
    }

    // A two-digit year gets its century by the dividing year 50: 97 gives 1997 and 05 gives 2005.
    // A year that already has four digits stays as it is, and blanks around the month are dropped,
    // so " 03/98 " gives "03/1998".
    void monthKeys_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("key");
        QTest::newRow("old 97") << "07/97" << "07/1997";
        QTest::newRow("old 98") << "03/98" << "03/1998";
        QTest::newRow("year below 50") << "03/05" << "03/2005";
        QTest::newRow("full stays") << "05/2001" << "05/2001";
        QTest::newRow("blanks") << " 03/98 " << "03/1998";
    }
    void monthKeys()
    {
        QFETCH(QString, mes);
        QFETCH(QString, key);
        QCOMPARE(legacyMonthKey(mes), key);
    }

    // The import does not look for rows it has already brought in. A second run adds codes 3 and
    // 12 again, giving 3, 12, 3, 12 after the table's own rows.
    void twiceGivesDuplicates()
    {
        cardfixture::Folder f;
        ITable& advogado = f.table("advogado");
        const QStringList own = column(advogado, "idadvogado");
        QVERIFY(importLegacyTableFrom(f.s, LegacyTable::Advogado, folder()));
        QVERIFY(importLegacyTableFrom(f.s, LegacyTable::Advogado, folder()));
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE(column(advogado, "idadvogado"), (own + QStringList{"3", "12", "3", "12"}));
        QCOMPARE(column(advogado, "nome").mid(own.size()),
                 (QStringList{"DR. JOÃO", "DRA. LÚCIA", "DR. JOÃO", "DRA. LÚCIA"}));
    }

    // The same import from a folder with lower-case file names. Where the file system tells case
    // apart, the names must be matched without regard to it. Two more live rows are expected, as
    // from the upper-case folder.
    void lowerCaseNames()
    {
        cardfixture::Folder f;
        const int before = liveRows(f.table("advogado"));
        QVERIFY(importLegacyTableFrom(f.s, LegacyTable::Advogado, folder(QStringLiteral("lower"))));
        QCOMPARE(liveRows(f.table("advogado")), before + 2);
    }

    // Three ways for the old file to be unusable: it is not there, its header announces more
    // records than it holds, or its last record is cut short. All are refused with the file's name
    // in the message.
    void refusals_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing file") << "reduced" << "ADVOGADO.DBF";
        QTest::newRow("count past the end") << "patched" << "ADVOGADO.DBF";
        QTest::newRow("truncated record") << "truncated" << "ADVOGADO.DBF";
    }
    void refusals()
    {
        QFETCH(QString, sub);
        QFETCH(QString, named);
        cardfixture::Folder f;
        // reccount also counts rows marked deleted, so an import that added rows and then took
        // them back would show here. liveRows would miss it.
        const int before = f.table("advogado").reccount();
        QVERIFY(!importLegacyTableFrom(f.s, LegacyTable::Advogado, folder(sub)));
        QCOMPARE(f.table("advogado").reccount(), before);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        // The case is ignored because only the file name matters. On failure the message itself is
        // printed.
        QVERIFY2(f.ui.messages.front().text.contains(named, Qt::CaseInsensitive), qPrintable(f.ui.messages.front().text));
        QVERIFY(f.ui.messages.front().text.contains(QStringLiteral("Nada foi importado")));
        // The refusal path must leave no file lock behind, just as the good path in conversions.
        QVERIFY(!f.table("advogado").holdsFileLock());
    }

    void dataFolderRefused()
    {
        cardfixture::Folder f;
        QVERIFY(QFile::copy(folder(QStringLiteral("ADVOGADO.DBF")), f.path(QStringLiteral("ADVOGADO.DBF.old"))));
        const int before = f.table("advogado").reccount();
        // Source and destination are the same folder here. Without the refusal the table would be
        // read and appended to at once.
        QVERIFY(!importLegacyTableFrom(f.s, LegacyTable::Advogado, f.dir.path()));
        QCOMPARE(f.table("advogado").reccount(), before);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(f.ui.messages.front().text.contains(QStringLiteral("própria pasta de dados")));
    }

    // Another workstation holds the whole lawyers' table: told, nothing imported, true.
    void fileLockRefused()
    {
        cardfixture::Folder f;
        ITable& advogado = f.table("advogado");
        const int before = advogado.reccount();
        LockHolder other = LockHolder::wholeFile(advogado.filePath());
        // Checked before the import: without the lock the import would go through, and the
        // comparisons below would fail for a misleading reason.
        QVERIFY(other.holding());
        // The result is true although nothing was added, unlike the false of refusals. A caller
        // cannot take true as proof of new rows; the unchanged count and the message tell the two
        // apart.
        QVERIFY(importLegacyTableFrom(f.s, LegacyTable::Advogado, folder()));
        QCOMPARE(advogado.reccount(), before);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.ui.messages.front().text, QStringLiteral("Atenção estão usando este arquivo"));
        QCOMPARE(f.ui.messages.front().title, QStringLiteral("Ação bloqueada"));
        QCOMPARE(f.ui.messages.front().icon, MsgIcon::Exclamation);
    }

    // RSR takes no file lock: a row held by another workstation keeps its old month, is
    // listed, and the others are converted.
    void rowLockLeavesTheRow()
    {
        cardfixture::Folder f;
        ITable& resere = f.table("resere");
        std::vector<int> rows;
        // The first two months need converting and the third is already complete. The middle one
        // is the row that gets locked.
        for (const char* mes : {"07/97", "03/98", "05/2001"})
            rows.push_back(resere.append({{QStringLiteral("mes"), QString::fromLatin1(mes)}}));
        // The new rows are written out before the second process takes its lock, so that the row
        // it locks is there in the file.
        resere.flush();
        LockHolder other = LockHolder::row(resere.filePath(), rows[1]);
        QVERIFY(other.holding());
        // Calls the conversion step directly, with the record numbers just appended. The lock can
        // then be placed between the append and the conversion, which a full import gives no
        // chance to do.
        convertAppended(f.s, LegacyTable::Resere, resere, rows);
        // The last three values are the rows added above. The offset is a record count used on a
        // list of live rows, so it holds as long as resere has no deleted rows.
        QCOMPARE(column(resere, "mes").mid(resere.reccount() - 3), (QStringList{"07/1997", "03/98", "05/2001"}));
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY2(f.ui.messages.front().text.contains(QStringLiteral("registro %1:").arg(rows[1])),
                 qPrintable(f.ui.messages.front().text));
    }

    // Covers the way through the folder chooser: where it opens, what a cancel does, and that the
    // data folder is the fixture's again afterwards in both cases.
    void folderDialog()
    {
        cardfixture::Folder f;
        QTemporaryDir c;
        QVERIFY(QDir(c.path()).mkdir(QStringLiteral("ZEPRAN")));
        // A new QProcessEnvironment is empty, so the drive map sees this one variable and nothing
        // of the machine the test runs on.
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZEPRAN_DRIVE_C"), c.path());
        const DriveMap drives(env);
        // Moves the data folder away from the fixture's on purpose. The checks of dataFolder
        // further down then show that the import puts it back, rather than that it was never
        // moved.
        f.s.ws.setDataFolder(c.path());
        QVERIFY(!importLegacyTable(f.s, LegacyTable::Advogado, drives));   // cancelled
        QCOMPARE(f.ui.fileRequests.size(), std::size_t(1));
        QCOMPARE(f.ui.fileRequests.front().kind, FileRequest::Kind::Folder);
        QCOMPARE(f.ui.fileRequests.front().caption, QStringLiteral("ORIGEM DADOS"));
        // Both sides are resolved to canonical paths, since the temporary folder may be reached
        // through a symbolic link and the plain texts would then differ.
        QCOMPARE(QDir(f.ui.fileRequests.front().folder).canonicalPath(),
                 QDir(c.filePath(QStringLiteral("ZEPRAN"))).canonicalPath());
        QCOMPARE(f.s.ws.dataFolder(), f.dir.path());
        QVERIFY(f.ui.messages.empty());

        // Queues the answer for the next folder dialog. The first call had none queued, which the
        // fixture treats as a cancel.
        f.ui.fileAnswers.push_back(folder());
        QVERIFY(importLegacyTable(f.s, LegacyTable::Calculista, drives));
        QCOMPARE(f.s.ws.dataFolder(), f.dir.path());
        QCOMPARE(column(f.table("calculista"), "idcalculis").last(), QStringLiteral("3"));
        QVERIFY(!IMP_EMPREGADOS(f.s));
        QVERIFY(f.ui.messages.back().text.contains(QStringLiteral("EMPREGADOS.DBF")));
    }

    // Cards 10 and 11 ticked, highest live card 40, CA000041.DBF left in the data folder.
    void cardNumbersAndDates()
    {
        cardfixture::Folder f;
        // Sets up a gap in the numbering: 40 is the highest live card, while 41 exists as a day
        // file without a card. The import must pass over 41, or it would overwrite that file, so
        // the two cards become 42 and 43.
        f.addCard(40);
        f.addCardWithDays(41);
        f.cartao().remove();   // the card of 41 goes, its day file stays
        QVERIFY(f.dayFileThere(41));
        std::vector<qint64> numbers;
        // Counts from here, so wait boxes opened while the fixture was being filled do not matter.
        const int waitBoxes = f.ui.waitOpenCount;
        QVERIFY(importCardsFrom(f.s, folder(), ticking({10, 11}), &numbers));
        QCOMPARE(numbers, (std::vector<qint64>{42, 43}));
        QCOMPARE(f.ui.messages.back().text, QStringLiteral("Acerte os dados dos cartões importados\nComo: Cidade, excedentes etc"));
        QCOMPARE(f.ui.messages.back().title, QStringLiteral("Atenção"));
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("IMPCARTAO")));
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("dados")));
        // The wait box, its bar of "#" grown with the rows' places (2 of 3 rows: 25 of 38).
        QCOMPARE(f.ui.waitOpenCount, waitBoxes + 1);
        QVERIFY(!f.ui.waitIsOpen);
        // Two thirds of 38 is 25.33, cut down to 25 marks.
        QCOMPARE(f.ui.lastWaitText, QString(25, QLatin1Char('#')));

        ITable& cartao = f.cartao();
        auto c = cartao.cursor();
        QVERIFY(c->locate([](const ITable& t) { return t.num(QStringLiteral("protocolo")) == 42; }));
        // The dates come from the day file, not from the old card, whose own end is 30 April, as
        // emptyDayFileKeepsTheCardDates shows. From 1 March to 1 May is 31 + 30 + 1 = 62 days, the
        // row count checked below.
        QCOMPARE(c->date(QStringLiteral("dtinicio")), QDate(2009, 3, 1));
        QCOMPARE(c->date(QStringLiteral("dtfinal")), QDate(2009, 5, 1));
        QCOMPARE(c->date(QStringLiteral("inclusao")), FileOps::lastChangeDate(folder(QStringLiteral("CA000010.DBF"))));
        // The fixed date backs up the comparison above: it shows that the inclusion date is that
        // of the old day file and not the day of the import.
        QCOMPARE(c->date(QStringLiteral("inclusao")), QDate(2010, 6, 15));
        QCOMPARE(c->trimmed(QStringLiteral("empregado")), QStringLiteral("JOÃO DA CONCEIÇÃO"));
        QCOMPARE(c->trimmed(QStringLiteral("nr")), QStringLiteral("100/2009"));
        ITable& d42 = f.openDays(42);
        QCOMPARE(d42.reccount(), 62);
        QCOMPARE(column(d42, "calcular").count(QStringLiteral("N")), 62);   // marks kept, nothing recomputed
        QCOMPARE(column(d42, "trabalho").first(), QStringLiteral("8"));
        // Both day files are opened under the name "dados", so this one is closed before card 43's
        // is opened.
        f.s.ws.close(QStringLiteral("dados"));

        // The older layout: pairs 1-5 only.
        QVERIFY(c->locate([](const ITable& t) { return t.num(QStringLiteral("protocolo")) == 43; }));
        QCOMPARE(c->trimmed(QStringLiteral("empregado")), QStringLiteral("ANTÔNIO ÇÃ"));
        QCOMPARE(c->trimmed(QStringLiteral("decimal")), QStringLiteral("H"));
        QCOMPARE(c->num(QStringLiteral("colunas")), 3.0);
        // 2 March 2009 is a Monday and 6 March a Friday, which gives the five rows expected of
        // each column below.
        QCOMPARE(c->date(QStringLiteral("dtinicio")), QDate(2009, 3, 2));
        QCOMPARE(c->date(QStringLiteral("dtfinal")), QDate(2009, 3, 6));
        ITable& d43 = f.openDays(43);
        QCOMPARE(column(d43, "decimal"), QStringList(5, QStringLiteral("H")));
        QCOMPARE(column(d43, "folga"), QStringList(5, QStringLiteral("N")));
        QCOMPARE(column(d43, "saida10"), QStringList(5, QStringLiteral("P")));   // the card prorogues
        QCOMPARE(column(d43, "excdia"), QStringList(5, QStringLiteral("08:00")));   // Monday .. Friday
        QCOMPARE(column(d43, "excsem"), QStringList(5, QStringLiteral("44:00")));
        // Sunday counts as 1, so Monday to Friday are 2 to 6.
        QCOMPARE(column(d43, "diasem"), (QStringList{"2", "3", "4", "5", "6"}));
        // These rows are marked for calculation, in contrast with card 42, whose rows keep their
        // "N" and their stored results.
        QCOMPARE(column(d43, "calcular"), QStringList(5, QStringLiteral("S")));
        QCOMPARE(column(d43, "ent1"), QStringList(5, QStringLiteral("08:00")));
        QCOMPARE(column(d43, "saida2"), QStringList(5, QStringLiteral("17:30")));
        f.s.ws.close(QStringLiteral("dados"));
    }

    // A ticked card without a day file does not stop the others: of 10 and 13, one card comes in
    // and the result is still true. With nothing ticked the result is false and no message
    // appears.
    void ticks_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("imported");
        QTest::addColumn<bool>("ran");
        QTest::newRow("three ticks") << QList<int>{10, 11, 14} << 3 << true;
        QTest::newRow("a card without its day file is passed over") << QList<int>{10, 13} << 1 << true;
        QTest::newRow("no tick") << QList<int>{} << 0 << false;
    }
    void ticks()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(int, imported);
        QFETCH(bool, ran);
        cardfixture::Folder f;
        // The test adds a card, so it works on a copy and leaves the shared folder as the other
        // tests expect it. The memo file CARTAO.DBT has to go along with its table.
        QTemporaryDir copy;
        for (const QString& n : {"CARTAO.DBF", "CARTAO.DBT", "CA000010.DBF", "CA000011.DBF"})
            QVERIFY(QFile::copy(folder(n), copy.filePath(n)));
        // A fourth card, 14, with a copy of card 10's day file.
        {
            // The inner block closes this workspace before the import opens the same table.
            Workspace ws(copy.path());
            ITable& t = ws.open(QStringLiteral("CARTAO.DBF"), QStringLiteral("c"));
            t.append({{QStringLiteral("protocolo"), 14.0}, {QStringLiteral("empregado"), QStringLiteral("QUARTO")}});
        }
        QVERIFY(QFile::copy(folder(QStringLiteral("CA000010.DBF")), copy.filePath(QStringLiteral("CA000014.DBF"))));
        const int before = liveRows(f.cartao());
        std::vector<qint64> numbers;
        QCOMPARE(importCardsFrom(f.s, copy.path(), ticking(ticked), &numbers), ran);
        QCOMPARE(int(numbers.size()), imported);
        // Live cards must grow by exactly the numbers handed back, so no card is added without
        // being reported.
        QCOMPARE(liveRows(f.cartao()), before + imported);
        // Only the closing message, and only when it ran: no word about card 13.
        QCOMPARE(f.ui.messages.size(), std::size_t(ran ? 1 : 0));
        for (qint64 n : numbers)
            QVERIFY(f.dayFileThere(int(n)));
    }

    // One folder has no card table at all, the other has one whose header claims to be longer than
    // the file.
    void cardFileRefusals_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        QTest::newRow("no card file") << "truncated" << "Não achei nada";
        QTest::newRow("header length past the end") << "patched" << "CARTAO.DBF";
    }
    void cardFileRefusals()
    {
        QFETCH(QString, sub);
        QFETCH(QString, text);
        cardfixture::Folder f;
        const int before = f.cartao().reccount();
        // Shows that the pick list is not reached: the old file is checked before the user is
        // asked to choose.
        bool picked = false;
        QVERIFY(!importCardsFrom(f.s, folder(sub), [&](ITable&) { picked = true; }));
        QVERIFY(!picked);
        QCOMPARE(f.cartao().reccount(), before);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY2(f.ui.messages.front().text.contains(text, Qt::CaseInsensitive), qPrintable(f.ui.messages.front().text));
        // The old card table must be closed on the refusal path as well, or its name would still
        // be taken at the next try.
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("IMPCARTAO")));
    }

    // The pick list sees the live cards in the order of the file, none ticked.
    void pickListRows()
    {
        cardfixture::Folder f;
        QStringList shown;
        bool anyTicked = false;
        // The list is left without ticks, so the import returns false and says nothing.
        QVERIFY(!importCardsFrom(f.s, folder(QStringLiteral("lower")), [&](ITable& imp) {
            // A failed QCOMPARE in here leaves this function, not the test. The failure is still
            // recorded, but the import goes on.
            QCOMPARE(imp.fields().size(), cartaoTable().fields.size() + 1);
            // The tick field is the one before the last: with n fields in the card table the list
            // has n + 1, and "importar" is at index n - 1.
            QCOMPARE(imp.fields()[imp.fields().size() - 2].name.toLower(), QStringLiteral("importar"));
            for (imp.top(); !imp.eof(); imp.skip(1)) {
                shown << imp.trimmed(QStringLiteral("empregado"));
                anyTicked = anyTicked || imp.logical(QStringLiteral("importar"));
            }
        }));
        QCOMPARE(shown, (QStringList{"JOÃO DA CONCEIÇÃO", "ANTÔNIO ÇÃ", "SEM DIAS"}));
        QVERIFY(!anyTicked);
        QVERIFY(f.ui.messages.empty());
    }

    // An old card table with fewer fields can still be imported. decimal and colunas come out as
    // "H" and 3, the same values as for card 43 in cardNumbersAndDates.
    void reducedLayout()
    {
        cardfixture::Folder f;
        std::vector<qint64> numbers;
        QVERIFY(importCardsFrom(f.s, folder(QStringLiteral("reduced")), ticking({11}), &numbers));
        QCOMPARE(numbers.size(), std::size_t(1));
        auto c = f.cartao().cursor();
        // The new card is found by the number handed back, since the import chooses it and the old
        // number 11 is not kept.
        QVERIFY(c->locate([&](const ITable& t) { return t.num(QStringLiteral("protocolo")) == double(numbers[0]); }));
        QCOMPARE(c->trimmed(QStringLiteral("empregado")), QStringLiteral("REDUZIDO"));
        QCOMPARE(c->trimmed(QStringLiteral("decimal")), QStringLiteral("H"));
        QCOMPARE(c->num(QStringLiteral("colunas")), 3.0);
        QCOMPARE(c->date(QStringLiteral("dtfinal")), QDate(2009, 3, 6));
    }

    // A day file with a day missing is copied as it is and the card named.
    void gapsAreTold()
    {
        cardfixture::Folder f;
        QTemporaryDir copy;
        for (const QString& n : {"CARTAO.DBF", "CARTAO.DBT", "CA000011.DBF"})
            QVERIFY(QFile::copy(folder(n), copy.filePath(n)));
        {
            Workspace ws(copy.path());
            ITable& t = ws.open(QStringLiteral("CA000011.DBF"), QStringLiteral("d"));
            // Takes out the third of the five days, so the gap lies inside the period and not at
            // one of its ends.
            t.go(3);
            t.remove();
        }
        std::vector<qint64> numbers;
        QVERIFY(importCardsFrom(f.s, copy.path(), ticking({11}), &numbers));
        // The warning about the gap comes first and the closing message second: a gap does not
        // stop the import.
        QCOMPARE(f.ui.messages.size(), std::size_t(2));
        QVERIFY(f.ui.messages.front().text.contains(QStringLiteral("cartão %1 (antigo 11)").arg(numbers.at(0))));
        // reccount includes deleted rows, so 4 shows that the removed row was left out of the copy
        // and that no row was made up for the gap.
        QCOMPARE(f.openDays(int(numbers[0])).reccount(), 4);
    }

    // Another workstation holds the whole card table: no number can be taken, the user is told,
    // nothing is added.
    void cardTableHeldElsewhere()
    {
        cardfixture::Folder f;
        const int before = f.cartao().reccount();
        LockHolder other = LockHolder::wholeFile(f.cartao().filePath());
        QVERIFY(other.holding());
        // True although no card came in, as with the lawyers' table in fileLockRefused. The
        // message about card 10 speaks for the following ones too, so card 11 gets none of its
        // own.
        QVERIFY(importCardsFrom(f.s, folder(), ticking({10, 11})));
        QCOMPARE(liveRows(f.cartao()), before);
        // Together with the live count this shows that no row was added and then marked deleted.
        QCOMPARE(f.cartao().reccount(), before);
        // The card table starts empty, so 1 is the number the first card would have taken.
        QVERIFY(!f.dayFileThere(1));
        QCOMPARE(f.ui.messages.size(), std::size_t(2));
        QVERIFY(f.ui.messages.front().text.startsWith(QStringLiteral("O cartão 10 e os seguintes não foram importados")));
    }

    // An old day file without rows: the card keeps its own dates.
    void emptyDayFileKeepsTheCardDates()
    {
        cardfixture::Folder f;
        QTemporaryDir copy;
        for (const QString& n : {"CARTAO.DBF", "CARTAO.DBT"})
            QVERIFY(QFile::copy(folder(n), copy.filePath(n)));
        {
            Workspace ws(copy.path());
            // Creates a day file with the right fields and no rows, which leaves the import no
            // first and last day to read.
            ws.create(QStringLiteral("CA000010.DBF"), dayFileFields(), QStringLiteral("d"));
        }
        std::vector<qint64> numbers;
        QVERIFY(importCardsFrom(f.s, copy.path(), ticking({10}), &numbers));
        QCOMPARE(numbers.size(), std::size_t(1));
        auto c = f.cartao().cursor();
        QVERIFY(c->locate([&](const ITable& t) { return t.num(QStringLiteral("protocolo")) == double(numbers[0]); }));
        QCOMPARE(c->date(QStringLiteral("dtinicio")), QDate(2009, 3, 1));
        // 30 April is the old card's own end. With the full day file the same card ends on 1 May.
        QCOMPARE(c->date(QStringLiteral("dtfinal")), QDate(2009, 4, 30));
        // The empty day file is still brought over, so the new card has a file to open.
        QCOMPARE(f.openDays(int(numbers[0])).reccount(), 0);
    }

    void refusedWhileACardIsEdited()
    {
        cardfixture::Folder f;
        const int before = f.cartao().reccount();
        setCardBeingEdited(f.s, true);
        bool picked = false;
        // The guard comes before the pick list, so the user does not tick cards for an import that
        // would then be refused.
        QVERIFY(!importCardsFrom(f.s, folder(), [&](ITable&) { picked = true; }));
        QVERIFY(!picked);
        QCOMPARE(f.cartao().reccount(), before);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.ui.messages.front().text, cardBeingEditedMessage());
        setCardBeingEdited(f.s, false);
    }
};

int main(int argc, char** argv)
{
    // The lock tests start a second process to hold the lock. A result of 0 or more means this run
    // was that process, and it ends here with the result as its exit code. It must come first, or
    // the helper would run the tests itself.
    const int held = LockHolder::runIfAsked(argc, argv);
    if (held >= 0)
        return held;
    QCoreApplication app(argc, argv);
    TestTransferImport tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_transfer_import.moc"
