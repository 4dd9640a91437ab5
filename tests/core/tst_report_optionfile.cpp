// The saved-variables file and the report option files of a card and of a company: typed
// round trips, the file names, the two layouts, the version check, wrong types taking their defaults, and truncated or altered files
// giving the defaults without a crash.

#include "DataFolder.h"

#include "app/Globals.h"
#include "report/MemFile.h"
#include "report/ReportOptionFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The settings in the version that the file tests expect: ncversao becomes the prefix of the file
// names and, as a number, element 149 of the saved array; cversao is stored as text in element
// 150.
Globals version903()
{
    Globals g;
    g.ncversao = QStringLiteral("9.03");
    g.cversao = QStringLiteral("ZEPRAN - VERSÃO 9.03");
    return g;
}

// Sets each field that compareOptions looks at. The chosen flags include the first and last of
// both groups, saida 1 and 60 and acheck 1 and 59, so an index that is off by one at either edge
// of a block shows up in the layout tests.
ReportOptions sample()
{
    ReportOptions o;
    o.dinicio = QDate(2008, 3, 10);
    o.dfinal = QDate(2008, 4, 9);
    o.nrcolunasaida = 12;
    o.ndiames = 21;
    o.restOption = 6;
    o.layout = 4;
    for (int k : {1, 2, 3, 4, 22, 34, 35, 36, 37, 60})
        o.saida(k) = 1;
    for (int k : {1, 2, 17, 24, 36, 59})
        o.acheck(k) = 1;
    o.intermax = 2.5;
    o.intermin = 0.75;
    o.qualinterv = 1.5;
    o.vqtde10 = 8.0;
    o.hacomodacao = 0.25;
    o.interfixa = QStringLiteral("F");
    return o;
}

// Compares field by field, so a failure names the field. By default a failing QCOMPARE returns
// from this helper only: the test is marked as failed, but the caller goes on with its next
// statement.
void compareOptions(const ReportOptions& a, const ReportOptions& b)
{
    QCOMPARE(a.dinicio, b.dinicio);
    QCOMPARE(a.dfinal, b.dfinal);
    QCOMPARE(a.nrcolunasaida, b.nrcolunasaida);
    QCOMPARE(a.ndiames, b.ndiames);
    QCOMPARE(a.restOption, b.restOption);
    QCOMPARE(a.layout, b.layout);
    for (int k = 1; k <= kNtammatriz; ++k)
        QCOMPARE(a.saida(k), b.saida(k));
    // Box numbers start at 1, as in the saved array. The card layout has room for 59 boxes, and
    // companyRoundTrip clears box 59 in its expected value because the company layout stops at 57.
    for (int k = 1; k <= 59; ++k)
        QCOMPARE(a.acheck(k), b.acheck(k));
    QCOMPARE(a.intermax, b.intermax);
    QCOMPARE(a.intermin, b.intermin);
    QCOMPARE(a.qualinterv, b.qualinterv);
    QCOMPARE(a.vqtde10, b.vqtde10);
    QCOMPARE(a.hacomodacao, b.hacomodacao);
    QCOMPARE(a.interfixa, b.interfixa);
}

// Puts an array of the test's own making on disk under the variable name ASALVA, bypassing
// ReportOptionFile::write. This lets a test store a version or a length that write would not
// produce. Returns an empty path when the save fails.
QString writeArray(const QTemporaryDir& d, const MemArray& a)
{
    const QString path = d.filePath(QStringLiteral("9.0342.mem"));
    MemVariables vars;
    vars.insert(QStringLiteral("ASALVA"), a);
    if (!MemFile::save(path, vars).isEmpty())
        return {};
    return path;
}

} // namespace

// Qt Test runs the private slots as test functions, and calls a slot ending in _data first to fill
// the table of the slot with the same name.
class TestReportOptionFile : public QObject {
    Q_OBJECT
private slots:
    void memValuesRoundTrip();
    void fileName();
    void companyFileName_data();
    void companyFileName();
    void arrayLayout();
    void companyArrayLayout();
    void companyRoundTrip();
    void roundTrip();
    void neverSetBreakMode();
    void olderVersion_data();
    void olderVersion();
    void wrongTypesTakeDefaults();
    void foundWithoutCase();
    void corruptFiles();
    void failedWrite();
};

