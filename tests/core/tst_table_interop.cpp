// Table files written by the engine open in an independent reader (dbfread), and files written
// by another tool (python-dbf) open in the engine, in each code page they may carry.
#include "TestSupport.h"

#include "table/CodePage.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// ZP_SCRIPTS_DIR has to be a string literal set by the build, since it is joined to "/" while
// compiling.
QString script(const QString& name) { return QStringLiteral(ZP_SCRIPTS_DIR "/") + name; }

// Reads the script and hands its text to Python with the arguments. A script that cannot be read
// or ends with a code other than 0 gives an empty string, so callers see a failure as missing
// output.
QString runScript(const QString& name, const QStringList& args)
{
    QFile f(script(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Starts as a failure, so a run that never sets the code is not taken for a good one.
    int rc = -1;
    const QString out = testsupport::runPython(QString::fromUtf8(f.readAll()), args, &rc);
    if (rc != 0)
        return {};
    return out;
}

// Returns what the independent reader found, as JSON. If the script fails, the empty text parses
// to an empty object, so the record count reads as 0 and the caller's comparisons fail there.
QJsonObject dump(const QString& path)
{
    return QJsonDocument::fromJson(runScript(QStringLiteral("dbf_dump.py"), {path}).toUtf8()).object();
}

// Both texts use only letters that 1252, 850 and 860 all have, so the same expected values serve
// for every code page tried with them.
const QString kAccented = QStringLiteral("AÇÃO É ÚTIL");
const QString kLower = QStringLiteral("çãõáéíóúâêô");
} // namespace

// The folder is shared by all the tests here, so each one uses table names of its own: PARTILHA,
// PROC, THEIRS_ with the code page, and UNSTATED.
class TstTableInterop : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void aSharedTableWithItsChangeJournalReadsInDbfread()
    {
        Workspace a(m_dir.path());
        ITable& t = a.create(QStringLiteral("PARTILHA"), {FieldDef::N(QStringLiteral("id"), 5), FieldDef::C(QStringLiteral("nome"), 12)},
                             QStringLiteral("p"));
        for (int i = 1; i <= 3; ++i)
            t.append({{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("N%1").arg(i)}});
        t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
        // A second workspace stands for another user with the same table open, so the changes
        // below pass between two handles.
        Workspace b(m_dir.path());
        ITable& u = b.open(QStringLiteral("PARTILHA"), QStringLiteral("p"));
        // The order is by the very field about to be rewritten, so each change also moves a key,
        // for example from N1 to NOVO 1.
        u.setOrder(QStringLiteral("NOME"));
        // Row 2 is left alone, so the dump can show that the changes reached rows 1 and 3 and did
        // not spill over to the row between them.
        for (const int r : {1, 3}) {
            u.go(r);
            u.set(QStringLiteral("nome"), QStringLiteral("NOVO %1").arg(r));
        }
        t.skip(0);   // the other handle takes the rewrites in
        a.closeAll();
        b.closeAll();
        // The journal stays beside the table after both have closed it. The outside reader must
        // cope with a table in that state.
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("PARTILHA.ZPJ"))));
        const QJsonObject o = dump(m_dir.filePath(QStringLiteral("PARTILHA.DBF")));
        const QJsonArray rows = o.value(QStringLiteral("records")).toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].toObject().value(QStringLiteral("NOME")).toString(), QStringLiteral("NOVO 1"));
        QCOMPARE(rows[1].toObject().value(QStringLiteral("NOME")).toString(), QStringLiteral("N2"));
        QCOMPARE(rows[2].toObject().value(QStringLiteral("NOME")).toString(), QStringLiteral("NOVO 3"));
        QCOMPARE(rows[2].toObject().value(QStringLiteral("ID")).toInt(), 3);
        // removing the table takes its journal with it
        Workspace c(m_dir.path());
        // Removed through a new workspace with nothing open, after the other two have let go of
        // the table.
        c.removeTableFile(QStringLiteral("PARTILHA"));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("PARTILHA.ZPJ"))));
    }

    void ourFileReadsInDbfread()
    {
        Workspace ws(m_dir.path());
        // One field of each kind the engine writes here: text, whole number, number with decimals,
        // date and logical, with one text field as wide as 254.
        ITable& t = ws.create(QStringLiteral("PROC"),
                              {FieldDef::C(QStringLiteral("reclam"), 30), FieldDef::N(QStringLiteral("protocolo"), 5),
                               FieldDef::N(QStringLiteral("honor"), 14, 2), FieldDef::D(QStringLiteral("data")),
                               FieldDef::L(QStringLiteral("ativo")), FieldDef::C(QStringLiteral("idcalculis"), 254)},
                              QStringLiteral("proc"));
        // The values fill their fields to the edge: 12345 takes all 5 digits, and -9876543210.99
        // takes exactly 14 characters with its sign and point. The date is a leap day.
        t.append({{QStringLiteral("reclam"), kAccented}, {QStringLiteral("protocolo"), 12345},
                  {QStringLiteral("honor"), -9876543210.99}, {QStringLiteral("data"), QDate(2024, 2, 29)},
                  {QStringLiteral("ativo"), true}, {QStringLiteral("idcalculis"), QString(254, QLatin1Char('z'))}});
        // The new row is the current one after append(), so the remove() that follows marks this
        // row and not the first.
        t.append({{QStringLiteral("reclam"), QStringLiteral("APAGADO")}});
        t.remove();
        // Only two fields are set afterwards. The number and date stay blank, and the reader must
        // see them as missing rather than as 0 or some date.
        t.appendBlank();
        t.set(QStringLiteral("reclam"), kLower);
        t.set(QStringLiteral("ativo"), false);
        ws.closeAll();

        const QJsonObject o = dump(m_dir.filePath(QStringLiteral("PROC.DBF")));
        QCOMPARE(o.value(QStringLiteral("encoding")).toString(), QStringLiteral("cp1252"));
        const QJsonArray fields = o.value(QStringLiteral("fields")).toArray();
        // One comparison fixes the names, order, types, widths and decimals of all the fields.
        // Names given in lower case are stored in upper case.
        QCOMPARE(QJsonDocument(fields).toJson(QJsonDocument::Compact),
                 QByteArray(R"([["RECLAM","C",30,0],["PROTOCOLO","N",5,0],["HONOR","N",14,2],["DATA","D",8,0],["ATIVO","L",1,0],["IDCALCULIS","C",254,0]])"));
        // Three rows were added and one was marked as deleted, so the reader reports 1 deleted and
        // 2 records. The deleted row is still in the file.
        QCOMPARE(o.value(QStringLiteral("deleted")).toInt(), 1);
        const QJsonArray rows = o.value(QStringLiteral("records")).toArray();
        QCOMPARE(rows.size(), 2);
        const QJsonObject r1 = rows[0].toObject();
        QCOMPARE(r1.value(QStringLiteral("RECLAM")).toString(), kAccented);
        QCOMPARE(r1.value(QStringLiteral("PROTOCOLO")).toInt(), 12345);
        QCOMPARE(r1.value(QStringLiteral("HONOR")).toDouble(), -9876543210.99);
        QCOMPARE(r1.value(QStringLiteral("DATA")).toString(), QStringLiteral("2024-02-29"));
        QCOMPARE(r1.value(QStringLiteral("ATIVO")).toBool(), true);
        QCOMPARE(r1.value(QStringLiteral("IDCALCULIS")).toString(), QString(254, QLatin1Char('z')));
        const QJsonObject r2 = rows[1].toObject();
        QCOMPARE(r2.value(QStringLiteral("RECLAM")).toString(), kLower);
        QVERIFY(r2.value(QStringLiteral("PROTOCOLO")).isNull());   // blank number
        QVERIFY(r2.value(QStringLiteral("DATA")).isNull());
        // The default is true, so a missing or blank value would fail here; only a stored false
        // passes.
        QCOMPARE(r2.value(QStringLiteral("ATIVO")).toBool(true), false);
    }

    void theirFileOpensInOurs_data()
    {
        QTest::addColumn<QString>("codepage");
        QTest::addColumn<bool>("memo");
        QTest::addColumn<int>("driver");
        // The last column is the driver byte expected in the header, by which the engine later
        // picks the page to decode with.
        QTest::newRow("cp1252") << "cp1252" << false << 0x03;
        QTest::newRow("cp850 with a memo field") << "cp850" << true << 0x02;
        QTest::newRow("cp860") << "cp860" << false << 0x24;
    }
    void theirFileOpensInOurs()
    {
        QFETCH(QString, codepage);
        QFETCH(bool, memo);
        QFETCH(int, driver);
        const QString path = m_dir.filePath(QStringLiteral("THEIRS_%1.DBF").arg(codepage));
        // Any older copy goes first, so the check for the file further down proves that this run
        // of the script wrote it.
        QFile::remove(path);
        QStringList args{path, codepage};
        if (memo)
            args << QStringLiteral("memo");
        runScript(QStringLiteral("dbf_write.py"), args);
        QVERIFY(QFileInfo::exists(path));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The language driver is byte 29 of the 32-byte DBF header. Both sides are compared as
            // unsigned, so the sign of char does not matter.
            QCOMPARE(static_cast<unsigned char>(f.read(32).at(29)), static_cast<unsigned char>(driver));
        }

        Workspace ws(m_dir.path());
        ITable& t = ws.open(path, QStringLiteral("t"));
        // The count is 5 in every case: the file with the memo has one field more, and the engine
        // leaves that one out of its list.
        QCOMPARE(t.fields().size(), size_t(5));   // the memo field is skipped, the rest is read
        QCOMPARE(t.fields()[1].name, QStringLiteral("VALOR"));
        QCOMPARE(t.fields()[1].decimals, 2);
        QStringList names;
        for (t.top(); !t.eof(); t.skip())
            names << t.trimmed(QStringLiteral("nome"));
        // The walk gives three names although reccount() below says 4: the record count takes in a
        // row that the walk passes over.
        QCOMPARE(names, (QStringList{kAccented, kLower, QStringLiteral("Último")}));
        t.top();
        QCOMPARE(t.num(QStringLiteral("valor")), 1234.5);
        QCOMPARE(t.num(QStringLiteral("qtd")), 7.0);
        QCOMPARE(t.date(QStringLiteral("dia")), QDate(2021, 3, 1));
        QVERIFY(t.logical(QStringLiteral("ativo")));
        t.skip();
        QCOMPARE(t.num(QStringLiteral("valor")), -0.25);
        // A blank date in the file comes back as a null QDate, not as an error.
        QVERIFY(t.date(QStringLiteral("dia")).isNull());
        t.bottom();
        QCOMPARE(t.num(QStringLiteral("valor")), 99999.99);
        QVERIFY(!t.logical(QStringLiteral("ativo")));
        QCOMPARE(t.reccount(), 4);

        // Written back by us in the file's own code page, read again by dbfread.
        t.top();
        // The letters exist in all three pages but under different byte values, so writing 1252
        // bytes into the cp850 or cp860 file would show up as wrong text in the dump.
        t.set(QStringLiteral("nome"), QStringLiteral("Ação ÇÃ"));
        t.append({{QStringLiteral("nome"), QStringLiteral("NOVO é")}, {QStringLiteral("qtd"), 3}});
        ws.closeAll();
        const QJsonObject o = dump(path);
        const QJsonArray rows = o.value(QStringLiteral("records")).toArray();
        // The file now holds 5 rows, 4 from before and the one appended. The dump leaves out the
        // row that the walk passed over, so 4 remain and the new one is rows[3].
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].toObject().value(QStringLiteral("NOME")).toString(), QStringLiteral("Ação ÇÃ"));
        QCOMPARE(rows[3].toObject().value(QStringLiteral("NOME")).toString(), QStringLiteral("NOVO é"));
        QCOMPARE(rows[3].toObject().value(QStringLiteral("QTD")).toInt(), 3);
        // Row 1 was rewritten by an engine that does not list the memo field. Its text still reads
        // back, so the bytes of a skipped field must be kept when a row is saved.
        if (memo)
            QCOMPARE(rows[0].toObject().value(QStringLiteral("OBS")).toString(), QStringLiteral("memo texto"));
    }

    // A DOS-era file that does not state its page (driver byte 0) is read as 1252 unless the
    // workspace says otherwise; the setting holds for the files opened after it.
    void unstatedDriverByteReadsAsTheWorkspaceSays()
    {
        const QString path = m_dir.filePath(QStringLiteral("UNSTATED.DBF"));
        QFile::remove(path);
        runScript(QStringLiteral("dbf_write.py"), {path, QStringLiteral("cp850")});
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Zeroing the driver byte alone leaves the text as cp850 bytes with nothing in the
            // file to say so.
            QVERIFY(f.seek(29));
            QVERIFY(f.write(QByteArray(1, '\0')) == 1);
        }
        Workspace ws(m_dir.path());
        QCOMPARE(ws.unstatedDriverPage(), CodePage::Id::Cp1252);
        {
            ITable& t = ws.open(path, QStringLiteral("t"));
            t.top();
            // For example, Ç is byte 0x80 in cp850, which 1252 reads as the euro sign.
            QVERIFY(t.trimmed(QStringLiteral("nome")) != kAccented);   // CP850 bytes read as 1252
            // The page is settled when a table is opened, so it has to be closed and opened again
            // for the new setting to count.
            ws.close(QStringLiteral("t"));
        }
        ws.setUnstatedDriverPage(CodePage::Id::Cp850);
        ITable& t = ws.open(path, QStringLiteral("t"));
        t.top();
        QCOMPARE(t.trimmed(QStringLiteral("nome")), kAccented);
        ws.closeAll();
    }

    void codePagesRoundTripEveryByte_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("portuguese");   // the page has every Portuguese letter
        QTest::newRow("1252") << int(CodePage::Id::Cp1252) << true;
        QTest::newRow("850") << int(CodePage::Id::Cp850) << true;
        QTest::newRow("860") << int(CodePage::Id::Cp860) << true;
        // Page 437 lacks letters such as Ã and Õ, so only the byte round trip is asked of it.
        QTest::newRow("437") << int(CodePage::Id::Cp437) << false;
    }
    void codePagesRoundTripEveryByte()
    {
        QFETCH(int, page);
        QFETCH(bool, portuguese);
        const CodePage& cp = CodePage::get(static_cast<CodePage::Id>(page));
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        // The length is passed because byte 0 is among the 256 and would end a plain C string at
        // once.
        const QString text = cp.decode(all.constData(), 256);
        // Holds only if each byte decodes to a character of its own. That includes values 1252
        // leaves unassigned, such as 0x81: turning them into one common mark would lose them on
        // the way back.
        QCOMPARE(cp.encode(text), all);
        const QString pt = QStringLiteral("ÁÀÂÃÉÊÍÓÔÕÚÜÇáàâãéêíóôõúüç");
        // Goes the other way, from text to bytes and back, to show that no Portuguese letter falls
        // to '?' in these pages.
        if (portuguese)
            QCOMPARE(cp.decode(cp.encode(pt).constData(), static_cast<int>(pt.size())), pt);
    }

    void languageDriverBytes()
    {
        // Byte 0 states no page, so the fallback given is used. The next line has the same
        // fallback with a stated page, and there the file's own byte wins.
        QCOMPARE(CodePage::forLanguageDriver(0x00, CodePage::Id::Cp850).id(), CodePage::Id::Cp850);
        QCOMPARE(CodePage::forLanguageDriver(0x03, CodePage::Id::Cp850).id(), CodePage::Id::Cp1252);
        QCOMPARE(CodePage::forLanguageDriver(0x03).id(), CodePage::Id::Cp1252);
        // With no fallback given, an unstated page is read as 1252.
        QCOMPARE(CodePage::forLanguageDriver(0x00).id(), CodePage::Id::Cp1252);
        QCOMPARE(CodePage::forLanguageDriver(0x02).id(), CodePage::Id::Cp850);
        QCOMPARE(CodePage::forLanguageDriver(0x24).id(), CodePage::Id::Cp860);
        QCOMPARE(CodePage::forLanguageDriver(0x01).id(), CodePage::Id::Cp437);
        // a character the page lacks becomes '?', never a silent byte of something else
        QCOMPARE(CodePage::windows1252().encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    }
};

QTEST_GUILESS_MAIN(TstTableInterop)
#include "tst_table_interop.moc"
