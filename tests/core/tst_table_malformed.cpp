// Malformed and truncated table files give a clear error naming the file, never a crash or a
// silent misread; the fuzzer's findings are kept as fixtures and must do the same.
#include "TestSupport.h"

#include "table/DbfTable.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A good file: 3 rows of N(5), C(10), D.
QByteArray goodFile(const QString& dir)
{
    // Each call starts from a fresh file, since more than one test asks for the good bytes in the
    // same directory.
    const QString path = dir + QStringLiteral("/GOOD.DBF");
    QFile::remove(path);
    {
        // The workspace closes at the end of this block, so the bytes read back below are those
        // left on disk after the table is closed.
        Workspace ws(dir);
        ITable& t = ws.create(path,
                              {FieldDef::N(QStringLiteral("id"), 5), FieldDef::C(QStringLiteral("nome"), 10),
                               FieldDef::D(QStringLiteral("dia"))},
                              QStringLiteral("g"));
        for (int i = 1; i <= 3; ++i)
            t.append({{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("N%1").arg(i)},
                      {QStringLiteral("dia"), QDate(2020, 1, i)}});
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Overwrites two bytes in place, low byte first: 60000 (0xEA60) is stored as 60 EA.
void put16(QByteArray& b, int at, int v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Opens and walks every row; returns the error text, or empty when the file read cleanly.
QString openAndScan(const QString& path)
{
    // Every field of every row is read, so a fault that shows only when a value is decoded
    // surfaces too. Only TableError becomes text; another exception escapes and fails the test.
    try {
        auto t = DbfTable::open(path, QStringLiteral("x"), OpenMode::ReadOnly);
        for (t->top(); !t->eof(); t->skip())
            for (int i = 0; i < static_cast<int>(t->fields().size()); ++i)
                t->value(i);
        return {};
    } catch (const TableError& e) {
        return e.message();
    }
}
} // namespace

// The tests share one temporary directory and keep apart by file name; GOOD.DBF is rewritten by
// each call of goodFile.
class TstTableMalformed : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void malformedFilesGiveAnErrorNamingTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");   // a word of the message
        // Each case damages its own copy of these bytes; assigning good to b again drops the
        // damage of the case before.
        const QByteArray good = goodFile(m_dir.path());
        // header: 32 + 3*32 + 1 = 129; record length 1 + 5 + 10 + 8 = 24
        QByteArray b;

        QTest::newRow("empty file") << QByteArray() << "truncado";
        QTest::newRow("cut inside the header word") << good.left(20) << "truncado";
        // 80 bytes hold the 32-byte header start, one whole descriptor and half of the second.
        QTest::newRow("cut inside the descriptors") << good.left(80) << "cabeçalho";
        b = good; put16(b, 8, 40);
        QTest::newRow("header length too small") << b << "cabeçalho";
        b = good; put16(b, 8, 60000);
        QTest::newRow("header length beyond the file") << b << "cabeçalho";
        b = good; put16(b, 10, 30);
        QTest::newRow("record length not matching the fields") << b << "registro";
        // One row more than the three present: 129 + 4 * 24 = 225 bytes would be needed.
        b = good; put32(b, 4, 4);
        QTest::newRow("count beyond the file size") << b << "contagem";
        // The largest 32-bit count; multiplied by the record length it no longer fits in 32 bits.
        b = good; put32(b, 4, 0xFFFFFFFFu);
        QTest::newRow("huge count") << b << "contagem";
        // Leaves 182 bytes: two whole rows and 5 bytes of the third, while the header still counts
        // three.
        QTest::newRow("cut inside the rows") << good.left(129 + 24 * 2 + 5) << "contagem";
        // Descriptors start at byte 32, 32 bytes apart; within one, the name is at 0, the type at
        // 11, the width at 16 and the decimals at 17.
        b = good; b[32 + 16] = 0;
        QTest::newRow("field of width zero") << b << "largura";
        b = good; b[32] = 0;
        QTest::newRow("field without a name") << b << "nome";
        b = good; b[32 + 17] = 5;
        QTest::newRow("numeric decimals beyond the width") << b << "decimais";
        // The name field grows from 10 to 12 as the date shrinks from 8 to 6, so the record length
        // still adds up (1 + 5 + 12 + 6 = 24) and only the date width is wrong.
        b = good; b[32 + 64 + 16] = 6; b[32 + 32 + 16] = 12;
        QTest::newRow("date field of width 6") << b << "data";
        b = good; b[32 + 11] = 0x01;
        QTest::newRow("type byte not a letter") << b << "tipo";
        // Byte 128 is the last of the 129-byte header, right after the third descriptor.
        b = good; b[128] = 'X';
        QTest::newRow("no terminator") << b << "terminador";
        b = good; b[32 + 1] = '\x07';
        QTest::newRow("control character in a name") << b << "nome";
    }
    void malformedFilesGiveAnErrorNamingTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString path = m_dir.filePath(QStringLiteral("BAD.DBF"));
        QFile f(path);
        // The file name is reused for each case, so truncating keeps a longer earlier case from
        // leaving its tail behind.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const QString msg = openAndScan(path);
        QVERIFY2(msg.contains(path), qPrintable(msg));
        QVERIFY2(msg.contains(why, Qt::CaseInsensitive), qPrintable(msg));
    }

    void unknownFieldTypesAreSkipped()
    {
        QByteArray b = goodFile(m_dir.path());
        b[32 + 32 + 11] = 'M';   // nome becomes a (memo-like) field of another type
        const QString path = m_dir.filePath(QStringLiteral("MEMO.DBF"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        auto t = DbfTable::open(path, QStringLiteral("x"), OpenMode::Shared);
        // The skipped field leaves the field list, but its 10 bytes still count in the row: the
        // date after it must read from its old place.
        QCOMPARE(t->fields().size(), size_t(2));
        QCOMPARE(t->fieldIndex(QStringLiteral("nome")), -1);
        t->go(2);
        QCOMPARE(t->num(QStringLiteral("id")), 2.0);
        QCOMPARE(t->date(QStringLiteral("dia")), QDate(2020, 1, 2));
        // writing the row keeps the bytes of the skipped field, also when the fields written
        // lie on both sides of it
        t->set(QStringLiteral("id"), 20);
        t->setFields({{t->fieldIndex(QStringLiteral("id")), 21}, {t->fieldIndex(QStringLiteral("dia")), QDate(2021, 5, 6)}});
        QCOMPARE(t->num(QStringLiteral("id")), 21.0);
        // Takes one value for each field still listed, in order, with none for the skipped one.
        t->setRowValues({22, QDate(2021, 5, 7)});
        t->appendBlank();
        // Closes the table before the raw bytes are checked.
        t.reset();
        QFile g(path);
        QVERIFY(g.open(QIODevice::ReadOnly));
        const QByteArray after = g.readAll();
        // Row 2 starts at 129 + 24 = 153: the deletion mark at 0, id at 1 to 5, the skipped field
        // at 6 to 15, the date at 16 to 23.
        QCOMPARE(after.mid(129 + 24 + 6, 10), QByteArray("N2        "));
        QCOMPARE(after.mid(129 + 24 + 1, 5), QByteArray("   22"));
        QCOMPARE(after.mid(129 + 24 + 16, 8), QByteArray("20210507"));
    }

    void fixturesNeverCrash()
    {
        QDirIterator it(testsupport::fixturePath(QStringLiteral("table")), {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")},
                        QDir::Files);
        int n = 0;
        while (it.hasNext()) {
            const QString src = it.next();
            const QString path = m_dir.filePath(QStringLiteral("FIX.DBF"));
            // QFile::copy does not overwrite, so the copy of the previous round has to go first.
            QFile::remove(path);
            QVERIFY(QFile::copy(src, path));
            // The copy takes over the permissions of its source, so a read-only fixture would give
            // a read-only copy.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            const QString msg = openAndScan(path);
            // Either outcome passes, a clean read or an error naming the copy; the fixture's own
            // name is added to tell which one failed.
            QVERIFY2(msg.isEmpty() || msg.contains(path), qPrintable(src + QStringLiteral(": ") + msg));
            ++n;
        }
        // Without this, an empty or misplaced fixture directory would pass.
        QVERIFY(n > 0);
    }
};

QTEST_GUILESS_MAIN(TstTableMalformed)
#include "tst_table_malformed.moc"
