// File maintenance over a data folder with every table open: each button and "Todos" rebuild
// the tags in place (rows, the tag-1 order and the table objects as before), with second
// processes holding the locks: a refused file lock shows the table's message and stops or goes
// on; a table that another process has open goes to the error handler and keeps its tags; AGENDA
// after PROCESSO without a lock of its own; "Manutenção OK" only when every rebuild ran.
#include "tst_cards_fixture.h"

#include "LockHolder.h"

#include "clock/ClockLayoutTable.h"
#include "data/FileMaintenance.h"
#include "data/Tables.h"

#include <QCoreApplication>

#include <sys/stat.h>

using cardfixture::Folder;

namespace {

const QString kOk = QStringLiteral("Manutenção OK");

// The index file's identity: a rebuild moves a new file in, so it changes.
ino_t indexInode(Folder& f, const TableDef& def)
{
    // Gives 0 when the index file is not found or stat fails, so a table without an index both
    // before and after a run counts as not rebuilt.
    const auto path = f.s.ws.findFile(def.indexFileName());
    struct stat st {};
    if (!path || ::stat(QFile::encodeName(*path).constData(), &st) != 0)
        return 0;
    return st.st_ino;
}

// The live rows in tag 1's order, each as its record number and its first field.
QStringList rowsOnTag1(const ITable& t)
{
    // The order is set on a separate cursor, so that the table keeps its own order and row; a
    // later test compares the table's record number after take() has run and expects it unmoved.
    auto c = t.cursor();
    if (!c->tags().empty())
        c->setOrder(1);
    QStringList out;
    // The record number goes in beside the field so that a rebuild that renumbered or reordered
    // records with equal texts would still show.
    for (c->top(); !c->eof(); c->skip())
        out << QStringLiteral("%1:%2").arg(c->recno()).arg(c->text(0).trimmed());
    return out;
}

// The tests compare these pointers with the addresses of processoTable(), agendaTable() and
// others, so those functions have to return the same definition object on every call.
const std::vector<const TableDef*>& everyMaintained()
{
    static const std::vector<const TableDef*> list{&processoTable(), &agendaTable(),   &advogadoTable(),
                                                   &calculistaTable(), &feriadoTable(), &cidadeTable(),
                                                   &resereTable(),   &empresasTable(), &cartaoTable(),
                                                   &reducoesTable(), &pontoeleTable()};
    return list;
}

// What a rebuild may and may not change, keyed by table alias: the index file may be replaced,
// while the rows and the table objects have to stay. Tests compare one taken before the run with
// the state after it.
struct Snapshot {
    std::map<QString, ino_t> inode;
    std::map<QString, QStringList> rows;
    std::map<QString, const ITable*> object;
};

Snapshot take(Folder& f)
{
    Snapshot s;
    for (const TableDef* d : everyMaintained()) {
        s.inode[d->alias] = indexInode(f, *d);
        s.rows[d->alias] = rowsOnTag1(f.table(d->alias.toLatin1().constData()));
        s.object[d->alias] = &f.table(d->alias.toLatin1().constData());
    }
    return s;
}

// A few rows in the registries, so that the orders have something to keep.
void fill(Folder& f)
{
    // Cards 12, 3 and 7 and, below, cities 2 and 1 go in out of ascending order, so that an order
    // by key differs from the order of entry.
    f.addCard(12);
    f.addCard(3);
    f.addCard(7);
    ITable& adv = f.table("advogado");
    for (const char* n : {"MARIA", "ANTONIO", "JOSE"})
        adv.append({{QStringLiteral("nome"), QString::fromLatin1(n)}});
    ITable& cid = f.table("cidade");
    cid.append({{QStringLiteral("id_cidade"), 2.0}, {QStringLiteral("cidade"), QStringLiteral("SANTOS")}, {QStringLiteral("uf"), QStringLiteral("SP")}});
    cid.append({{QStringLiteral("id_cidade"), 1.0}, {QStringLiteral("cidade"), QStringLiteral("CAMPINAS")}, {QStringLiteral("uf"), QStringLiteral("SP")}});
    // The second argument is the city: 26/01 belongs to SANTOS (2) and 14/07 to CAMPINAS (1), the
    // pairs that the last test looks up through the city.
    f.addHoliday(QDate(2009, 1, 26), 2, QStringLiteral("ANIVERSARIO SANTOS"));
    f.addHoliday(QDate(2009, 7, 14), 1, QStringLiteral("ANIVERSARIO CAMPINAS"));
    // Filling may leave messages and events behind; they are dropped so that the exact lists and
    // the first "waittext:" event compared later come from the maintenance alone.
    f.ui.messages.clear();
    f.ui.events.clear();
}

bool shown(const Folder& f, const QString& text)
{
    return f.messageTexts().contains(text);
}

bool errorShownWith(const Folder& f, const QString& part)
{
    for (const QString& m : f.messageTexts())
        if (m.contains(part))
            return true;
    return false;
}

} // namespace