void TestReportOptionFile::memValuesRoundTrip()
{
    MemVariables vars;
    // One value of each type with its awkward cases: a fraction, a negative number, accented text,
    // an empty text, a leap day, an empty date at index 5 and both logical values.
    vars.insert(QStringLiteral("A"), {MemValue::number(9.03), MemValue::number(-0.5), MemValue::text(QStringLiteral("Ação")),
                                      MemValue::text(QString()), MemValue::date(QDate(2008, 2, 29)), MemValue::date(QDate()),
                                      MemValue::logical(true), MemValue::logical(false)});
    // A variable without elements must come back as a key with an empty array, not vanish from the
    // map.
    vars.insert(QStringLiteral("B"), {});
    const std::optional<MemVariables> back = MemFile::decode(MemFile::encode(vars));
    // QVERIFY leaves the test on failure, so the optional is known to hold a value when it is
    // dereferenced below.
    QVERIFY(back);
    QCOMPARE(back->keys(), vars.keys());
    QVERIFY(back->value(QStringLiteral("A")) == vars.value(QStringLiteral("A")));
    // An empty date has to keep its type. If it came back as another kind of value, a reader that
    // checks types would treat it as a wrong entry.
    QVERIFY(back->value(QStringLiteral("A"))[5].isDate());
    QVERIFY(!back->value(QStringLiteral("A"))[5].toDate().isValid());
    QVERIFY(back->value(QStringLiteral("B")).isEmpty());
}

void TestReportOptionFile::fileName()
{
    const Globals g = version903();
    // Version and card number are joined without separator or padding: "9.03" and 42 give
    // 9.0342.mem, "9.03" and 7 give 9.037.mem.
    QCOMPARE(ReportOptionFile::fileName(g, 42), QStringLiteral("9.0342.mem"));
    QCOMPARE(ReportOptionFile::fileName(g, 7), QStringLiteral("9.037.mem"));
    QCOMPARE(ReportOptionFile::olderVersionMessage(),
             QStringLiteral("As definições deste relatório\rFORAM SALVAS COM A VERSÃO ANTERIOR\rE FORAM DESCONSIDERADAS"));
}

// The name part is exactly eight characters: the company name is trimmed, cut or filled with E,
// and characters unfit for a file name become underscores. Companies that agree in their first
// eight characters therefore share one file.
void TestReportOptionFile::companyFileName_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("file");
    QTest::newRow("short name filled with E") << "LUZ" << "9.03LUZEEEEE.MEM";
    // Trimming has to come before cutting and filling. This name with its blanks is already eight
    // characters long, so without the trim no E would be added.
    QTest::newRow("blanks trimmed") << "  LUZ   " << "9.03LUZEEEEE.MEM";
    QTest::newRow("first eight characters") << "TRANSPORTES A" << "9.03TRANSPOR.MEM";
    QTest::newRow("shared with the same start") << "TRANSPORTES B" << "9.03TRANSPOR.MEM";
    QTest::newRow("two words") << "DISTRIBUIDORA NORTE" << "9.03DISTRIBU.MEM";
    QTest::newRow("inner blank kept") << "A B" << "9.03A BEEEEE.MEM";
    QTest::newRow("slash") << "A/B LTDA" << "9.03A_B LTDA.MEM";
    QTest::newRow("colon and backslash") << "C:\\X" << "9.03C__XEEEE.MEM";
    QTest::newRow("every unfit character") << "*?\"<>|" << "9.03______EE.MEM";
    // The dots stay and only the slashes are replaced: "../../x" becomes ".._.._x", seven
    // characters, and one E fills it to eight. Without a separator the result is a plain file
    // name.
    QTest::newRow("parent folder") << "../../x" << "9.03.._.._xE.MEM";
    QTest::newRow("empty") << "" << "9.03EEEEEEEE.MEM";
}

void TestReportOptionFile::companyFileName()
{
    QFETCH(QString, empresa);
    QFETCH(QString, file);
    QCOMPARE(ReportOptionFile::companyFileName(version903(), empresa), file);
    // A name with a slash would lead into another folder once it is joined to a path, so this is
    // checked for each row besides the exact name.
    QVERIFY(!ReportOptionFile::companyFileName(version903(), empresa).contains(QLatin1Char('/')));
}

