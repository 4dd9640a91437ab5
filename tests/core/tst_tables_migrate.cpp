// Start-up on a data folder that already holds tables: missing index files, tables of an
// older layout, and the files of an earlier installation taken over when a table is created.

#include "FakeUi.h"
#include "TestSupport.h"

#include "app/Session.h"
#include "clock/ClockLayoutTable.h"
#include "data/OpenTables.h"
#include "data/TableDefSteps.h"
#include "data/Tables.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Builds a table file of an earlier installation with python3-dbf.
// argv: path, field specs ("name C(30); ..."), then one row per argument as
// "v1|v2|..." (empty = blank, dates as YYYY-MM-DD, a leading "*" marks the row deleted).
const char* const legacyScript = R"PY(
import dbf, sys, datetime
path, specs, rows = sys.argv[1], sys.argv[2], sys.argv[3:]
t = dbf.Table(path, specs, dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
kinds = [f.split()[1][0].upper() for f in specs.split(';')]
for row in rows:
    deleted = row.startswith('*')
    vals = row.lstrip('*').split('|')
    rec = []
    for k, v in zip(kinds, vals):
        if k == 'N': rec.append(int(v) if v else None)
        elif k == 'D': rec.append(dbf.Date(*map(int, v.split('-'))) if v else None)
        elif k == 'L': rec.append(v == 'T')
        else: rec.append(v)
    t.append(tuple(rec))
    if deleted:
        dbf.delete(t[-1])
t.close()
)PY";

// A file that cannot be opened gives an empty array, which differs from the hash of an empty file.
// The tests compare two digests to show that a start left a file's bytes unchanged.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// One data folder that outlives several sessions, so a test can prepare files, start the program,
// and start it again on what the first run left.
struct Run {
    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 4, 24)};
    std::unique_ptr<Session> s;
    Run() { restart(); }
    // A new run of the program on the same data folder.
    void restart()
    {
        // The new session is built before the assignment destroys the old one. Without this the
        // old session would still have the tables open at that moment.
        if (s)
            s->ws.closeAll();
        // Clears the recorded messages, events and wait counts, so the checks after a restart see
        // only the new run.
        ui = FakeUi();
        s = std::make_unique<Session>(dir.path(), ui, clock);
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Places an older table in the folder, and has to be called before start-up looks for it. The
    // script builds it under a temporary .dbf name, and the rename then gives it any name wanted,
    // such as FERIADO.IMP.
    void legacy(const QString& name, const QString& specs, const QStringList& rows) const
    {
        int rc = -1;
        const QString tmp = path("legacy_tmp.dbf");
        testsupport::runPython(QString::fromLatin1(legacyScript), QStringList{tmp, specs} + rows, &rc);
        QVERIFY(rc == 0);
        QVERIFY(QFile::rename(tmp, path(name)));
    }
};

// Names are put in lower case so that a comparison depends only on which tags exist and in what
// sequence.
QStringList tagNames(const ITable& t)
{
    QStringList names;
    for (const TagDef& tag : t.tags())
        names << tag.name.toLower();
    return names;
}

// Gives nullptr for an unknown alias. The callers use the result without a check, so they must
// pass an alias that startupTables() contains.
const TableDef* defOf(const QString& alias)
{
    for (const TableDef* def : startupTables())
        if (def->alias == alias)
            return def;
    return nullptr;
}

// Every live row of the table in file order, field by field.
QList<QVariantList> rowsOf(const ITable& t)
{
    QList<QVariantList> rows;
    const auto c = t.cursor();
    for (c->top(); !c->eof(); c->skip()) {
        // The record number comes first in each row, so comparing two results also shows rows that
        // were moved or renumbered. rebuildingTagsKeepsRowsAndOrder reads it back from there.
        QVariantList row{c->recno()};
        for (const QVariant& v : c->rowValues())
            row << v;
        rows << row;
    }
    return rows;
}

void addLawsuits(ITable& p)
{
    // The protocols go in out of order on purpose: 3 becomes record 1, 1 becomes record 2 and 2
    // becomes record 3. A lookup through a tag therefore gives a different record from one in file
    // order, and several tests count on these numbers.
    for (int n : {3, 1, 2})
        p.append({{"protocolo", n}, {"nr", QString("000%1/2009").arg(n)}, {"reclam", QString("RECLAMANTE %1").arg(n)},
                  {"idadvogado", n * 10}, {"hono", 1234.56}, {"entrada", QDate(2008, 1, n)}});
}

} // namespace

