// Start-up on an empty data folder: every permanent table is created with its fields, tags
// and starting rows, in a form that an independent DBF reader understands.

#include "FakeUi.h"
#include "TestSupport.h"

#include "app/Session.h"
#include "clock/ClockLayoutTable.h"
#include "data/OpenTables.h"
#include "data/Tables.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Prints, for each table file given, its fields and its live rows as JSON.
const char* const dumpScript = R"PY(
import dbfread, json, sys, datetime
out = {}
for path in sys.argv[1:]:
    t = dbfread.DBF(path, load=True, char_decode_errors='strict')
    def plain(v):
        return v.isoformat() if isinstance(v, datetime.date) else v
    out[path] = {
        'fields': ['%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields],
        'rows': [{k: plain(v) for k, v in r.items()} for r in t.records],
        'deleted': len(t.deleted),
    }
print(json.dumps(out))
)PY";

// Members are destroyed in reverse order, so the session goes first, then the clock and the user
// interface it was given, and the temporary folder last. The clock stands at 2009-04-24, and that
// date turns up again in the starting row of EMPRESAS.
struct Run {
    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 4, 24)};
    std::unique_ptr<Session> s;
    Run() { s = std::make_unique<Session>(dir.path(), ui, clock); }
};

} // namespace

// Start-up runs once, in initTestCase, and the tests after it share that session. Most of them
// read only the JSON dump taken then. Qt Test runs the slots in the order of their declaration, so
// the one test that adds rows to a live table comes last.
class TablesCreateTest : public QObject {
    Q_OBJECT

    Run run;
    // Each entry also holds the number of deleted rows, under "deleted". It is filled once, before
    // any test adds rows of its own.
    QJsonObject dump;   // file name -> {fields, rows}

    // A name that was not dumped gives an empty object instead of an error, so its field list
    // reads as empty and fieldLists fails for it.
    QJsonObject table(const QString& file) const { return dump.value(file).toObject(); }

private slots:
    void initTestCase();
    void everyTableOpenOnTag1();
    void fieldLists_data();
    void fieldLists();
    void startingRows_data();
    void startingRows();
    void jornafixTemplates();
    void holidaysGroupedByCityThenDate();
};

// Runs the start-up, then has Python read the resulting files. When a check fails here, Qt Test
// skips the remaining tests, so they can rely on open tables and a complete dump.
void TablesCreateTest::initTestCase()
{
    QVERIFY(run.dir.isValid());
    QVERIFY(ABREARQUIVOS(*run.s));
    QCOMPARE(run.ui.messages.size(), size_t(0));
    QCOMPARE(run.ui.waitOpenCount, 0);   // nothing older to take over

    // The script reads the files from disk while the session still has them open, so what is
    // waiting to be written must go out first.
    run.s->ws.flushAll();
    QStringList files;
    for (const TableDef* def : startupTables())
        files << QDir(run.dir.path()).filePath(def->fileName);
    // Starting at -1 makes the check below fail if the runner never reports an exit code.
    int rc = -1;
    const QString out = testsupport::runPython(QString::fromLatin1(dumpScript), files, &rc);
    QCOMPARE(rc, 0);
    // Text that is not valid JSON gives an empty object here, which the count at the end of this
    // method catches.
    const QJsonObject byPath = QJsonDocument::fromJson(out.toUtf8()).object();
    // The script uses the full paths it was given as keys. Cutting them down to the file name lets
    // the tests ask for "CIDADE.DBF" without knowing the temporary folder.
    for (auto it = byPath.begin(); it != byPath.end(); ++it)
        dump.insert(QFileInfo(it.key()).fileName(), it.value());
    QCOMPARE(dump.size(), 13);
}