// The company layout has 57 boxes at elements 67 to 123, so the five numbers begin at 124, two
// places earlier than in the card layout. The element numbers count from 1 and the C++ index is
// one less: box 36 is element 66 + 36 = 102, index 101.
void TestReportOptionFile::companyArrayLayout()
{
    ReportOptions o = sample();
    o.acheck(58) = 1;   // beyond the company file's boxes
    const MemArray a = ReportOptionFile::toArray(o, version903(), ReportOptionFile::Layout::Company);
    QCOMPARE(a.size(), 150);
    QVERIFY(a[0] == MemValue::date(QDate(2008, 3, 10)));
    QVERIFY(a[5] == MemValue::number(4));
    QVERIFY(a[6] == MemValue::number(1));     // saida 1 at 7
    QVERIFY(a[65] == MemValue::number(1));    // saida 60 at 66
    QVERIFY(a[66] == MemValue::number(1));    // box 1 at 67
    QVERIFY(a[101] == MemValue::number(1));   // box 36 at 102
    QVERIFY(a[122] == MemValue::number(0));   // box 57 at 123
    QVERIFY(a[123] == MemValue::number(2.5));   // intermax at 124
    QVERIFY(a[124] == MemValue::number(0.75));  // intermin
    QVERIFY(a[125] == MemValue::number(1.5));   // qualinterv
    QVERIFY(a[126] == MemValue::number(8.0));   // vqtde10
    QVERIFY(a[127] == MemValue::number(0.25));  // hacomodacao at 128
    // The elements between hacomodacao and the version hold zero. The sample's "F" would show up
    // here if the break mode were written to a company file.
    for (int e = 129; e <= 148; ++e)
        QVERIFY2(a[e - 1] == MemValue::number(0), qPrintable(QString::number(e)));   // no interfixa
    QVERIFY(a[148] == MemValue::number(9.03));
    QVERIFY(a[149] == MemValue::text(QStringLiteral("ZEPRAN - VERSÃO 9.03")));
}

void TestReportOptionFile::companyRoundTrip()
{
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("9.03LUZEEEEE.MEM"));
    QCOMPARE(ReportOptionFile::write(path, sample(), version903(), ReportOptionFile::Layout::Company), QString());
    const ReportOptionFile::Read r = ReportOptionFile::read(path, ReportOptionFile::Layout::Company);
    QCOMPARE(r.status, ReportOptionFile::Status::Loaded);
    ReportOptions want = sample();
    // Only box 59 needs clearing, since the sample never sets 58.
    want.acheck(59) = 0;         // boxes 58 and 59 are not kept
    // The break mode comes back unset, unlike in the card layout, where an unset mode is read as
    // "N".
    want.interfixa.reset();      // nor the break mode
    compareOptions(r.options, want);
    // An older company file is told as such.
    Globals old = version903();
    // Only the number changes and the version text still says 9.03, so it is the number that
    // decides whether the file counts as older.
    old.ncversao = QStringLiteral("4.01");
    QCOMPARE(ReportOptionFile::write(path, sample(), old, ReportOptionFile::Layout::Company), QString());
    QCOMPARE(ReportOptionFile::read(path, ReportOptionFile::Layout::Company).status, ReportOptionFile::Status::OlderVersion);
}

// Without a layout argument the card layout is used: 59 boxes at elements 67 to 125, five numbers
// at 126 to 130, the break mode at 131 and zeros up to the version at 149 and 150.
void TestReportOptionFile::arrayLayout()
{
    const MemArray a = ReportOptionFile::toArray(sample(), version903());
    QCOMPARE(a.size(), 150);
    QVERIFY(a[0] == MemValue::date(QDate(2008, 3, 10)));
    QVERIFY(a[1] == MemValue::date(QDate(2008, 4, 9)));
    QVERIFY(a[2] == MemValue::number(12));
    QVERIFY(a[3] == MemValue::number(21));
    QVERIFY(a[4] == MemValue::number(6));
    QVERIFY(a[5] == MemValue::number(4));
    QVERIFY(a[6] == MemValue::number(1));     // saida 1 at 7
    QVERIFY(a[65] == MemValue::number(1));    // saida 60 at 66
    QVERIFY(a[66] == MemValue::number(1));    // box 1 at 67
    QVERIFY(a[124] == MemValue::number(1));   // box 59 at 125
    QVERIFY(a[125] == MemValue::number(2.5));
    QVERIFY(a[126] == MemValue::number(0.75));
    QVERIFY(a[127] == MemValue::number(1.5));
    QVERIFY(a[128] == MemValue::number(8.0));
    QVERIFY(a[129] == MemValue::number(0.25));
    QVERIFY(a[130] == MemValue::text(QStringLiteral("F")));
    for (int e = 132; e <= 148; ++e)
        QVERIFY(a[e - 1] == MemValue::number(0));
    QVERIFY(a[148] == MemValue::number(9.03));
    QVERIFY(a[149] == MemValue::text(QStringLiteral("ZEPRAN - VERSÃO 9.03")));
}