// There is no shared session here. Each test makes its own Run with its own folder, because the
// files it prepares decide what start-up does.
class TablesMigrateTest : public QObject {
    Q_OBJECT
private slots:
    void erasedIndexFilesAreRebuiltWithRowsKept();
    void damagedOrForeignIndexFilesAreRebuilt_data();
    void damagedOrForeignIndexFilesAreRebuilt();
    void olderLayoutGetsMissingTagsOnce_data();
    void olderLayoutGetsMissingTagsOnce();
    void olderLayoutInUseElsewhereIsLeftForNextStart();
    void rebuildingTagsKeepsRowsAndOrder_data();
    void rebuildingTagsKeepsRowsAndOrder();
    void earlierCardFileIsTakenOver_data();
    void earlierCardFileIsTakenOver();
    void earlierReductionFileReplacesStartingTypes();
    void holidaySeedFileFollowsChristmas();
    void citiesMoveHolidaysFromTheSecondStart();
    void unreadableEarlierFileStopsAndLeavesNothing();
    void damagedTableStopsWithItsName();
};

// Takes a copy of all rows, erases every index file between two starts, and expects the second
// start to build them again without a message and without touching a row.
void TablesMigrateTest::erasedIndexFilesAreRebuiltWithRowsKept()
{
    Run run;
    QVERIFY(ABREARQUIVOS(*run.s));
    addLawsuits(run.s->ws.get("processo"));
    run.s->ws.get("feriado").append({{"data", QDate(2009, 11, 20)}, {"descricao", "CONSCIENCIA"}, {"id_cidade", 7}});
    std::map<QString, QList<QVariantList>> before;
    for (const TableDef* def : startupTables())
        before[def->alias] = rowsOf(run.s->ws.get(def->alias));
    run.s->ws.closeAll();

    int erased = 0;
    for (const QString& f : QDir(run.dir.path()).entryList({"*.cdx", "*.CDX"}, QDir::Files))
        erased += QFile::remove(run.path(f));
    // Thirteen tables less jornafix and rodape, which have no tags, leave eleven index files.
    QCOMPARE(erased, 11);

    run.restart();
    QVERIFY(ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(0));
    for (const TableDef* def : startupTables()) {
        const ITable& t = run.s->ws.get(def->alias);
        QCOMPARE(run.s->ws.fileExists(def->indexFileName()), def->hasIndex());
        QCOMPARE(t.tags().size(), def->tags.size());
        // Order 1 means that the first tag is selected again; a table without an index stays at 0,
        // its file order.
        QCOMPARE(t.orderNumber(), def->hasIndex() ? 1 : 0);
        QCOMPARE(rowsOf(t), before[def->alias]);
        QVERIFY(!t.isExclusive());
    }
    ITable& p = run.s->ws.get("processo");
    QCOMPARE(int(p.num("protocolo")), 1);   // first row in protocol order
    QVERIFY(p.seek(2));
    // Protocol 2 was the third row added, and RECLAMANTE 3 below was the first, so both tags must
    // lead to the right records and not merely exist.
    QCOMPARE(p.recno(), 3);
    p.setOrder("reclamante");
    QVERIFY(p.seek(QString("RECLAMANTE 3")));
    QCOMPARE(p.recno(), 1);
}

// Every content here must lead to the same result as a missing index: a silent rebuild from the
// definitions.
void TablesMigrateTest::damagedOrForeignIndexFilesAreRebuilt_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("damaged: cut short") << QByteArray("ZPCDX\r\n\x1a\x01", 9);
    QTest::newRow("damaged: garbage") << QByteArray(600, '\xA5');
    QByteArray foreign(1024, '\0');   // an index of another program: its own header
    // The length is given because the first byte is zero, and a plain C string would end there.
    // Replacing 16 bytes with 16 keeps the file at 1024 bytes.
    foreign.replace(0, 16, QByteArray("\x00\x04\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x60\x00\x01\x00", 16));
    QTest::newRow("foreign") << foreign;
    QTest::newRow("empty file") << QByteArray();
}