// Checks the definitions and the open tables together: the sequence of startupTables(), shared
// opening, the selected tag, and the row each table was left on.
void TablesCreateTest::everyTableOpenOnTag1()
{
    // The two lists run in parallel, and their sequence is the one in which startupTables() gives
    // the tables. An alias can differ from the file name: "cartao" is CARTAOPRO.DBF.
    const QStringList aliases{"processo", "advogado", "calculista", "cartao", "resere", "cidade", "feriado",
                              "jornafix", "rodape", "reducoes", "empresas", "pontoele", "agenda"};
    // The two empty names belong to jornafix and rodape, which have no tags and so no index file.
    // "idcidade" stands twice because cidade and feriado each have a tag of that name.
    const QStringList firstTags{"protocolo", "idadvogado", "idcalculis", "protocolo", "resere1", "idcidade",
                                "idcidade", "", "", "reducoes", "icodigo", "pontoele1", "agenda"};
    const auto defs = startupTables();
    QCOMPARE(int(defs.size()), aliases.size());
    for (int i = 0; i < aliases.size(); ++i) {
        QCOMPARE(defs[i]->alias, aliases[i]);
        const ITable* t = run.s->ws.find(aliases[i]);
        QVERIFY2(t, qPrintable(aliases[i]));
        QVERIFY(!t->isExclusive());
        QCOMPARE(t->order().toLower(), firstTags[i]);
        // The index file must exist exactly when a first tag is expected, so a stray index beside
        // jornafix or rodape fails as well.
        QCOMPARE(run.s->ws.fileExists(defs[i]->indexFileName()), !firstTags[i].isEmpty());
        // A table with rows must stand on one of them, and only an empty one may be at its end.
        // For example, processo has 0 rows and is at eof, while cidade has 1 row and is not.
        QVERIFY(t->eof() == (t->reccount() == 0));
    }
}

