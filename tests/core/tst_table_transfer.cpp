// Bulk transfer: append from a table by field names with sound type and width conversion,
// append the lines of a fixed-column text file, copy rows and fields to a new table file.
#include "TestSupport.h"

#include "table/CodePage.h"
#include "table/TableCursor.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks the three bulk transfers by filling a small source, moving its rows and reading back the
// record numbers, the values and the notes a transfer leaves. Each test function, and each data
// row of one, starts with an emptied temporary directory and a new Workspace, so the same table
// names can be created again and again. Tables and cursors are reached by reference through that
// Workspace. Several tests then go past the handle that wrote: they reopen the file, or hand it to
// a Python reader. Refusals are checked twice where a file could be left behind, by the exception
// and by the file's absence.
class TstTableTransfer : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after the directory, so it is destroyed first: members go in reverse order, and
    // tables must be closed before their files are removed.
    std::unique_ptr<Workspace> ws;

    // The source table for the append and copy tests. Its last field has no namesake in the append
    // target, which has one of its own in return, so fields without a partner are covered as well.
    // The reference belongs to the Workspace and must not outlive it.
    ITable& legacy()
    {
        ITable& s = ws->create(QStringLiteral("LEGADO"),
                               {FieldDef::C(QStringLiteral("nome"), 30), FieldDef::N(QStringLiteral("codigo"), 8, 2),
                                FieldDef::C(QStringLiteral("quando"), 10), FieldDef::D(QStringLiteral("dia")),
                                FieldDef::C(QStringLiteral("valor"), 12), FieldDef::L(QStringLiteral("ativo")),
                                FieldDef::N(QStringLiteral("so_aqui"), 3)},
                               QStringLiteral("legado"), false);
        return s;
    }