// Spoils four index files between two starts, checks all tables after the rebuild, and then starts
// once more to show that the new files are accepted as they are.
void TablesMigrateTest::damagedOrForeignIndexFilesAreRebuilt()
{
    QFETCH(QByteArray, content);
    Run run;
    QVERIFY(ABREARQUIVOS(*run.s));
    addLawsuits(run.s->ws.get("processo"));
    // The protocols are added in descending order, with id_empresa running the other way, so that
    // the order in use can be told from the first row.
    run.s->ws.get("cartao").append({{"protocolo", 2}, {"empresa", "B"}, {"id_empresa", 1}});
    run.s->ws.get("cartao").append({{"protocolo", 1}, {"empresa", "A"}, {"id_empresa", 2}});
    std::map<QString, QList<QVariantList>> before;
    for (const TableDef* def : startupTables())
        before[def->alias] = rowsOf(run.s->ws.get(def->alias));
    run.s->ws.closeAll();

    // The choice covers tables with added rows, one with only its starting row, and RESERE, which
    // has no rows to index.
    const QStringList spoiled{"CARTAOPRO.CDX", "CIDADE.CDX", "PROCESSO.CDX", "RESERE.CDX"};
    for (const QString& name : spoiled) {
        QFile f(run.path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    run.restart();
    QVERIFY(ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(0));
    std::map<QString, QByteArray> sums;
    for (const TableDef* def : startupTables()) {
        const ITable& t = run.s->ws.get(def->alias);
        QVERIFY2(!t.indexDamaged(), qPrintable(def->fileName));
        QStringList wanted;
        for (const TagDef& tag : def->tags)
            wanted << tag.name.toLower();
        // Besides the names, this checks their sequence, since orders are also selected by number.
        QCOMPARE(tagNames(t), wanted);   // every tag, tag 1 first
        QCOMPARE(t.orderNumber(), def->hasIndex() ? 1 : 0);
        QCOMPARE(rowsOf(t), before[def->alias]);
        QVERIFY(!t.isExclusive());
        // Remembers each index as the rebuild left it. The lookups below only move the position or
        // change the order, so the next start has to find, and leave, these same bytes.
        if (def->hasIndex())
            sums[def->indexFileName()] = digest(run.path(def->indexFileName()));
    }
    // What the card and cities windows look their rows up by.
    ITable& cartao = run.s->ws.get("cartao");
    // In file order or by id_empresa the first card would be protocol 2. Only the protocol tag
    // puts 1 first.
    QCOMPARE(int(cartao.num("protocolo")), 1);   // cards in protocol order, not by company
    cartao.setOrder("protocolo");
    QVERIFY(cartao.seek(2));
    ITable& cidade = run.s->ws.get("cidade");
    cidade.setOrder("idcidade");
    QVERIFY(cidade.seek(0));
    run.s->ws.get("resere").setOrder(2);
    run.s->ws.get("processo").setOrder("reclamante");

    // A second start finds nothing to do.
    run.restart();
    QVERIFY(ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(0));
    for (const auto& [name, sum] : sums)
        QCOMPARE(digest(run.path(name)), sum);
}

// tagsKept says how many tags, counted from the first in the definition, the older table has. With
// 3 for PROCESSO, start-up has to add the last three of six.
void TablesMigrateTest::olderLayoutGetsMissingTagsOnce_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<int>("tagsKept");
    QTest::addColumn<QStringList>("tagsAfter");

    QTest::newRow("PROCESSO with three tags") << "processo" << 3
        << QStringList{"protocolo", "processo", "reclamante", "reclamada", "advogado", "calculista"};
    QTest::newRow("CALCULIS with one tag") << "calculista" << 1 << QStringList{"idcalculis", "nome"};
    QTest::newRow("CARTAOPRO with four tags") << "cartao" << 4
        << QStringList{"protocolo", "processo", "empresa", "empregado", "id_empresa"};
}

// The older table has today's fields but only some of the tags. The first start must complete them
// and the second must find nothing left to add.
void TablesMigrateTest::olderLayoutGetsMissingTagsOnce()
{
    QFETCH(QString, alias);
    QFETCH(int, tagsKept);
    QFETCH(QStringList, tagsAfter);
    const TableDef& def = *defOf(alias);

    Run run;
    {
        // The table is made under an alias of its own and closed again, so that start-up finds
        // just the files in the folder and opens them under the usual alias.
        ITable& old = run.s->ws.create(def.fileName, def.fields, "velha");
        for (int i = 0; i < tagsKept; ++i)
            old.createTag(def.tags[i]);
        old.appendBlank();
        // Field 0 is the date INCLUSAO in CARTAOPRO, while in PROCESSO and CALCULIS it is the
        // numeric key.
        old.set(0, alias == "cartao" ? QVariant(QDate(2009, 1, 2)) : QVariant(5));
        run.s->ws.close("velha");
    }
    for (int start = 1; start <= 2; ++start) {
        QVERIFY(ABREARQUIVOS(*run.s));
        QCOMPARE(run.ui.messages.size(), size_t(0));
        const ITable& t = run.s->ws.get(alias);
        // Comparing the complete list on both rounds would show a tag that was added a second
        // time.
        QCOMPARE(tagNames(t), tagsAfter);
        QCOMPARE(t.orderNumber(), 1);
        QCOMPARE(t.reccount(), 1);
        QVERIFY(!t.eof());
        QVERIFY(!t.isExclusive());
        // Gives the next round a new session on the same folder and closes the tables of this one.
        run.restart();
    }
}

// Missing tags cannot be added while another session has the table open. Start-up must then report
// the table, go on with the tags it has, and complete them at a later start.
void TablesMigrateTest::olderLayoutInUseElsewhereIsLeftForNextStart()
{
    const TableDef& def = processoTable();
    Run run;
    {
        ITable& old = run.s->ws.create(def.fileName, def.fields, "velha");
        for (int i = 0; i < 3; ++i)
            old.createTag(def.tags[i]);
        run.s->ws.close("velha");
    }
    {
        // another workstation has the table open
        FakeUi otherUi;
        // A second session on the same folder plays the other workstation. It has its own FakeUi,
        // so the message count below belongs to the tested session alone.
        Session other(run.dir.path(), otherUi, run.clock);
        other.ws.open(def.fileName, "processo");

        // A table in use is not a failed start: the call still returns true, with one message that
        // names the file.
        QVERIFY(ABREARQUIVOS(*run.s));
        QCOMPARE(run.ui.messages.size(), size_t(1));
        QVERIFY(run.ui.messages[0].text.contains("PROCESSO.DBF"));
        const ITable& t = run.s->ws.get("processo");
        QCOMPARE(t.tags().size(), size_t(3));
        QCOMPARE(t.orderNumber(), 1);
        QVERIFY(run.s->ws.isOpen("agenda"));   // the start went on
        // The other session has to let go of the table before the restart, or the tags could not
        // be added then either.
        other.ws.closeAll();
    }
    run.restart();
    QVERIFY(ABREARQUIVOS(*run.s));
    QCOMPARE(run.s->ws.get("processo").tags().size(), size_t(6));
}

void TablesMigrateTest::rebuildingTagsKeepsRowsAndOrder_data()
{
    QTest::addColumn<QString>("alias");
    // The rows come from the definitions themselves, so a table that gains a rebuilder is tested
    // without a change here.
    for (const TableDef* def : startupTables())
        if (def->rebuilder)
            QTest::newRow(qPrintable(def->fileName)) << def->alias;
}

// Calls the rebuilder of a closed table directly. It must leave the table open for shared use, on
// its first tag and its first row, with the same rows under the same record numbers.
void TablesMigrateTest::rebuildingTagsKeepsRowsAndOrder()
{
    QFETCH(QString, alias);
    const TableDef& def = *defOf(alias);
    Run run;
    QVERIFY(ABREARQUIVOS(*run.s));
    ITable& t = run.s->ws.get(alias);
    if (alias == "processo") {
        addLawsuits(t);
    } else {
        // a second row whose tag-1 key comes before the starting rows'
        t.appendBlank();
        // The first part of tag 1 names the field to fill. The value is chosen to sort first: -1
        // comes before the placeholder key 0, and "!" before letters and digits. Fields of other
        // types stay blank.
        const FieldDef& f = def.fields[t.fieldIndex(def.tags[0].parts[0].field)];
        if (f.type == FieldType::Numeric)
            t.set(f.name, -1);
        else if (f.type == FieldType::Character)
            t.set(f.name, QString("!"));
    }
    const auto before = rowsOf(t);
    // Leaves the table without an order before it is closed, so that order 1 afterwards is the
    // work of the rebuilder.
    t.setOrder(0);
    run.s->ws.close(alias);

    QVERIFY(def.rebuilder(*run.s));
    ITable& again = run.s->ws.get(alias);
    QVERIFY(!again.isExclusive());
    QCOMPARE(again.orderNumber(), 1);
    QCOMPARE(tagNames(again).size(), int(def.tags.size()));
    QCOMPARE(rowsOf(again), before);
    if (!before.isEmpty()) {
        const int first = again.recno();
        // Stepping back from the current row must reach the beginning, which proves that the
        // rebuilder left the table on the first row in tag order.
        again.skip(-1);
        QVERIFY(again.bof());
        again.top();
        QCOMPARE(again.recno(), first);
        // Among the lawsuits, protocol 1 is record 2. In the other tables the added row sorts
        // first but is the last in the file, and its record number is the first value of the last
        // saved row.
        QCOMPARE(first, alias == "processo" ? 2 : int(before.last().first().toInt()));
    }
}

void TablesMigrateTest::earlierCardFileIsTakenOver_data()
{
    QTest::addColumn<QString>("specs");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("protocols");   // live rows, in file order
    QTest::addColumn<QList<int>>("pairs");

    // The field velho has no counterpart in CARTAOPRO, and empregado is narrower here than there,
    // 40 against 70, so the rows must be carried over by field name.
    const QString older = "protocolo N(6,0); nr C(30); junta C(30); empregado C(40); dtinicio D; dtfinal D; "
                          "ativo L; velho C(10)";
    // Without the field colunas every card gets 3 pairs. The row marked as deleted, protocol 8,
    // must not be carried over.
    QTest::newRow("no number of pairs")
        << older
        << QStringList{"7|0001/2001|1A VARA|JOSÉ DA SILVA|2001-01-01|2001-03-31|T|x",
                       "*8|0002/2001|2A VARA|APAGADO|2001-01-01|2001-01-31|T|y",
                       "9|0003/2001|3A VARA|MARIA|2001-02-01|2001-02-28|F|z"}
        << QList<int>{7, 9} << QList<int>{3, 3};
    // A number that is present is kept, as with 5, while 0 and blank both become 3.
    QTest::newRow("some without pairs")
        << older + "; colunas N(3,0)"
        << QStringList{"7|0001/2001|1A VARA|JOSÉ DA SILVA|2001-01-01|2001-03-31|T|x|5",
                       "9|0003/2001|3A VARA|MARIA|2001-02-01|2001-02-28|F|z|0",
                       "11|0004/2001|4A VARA|ANA|2001-02-01|2001-02-28|F|z|"}
        << QList<int>{7, 9, 11} << QList<int>{5, 3, 3};
}

// Start-up makes CARTAOPRO out of an older CARTAO.DBF. The test follows the wait window, the
// copied rows and the tags, and makes sure that the source files keep their bytes.
void TablesMigrateTest::earlierCardFileIsTakenOver()
{
    QFETCH(QString, specs);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, protocols);
    QFETCH(QList<int>, pairs);

    Run run;
    run.legacy("CARTAO.DBF", specs, rows);
    QFile junk(run.path("CARTAO.CDX"));   // an index of an older format beside it
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(1024, '\x5a'));
    junk.close();
    const QByteArray sum = digest(run.path("CARTAO.DBF"));
    const QByteArray indexSum = digest(run.path("CARTAO.CDX"));

    QVERIFY(ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(0));
    QCOMPARE(run.ui.waitCaptions, QStringList{"Aguarde - Atualizando Arquivo"});
    // Only the events of the wait window are compared, so that other recorded events do not
    // disturb the sequence.
    QStringList bar;
    for (const QString& e : run.ui.events)
        if (e.startsWith("wait"))
            bar << e;
    QCOMPARE(bar, QStringList({"wait:Aguarde - Atualizando Arquivo", "waittext:10", "waittext:20", "waittext:40",
                               "waitclose"}));
    // The bar is drawn with # signs, and the last step above, 40, is its length when it closes.
    QCOMPARE(run.ui.lastWaitText, QString(40, '#'));
    QVERIFY(!run.ui.waitIsOpen);

    ITable& c = run.s->ws.get("cartao");
    QCOMPARE(tagNames(c), QStringList({"protocolo", "processo", "empresa", "empregado", "id_empresa"}));
    // Counts all records of the new table, so a deleted row of the old file would show up here
    // even if it were still marked as deleted.
    QCOMPARE(c.reccount(), protocols.size());
    for (int i = 0; i < protocols.size(); ++i) {
        QVERIFY(c.go(i + 1));
        QCOMPARE(int(c.num("protocolo")), protocols[i]);
        QCOMPARE(int(c.num("colunas")), pairs[i]);
    }
    QVERIFY(c.go(1));
    // The older file is written in code page cp1252, and the accented letter must survive the
    // reading and the copy.
    QCOMPARE(c.trimmed("empregado"), QString("JOSÉ DA SILVA"));
    QCOMPARE(c.date("dtfinal"), QDate(2001, 3, 31));
    QCOMPARE(c.logical("ativo"), true);
    // The older file has no field empresa, so it stays blank in the new table.
    QCOMPARE(c.trimmed("empresa"), QString());
    c.setOrder(1);
    QVERIFY(c.seek(9));
    QCOMPARE(c.trimmed("empregado"), QString("MARIA"));
    QCOMPARE(digest(run.path("CARTAO.DBF")), sum);         // the older files are never written
    QCOMPARE(digest(run.path("CARTAO.CDX")), indexSum);

    // once made, the table is opened as it is at the next start
    run.restart();
    QVERIFY(ABREARQUIVOS(*run.s));
    // CARTAO.DBF is still in the folder, so the absence of a wait window shows that it is not
    // taken over a second time.
    QCOMPARE(run.ui.waitOpenCount, 0);
    QCOMPARE(run.s->ws.get("cartao").reccount(), protocols.size());
}