// The text has the form that dumpScript prints, joined by single spaces: a numeric field HONO of
// width 14 with 2 decimals is HONO:N14.2. The sequence of the fields counts too.
void TablesCreateTest::fieldLists_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("layout");   // name:type width.decimals, as the office's files have them

    QTest::newRow("PROCESSO") << "PROCESSO.DBF"
        << "PROTOCOLO:N5.0 NR:C30.0 JUNTA:C30.0 RECLAM:C70.0 RECLADA:C70.0 IDADVOGADO:N5.0 IDCALCULIS:N5.0 "
           "ENTRADA:D8.0 SAIDA:D8.0 ENTRADA2:D8.0 SAIDA2:D8.0 ENTRADA3:D8.0 SAIDA3:D8.0 OBS1:C30.0 HONO:N14.2 "
           "DPGTO:D8.0 PGTOHO:N14.2 OBISPG:C30.0 SITUACAL:C30.0 DPGTOCAL:D8.0 PGTOCAL:N14.2 ADMISSAO:D8.0 "
           "DEMISSAO:D8.0 DISTRI:D8.0 ELABOCAL:D8.0 OBS2:C30.0 HONOPZ:N14.2 ADVOGADO:C4.0 CALCULI:C4.0 "
           "ATIVA1:N1.0 ATIVA2:N1.0 ATIVA3:N1.0";
    QTest::newRow("ADVOGADO") << "ADVOGADO.DBF"
        << "IDADVOGADO:N5.0 NOME:C40.0 OAB:C10.0 ENDERECO:C40.0 BAIRRO:C20.0 CIDADE:C30.0 ESTADO:C2.0 "
           "FONE1:C11.0 FONE2:C11.0 ESCRI:C30.0 FAX:C11.0 CPOSTAL:C10.0 CEP:C8.0 CODIGO:C4.0";
    QTest::newRow("CALCULIS") << "CALCULIS.DBF"
        << "IDCALCULIS:N5.0 NOME:C70.0 ENDERECO:C70.0 BAIRRO:C40.0 CIDADE:C40.0 ESTADO:C2.0 CEP:C8.0 "
           "FONERES:C11.0 FONEREC:C11.0 NASCI:D8.0 INSS:C20.0 CPF:C11.0 RG:C20.0 DOC:C20.0 BANCO:C30.0 "
           "CC:C20.0 ALVARA:C20.0 ISS:C20.0 RECADO:C20.0 CODIGO:C4.0";
    QTest::newRow("CARTAOPRO") << "CARTAOPRO.DBF"
        << "INCLUSAO:D8.0 PROTOCOLO:N6.0 NR:C30.0 JUNTA:C30.0 ID_EMPRESA:N6.0 MATRICULA:C10.0 EMPRESA:C70.0 "
           "EMPREGADO:C70.0 RODA1:C100.0 RODA2:C100.0 RODA3:C100.0 CIDADE:N5.0 COLUNAS:N3.0 PORTUARIO:C1.0 "
           "DTINICIO:D8.0 DTFINAL:D8.0 EXCSEMANAL:C5.0 DOMINGO:C5.0 SEGUNDA:C5.0 TERCA:C5.0 QUARTA:C5.0 "
           "QUINTA:C5.0 SEXTA:C5.0 SABADO:C5.0 ININOTURNO:C5.0 FIMNOTURNO:C5.0 REDUCAO:C1.0 PRORROGA:C1.0 "
           "DECIMAL:C1.0 ATIVO:L1.0";
    QTest::newRow("RESERE") << "RESERE.DBF"
        << "MES:C7.0 DOMFERMEN:C5.0 SABDOM:C5.0 DOMFERSEM:C5.0 RSR_BANCA:C5.0 DURS:C5.0";
    QTest::newRow("CIDADE") << "CIDADE.DBF" << "ID_CIDADE:N5.0 CIDADE:C70.0 UF:C2.0";
    QTest::newRow("FERIADO") << "FERIADO.DBF" << "DATA:D8.0 DESCRICAO:C40.0 ID_CIDADE:N5.0";
    QTest::newRow("JORNAFIX") << "JORNAFIX.DBF"
        << "DIA:N2.0 PROTOCOLO:N6.0 ENT1:C5.0 ENT2:C5.0 ENT3:C5.0 ENT4:C5.0 ENT5:C5.0 ENT6:C5.0 ENT7:C5.0 "
           "ENT8:C5.0 ENT9:C5.0 ENT10:C5.0 SAIDA1:C5.0 SAIDA2:C5.0 SAIDA3:C5.0 SAIDA4:C5.0 SAIDA5:C5.0 "
           "SAIDA6:C5.0 SAIDA7:C5.0 SAIDA8:C5.0 SAIDA9:C5.0 SAIDA10:C5.0 EXCDIA:C5.0 EXCSEM:C5.0 DECIMAL:C1.0 "
           "FOLGA:C1.0 TRABALHO:N5.2 ADNOTURNO:N5.2 HEXTRA:N5.2 HEXTRADIA:N5.2 HEXTRANOT:N5.2 RSRDIA:N5.2 "
           "DIASEM:N1.0 ATESTADO:L1.0 ATESTADSR:L1.0 CALCULAR:C1.0 FIXAR:L1.0";
    QTest::newRow("RODAPE") << "RODAPE.DBF"
        << "ID_RODAPE:N5.0 RODAPE1:C100.0 RODAPE2:C100.0 RODAPE3:C100.0 RODAPE4:C100.0";
    QTest::newRow("REDUCOESPRO") << "REDUCOESPRO.DBF"
        << "DESCRICAO:C15.0 CODIGO:C1.0 HORINI:C5.0 HORFIM:C5.0 APLICA:C1.0 PRORROGA:C1.0";
    QTest::newRow("EMPRESAS") << "EMPRESAS.DBF"
        << "INCLUSAO:D8.0 ID_EMPRESA:N6.0 EMPRESA:C70.0 ENDERECO:C70.0 ID_CIDADE:N5.0 TELEFONE:C13.0 "
           "RODAPE1:C70.0 RODAPE2:C70.0 RODAPE3:C70.0";
    QTest::newRow("PONTOELE") << "PONTOELE.DBF"
        << "RELOGIO:C10.0 MATINI:N2.0 MATTAM:N2.0 DIAINI:N2.0 DIATAM:N2.0 MESINI:N2.0 MESTAM:N2.0 ANOINI:N2.0 "
           "ANOTAM:N2.0 HORAINI:N2.0 HORATAM:N2.0 MINUTOINI:N2.0 MINUTOTAM:N2.0 SEGUNDOINI:N2.0 SEGUNDOTAM:N2.0 "
           "MOVIINI:N2.0 MOVITAM:N2.0 CAMPO1INI:N2.0 CAMPO1TAM:N2.0 CAMPO2INI:N2.0 CAMPO2TAM:N2.0 "
           "CODIGOENT:C30.0 CODIGOSAI:C30.0";
    QTest::newRow("AGENDA") << "AGENDA.DBF"
        << "PROTOCOLO:N5.0 IDADVOGADO:N5.0 DESCRICAO:C100.0 DIA:D8.0 HORA:C5.0 PGTO:D8.0 RECEBE:D8.0 "
           "VALOR:N11.2 PAGAMENTO:N11.2 SITUACAO:C1.0 TIPO:C1.0";
}

void TablesCreateTest::fieldLists()
{
    QFETCH(QString, file);
    QFETCH(QString, layout);
    QStringList read;
    for (const QJsonValue& v : table(file).value("fields").toArray())
        read << v.toString();
    // Comparing one joined string catches a wrong name, type, width or position, and also a field
    // too many or too few.
    QCOMPARE(read.join(' '), layout);
}