class TstFileMaintenance : public QObject {
    Q_OBJECT

private slots:
    void eachButtonRebuildsItsTablesInPlace_data()
    {
        QTest::addColumn<int>("button");
        for (int i = 0; i < static_cast<int>(maintenance::buttons().size()); ++i)
            QTest::newRow(qPrintable(maintenance::buttons()[i].caption)) << i;
    }
    void eachButtonRebuildsItsTablesInPlace()
    {
        QFETCH(int, button);
        Folder f;
        f.s.err.install();
        fill(f);
        const TableDef& def = *maintenance::buttons()[static_cast<size_t>(button)].table;
        const Snapshot before = take(f);

        QVERIFY(maintenance::rebuildOne(f.s, def));

        QCOMPARE(f.messageTexts(), QStringList{kOk});
        QCOMPARE(f.ui.messages.front().icon, MsgIcon::Stop);
        QCOMPARE(f.ui.messages.front().title, QStringLiteral("Aviso"));
        QCOMPARE(f.ui.waitOpenCount, 1);
        QVERIFY(!f.ui.waitIsOpen);
        const Snapshot after = take(f);
        for (const TableDef* d : everyMaintained()) {
            // PROCESSO takes AGENDA along; every other button rebuilds its own table alone.
            // Comparing "the inode changed" with this flag checks both directions: for PROCESSO
            // two index files have to change and the other nine have to stay.
            const bool rebuilt = d == &def || (&def == &processoTable() && d == &agendaTable());
            QVERIFY2((after.inode.at(d->alias) != before.inode.at(d->alias)) == rebuilt, qPrintable(d->alias));
            QCOMPARE(after.rows.at(d->alias), before.rows.at(d->alias));
            QCOMPARE(after.object.at(d->alias), before.object.at(d->alias));
            QVERIFY(!f.table(d->alias.toLatin1().constData()).holdsFileLock());
        }
        ITable& t = f.table(def.alias.toLatin1().constData());
        QCOMPARE(t.tags().size(), def.tags.size());
        for (size_t i = 0; i < def.tags.size(); ++i)
            QCOMPARE(t.tags()[i].name, def.tags[i].name);
    }