// When an earlier REDUCOES.DBF exists, its live rows take the place of the four starting types
// instead of being added to them.
void TablesMigrateTest::earlierReductionFileReplacesStartingTypes()
{
    Run run;
    run.legacy("REDUCOES.DBF", "descricao C(20); codigo C(1); horini C(5); horfim C(5); aplica C(1); prorroga C(1)",
               {"MARITIMO|M|18:00|06:00|S|P", "*VELHO|V|20:00|04:00|N|P", "BANCARIO|B|22:00|05:00|N|"});
    QVERIFY(ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(0));
    ITable& r = run.s->ws.get("reducoes");
    QCOMPARE(r.order().toLower(), QString("reducoes"));
    QStringList seen;
    for (r.top(); !r.eof(); r.skip())
        seen << r.trimmed("codigo") + r.trimmed("descricao") + r.text("horini") + r.text("aplica") + r.text("prorroga");
    // The rows come in order of their code, B before M, although M was first in the file. The last
    // letter is prorroga, which ends as N in both, whether the earlier file held P or nothing. The
    // deleted row V is gone.
    QCOMPARE(seen, QStringList({"BBANCARIO22:00NN", "MMARITIMO18:00SN"}));
    QVERIFY(!r.seek(QString("N")));   // none of the four starting types
}