// A field left out of the JSON must be blank in the file. A key of 0 is written out on purpose:
// the reader gives null for a numeric field that holds only spaces, so listing 0 demands a stored
// zero.
void TablesCreateTest::startingRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rows");   // every live row, only the fields that are not blank

    QTest::newRow("PROCESSO empty") << "PROCESSO.DBF" << "[]";
    QTest::newRow("CARTAOPRO empty") << "CARTAOPRO.DBF" << "[]";
    QTest::newRow("RESERE empty") << "RESERE.DBF" << "[]";
    QTest::newRow("AGENDA empty") << "AGENDA.DBF" << "[]";
    QTest::newRow("ADVOGADO placeholder 0") << "ADVOGADO.DBF"
        << R"([{"IDADVOGADO":0,"NOME":"NOME DO ADVOGADO"}])";
    QTest::newRow("CALCULIS placeholder 0") << "CALCULIS.DBF"
        << R"([{"IDCALCULIS":0,"NOME":"NOME DO CALCULISTA"}])";
    QTest::newRow("CIDADE national pseudo-city") << "CIDADE.DBF"
        << R"([{"ID_CIDADE":0,"CIDADE":"FERIADOS NACIONAIS","UF":"BR"}])";
    // ID_CIDADE 0 is the key of the FERIADOS NACIONAIS row in CIDADE, which makes this a national
    // holiday.
    QTest::newRow("FERIADO christmas alone") << "FERIADO.DBF"
        << R"([{"DATA":"2000-12-25","DESCRICAO":"NATAL","ID_CIDADE":0}])";
    QTest::newRow("RODAPE one blank set") << "RODAPE.DBF" << R"([{"ID_RODAPE":1}])";
    QTest::newRow("REDUCOESPRO four types") << "REDUCOESPRO.DBF"
        << R"([{"DESCRICAO":"NORMAL","CODIGO":"N","HORINI":"22:00","HORFIM":"05:00","APLICA":"S","PRORROGA":"N"},
              {"DESCRICAO":"PORTUARIO","CODIGO":"P","HORINI":"19:00","HORFIM":"07:00","APLICA":"N","PRORROGA":"N"},
              {"DESCRICAO":"AGRICOLA","CODIGO":"A","HORINI":"21:00","HORFIM":"05:00","APLICA":"N","PRORROGA":"N"},
              {"DESCRICAO":"PECUARIA","CODIGO":"C","HORINI":"20:00","HORFIM":"04:00","APLICA":"N","PRORROGA":"N"}])";
    // INCLUSAO comes from the fixed clock of Run, so the expected date does not depend on the day
    // the test runs.
    QTest::newRow("EMPRESAS placeholder 0, entered today") << "EMPRESAS.DBF"
        << R"([{"INCLUSAO":"2009-04-24","ID_EMPRESA":0,"EMPRESA":"NOME DA EMPRESA"}])";
    // The positions follow on without gaps, each start being the previous start plus its length: 1
    // + 15 = 16, 16 + 2 = 18, and so on up to 24 + 2 = 26. The SEGUNDO and CAMPO fields are not
    // listed and must therefore be blank or zero.
    QTest::newRow("PONTOELE layout PONTO1") << "PONTOELE.DBF"
        << R"([{"RELOGIO":"PONTO1","MATINI":1,"MATTAM":15,"DIAINI":16,"DIATAM":2,"MESINI":18,"MESTAM":2,
               "ANOINI":20,"ANOTAM":2,"HORAINI":22,"HORATAM":2,"MINUTOINI":24,"MINUTOTAM":2,
               "MOVIINI":26,"MOVITAM":1,"CODIGOENT":"00/02/04/06/08/10","CODIGOSAI":"01/03/05/07/09/11"}])";
}