void TestReportOptionFile::roundTrip()
{
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("9.0342.mem"));
    QCOMPARE(ReportOptionFile::write(path, sample(), version903()), QString());
    const ReportOptionFile::Read r = ReportOptionFile::read(path);
    QCOMPARE(r.status, ReportOptionFile::Status::Loaded);
    compareOptions(r.options, sample());
    // Rewritten without a question.
    ReportOptions changed = sample();
    // A second write to the same path must replace the first content and report no error.
    changed.layout = 2;
    QCOMPARE(ReportOptionFile::write(path, changed, version903()), QString());
    QCOMPARE(ReportOptionFile::read(path).options.layout, 2);
}

// This case does not come back as it was: an unset break mode is stored as logical false, and
// reading turns a value that is not text into "N".
void TestReportOptionFile::neverSetBreakMode()
{
    ReportOptions o = sample();
    o.interfixa.reset();
    const MemArray a = ReportOptionFile::toArray(o, version903());
    QVERIFY(a[130] == MemValue::logical(false));
    const std::optional<ReportOptions> back = ReportOptionFile::fromArray(a);
    QVERIFY(back);
    QCOMPARE(back->interfixa, std::optional<QString>(QStringLiteral("N")));
}

// The limit lies between 4.01, which is refused, and 4.02, which is accepted. A file need not
// carry the current version to be loaded.
void TestReportOptionFile::olderVersion_data()
{
    QTest::addColumn<double>("version");
    QTest::addColumn<int>("status");
    QTest::newRow("4.01") << 4.01 << static_cast<int>(ReportOptionFile::Status::OlderVersion);
    QTest::newRow("0") << 0.0 << static_cast<int>(ReportOptionFile::Status::OlderVersion);
    QTest::newRow("4.02") << 4.02 << static_cast<int>(ReportOptionFile::Status::Loaded);
    QTest::newRow("9.03") << 9.03 << static_cast<int>(ReportOptionFile::Status::Loaded);
}

void TestReportOptionFile::olderVersion()
{
    QFETCH(double, version);
    QFETCH(int, status);
    QTemporaryDir d;
    MemArray a = ReportOptionFile::toArray(sample(), version903());
    // Index 148 is element 149, the version number. The file name and the version text keep saying
    // 9.03, so neither takes part in the check.
    a[148] = MemValue::number(version);
    const ReportOptionFile::Read r = ReportOptionFile::read(writeArray(d, a));
    QCOMPARE(static_cast<int>(r.status), status);
    // A refused file must not leave part of its content in the result: the options are equal to
    // freshly constructed ones.
    if (r.status != ReportOptionFile::Status::Loaded)
        compareOptions(r.options, ReportOptions());
}

void TestReportOptionFile::wrongTypesTakeDefaults()
{
    MemArray a = ReportOptionFile::toArray(sample(), version903());
    // Elements 126 to 130 are the five numbers of the card layout. Element 131, the break mode,
    // gets the opposite mistake after the loop: a number in place of a text.
    for (int e = 126; e <= 130; ++e)
        a[e - 1] = MemValue::text(QStringLiteral("x"));
    a[130] = MemValue::number(1);
    const std::optional<ReportOptions> o = ReportOptionFile::fromArray(a);
    QVERIFY(o);
    QCOMPARE(o->intermax, 2.0);
    QCOMPARE(o->intermin, 1.0);
    QCOMPARE(o->qualinterv, 2.0);
    QCOMPARE(o->vqtde10, 10.0);
    QCOMPARE(o->hacomodacao, 0.17);
    QCOMPARE(o->interfixa, std::optional<QString>(QStringLiteral("N")));
    // One wrong element costs only its own value. The layout, with its proper type, is still taken
    // from the array.
    QCOMPARE(o->layout, 4);
}