// The rows of FERIADO.IMP are added behind the Christmas row in the sequence of the seed file,
// giving 1 + 3 = 4 records, and the seed file itself stays unchanged.
void TablesMigrateTest::holidaySeedFileFollowsChristmas()
{
    Run run;
    run.legacy("FERIADO.IMP", "data D; descricao C(40); id_cidade N(5,0)",
               {"2009-11-20|CONSCIENCIA NEGRA|12", "2009-01-25|ANIVERSARIO|12", "2009-04-21|TIRADENTES|0"});
    const QByteArray sum = digest(run.path("FERIADO.IMP"));
    QVERIFY(ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(0));
    ITable& f = run.s->ws.get("feriado");
    QCOMPARE(f.reccount(), 4);
    QStringList inFileOrder;
    for (int r = 1; r <= 4; ++r) {
        QVERIFY(f.go(r));
        inFileOrder << f.trimmed("descricao");
    }
    QCOMPARE(inFileOrder, QStringList({"NATAL", "CONSCIENCIA NEGRA", "ANIVERSARIO", "TIRADENTES"}));
    f.setOrder(1);
    QVERIFY(f.seek(12));
    // City 12 has records 2 and 3. With equal keys the lower record number comes first, so the
    // search stops at 2 although record 3 has the earlier date.
    QCOMPARE(f.recno(), 2);
    f.setOrder("cidadedata");
    f.top();
    // Two holidays belong to city 0, and the one from 2000-12-25 comes before the one from
    // 2009-04-21.
    QCOMPARE(f.trimmed("descricao"), QString("NATAL"));
    QCOMPARE(digest(run.path("FERIADO.IMP")), sum);
}