void TablesCreateTest::startingRows()
{
    QFETCH(QString, file);
    QFETCH(QString, rows);
    const QJsonArray expected = QJsonDocument::fromJson(rows.toUtf8()).array();
    // Broken JSON also parses to an empty array. This keeps a typing error in the expected rows
    // from passing as an empty table.
    QVERIFY(!expected.isEmpty() || rows == "[]");
    const QJsonArray read = table(file).value("rows").toArray();
    QCOMPARE(read.size(), expected.size());
    // Deleted rows are not among the dumped rows, so they are counted separately to show that
    // start-up left none behind.
    QCOMPARE(table(file).value("deleted").toInt(), 0);
    for (int i = 0; i < read.size(); ++i) {
        const QJsonObject got = read[i].toObject();
        const QJsonObject want = expected[i].toObject();
        // Goes through every stored field: a listed one must have the listed value, any other must
        // be blank.
        for (auto it = got.begin(); it != got.end(); ++it) {
            const QJsonValue v = it.value();
            // What counts as blank depends on the type: null, empty text, 0 or false.
            const bool blank = v.isNull() || (v.isString() && v.toString().isEmpty()) ||
                               (v.isDouble() && v.toDouble() == 0 && !want.contains(it.key())) ||
                               (v.isBool() && !v.toBool() && !want.contains(it.key()));
            if (want.contains(it.key()))
                QVERIFY2(v == want.value(it.key()),
                         qPrintable(QString("%1 row %2 %3: %4").arg(file).arg(i + 1).arg(it.key(),
                                    QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)))));
            else
                QVERIFY2(blank, qPrintable(QString("%1 row %2 %3 should be blank").arg(file).arg(i + 1).arg(it.key())));
        }
        // The other direction: a listed field that the file does not have would never be reached
        // by the loop above.
        for (auto it = want.begin(); it != want.end(); ++it)
            QVERIFY2(got.contains(it.key()), qPrintable(it.key()));
    }
}

// Expects one template row for each day from 1 to 31, stored in day order and belonging to
// protocol 0.
void TablesCreateTest::jornafixTemplates()
{
    const QJsonArray rows = table("JORNAFIX.DBF").value("rows").toArray();
    QCOMPARE(rows.size(), 31);
    for (int i = 1; i <= 31; ++i) {
        const QJsonObject r = rows[i - 1].toObject();
        QCOMPARE(r.value("DIA").toInt(), i);
        for (int n = 1; n <= 10; ++n) {
            QCOMPARE(r.value(QString("ENT%1").arg(n)).toString(), QString("00:00"));
            QCOMPARE(r.value(QString("SAIDA%1").arg(n)).toString(), QString("00:00"));
        }
        QCOMPARE(r.value("EXCDIA").toString(), QString("08:00"));
        QCOMPARE(r.value("EXCSEM").toString(), QString("44:00"));
        QCOMPARE(r.value("DECIMAL").toString(), QString("H"));
        // The default of true makes a missing or null value fail, so FIXAR must really be stored
        // as false.
        QCOMPARE(r.value("FIXAR").toBool(true), false);
        // Only the first eight rows carry a DIASEM, equal to their day, and have CALCULAR "N".
        // From row 9 on DIASEM is 0 and CALCULAR is "S".
        QCOMPARE(r.value("DIASEM").toInt(), i <= 8 ? i : 0);
        QCOMPARE(r.value("CALCULAR").toString(), QString(i <= 8 ? "N" : "S"));
        QCOMPARE(r.value("PROTOCOLO").toInt(), 0);
        QCOMPARE(r.value("FOLGA").toString(), QString());
        QCOMPARE(r.value("TRABALHO").toDouble(), 0.0);
    }
}

void TablesCreateTest::holidaysGroupedByCityThenDate()
{
    ITable& f = run.s->ws.get("feriado");
    // The cities show that the key sorts by number, since as text 100 would come before 12 and 12
    // before 9. City 100 also has the earliest of the added dates, yet must come last, because the
    // city counts before the date.
    const struct { int city; QDate day; } added[] = {
        {12, QDate(2009, 1, 20)}, {9, QDate(2009, 3, 1)}, {12, QDate(2009, 1, 5)},
        {0, QDate(2009, 1, 1)},   {100, QDate(2008, 6, 1)},
    };
    for (const auto& h : added)
        f.append({{"data", h.day}, {"descricao", "X"}, {"id_cidade", h.city}});
    f.setOrder("cidadedata");
    QStringList seen;
    for (f.top(); !f.eof(); f.skip())
        seen << QString("%1 %2").arg(int(f.num("id_cidade"))).arg(f.date("data").toString(Qt::ISODate));
    QCOMPARE(seen, QStringList({"0 2000-12-25", "0 2009-01-01", "9 2009-03-01", "12 2009-01-05",
                                "12 2009-01-20", "100 2008-06-01"}));
    // Puts back tag 1, the order in which start-up leaves the table.
    f.setOrder(1);
}

// No window system is needed, since FakeUi takes the place of the real user interface.
QTEST_GUILESS_MAIN(TablesCreateTest)
#include "tst_tables_create.moc"