// The file is written with the ending .MEM while fileName gives .mem, so findFile has to match
// without regard to case and return the path under which the file can be opened.
void TestReportOptionFile::foundWithoutCase()
{
    testsupport::DataFolder f;
    QVERIFY(f.ok);
    QCOMPARE(ReportOptionFile::write(f.path(QStringLiteral("9.0342.MEM")), sample(), version903()), QString());
    const std::optional<QString> found = f.s.ws.findFile(ReportOptionFile::fileName(version903(), 42));
    QVERIFY(found);
    QCOMPARE(ReportOptionFile::read(*found).status, ReportOptionFile::Status::Loaded);
}

void TestReportOptionFile::corruptFiles()
{
    const QByteArray good = [] {
        MemVariables v;
        v.insert(QStringLiteral("ASALVA"), ReportOptionFile::toArray(sample(), version903()));
        return MemFile::encode(v);
    }();
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("x.mem"));
    // Rewrites the same file for each attempt. It is closed before the read so that buffered bytes
    // are on disk.
    auto readBytes = [&](const QByteArray& b) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(b);
        f.close();
        return ReportOptionFile::read(path);
    };
    // Every truncation gives the defaults.
    for (qsizetype n = 0; n < good.size(); n += 7) {
        const ReportOptionFile::Read r = readBytes(good.left(n));
        QCOMPARE(r.status, ReportOptionFile::Status::Missing);
    }
    // Altered bytes: never a crash; what is loaded is a valid option set.
    QRandomGenerator rng(20091);
    for (int i = 0; i < 400; ++i) {
        QByteArray b = good;
        // bounded(4) gives 0 to 3, so one to four bytes are overwritten. A byte may be replaced by
        // its own value, which is why Loaded remains a permitted outcome below.
        const int changes = 1 + static_cast<int>(rng.bounded(4));
        for (int c = 0; c < changes; ++c)
            b[rng.bounded(static_cast<int>(b.size()))] = static_cast<char>(rng.bounded(256));
        const ReportOptionFile::Read r = readBytes(b);
        if (r.status == ReportOptionFile::Status::Loaded) {
            QVERIFY(r.options.layout >= 1 && r.options.layout <= 5);
            QVERIFY(r.options.restOption >= 1 && r.options.restOption <= 6);
        }
    }
    // A foreign file, a huge count, a short array.
    QCOMPARE(readBytes(QByteArray("hello world")).status, ReportOptionFile::Status::Missing);
    // The length is given because the data contains a zero byte, at which the constructor would
    // otherwise stop. The text has 5 bytes, then come 3 single bytes and 4 of 0xFF, 12 in all.
    QCOMPARE(readBytes(QByteArray("ZPMEM\x1A\x01\x00\xFF\xFF\xFF\xFF", 12)).status, ReportOptionFile::Status::Missing);
    // Well-formed as a file, but with 100 of the 150 elements, so it ends before the version.
    MemArray shortArray = ReportOptionFile::toArray(sample(), version903()).mid(0, 100);
    QCOMPARE(ReportOptionFile::read(writeArray(d, shortArray)).status, ReportOptionFile::Status::Missing);
    QCOMPARE(ReportOptionFile::read(d.filePath(QStringLiteral("none.mem"))).status, ReportOptionFile::Status::Missing);
    QCOMPARE(ReportOptionFile::read(QString()).status, ReportOptionFile::Status::Missing);
}

void TestReportOptionFile::failedWrite()
{
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("9.0342.mem"));
    // A folder that already has the file's name makes the write fail without relying on
    // permissions, which may not bind a privileged user.
    QVERIFY(QDir().mkdir(path));
    const QString error = ReportOptionFile::write(path, sample(), version903());
    QVERIFY(!error.isEmpty());
    // The failed write must not have replaced or removed what stood at the path.
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(TestReportOptionFile)
#include "tst_report_optionfile.moc"