// From the second start on, moving in the table of cities also moves the table of holidays to the
// first holiday of that city.
void TablesMigrateTest::citiesMoveHolidaysFromTheSecondStart()
{
    Run run;
    QVERIFY(ABREARQUIVOS(*run.s));
    ITable& cidade = run.s->ws.get("cidade");
    ITable& feriado = run.s->ws.get("feriado");
    cidade.append({{"id_cidade", 9}, {"cidade", "SANTOS"}, {"uf", "SP"}});
    feriado.append({{"data", QDate(2009, 1, 26)}, {"descricao", "ANIVERSARIO"}, {"id_cidade", 9}});
    feriado.append({{"data", QDate(2009, 9, 8)}, {"descricao", "PADROEIRA"}, {"id_cidade", 9}});
    // Places the holidays on record 1, the row of city 0, so that any movement caused by the
    // search for city 9 would be seen.
    feriado.top();
    QVERIFY(cidade.seek(9));
    QCOMPARE(feriado.recno(), 1);   // a new FERIADO is not related at its first start

    run.restart();
    QVERIFY(ABREARQUIVOS(*run.s));
    ITable& c2 = run.s->ws.get("cidade");
    ITable& f2 = run.s->ws.get("feriado");
    QVERIFY(c2.seek(9));
    // Records 2 and 3 both belong to city 9, and the relation stops at the first of them.
    QCOMPARE(f2.recno(), 2);
    QCOMPARE(f2.trimmed("descricao"), QString("ANIVERSARIO"));
    // The first city is number 0, so this move must bring the holidays back to Christmas. A plain
    // change of position is enough, without a search.
    c2.top();
    QCOMPARE(f2.trimmed("descricao"), QString("NATAL"));
}