    void cartoesAgainstARecordLockShowsTheMessageAndChangesNothing()
    {
        Folder f;
        f.s.err.install();
        fill(f);
        const Snapshot before = take(f);
        // A lock on one record in another process is enough to have the lock on the whole file
        // refused. It has to last until the checks below, so the holder lives in a local variable.
        LockHolder other = LockHolder::row(f.cartao().filePath(), 1);
        QVERIFY(other.holding());

        QVERIFY(!maintenance::rebuildOne(f.s, cartaoTable()));

        QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("Atenção usuário utilizando este arquivo")});
        QCOMPARE(f.ui.messages.front().icon, MsgIcon::Stop);
        // Zero shows that the lock is tried before the wait window opens.
        QCOMPARE(f.ui.waitOpenCount, 0);
        QCOMPARE(indexInode(f, cartaoTable()), before.inode.at(QStringLiteral("cartao")));
        QCOMPARE(rowsOnTag1(f.cartao()), before.rows.at(QStringLiteral("cartao")));
    }

    void todosWithEverythingFree()
    {
        Folder f;
        f.s.err.install();
        fill(f);
        const Snapshot before = take(f);

        QVERIFY(maintenance::rebuildAll(f.s));

        QCOMPARE(f.messageTexts(), QStringList{kOk});
        const Snapshot after = take(f);
        for (const TableDef* d : everyMaintained()) {
            const bool rebuilt = d != &calculistaTable();   // only by its own button
            QVERIFY2((after.inode.at(d->alias) != before.inode.at(d->alias)) == rebuilt, qPrintable(d->alias));
            QCOMPARE(after.rows.at(d->alias), before.rows.at(d->alias));
        }
        // The bar grows two characters a table, to 22 at the end.
        QStringList bars;
        // Progress texts arrive as events with a nine-character prefix, so mid(9) leaves only the
        // bar text: "waittext:22" gives "22". Only the first and the last are compared.
        for (const QString& e : f.ui.events)
            if (e.startsWith(QLatin1String("waittext:")))
                bars << e.mid(9);
        QCOMPARE(bars.first(), QStringLiteral("2"));
        QCOMPARE(bars.last(), QStringLiteral("22"));
        QCOMPARE(f.ui.waitOpenCount, 1);
        QVERIFY(!f.ui.waitIsOpen);
    }

    // Each row names the table another process locks, the message expected, the aliases whose
    // index must stay as it was, and whether the run returns true. With ok true the OK message
    // follows the refusal even though the locked table was passed over.
    void todosWithALockedTable_data()
    {
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("untouched");
        QTest::addColumn<bool>("ok");
        // The untouched list shows the order of the run: EMPRESAS stops it, so PONTOELE, PROCESSO
        // and AGENDA behind it stay as they were, while CARTAO, ADVOGADO, FERIADO, CIDADE,
        // REDUCOES and RESERE have been rebuilt by then.
        QTest::newRow("EMPRESAS: stop") << QStringLiteral("empresas") << QStringLiteral("Atenção usuário utilizando Empresas")
                                        << QStringList{QStringLiteral("empresas"), QStringLiteral("pontoele"),
                                                       QStringLiteral("processo"), QStringLiteral("agenda")}
                                        << false;
        QTest::newRow("FERIADO: go on") << QStringLiteral("feriado") << QStringLiteral("Atenção usuário utilizando Feriados")
                                        << QStringList{QStringLiteral("feriado")} << true;
        QTest::newRow("CARTAOPRO: stop at once") << QStringLiteral("cartao") << QStringLiteral("Atenção usuário utilizando o Cartao")
                                                 << QStringList{QStringLiteral("cartao"), QStringLiteral("advogado"),
                                                                QStringLiteral("feriado"), QStringLiteral("cidade"),
                                                                QStringLiteral("reducoes"), QStringLiteral("resere"),
                                                                QStringLiteral("empresas"), QStringLiteral("pontoele"),
                                                                QStringLiteral("processo"), QStringLiteral("agenda")}
                                                 << false;
        // AGENDA is rebuilt under PROCESSO, so it is passed over with it; the other tables are
        // rebuilt and the run still returns true.
        QTest::newRow("PROCESSO: to the end") << QStringLiteral("processo") << QStringLiteral("Atenção usuário utilizando este arquivo")
                                              << QStringList{QStringLiteral("processo"), QStringLiteral("agenda")} << true;
    }
    void todosWithALockedTable()
    {
        QFETCH(QString, locked);
        QFETCH(QString, message);
        QFETCH(QStringList, untouched);
        QFETCH(bool, ok);
        Folder f;
        f.s.err.install();
        fill(f);
        const Snapshot before = take(f);
        LockHolder other = LockHolder::wholeFile(f.s.ws.get(locked).filePath());
        QVERIFY(other.holding());

        QCOMPARE(maintenance::rebuildAll(f.s), ok);

        QStringList expected{message};
        if (ok)
            expected << kOk;
        QCOMPARE(f.messageTexts(), expected);
        QVERIFY(!f.ui.waitIsOpen);
        const Snapshot after = take(f);
        for (const TableDef* d : everyMaintained()) {
            if (d == &calculistaTable())
                continue;
            const bool rebuilt = !untouched.contains(d->alias);
            QVERIFY2((after.inode.at(d->alias) != before.inode.at(d->alias)) == rebuilt, qPrintable(d->alias));
            QCOMPARE(after.rows.at(d->alias), before.rows.at(d->alias));
        }
    }

    void agendaLockedUnderProcessosIsReportedWithoutOk()
    {
        Folder f;
        f.s.err.install();
        fill(f);
        ITable& agenda = f.table("agenda");
        // An empty record gives the other process a record 1 to lock.
        agenda.append({});
        const Snapshot before = take(f);
        LockHolder other = LockHolder::row(agenda.filePath(), 1);
        QVERIFY(other.holding());

        // PROCESSO is finished before AGENDA is tried, so the call fails with half of its work
        // done: the checks below expect a new index for PROCESSO and the old one for AGENDA.
        QVERIFY(!maintenance::rebuildOne(f.s, processoTable()));

        QVERIFY(!shown(f, kOk));
        QVERIFY(errorShownWith(f, QStringLiteral("bloqueado por outro usuário")));
        QCOMPARE(f.messageTexts().size(), 1);
        QVERIFY(indexInode(f, processoTable()) != before.inode.at(QStringLiteral("processo")));
        QCOMPARE(indexInode(f, agendaTable()), before.inode.at(QStringLiteral("agenda")));
        QVERIFY(!agenda.holdsFileLock());
        QVERIFY(!f.ui.waitIsOpen);
    }

    void aTableOpenElsewhereWithoutLocksGoesToTheErrorHandler_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::newRow("its button") << false;
        QTest::newRow("Todos") << true;
    }
    void aTableOpenElsewhereWithoutLocksGoesToTheErrorHandler()
    {
        QFETCH(bool, todos);
        Folder f;
        f.s.err.install();
        fill(f);
        ITable& adv = f.table("advogado");
        adv.setOrder(QStringLiteral("nome"));
        adv.top();
        const int first = adv.recno();
        const Snapshot before = take(f);
        // The other process holds no lock, so none stands in the way of the file lock; the rebuild
        // fails on the file being open elsewhere, and the text expected differs from the one for a
        // refused lock.
        LockHolder other = LockHolder::openOnly(adv.filePath());
        QVERIFY(other.holding());

        QVERIFY(!(todos ? maintenance::rebuildAll(f.s) : maintenance::rebuildOne(f.s, advogadoTable())));

        QVERIFY(!shown(f, kOk));
        QVERIFY(errorShownWith(f, QStringLiteral("em uso por outro usuário")));
        QCOMPARE(f.messageTexts().size(), 1);
        QCOMPARE(indexInode(f, advogadoTable()), before.inode.at(QStringLiteral("advogado")));
        if (todos)   // the others were rebuilt all the same
            QVERIFY(indexInode(f, processoTable()) != before.inode.at(QStringLiteral("processo")));
        // The table still works, on its order and row, and takes its lock again.
        QCOMPARE(&f.table("advogado"), &adv);
        QCOMPARE(adv.recno(), first);
        QCOMPARE(adv.trimmed(QStringLiteral("nome")), QStringLiteral("ANTONIO"));
        adv.skip();
        QCOMPARE(adv.trimmed(QStringLiteral("nome")), QStringLiteral("JOSE"));
        QVERIFY(!adv.holdsFileLock());
        QVERIFY(adv.lockFile());
        adv.unlockAll();
    }

    void theCityStillMovesItsHolidaysAfterTodos()
    {
        Folder f;
        f.s.err.install();
        fill(f);
        // Links the two tables before the rebuild; the seeks below work only if that link outlives
        // it.
        QVERIFY(ABREARQUIVOS(f.s));   // as at a later start: the holidays follow the city
        ITable& cidade = f.table("cidade");
        ITable& feriado = f.table("feriado");
        QVERIFY(maintenance::rebuildAll(f.s));
        QCOMPARE(&f.table("cidade"), &cidade);
        QCOMPARE(&f.table("feriado"), &feriado);
        cidade.setOrder(QStringLiteral("idcidade"));
        // Moving in CIDADE has to carry FERIADO along: city 2 leads to the SANTOS holiday and city
        // 1 to the CAMPINAS one, with no seek in FERIADO itself.
        QVERIFY(cidade.seek(2));
        QVERIFY(!feriado.eof());
        QCOMPARE(feriado.trimmed(QStringLiteral("descricao")), QStringLiteral("ANIVERSARIO SANTOS"));
        QVERIFY(cidade.seek(1));
        QCOMPARE(feriado.trimmed(QStringLiteral("descricao")), QStringLiteral("ANIVERSARIO CAMPINAS"));
    }
};

int main(int argc, char** argv)
{
    // The same program can be started as the lock holder's second process. A result of 0 or more
    // means that this process was asked to play that part and has to leave with that code before
    // any test runs; a negative one means a normal run.
    if (const int rc = LockHolder::runIfAsked(argc, argv); rc >= 0)
        return rc;
    QCoreApplication app(argc, argv);
    TstFileMaintenance t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_file_maintenance.moc"
