// Table engine writes: several fields of a row in one write (setFields), on a table file and on
// a temporary cursor; what a write leaves alone; all-or-nothing refusals; keys following the
// write; texts read by position; the header a write leaves behind in each open mode.
#include "table/DbfTable.h"
#include "table/TableError.h"
#include "table/Workspace.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
FieldList dayFields()
{
    return {FieldDef::D(QStringLiteral("dia")),         FieldDef::C(QStringLiteral("ent1"), 5),
            FieldDef::C(QStringLiteral("saida1"), 5),   FieldDef::N(QStringLiteral("trabalho"), 5, 2),
            FieldDef::N(QStringLiteral("hextra"), 5, 2), FieldDef::C(QStringLiteral("obs"), 20),
            FieldDef::L(QStringLiteral("atestado")),    FieldDef::C(QStringLiteral("calcular"), 1)};
}

enum Field { Dia, Ent1, Saida1, Trabalho, Hextra, Obs, Atestado, Calcular };

void addDay(ITable& t, int d, const QString& ent, const QString& obs)
{
    t.append({{QStringLiteral("dia"), QDate(2024, 3, d)}, {QStringLiteral("ent1"), ent},
              {QStringLiteral("saida1"), QStringLiteral("17:00")}, {QStringLiteral("trabalho"), 1.25},
              {QStringLiteral("hextra"), 0.5}, {QStringLiteral("obs"), obs},
              {QStringLiteral("calcular"), QStringLiteral("S")}});
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TstTableWrites : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<Workspace> ws;

    // Three days, on a table file or on a temporary cursor.
    ITable& days(bool onFile)
    {
        ITable& t = onFile ? ws->create(QStringLiteral("DIAS"), dayFields(), QStringLiteral("dados"))
                           : ws->createCursor(QStringLiteral("dados"), dayFields());
        addDay(t, 1, QStringLiteral("08:00"), QStringLiteral("PRIMEIRO"));
        addDay(t, 2, QStringLiteral("09:00"), QStringLiteral("SEGUNDO"));
        addDay(t, 3, QStringLiteral("10:00"), QStringLiteral("TERCEIRO"));
        return t;
    }

    static void onBothKinds()
    {
        QTest::addColumn<bool>("onFile");
        QTest::newRow("table file") << true;
        QTest::newRow("temporary cursor") << false;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(f));
        ws = std::make_unique<Workspace>(m_dir.path());
    }
    void cleanup() { ws.reset(); }

    void writesOnlyTheNamedFields_data() { onBothKinds(); }
    void writesOnlyTheNamedFields()
    {
        QFETCH(bool, onFile);
        ITable& t = days(onFile);
        t.go(2);
        // Another handle changes a field in between, after this one read the row.
        std::unique_ptr<ITable> other = t.cursor();
        std::unique_ptr<Workspace> elsewhere;
        ITable* o = other.get();
        if (onFile) {
            elsewhere = std::make_unique<Workspace>(m_dir.path());
            o = &elsewhere->open(QStringLiteral("DIAS"), QStringLiteral("dados"));
        }
        o->go(2);
        o->set(Obs, QStringLiteral("MUDADO AO LADO"));

        t.setFields({{Trabalho, 9.5}, {Hextra, 1.0}, {Calcular, QStringLiteral("N")}});
        QCOMPARE(t.num(QStringLiteral("trabalho")), 9.5);
        QCOMPARE(t.num(QStringLiteral("hextra")), 1.0);
        QCOMPARE(t.text(QStringLiteral("calcular")), QStringLiteral("N"));
        // The row is the row as it is now: the other handle's change is kept and shown.
        QCOMPARE(t.trimmed(QStringLiteral("obs")), QStringLiteral("MUDADO AO LADO"));
        QCOMPARE(t.text(QStringLiteral("ent1")), QStringLiteral("09:00"));
        QCOMPARE(t.date(QStringLiteral("dia")), QDate(2024, 3, 2));
        o->go(2);
        QCOMPARE(o->num(QStringLiteral("trabalho")), 9.5);
        QCOMPARE(o->trimmed(QStringLiteral("obs")), QStringLiteral("MUDADO AO LADO"));
        // The neighbours are untouched.
        t.go(1);
        QCOMPARE(t.num(QStringLiteral("trabalho")), 1.25);
        t.go(3);
        QCOMPARE(t.text(QStringLiteral("calcular")), QStringLiteral("S"));
        if (onFile) {
            elsewhere.reset();
            ws->close(QStringLiteral("dados"));
            ITable& again = ws->open(QStringLiteral("DIAS"), QStringLiteral("dados"));
            again.go(2);
            QCOMPARE(again.num(QStringLiteral("trabalho")), 9.5);
            QCOMPARE(again.num(QStringLiteral("hextra")), 1.0);
            QCOMPARE(again.trimmed(QStringLiteral("obs")), QStringLiteral("MUDADO AO LADO"));
        }
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<int>("badField");
        QTest::addColumn<QVariant>("badValue");
        for (bool onFile : {true, false}) {
            const char* kind = onFile ? "file" : "cursor";
            QTest::addRow("%s: number too large", kind) << onFile << int(Trabalho) << QVariant(100000.0);
            QTest::addRow("%s: not a number", kind) << onFile << int(Hextra) << QVariant(QStringLiteral("8h"));
            QTest::addRow("%s: not a date", kind) << onFile << int(Dia) << QVariant(QStringLiteral("31/02/2024"));
            QTest::addRow("%s: unknown field", kind) << onFile << 99 << QVariant(1.0);
            QTest::addRow("%s: negative field", kind) << onFile << -1 << QVariant(1.0);
        }
    }
    void refusalsWriteNothing()
    {
        QFETCH(bool, onFile);
        QFETCH(int, badField);
        QFETCH(QVariant, badValue);
        ITable& t = days(onFile);
        t.go(2);
        // The bad value comes last, after fields that could be written.
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFields({{Obs, QStringLiteral("NAO GRAVADO")},
                                                          {Calcular, QStringLiteral("N")},
                                                          {badField, badValue}}));
        QCOMPARE(t.trimmed(QStringLiteral("obs")), QStringLiteral("SEGUNDO"));
        auto c = t.cursor();
        c->go(2);
        QCOMPARE(c->trimmed(QStringLiteral("obs")), QStringLiteral("SEGUNDO"));
        QCOMPARE(c->text(QStringLiteral("calcular")), QStringLiteral("S"));
        QCOMPARE(c->num(QStringLiteral("trabalho")), 1.25);
        QCOMPARE(c->date(QStringLiteral("dia")), QDate(2024, 3, 2));
        QCOMPARE(t.reccount(), 3);
    }

    void noCurrentRowOrReadOnlyIsRefused()
    {
        ITable& t = days(true);
        t.goEof();
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFields({{Obs, QStringLiteral("X")}}));
        t.setFields({});   // nothing to write: nothing happens
        QCOMPARE(t.reccount(), 3);
        ws->close(QStringLiteral("dados"));
        ITable& r = ws->open(QStringLiteral("DIAS"), QStringLiteral("dados"), OpenMode::ReadOnly);
        r.go(1);
        QVERIFY_THROWS_EXCEPTION(TableError, r.setFields({{Obs, QStringLiteral("X")}}));
        QCOMPARE(r.trimmed(QStringLiteral("obs")), QStringLiteral("PRIMEIRO"));
    }

    void rowHeldByAnotherHandleIsRefused()
    {
        ITable& t = days(true);
        Workspace elsewhere(m_dir.path());
        ITable& o = elsewhere.open(QStringLiteral("DIAS"), QStringLiteral("dados"));
        QVERIFY(o.lockRecord(2));
        t.go(2);
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFields({{Obs, QStringLiteral("X")}, {Trabalho, 2.0}}));
        t.go(2);
        QCOMPARE(t.trimmed(QStringLiteral("obs")), QStringLiteral("SEGUNDO"));
        QCOMPARE(t.num(QStringLiteral("trabalho")), 1.25);
        // Its own lock is kept after the write; a lock it did not hold is not left behind.
        o.unlockAll();
        QVERIFY(t.lockRecord(2));
        t.setFields({{Obs, QStringLiteral("COM TRAVA")}});
        QVERIFY(t.holdsRecordLock(2));
        QVERIFY(!o.lockRecord(2));
        t.unlockAll();
        t.go(3);
        t.setFields({{Obs, QStringLiteral("SEM TRAVA")}});
        QVERIFY(!t.holdsRecordLock(3));
        QVERIFY(o.lockRecord(3));
        o.go(3);
        QCOMPARE(o.trimmed(QStringLiteral("obs")), QStringLiteral("SEM TRAVA"));
    }

    void keysFollowTheWrite_data() { onBothKinds(); }
    void keysFollowTheWrite()
    {
        QFETCH(bool, onFile);
        ITable& t = days(onFile);
        t.createTag(TagDef::on(QStringLiteral("obs"), QStringLiteral("obs")));
        t.setOrder(QStringLiteral("obs"));
        QVERIFY(t.seek(QStringLiteral("SEGUNDO")));
        t.setFields({{Obs, QStringLiteral("AAA")}, {Ent1, QStringLiteral("07:00")}});
        QCOMPARE(t.recno(), 2);   // stays on the row, which moved to the front
        t.top();
        QCOMPARE(t.recno(), 2);
        QVERIFY(!t.seek(QStringLiteral("SEGUNDO")));
        QVERIFY(t.seek(QStringLiteral("AA")));
        QCOMPARE(t.text(QStringLiteral("ent1")), QStringLiteral("07:00"));
        // A field named twice takes the later value.
        t.setFields({{Obs, QStringLiteral("ZZZ")}, {Obs, QStringLiteral("BBB")}});
        QStringList order;
        for (t.top(); !t.eof(); t.skip())
            order << t.trimmed(QStringLiteral("obs"));
        QCOMPARE(order, (QStringList{"BBB", "PRIMEIRO", "TERCEIRO"}));
    }

    void rowValuesAndSingleFieldsStillWriteTheSame_data() { onBothKinds(); }
    void rowValuesAndSingleFieldsStillWriteTheSame()
    {
        QFETCH(bool, onFile);
        ITable& t = days(onFile);
        t.go(1);
        std::vector<QVariant> row = t.rowValues();
        row[Obs] = QStringLiteral("INTEIRA");
        row[Atestado] = true;
        t.setRowValues(row);
        t.set(Trabalho, 3.0);
        auto c = t.cursor();
        c->go(1);
        QCOMPARE(c->rowValues().size(), dayFields().size());
        QCOMPARE(c->trimmed(QStringLiteral("obs")), QStringLiteral("INTEIRA"));
        QCOMPARE(c->logical(QStringLiteral("atestado")), true);
        QCOMPARE(c->num(QStringLiteral("trabalho")), 3.0);
        QCOMPARE(c->text(QStringLiteral("ent1")), QStringLiteral("08:00"));
        QCOMPARE(c->date(QStringLiteral("dia")), QDate(2024, 3, 1));
    }

    void textsByPositionFollowTheRow_data() { onBothKinds(); }
    void textsByPositionFollowTheRow()
    {
        QFETCH(bool, onFile);
        ITable& t = days(onFile);
        addDay(t, 4, QStringLiteral("08:00"), QStringLiteral("QUARTO"));
        QStringList ent;
        QStringList obs;
        for (t.top(); !t.eof(); t.skip()) {
            ent << t.text(Ent1);
            obs << t.text(Obs);
        }
        QCOMPARE(ent, (QStringList{"08:00", "09:00", "10:00", "08:00"}));
        QCOMPARE(obs.at(1), QStringLiteral("SEGUNDO").leftJustified(20));
        t.go(1);
        QCOMPARE(t.text(Trabalho), QStringLiteral("1.25"));   // other types as their value's text
        QCOMPARE(t.text(Ent1), t.value(Ent1).toString());
        t.set(Ent1, QStringLiteral("08:30"));
        QCOMPARE(t.text(Ent1), QStringLiteral("08:30"));
        t.go(4);
        QCOMPARE(t.text(Ent1), QStringLiteral("08:00"));
        t.goEof();
        QCOMPARE(t.text(Ent1), QStringLiteral("     "));
        QVERIFY_THROWS_EXCEPTION(TableError, t.text(99));
    }

    // The header date is today's after any write, whatever the open mode; the count is right.
    void writesLeaveTodayInTheHeader_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("wholeFile");
        QTest::newRow("shared, row lock") << int(OpenMode::Shared) << false;
        QTest::newRow("shared, whole-file lock") << int(OpenMode::Shared) << true;
        QTest::newRow("exclusive") << int(OpenMode::Exclusive) << false;
    }
    void writesLeaveTodayInTheHeader()
    {
        QFETCH(int, mode);
        QFETCH(bool, wholeFile);
        days(true);
        ws->close(QStringLiteral("dados"));
        const QString path = m_dir.filePath(QStringLiteral("DIAS.DBF"));
        {
            QFile f(path);   // as if last written long ago
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(1);
            f.write(QByteArray("\x55\x01\x02", 3));
        }
        ITable& t = ws->open(QStringLiteral("DIAS"), QStringLiteral("dados"), static_cast<OpenMode>(mode));
        if (wholeFile)
            QVERIFY(t.lockFile());
        t.go(2);
        t.setFields({{Obs, QStringLiteral("HOJE")}});
        const QDate today = QDate::currentDate();
        QByteArray head = fileBytes(path).left(32);
        QCOMPARE(int(static_cast<unsigned char>(head[1])), today.year() - 1900);
        QCOMPARE(int(head[2]), today.month());
        QCOMPARE(int(head[3]), today.day());
        addDay(t, 4, QStringLiteral("08:00"), QStringLiteral("QUARTO"));
        t.unlockAll();
        ws->close(QStringLiteral("dados"));
        head = fileBytes(path).left(32);
        QCOMPARE(int(static_cast<unsigned char>(head[4])), 4);   // the count
        ITable& again = ws->open(QStringLiteral("DIAS"), QStringLiteral("dados"));
        QCOMPARE(again.reccount(), 4);
        again.go(2);
        QCOMPARE(again.trimmed(QStringLiteral("obs")), QStringLiteral("HOJE"));
        again.go(4);
        QCOMPARE(again.trimmed(QStringLiteral("obs")), QStringLiteral("QUARTO"));
    }

    // Appends change only the date and the count in the header; a rewrite raises the change
    // counter by one and names its row. So a rewrite under the whole-file lock and an append
    // beside it never undo each other's bytes.
    void headerBytesOfAppendsAndRewrites()
    {
        ITable& t = days(true);
        const QString path = m_dir.filePath(QStringLiteral("DIAS.DBF"));
        const auto changeBytes = [&] { return fileBytes(path).mid(20, 8); };
        const auto counter = [&] {
            const QByteArray b = changeBytes();
            return quint32(quint8(b[0])) | quint32(quint8(b[1])) << 8 | quint32(quint8(b[2])) << 16 | quint32(quint8(b[3])) << 24;
        };
        const auto lastChanged = [&] { return int(quint8(changeBytes()[4])); };
        const QByteArray before = changeBytes();
        addDay(t, 4, QStringLiteral("08:00"), QStringLiteral("QUARTO"));
        t.appendBlank();
        QCOMPARE(changeBytes(), before);
        const quint32 c0 = counter();
        t.go(2);
        t.setFields({{Obs, QStringLiteral("A")}, {Trabalho, 2.0}});
        QCOMPARE(counter(), c0 + 1);
        QCOMPARE(lastChanged(), 2);
        QVERIFY(t.lockFile());
        t.go(3);
        t.set(Obs, QStringLiteral("B"));
        QCOMPARE(counter(), c0 + 2);
        QCOMPARE(lastChanged(), 3);
        Workspace elsewhere(m_dir.path());
        ITable& o = elsewhere.open(QStringLiteral("DIAS"), QStringLiteral("dados"));
        o.appendBlank();   // beside the whole-file lock
        QCOMPARE(counter(), c0 + 2);
        t.go(6);           // sees the new row, and writes it under its lock
        t.set(Obs, QStringLiteral("C"));
        QCOMPARE(counter(), c0 + 3);
        QCOMPARE(lastChanged(), 6);
        QCOMPARE(int(quint8(fileBytes(path)[4])), 6);
        t.unlockAll();
    }

    // Between two moves of a reader, another handle appends and rewrites: the reader takes in
    // all of it, rows and keys.
    void appendsAndRewritesBetweenTwoMovesAreTakenIn_data()
    {
        QTest::addColumn<int>("rewrites");   // 0: appends only; 1: one old row; 2: the new row; 3: two rows
        QTest::newRow("appends only") << 0;
        QTest::newRow("appends and an old row rewritten") << 1;
        QTest::newRow("a new row rewritten") << 2;
        QTest::newRow("appends and two rows rewritten") << 3;
    }
    void appendsAndRewritesBetweenTwoMovesAreTakenIn()
    {
        QFETCH(int, rewrites);
        ITable& t = days(true);
        t.createTag(TagDef::on(QStringLiteral("obs"), QStringLiteral("obs")));
        t.setOrder(1);
        t.top();   // keys built
        Workspace elsewhere(m_dir.path());
        ITable& o = elsewhere.open(QStringLiteral("DIAS"), QStringLiteral("dados"));
        addDay(o, 4, QStringLiteral("08:00"), QStringLiteral("QUARTO"));
        addDay(o, 5, QStringLiteral("08:00"), QStringLiteral("QUINTO"));
        if (rewrites == 1 || rewrites == 3) {
            o.go(3);
            o.setFields({{Obs, QStringLiteral("AAA")}});
        }
        if (rewrites == 2) {
            o.go(5);
            o.setFields({{Obs, QStringLiteral("ABC")}});
        }
        if (rewrites == 3) {
            o.go(1);
            o.setFields({{Obs, QStringLiteral("ZZZ")}});
        }
        QStringList order;
        for (t.top(); !t.eof(); t.skip())
            order << t.trimmed(QStringLiteral("obs"));
        QStringList expected{"PRIMEIRO", "QUARTO", "QUINTO", "SEGUNDO", "TERCEIRO"};
        if (rewrites == 1)
            expected = QStringList{"AAA", "PRIMEIRO", "QUARTO", "QUINTO", "SEGUNDO"};
        if (rewrites == 2)
            expected = QStringList{"ABC", "PRIMEIRO", "QUARTO", "SEGUNDO", "TERCEIRO"};
        if (rewrites == 3)
            expected = QStringList{"AAA", "QUARTO", "QUINTO", "SEGUNDO", "ZZZ"};
        QCOMPARE(order, expected);
        QCOMPARE(t.reccount(), 5);
    }

    // Rows changed after this handle read them, by another handle (which tells) or by a
    // writer killed before it could tell (bytes changed in the file only): a write under the
    // row's lock, or under the whole-file lock taken afterwards, starts from the row as the
    // file holds it, and the row shown afterwards is that row.
    void writesStartFromTheRowInTheFile_data()
    {
        QTest::addColumn<bool>("wholeFile");
        QTest::addColumn<bool>("told");
        QTest::newRow("row lock, change told") << false << true;
        QTest::newRow("row lock, change untold") << false << false;
        QTest::newRow("whole file, change told") << true << true;
        QTest::newRow("whole file, change untold") << true << false;
    }
    void writesStartFromTheRowInTheFile()
    {
        QFETCH(bool, wholeFile);
        QFETCH(bool, told);
        ITable& t = days(true);
        t.top();   // every row read
        const QString path = m_dir.filePath(QStringLiteral("DIAS.DBF"));
        if (told) {
            Workspace elsewhere(m_dir.path());
            ITable& o = elsewhere.open(QStringLiteral("DIAS"), QStringLiteral("dados"));
            o.go(2);
            o.set(Ent1, QStringLiteral("11:11"));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const int headerLength = 32 + 32 * int(dayFields().size()) + 1;
            const int recordLength = 1 + 8 + 5 + 5 + 5 + 5 + 20 + 1 + 1;
            f.seek(headerLength + recordLength + 1 + 8);   // row 2, field ent1
            f.write("11:11");
        }
        if (wholeFile)
            QVERIFY(t.lockFile());
        t.go(2);
        t.setFields({{Calcular, QStringLiteral("N")}, {Trabalho, 2.5}});
        QCOMPARE(t.text(QStringLiteral("ent1")), QStringLiteral("11:11"));
        QCOMPARE(t.text(QStringLiteral("calcular")), QStringLiteral("N"));
        t.unlockAll();
        Workspace fresh(m_dir.path());
        ITable& c = fresh.open(QStringLiteral("DIAS"), QStringLiteral("dados"));
        c.go(2);
        QCOMPARE(c.text(QStringLiteral("ent1")), QStringLiteral("11:11"));
        QCOMPARE(c.num(QStringLiteral("trabalho")), 2.5);
        QCOMPARE(c.trimmed(QStringLiteral("obs")), QStringLiteral("SEGUNDO"));
    }

    // Several rows in one call, as a run under the whole-file lock, alone with the file, or row
    // by row under each row's lock: every row holds its own values, the other fields keep what
    // the file held, another handle's next move sees them all, and the table stands on the
    // last row.
    void setFieldsOfRowsWritesEachRow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("whole file") << QStringLiteral("file");
        QTest::newRow("row locks") << QStringLiteral("rows");
        QTest::newRow("exclusive") << QStringLiteral("exclusive");
        QTest::newRow("temporary cursor") << QStringLiteral("cursor");
    }
    void setFieldsOfRowsWritesEachRow()
    {
        QFETCH(QString, how);
        ITable* t = &days(how != QStringLiteral("cursor"));
        addDay(*t, 4, QStringLiteral("11:00"), QStringLiteral("QUARTO"));
        addDay(*t, 5, QStringLiteral("12:00"), QStringLiteral("QUINTO"));
        if (how == QStringLiteral("exclusive")) {
            ws->closeAll();
            t = &ws->open(QStringLiteral("DIAS"), QStringLiteral("dados"), OpenMode::Exclusive);
        }
        Workspace other(m_dir.path());
        ITable* seen = how == QStringLiteral("file") || how == QStringLiteral("rows")
                           ? &other.open(QStringLiteral("DIAS"), QStringLiteral("dados"), OpenMode::ReadOnly)
                           : nullptr;
        if (seen)
            seen->top();   // its rows read before the write
        if (how == QStringLiteral("file"))
            QVERIFY(t->lockFile());
        t->setFieldsOfRows({{1, {{Trabalho, 2.0}, {Calcular, QStringLiteral("N")}}},
                            {2, {{Trabalho, 3.0}, {Calcular, QStringLiteral("N")}}},
                            {3, {{Trabalho, 4.0}, {Calcular, QStringLiteral("N")}}},
                            {5, {{Trabalho, 6.0}, {Calcular, QStringLiteral("N")}}}});
        QCOMPARE(t->recno(), 5);
        QCOMPARE(t->num(QStringLiteral("trabalho")), 6.0);
        t->unlockAll();
        const QStringList obs{"PRIMEIRO", "SEGUNDO", "TERCEIRO", "QUARTO", "QUINTO"};
        const QList<double> trabalho{2.0, 3.0, 4.0, 1.25, 6.0};
        const QStringList calcular{"N", "N", "N", "S", "N"};
        if (how == QStringLiteral("exclusive")) {
            ws->closeAll();
            t = &ws->open(QStringLiteral("DIAS"), QStringLiteral("dados"), OpenMode::ReadOnly);
        }
        for (ITable* v : {t, seen}) {
            if (!v)
                continue;
            for (int r = 1; r <= 5; ++r) {
                QVERIFY(v->go(r));
                QCOMPARE(v->num(QStringLiteral("trabalho")), trabalho[r - 1]);
                QCOMPARE(v->text(QStringLiteral("calcular")), calcular[r - 1]);
                QCOMPARE(v->trimmed(QStringLiteral("obs")), obs[r - 1]);
                QCOMPARE(v->num(QStringLiteral("hextra")), 0.5);
            }
        }
    }

    // A value that its field cannot hold refuses the whole call before any row is written.
    void setFieldsOfRowsRefusesBeforeWriting()
    {
        ITable& t = days(true);
        const QByteArray before = fileBytes(m_dir.filePath(QStringLiteral("DIAS.DBF")));
        QVERIFY(t.lockFile());
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFieldsOfRows({{1, {{Trabalho, 2.0}}}, {2, {{Trabalho, 123456.0}}}}));
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFieldsOfRows({{2, {{Trabalho, 2.0}}}, {1, {{Trabalho, 2.0}}}}));
        t.unlockAll();
        QCOMPARE(fileBytes(m_dir.filePath(QStringLiteral("DIAS.DBF"))), before);
    }

    // Rows that all take the same fields, named once: each row holds its values, in every way
    // of writing, byte for byte as the call naming the fields row by row leaves them.
    void setFieldsOfRowsWithTheFieldsNamedOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("whole file") << QStringLiteral("file");
        QTest::newRow("row locks") << QStringLiteral("rows");
        QTest::newRow("exclusive") << QStringLiteral("exclusive");
        QTest::newRow("temporary cursor") << QStringLiteral("cursor");
    }
    void setFieldsOfRowsWithTheFieldsNamedOnce()
    {
        QFETCH(QString, how);
        const bool onFile = how != QStringLiteral("cursor");
        std::vector<QByteArray> rows[2];
        for (int form = 0; form < 2; ++form) {
            ITable* t = &days(onFile);
            addDay(*t, 4, QStringLiteral("11:00"), QStringLiteral("QUARTO"));
            if (how == QStringLiteral("exclusive")) {
                ws->closeAll();
                t = &ws->open(QStringLiteral("DIAS"), QStringLiteral("dados"), OpenMode::Exclusive);
            }
            if (how == QStringLiteral("file"))
                QVERIFY(t->lockFile());
            const std::vector<int> recnos{1, 2, 4};
            const std::vector<QVariant> values{2.0, QStringLiteral("N"), 3.5, QStringLiteral("N"), 12.25, QStringLiteral("X")};
            if (form == 0) {
                t->setFieldsOfRows({Trabalho, Calcular}, recnos, values);
            } else {
                t->setFieldsOfRows({{1, {{Trabalho, values[0]}, {Calcular, values[1]}}},
                                    {2, {{Trabalho, values[2]}, {Calcular, values[3]}}},
                                    {4, {{Trabalho, values[4]}, {Calcular, values[5]}}}});
            }
            QCOMPARE(t->recno(), 4);
            t->unlockAll();
            const QList<double> trabalho{2.0, 3.5, 1.25, 12.25};
            const QStringList calcular{"N", "N", "S", "X"};
            for (int r = 1; r <= 4; ++r) {
                QVERIFY(t->go(r));
                QCOMPARE(t->num(QStringLiteral("trabalho")), trabalho[r - 1]);
                QCOMPARE(t->text(QStringLiteral("calcular")), calcular[r - 1]);
                QCOMPARE(t->num(QStringLiteral("hextra")), 0.5);
                QByteArray row;
                for (const QVariant& v : t->rowValues())
                    row += v.toString().toUtf8() + '|';
                rows[form].push_back(row);
            }
            ws->closeAll();
            if (onFile)
                ws->removeTableFile(QStringLiteral("DIAS"));
        }
        QCOMPARE(rows[0], rows[1]);
    }

    // A value its field cannot hold, a row out of order or a count of values that does not fit
    // the rows refuses the whole call before anything is written.
    void setFieldsOfRowsWithTheFieldsNamedOnceRefusesBeforeWriting()
    {
        ITable& t = days(true);
        const QByteArray before = fileBytes(m_dir.filePath(QStringLiteral("DIAS.DBF")));
        QVERIFY(t.lockFile());
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFieldsOfRows({Trabalho}, {1, 2}, {2.0, 123456.0}));
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFieldsOfRows({Trabalho}, {2, 1}, {2.0, 2.0}));
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFieldsOfRows({Trabalho, Calcular}, {1, 2}, {2.0, 2.0}));
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFieldsOfRows({Trabalho}, {1, 9}, {2.0, 2.0}));
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFieldsOfRows({99}, {1}, {2.0}));
        t.unlockAll();
        QVERIFY_THROWS_EXCEPTION(TableError, t.setFieldsOfRows({Trabalho, Calcular}, {1, 2}, {2.0}));
        QCOMPARE(fileBytes(m_dir.filePath(QStringLiteral("DIAS.DBF"))), before);
    }

    // A field's text written in place is the text text() gives, on a row, past the last row
    // and for fields of every type; a text longer than the room given is not written.
    void textIntoGivesTheText_data() { onBothKinds(); }
    void textIntoGivesTheText()
    {
        QFETCH(bool, onFile);
        ITable& t = days(onFile);
        char16_t buf[32];
        for (const bool past : {false, true}) {
            if (past)
                t.goEof();
            else
                QVERIFY(t.go(2));
            for (int f = Dia; f <= Calcular; ++f) {
                const QString want = t.text(f);
                const int n = t.textInto(f, buf, 32);
                QCOMPARE(n, int(want.size()));
                QCOMPARE(QString::fromUtf16(buf, n), want);
            }
        }
        QVERIFY(t.go(2));
        QCOMPARE(t.textInto(Obs, buf, 19), -1);
        QCOMPARE(t.textInto(Obs, buf, 20), 20);
        QVERIFY_THROWS_EXCEPTION(TableError, t.textInto(99, buf, 32));
    }
};

QTEST_GUILESS_MAIN(TstTableWrites)
#include "tst_table_writes.moc"