// A CARTAO.DBF that cannot be read must end the start with one message. No half-made CARTAOPRO may
// remain, because the next start would open it as a finished table and never return to the earlier
// file.
void TablesMigrateTest::unreadableEarlierFileStopsAndLeavesNothing()
{
    Run run;
    QFile bad(run.path("CARTAO.DBF"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a table file");
    bad.close();

    QVERIFY(!ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(1));   // one box, the reason on its second line
    const FakeUi::Message& last = run.ui.messages.back();
    const QStringList lines = last.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QString("nao consegui criar o arquivo CARTAO"));
    QVERIFY2(lines.at(1).contains(run.path("CARTAO.DBF")), qPrintable(lines.at(1)));
    QVERIFY2(!lines.at(1).contains("ANTERIOR", Qt::CaseInsensitive), qPrintable(lines.at(1)));
    QCOMPARE(last.title, QString("Aviso - Problema"));
    QCOMPARE(last.icon, MsgIcon::Exclamation);
    QCOMPARE(last.buttons, MsgButtons::Ok);
    QVERIFY(!run.ui.waitIsOpen);
    QVERIFY(!run.s->ws.fileExists("CARTAOPRO.DBF"));   // tried again from nothing next time
    QVERIFY(!run.s->ws.fileExists("CARTAOPRO.CDX"));
    QVERIFY(!run.s->ws.isOpen("cartao"));
    // resere follows cartao in the start-up sequence, so it must not have been reached.
    QVERIFY(!run.s->ws.isOpen("resere"));              // the start stopped there
    QVERIFY(run.s->ws.fileExists("CARTAO.DBF"));

    run.restart();
    QVERIFY(QFile::remove(run.path("CARTAO.DBF")));
    QVERIFY(ABREARQUIVOS(*run.s));
    // With the unreadable file removed, the same folder starts normally and the card table is made
    // empty.
    QCOMPARE(run.s->ws.get("cartao").reccount(), 0);
}

// A table that exists but cannot be read is reported by name and ends the start. It is not
// replaced with a new one, since that would lose whatever can still be repaired.
void TablesMigrateTest::damagedTableStopsWithItsName()
{
    Run run;
    QVERIFY(ABREARQUIVOS(*run.s));
    run.s->ws.closeAll();
    QFile f(run.path("RESERE.DBF"));
    // Opening for reading and writing keeps the content, so the file is really cut short and not
    // emptied. Twenty bytes are fewer than the 32 that begin every DBF header.
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.resize(20);
    f.close();

    run.restart();
    QVERIFY(!ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(1));
    QVERIFY(run.ui.messages[0].text.contains("RESERE.DBF"));
    QCOMPARE(run.ui.messages[0].title, QString("Aviso - Problema"));
    QCOMPARE(QFileInfo(run.path("RESERE.DBF")).size(), qint64(20));   // left as it was for repair
}

QTEST_GUILESS_MAIN(TablesMigrateTest)
#include "tst_tables_migrate.moc"