private slots:
    void init()
    {
        // Runs before each data row too. Without it the second row would find LEGADO.DBF and
        // NOVO.DBF left by the first.
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(f));
        ws = std::make_unique<Workspace>(m_dir.path());
    }
    void cleanup() { ws.reset(); }

    void appendFromConvertsByFieldName_data()
    {
        // source field, its value, target field (of the target's type), expected value, a note?
        QTest::addColumn<QString>("srcField");
        QTest::addColumn<QVariant>("srcValue");
        QTest::addColumn<QString>("dstField");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("noted");
        // The target is 10 wide: "JOSÉ DA SI" is exactly 10 characters, with É taking one place,
        // as it does in a single-byte code page. Losing text counts as a note; padding a short one
        // does not.
        QTest::newRow("text cut") << "nome" << QVariant(QStringLiteral("JOSÉ DA SILVA SAURO")) << "nome"
                                  << QVariant(QStringLiteral("JOSÉ DA SI")) << true;
        QTest::newRow("text padded") << "nome" << QVariant(QStringLiteral("ANA")) << "nome"
                                     << QVariant(QStringLiteral("ANA       ")) << false;
        QTest::newRow("number fits") << "codigo" << QVariant(123.0) << "codigo" << QVariant(123.0) << false;
        // The target keeps one decimal. 12.25 is exact in binary, so this is a true tie and the
        // expected 12.3 fixes rounding away from zero; rounding half to even would give 12.2.
        QTest::newRow("number rounded to the decimals") << "codigo" << QVariant(12.25) << "codigo" << QVariant(12.3) << false;
        // With its one decimal the value needs seven places, "12345.0", and the field has five.
        // The decimal is not given up to make the digits fit: the field stays blank, which reads
        // as 0.
        QTest::newRow("number out of range left blank") << "codigo" << QVariant(12345.0) << "codigo" << QVariant(0.0) << true;
        QTest::newRow("text read as a date") << "quando" << QVariant(QStringLiteral("15/03/2021")) << "quando"
                                             << QVariant(QDate(2021, 3, 15)) << false;
        QTest::newRow("invalid date left empty") << "quando" << QVariant(QStringLiteral("31/02/2021")) << "quando"
                                                 << QVariant(QDate()) << true;
        QTest::newRow("date into text") << "dia" << QVariant(QDate(2020, 5, 4)) << "dia"
                                        << QVariant(QStringLiteral("04/05/2020")) << false;
        // Blanks around the number and a decimal comma are both accepted.
        QTest::newRow("text read as a number") << "valor" << QVariant(QStringLiteral(" 1234,5 ")) << "valor"
                                               << QVariant(1234.5) << false;
        QTest::newRow("text that is no number left blank") << "valor" << QVariant(QStringLiteral("doze")) << "valor"
                                                           << QVariant(0.0) << true;
        QTest::newRow("logical into text") << "ativo" << QVariant(true) << "ativo" << QVariant(QStringLiteral("T")) << false;
    }
    void appendFromConvertsByFieldName()
    {
        QFETCH(QString, srcField);
        QFETCH(QVariant, srcValue);
        QFETCH(QString, dstField);
        QFETCH(QVariant, expected);
        QFETCH(bool, noted);
        ITable& s = legacy();
        // Only the field under test is filled. The others stay blank, so a row expecting no note
        // also proves that blank text going into a date or a number is not reported.
        s.append({{srcField, srcValue}});
        s.append({{QStringLiteral("nome"), QStringLiteral("APAGADO")}});
        // Acts on the current row, which after an append is the new one, so it must directly
        // follow the append it is meant to delete.
        s.remove();
        ITable& t = ws->create(QStringLiteral("NOVO"),
                               {FieldDef::C(QStringLiteral("nome"), 10), FieldDef::N(QStringLiteral("codigo"), 5, 1),
                                FieldDef::D(QStringLiteral("quando")), FieldDef::C(QStringLiteral("dia"), 10),
                                FieldDef::N(QStringLiteral("valor"), 9, 2), FieldDef::C(QStringLiteral("ativo"), 1),
                                FieldDef::C(QStringLiteral("so_novo"), 3)},
                               QStringLiteral("novo"));
        const std::vector<int> added = t.appendFrom(s);
        QCOMPARE(added, (std::vector<int>{1}));   // the deleted source row is skipped
        t.go(1);
        QCOMPARE(t.value(dstField), expected);
        QCOMPARE(t.text(QStringLiteral("so_novo")), QStringLiteral("   "));
        QCOMPARE(!static_cast<TableCursor&>(t).lastTransferNotes().isEmpty(), noted);
        // whatever was written reads back the same from the file
        ws->close(QStringLiteral("novo"));
        ITable& again = ws->open(QStringLiteral("NOVO"), QStringLiteral("novo"));
        QCOMPARE(again.value(dstField), expected);
    }

    void appendFromWithAConditionAndFromACursor()
    {
        ITable& c = ws->createCursor(QStringLiteral("imp"), {FieldDef::N(QStringLiteral("protocolo"), 6),
                                                             FieldDef::L(QStringLiteral("importar"))});
        // Protocols 2 and 4 are marked for import, 1 and 3 are not.
        for (int i = 1; i <= 4; ++i)
            c.append({{QStringLiteral("protocolo"), i}, {QStringLiteral("importar"), i % 2 == 0}});
        ITable& t = ws->create(QStringLiteral("CART"), {FieldDef::N(QStringLiteral("protocolo"), 6)}, QStringLiteral("cart"));
        // A row already in the target makes its numbering differ from the source's: source rows 2
        // and 4 arrive as records 2 and 3, and the returned numbers are the target's.
        t.appendBlank();
        const std::vector<int> added = t.appendFrom(c, [](const ITable& r) { return r.logical(QStringLiteral("importar")); });
        QCOMPARE(added, (std::vector<int>{2, 3}));
        t.go(3);
        QCOMPARE(t.num(QStringLiteral("protocolo")), 4.0);
    }

    void appendFromSdfCutsLinesIntoFields()
    {
        const QString path = m_dir.filePath(QStringLiteral("relogio.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 3 + 5 + 8 = 16 columns; what lies beyond is dropped, short lines leave blanks.
        f.write("001 12,5202103150000 EXTRA\r\n");
        // A short line and an empty one each still make a row, so the row count follows the lines
        // and not their content.
        f.write("002\n");
        f.write("\r\n");
        // A lone carriage return ends this line. Cut by width it gives "003", "   xx" and
        // "20219999", whose month is 99, so number and date both fail while the row is still
        // added.
        f.write("003   xx20219999\r");
        f.write("004 1.25      ");
        f.write("\x1a" "ignored after the end mark\n");
        // Closing flushes the buffered bytes; the import opens the file by its path and could
        // otherwise read it incomplete.
        f.close();
        ITable& t = ws->createCursor(QStringLiteral("codin"),
                                     {FieldDef::C(QStringLiteral("mat"), 3), FieldDef::N(QStringLiteral("v"), 5, 2),
                                      FieldDef::D(QStringLiteral("d"))});
        const std::vector<int> added = t.appendFromSdf(path);
        QCOMPARE(added.size(), size_t(5));
        t.go(1);
        QCOMPARE(t.text(QStringLiteral("mat")), QStringLiteral("001"));
        QCOMPARE(t.num(QStringLiteral("v")), 12.5);
        QCOMPARE(t.date(QStringLiteral("d")), QDate(2021, 3, 15));
        t.go(2);
        QCOMPARE(t.text(QStringLiteral("mat")), QStringLiteral("002"));
        QCOMPARE(t.num(QStringLiteral("v")), 0.0);
        t.go(3);
        QCOMPARE(t.text(QStringLiteral("mat")), QStringLiteral("   "));
        t.go(4);
        QVERIFY(t.date(QStringLiteral("d")).isNull());
        // The notes cover the whole transfer, not the current row. The blank numbers and dates of
        // the short lines add none.
        QCOMPARE(static_cast<TableCursor&>(t).lastTransferNotes().size(), 2);   // "xx" and the bad date
        t.go(5);
        QCOMPARE(t.num(QStringLiteral("v")), 1.25);
        QVERIFY_THROWS_EXCEPTION(TableError, t.appendFromSdf(m_dir.filePath(QStringLiteral("nada.txt"))));
    }

    // Text fields take the line's bytes as the code page reads them, side by side or between
    // fields of other types, in a memory cursor and in a table file alike.
    void appendFromSdfKeepsTextFieldsAsRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArrayList>("lines");   // what each row holds, as the line's bytes
        QByteArray everyByte;
        // The three bytes left out end a line or the file. The other 253 make nine full lines of
        // 28 and a tenth of one byte.
        for (int b = 0; b < 256; ++b)
            if (b != '\n' && b != '\r' && b != 0x1a)
                everyByte += char(b);
        QByteArray file, crlf;
        QByteArrayList lines;
        for (qsizetype i = 0; i < everyByte.size(); i += 28) {
            lines << everyByte.mid(i, 28);
            crlf += lines.back() + "\r\n";
        }
        QTest::newRow("every byte of the page") << crlf << lines;
        // The literal is broken before the date because a hex escape swallows the hex digits that
        // follow it, and 2 is one.
        QTest::newRow("accented text") << QByteArray("Jo\xe3o\xe7  1.5\xc1\xc9\xcd\xd3\xda" "20210315\xaaT\x80\xe2\xea\r\n")
                                       << QByteArrayList{"Jo\xe3o\xe7  1.5\xc1\xc9\xcd\xd3\xda" "20210315\xaaT\x80\xe2\xea"};
        QTest::newRow("short lines") << QByteArray("ab\nabcd\nabcde 2\nabcde  2.5abc\n\nabcde  2.5abcde20210315xTfg\n")
                                     << QByteArrayList{"ab", "abcd", "abcde 2", "abcde  2.5abc", "", "abcde  2.5abcde20210315xTfg"};
        // "\n\r" is two line ends, not one, hence the empty row before "five". The last line needs
        // no end at all.
        QTest::newRow("line ends") << QByteArray("one\rtwo\nthree\r\nfour\n\rfive")
                                   << QByteArrayList{"one", "two", "three", "four", "", "five"};
        QTest::newRow("end mark in a line") << QByteArray("abc\r\nde\x1a" "fgh\r\nijk\r\n") << QByteArrayList{"abc", "de"};
        // A mark that opens a line adds no row, while text before a mark, as in the case above,
        // still does.
        QTest::newRow("end mark on its own line") << QByteArray("abc\r\n\x1a\r\nijk\r\n") << QByteArrayList{"abc"};
        QTest::newRow("past the fields") << QByteArray("abcde  2.5abcde20210315xTfghiEXTRA COLUMNS\r\n")
                                         << QByteArrayList{"abcde  2.5abcde20210315xTfghiEXTRA COLUMNS"};
        // The lengths are given because the data holds zero bytes, at which a plain C string would
        // stop.
        QTest::newRow("control bytes") << QByteArray(" \t\0\x01 ", 5) + QByteArray("  3.0\x7f\x1b\t \0", 10) + "\n"
                                       << QByteArrayList{QByteArray(" \t\0\x01 ", 5) + QByteArray("  3.0\x7f\x1b\t \0", 10)};
    }
    void appendFromSdfKeepsTextFieldsAsRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArrayList, lines);
        const QString path = m_dir.filePath(QStringLiteral("linhas.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        // 2 + 3 + 4 + 5 + 8 + 1 + 1 + 4 = 28 columns.
        const FieldList fields = {FieldDef::C(QStringLiteral("a"), 2), FieldDef::C(QStringLiteral("b"), 3),
                                  FieldDef::N(QStringLiteral("n"), 5, 1), FieldDef::C(QStringLiteral("c"), 5),
                                  FieldDef::D(QStringLiteral("d")), FieldDef::C(QStringLiteral("e"), 1),
                                  FieldDef::L(QStringLiteral("l")), FieldDef::C(QStringLiteral("g"), 3)};
        const CodePage& cp = CodePage::windows1252();
        for (const bool onDisk : {false, true}) {
            ITable& t = onDisk ? ws->create(QStringLiteral("LINHAS"), fields, QStringLiteral("linhas"), false)
                               : ws->createCursor(QStringLiteral("codin"), fields);
            QCOMPARE(t.appendFromSdf(path).size(), size_t(lines.size()));
            for (int r = 0; r < lines.size(); ++r) {
                QVERIFY(t.go(r + 1));
                qsizetype col = 0;
                for (const FieldDef& fd : fields) {
                    const QByteArray piece = lines[r].mid(col, fd.width).leftJustified(fd.width, ' ');
                    // Moves on before the type check, so fields that are not text still use up
                    // their columns.
                    col += fd.width;
                    if (fd.type != FieldType::Character)
                        continue;
                    // What a write of the piece's text gives, read back.
                    const QByteArray stored = cp.encode(cp.decode(piece.constData(), static_cast<int>(piece.size())));
                    QCOMPARE(t.text(fd.name), cp.decode(stored.constData(), static_cast<int>(stored.size())));
                }
            }
            // The loop takes its expected text from CodePage itself, so a wrong mapping there
            // could agree with itself. These literals pin the result independently.
            if (QTest::currentDataTag() == QByteArray("accented text")) {
                QCOMPARE(t.text(QStringLiteral("a")), QStringLiteral("Jo"));
                QCOMPARE(t.text(QStringLiteral("b")), QStringLiteral("ãoç"));
                QCOMPARE(t.num(QStringLiteral("n")), 1.5);
                QCOMPARE(t.text(QStringLiteral("c")), QStringLiteral("ÁÉÍÓÚ"));
                QCOMPARE(t.date(QStringLiteral("d")), QDate(2021, 3, 15));
                QCOMPARE(t.text(QStringLiteral("e")), QStringLiteral("ª"));
                QVERIFY(t.logical(QStringLiteral("l")));
                QCOMPARE(t.text(QStringLiteral("g")), QStringLiteral("€âê"));
            }
            ws->close(onDisk ? QStringLiteral("linhas") : QStringLiteral("codin"));
        }
    }

    void copyToWritesChosenRowsAndFields()
    {
        ITable& s = legacy();
        for (int i = 1; i <= 5; ++i)
            s.append({{QStringLiteral("nome"), QStringLiteral("LINHA %1 çã").arg(i)}, {QStringLiteral("codigo"), i},
                      {QStringLiteral("dia"), QDate(2020, 1, i)}});
        s.go(2);
        s.remove();
        // Each row that drops out has its own reason: 1 fails the condition, 2 is deleted, 5 is
        // filtered. Rows 3 and 4 remain.
        s.setFilter([](const ITable& r) { return r.num(QStringLiteral("codigo")) != 5; });
        const QString out = m_dir.filePath(QStringLiteral("P0000001.DBF"));
        s.copyTo(out, [](const ITable& r) { return r.num(QStringLiteral("codigo")) > 1; },
                 {QStringLiteral("codigo"), QStringLiteral("nome")});
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("P0000001.CDX"))));
        ITable& c = ws->open(out, QStringLiteral("p0"));
        QCOMPARE(c.fields().size(), size_t(2));
        // Fields come in the order asked for, not the source's, and names given in lower case read
        // back in upper case.
        QCOMPARE(c.fields()[0].name, QStringLiteral("CODIGO"));
        QStringList names;
        for (c.top(); !c.eof(); c.skip())
            names << c.trimmed(QStringLiteral("nome"));
        QCOMPARE(names, (QStringList{QStringLiteral("LINHA 3 çã"), QStringLiteral("LINHA 4 çã")}));
        ws->close(QStringLiteral("p0"));
        // an existing file is refused unless overwriting is asked for
        QVERIFY_THROWS_EXCEPTION(TableError, s.copyTo(out));
        s.clearFilter();
        s.copyTo(out, {}, {}, true);
        // No filter, condition or field list now: five rows less the deleted one.
        QCOMPARE(ws->open(out, QStringLiteral("p0")).reccount(), 4);
        QVERIFY_THROWS_EXCEPTION(TableError, s.copyTo(m_dir.filePath(QStringLiteral("X.DBF")), {}, {QStringLiteral("nada")}));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("X.DBF"))));
    }

    void copyToReadsInDbfread()
    {
        ITable& c = ws->createCursor(QStringLiteral("protocolo"),
                                     {FieldDef::N(QStringLiteral("protocolo"), 5), FieldDef::C(QStringLiteral("obs1"), 40)});
        c.append({{QStringLiteral("protocolo"), 7}, {QStringLiteral("obs1"), QStringLiteral("Audiência às 14h")}});
        const QString out = m_dir.filePath(QStringLiteral("PROT.DBF"));
        c.copyTo(out);
        // Starts as a failure, so a run that never sets the exit code cannot pass.
        int rc = -1;
        const QString got = testsupport::runPython(
            QStringLiteral("import sys, dbfread\nfor r in dbfread.DBF(sys.argv[1]):\n    print(int(r['PROTOCOLO']), r['OBS1'])\n"),
            {out}, &rc);
        QCOMPARE(rc, 0);
        QCOMPARE(got.trimmed(), QStringLiteral("7 Audiência às 14h"));
    }

    void wideCursorFieldsCannotGoToATableFile()
    {
        // A memory cursor takes 430 characters, more than a DBF character field commonly holds
        // (254).
        ITable& c = ws->createCursor(QStringLiteral("saidarel"), {FieldDef::C(QStringLiteral("linharel"), 430)});
        c.appendBlank();
        QVERIFY_THROWS_EXCEPTION(TableError, c.copyTo(m_dir.filePath(QStringLiteral("W.DBF"))));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("W.DBF"))));
    }
};

QTEST_GUILESS_MAIN(TstTableTransfer)
#include "tst_table_transfer.moc"
