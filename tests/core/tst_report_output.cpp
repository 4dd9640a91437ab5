// The card report's output step: the printer requests by the report state, the Excel 5 pair
// and the delimited text written, read back by our own reader, by xlrd, by LibreOffice and by
// Python's csv module; cancelled and failed saves.

#include "tst_report_layout_fixture.h"

#include "XlsReader.h"
#include "report/DelimitedTextFile.h"
#include "report/Excel5Workbook.h"
#include "report/ReportOutput.h"
#include "report/ReportPrintPort.h"
#include "report/ReportText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace layoutfixture;

namespace {

// What one print request carried. Only the number of lines is kept, which is enough to compare
// with the text returned by the report.
struct PrintCall {
    CardLayout layout;
    PrintMode mode;
    int lines;
};

// Takes the place of a printer: it stores each request in order and answers true, so the tests can
// check both which request was made and that none was made.
class RecordingPrinter : public ReportPrintPort {
public:
    bool printCardReport(CardLayout layout, PrintMode mode, const ReportText& text) override
    {
        calls.push_back({layout, mode, static_cast<int>(text.lines.size())});
        return true;
    }
    std::vector<PrintCall> calls;
};

// The report of `f`'s card written as the two Excel workbooks, the chosen name `chosen`.
Emitted runExcelReport(LayoutFolder& f, const QString& chosen, RecordingPrinter& printer)
{
    // With limprime off the report goes to a file, and nsaidaexcel 1 selects the workbooks where 0
    // selects the text file. The answer to the save dialog has to be in place before emitReport,
    // which asks for it while running.
    f.rpt().limprime = false;
    f.rpt().nsaidaexcel = 1;
    f.ui.fileAnswers = {chosen};
    return f.emitReport(printer);
}

QString trimmed(const QString& t) { return trimmedRight(t); }

QStringList trimmedAll(const QStringList& l)
{
    QStringList out;
    for (const QString& t : l)
        out << trimmedRight(t);
    return out;
}

// The first worksheet as rows of trimmed texts, padded to `columns`.
QList<QStringList> sheetRows(const testsupport::XlsSheet& x, int columns)
{
    QList<QStringList> rows;
    // Each row is taken by value, so the filling does not change the sheet that was read.
    for (QStringList r : x.rows) {
        while (r.size() < columns)
            r << QString();
        rows << r;
    }
    return rows;
}

// The field names come first and then the data, so the sheet has one row more than cellRows. The
// cell texts are trimmed because the written ones are expected without trailing blanks.
QList<QStringList> expectedCells(const ReportText& t)
{
    QList<QStringList> rows{t.cellFieldNames};
    for (const QStringList& r : t.cellRows)
        rows << trimmedAll(r);
    return rows;
}

// Same shape as expectedCells with a single column, so both workbooks can go through the same
// comparison.
QList<QStringList> expectedLines(const ReportText& t)
{
    QList<QStringList> rows{{t.lineFieldName}};
    for (const QString& l : t.lines)
        rows << QStringList{trimmed(l)};
    return rows;
}

// Returns the text of the script, not its path, since that is what runPython is given.
// ZP_SCRIPTS_DIR is a string literal supplied by the build. A script that cannot be opened gives
// an empty text.
QString script(const QString& name)
{
    QFile f(QStringLiteral(ZP_SCRIPTS_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Lets an interpreter of its own try the import: Python ends with a code other than zero when the
// module is not found.
bool pythonHas(const QString& module)
{
    int code = -1;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ") + module});
    p.waitForFinished(30000);
    code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return code == 0;
}

// Reads one JSON document per line and skips blank lines. A line that does not parse becomes an
// empty object rather than being dropped, so positions still match the lines of the output.
QList<QJsonValue> jsonLines(const QString& out)
{
    QList<QJsonValue> values;
    for (const QString& l : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonDocument d = QJsonDocument::fromJson(l.toUtf8());
        values << (d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object()));
    }
    return values;
}

} // namespace

class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    void printChoice_data();
    void printChoice();
    void nothingToPrintCallsNoOutput();
    void excelPair_data();
    void excelPair();
    void excelReadByXlrd();
    void excelConvertedByLibreOffice();
    void cancelledSave_data();
    void cancelledSave();
    void failedWrite_data();
    void failedWrite();
    void textFile();
    void textQuotingAndCodePage();
    void excelLimits();
    void compoundFileOfALargeStream();
};

// For a normal card the layout number equals nrdecartoes, 1 to 5. Batch printing changes only the
// mode. A blank card overrides the choice: nrdecartoes is 3 in its row, yet layout 6 is expected.
void TestReportOutput::printChoice_data()
{
    QTest::addColumn<int>("nrdecartoes");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("mode");
    const int preview = static_cast<int>(PrintMode::Preview), direct = static_cast<int>(PrintMode::Direct);
    QTest::newRow("1V preview") << 1 << false << false << 1 << preview;
    QTest::newRow("1H preview") << 2 << false << false << 2 << preview;
    QTest::newRow("2 preview") << 3 << false << false << 3 << preview;
    QTest::newRow("3 preview") << 4 << false << false << 4 << preview;
    QTest::newRow("4 preview") << 5 << false << false << 5 << preview;
    QTest::newRow("batch prints directly") << 2 << true << false << 2 << direct;
    QTest::newRow("blank card always direct") << 3 << false << true << 6 << direct;
}

void TestReportOutput::printChoice()
{
    QFETCH(int, nrdecartoes);
    QFETCH(bool, batch);
    QFETCH(bool, blank);
    QFETCH(int, layout);
    QFETCH(int, mode);
    LayoutFolder f;
    f.smallWorkedCard();
    f.rpt().limprime = true;
    f.rpt().nrdecartoes = nrdecartoes;
    f.rpt().lemitetodos = batch;
    f.rpt().embranco = blank;
    RecordingPrinter printer;
    const Emitted r = f.emitReport(printer);
    QCOMPARE(r.result, ReportResult::Written);
    // Exactly one request is expected. The check also stands before the accesses to calls[0],
    // which need an element to be there.
    QCOMPARE(printer.calls.size(), size_t(1));
    QCOMPARE(static_cast<int>(printer.calls[0].layout), layout);
    QCOMPARE(static_cast<int>(printer.calls[0].mode), mode);
    QCOMPARE(printer.calls[0].lines, static_cast<int>(r.text.lines.size()));
    // Keeps the comparison above from passing on an empty report, where both counts would be zero.
    QVERIFY(r.text.lines.size() > 10);
    // Printing must not open the save dialog.
    QVERIFY(f.ui.fileRequests.empty());
    // The printed layouts share a name prefix of eight letters, which is checked here for the
    // layout of each row.
    QCOMPARE(cardLayoutName(static_cast<CardLayout>(layout)).left(8), QStringLiteral("SAIDAREL"));
}

void TestReportOutput::nothingToPrintCallsNoOutput()
{
    LayoutFolder f;
    f.smallWorkedCard();
    // Moves the report to a period for which it ends with NothingToPrint.
    f.period(QDate(2009, 5, 1), QDate(2009, 5, 30));
    f.rpt().limprime = false;
    f.rpt().nsaidaexcel = 1;
    // An answer is prepared although no question is expected. Should the output step run after
    // all, it would go through to writing x.xls, and the checks below would notice.
    f.ui.fileAnswers = {f.path(QStringLiteral("x.xls"))};
    RecordingPrinter printer;
    const Emitted r = f.emitReport(printer);
    QCOMPARE(r.result, ReportResult::NothingToPrint);
    QVERIFY(printer.calls.empty());
    QVERIFY(f.ui.fileRequests.empty());
    QVERIFY(!QFile::exists(f.path(QStringLiteral("x.xls"))));
}

// The second workbook's name is the chosen one with TESTE added after the extension, or TESTE2 in
// a batch: x.xls gives x.xlsTESTE. The blanks around the dashes in the messages differ between the
// rows and are compared exactly; %1 stands for the chosen path.
void TestReportOutput::excelPair_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QString>("cellsName");
    QTest::addColumn<QString>("message");
    QTest::newRow("x.xls") << "x.xls" << false << "x.xlsTESTE" << "GRAVADO O ARQUIVO--TESTE %1";
    QTest::newRow("default name kept") << "Sem título.xls" << false << "Sem título.xlsTESTE"
                                       << "GRAVADO O ARQUIVO --TESTE%1";
    QTest::newRow("batch") << "x.xls" << true << "x.xlsTESTE2" << "GRAVADO O ARQUIVO --SAIDAEXCEL %1";
    QTest::newRow("batch, default name") << "Sem título.xls" << true << "Sem título.xlsTESTE2"
                                         << "GRAVADO O ARQUIVO --SAIDAEXCEL %1";
}

void TestReportOutput::excelPair()
{
    QFETCH(QString, name);
    QFETCH(bool, batch);
    QFETCH(QString, cellsName);
    QFETCH(QString, message);
    LayoutFolder f;
    f.smallWorkedCard();
    f.rpt().limprime = false;
    f.rpt().nsaidaexcel = 1;
    f.rpt().lemitetodos = batch;
    const QString chosen = f.path(name);
    f.ui.fileAnswers = {chosen};
    RecordingPrinter printer;
    const Emitted r = f.emitReport(printer);
    QVERIFY(printer.calls.empty());

    // Two files are written but the user is asked once, since the second name is derived from the
    // answer.
    QCOMPARE(f.ui.fileRequests.size(), size_t(1));
    const FileRequest& req = f.ui.fileRequests[0];
    QCOMPARE(req.kind, FileRequest::Kind::Save);
    QCOMPARE(req.fileType, QStringLiteral("XLS"));
    QCOMPARE(req.caption, QStringLiteral("Salvar para EXCEL"));
    QCOMPARE(req.acceptText, QStringLiteral("Gravar"));
    // The proposed name carries no ending; the suffix is handed to the dialog separately.
    QCOMPARE(req.defaultName, QStringLiteral("Sem título"));
    QCOMPARE(req.defaultSuffix, QStringLiteral("xls"));

    // Comparing the whole list also shows that there is a single message for the pair. It names
    // the chosen file and not the second one.
    QCOMPARE(f.messageTexts(), QStringList{message.arg(chosen)});

    const testsupport::XlsSheet lines = testsupport::readXls(chosen);
    QCOMPARE(lines.error, QString());
    // Excel 5 keeps its data in a stream called Book, while later versions use Workbook. Together
    // with the version 0x0500 and code page 1252 this pins down the format.
    QCOMPARE(lines.streamName, QStringLiteral("Book"));
    QCOMPARE(lines.biffVersion, 0x0500);
    QCOMPARE(lines.codePage, 1252);
    // One row more than the report has lines, for the field name in the first row.
    QCOMPARE(lines.dimensionRows, static_cast<int>(r.text.lines.size()) + 1);
    QCOMPARE(sheetRows(lines, 1), expectedLines(r.text));
    QCOMPARE(lines.rows[0], QStringList{QStringLiteral("LINHAREL")});

    const testsupport::XlsSheet cells = testsupport::readXls(f.path(cellsName));
    QCOMPARE(cells.error, QString());
    QCOMPARE(cells.dimensionColumns, static_cast<int>(r.text.cellFieldNames.size()));
    QCOMPARE(sheetRows(cells, cells.dimensionColumns), expectedCells(r.text));
    QCOMPARE(cells.rows[0].value(0), QStringLiteral("C1"));

    // The accented word may stand in either workbook, so both are searched. Without this check the
    // comparisons above would say nothing about accents if the report happened to contain none.
    bool accent = false;
    for (const QStringList& row : cells.rows)
        accent = accent || row.join(QString()).contains(QStringLiteral("ACOMODAÇÃO"));
    for (const QStringList& row : lines.rows)
        accent = accent || row.join(QString()).contains(QStringLiteral("ACOMODAÇÃO"));
    QVERIFY(accent);
}

// Reads the same pair with a library that shares no code with the writer, so a mistake made alike
// in the writer and in the test's own reader would still be noticed.
void TestReportOutput::excelReadByXlrd()
{
    if (!pythonHas(QStringLiteral("xlrd")))
        QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
    LayoutFolder f;
    f.smallWorkedCard();
    const QString chosen = f.path(QStringLiteral("x.xls"));
    RecordingPrinter printer;
    const Emitted r = runExcelReport(f, chosen, printer);
    const struct {
        QString file;
        QList<QStringList> expected;
    } books[] = {{chosen, expectedLines(r.text)}, {chosen + QStringLiteral("TESTE"), expectedCells(r.text)}};
    for (const auto& b : books) {
        int code = -1;
        const QList<QJsonValue> out = jsonLines(testsupport::runPython(script(QStringLiteral("xls_dump.py")), {b.file}, &code));
        QCOMPARE(code, 0);
        QVERIFY(!out.isEmpty());
        // xlrd reports the Excel 5 format as 50.
        QCOMPARE(out[0].toObject().value(QStringLiteral("biff_version")).toInt(), 50);
        QCOMPARE(out[0].toObject().value(QStringLiteral("nrows")).toInt(), static_cast<int>(b.expected.size()));
        // The first output line is the summary with the version and row count, so sheet row i - 1
        // is found at out[i].
        for (int i = 1; i < out.size(); ++i) {
            QStringList row;
            for (const QJsonValue& v : out[i].toArray())
                row << v.toString();
            QStringList want = b.expected[i - 1];
            // The row read can be as wide as the sheet, with empty cells at its end. The expected
            // row is filled up to that width.
            while (want.size() < row.size())
                want << QString();
            QCOMPARE(row, want);
        }
    }
}

void TestReportOutput::excelConvertedByLibreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    LayoutFolder f;
    f.smallWorkedCard();
    const QString chosen = f.path(QStringLiteral("x.xls"));
    RecordingPrinter printer;
    const Emitted r = runExcelReport(f, chosen, printer);
    // The profile folder is separate from the user's own, so a LibreOffice that is already running
    // or its settings do not interfere with the conversion.
    QTemporaryDir profile, out;
    QVERIFY(QFile::copy(chosen, out.filePath(QStringLiteral("lines.xls"))));
    // The second workbook is copied under a name ending in .xls. The converter names its result
    // after the base name, so cells.xls becomes cells.csv in the same folder.
    QVERIFY(QFile::copy(chosen + QStringLiteral("TESTE"), out.filePath(QStringLiteral("cells.xls"))));
    // Both workbooks as UTF-8 CSV, each conversion with a profile of its own.
    auto convert = [&](const QString& name) {
        QProcess p;
        p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                          QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                          QStringLiteral("--outdir"), out.path(), out.filePath(name + QStringLiteral(".xls"))});
        // Waits up to three minutes. On a timeout the empty text makes the check on the converted
        // content fail instead of leaving the test hanging.
        if (!p.waitForFinished(180000))
            return QString();
        QFile csv(out.filePath(name + QStringLiteral(".csv")));
        return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()) : QString();
    };
    const QString cells = convert(QStringLiteral("cells"));
    // The first field name followed by a comma shows that the header comes first and that the
    // separator is the one asked for.
    QVERIFY(cells.startsWith(QStringLiteral("C1,")));
    // Checks only the first cell of each row, and by containment, so blanks and quoting added in
    // the CSV do not matter.
    for (const QStringList& row : r.text.cellRows)
        QVERIFY2(cells.contains(trimmed(row.value(0)).trimmed()), qPrintable(row.value(0)));
    // The report lines, accents included, as the lines workbook holds them.
    const QString lines = convert(QStringLiteral("lines"));
    QVERIFY2(lines.contains(QStringLiteral("ACOMODAÇÃO")), qPrintable(lines.left(2000)));
}

void TestReportOutput::cancelledSave_data()
{
    QTest::addColumn<int>("nsaidaexcel");
    QTest::newRow("excel") << 1;
    QTest::newRow("text") << 0;
}

void TestReportOutput::cancelledSave()
{
    QFETCH(int, nsaidaexcel);
    LayoutFolder f;
    f.smallWorkedCard();
    f.rpt().limprime = false;
    f.rpt().nsaidaexcel = nsaidaexcel;
    RecordingPrinter printer;
    // No answer was queued, so the save dialog counts as cancelled. The report itself was still
    // made, hence the result Written.
    const Emitted r = f.emitReport(printer);
    QCOMPARE(r.result, ReportResult::Written);
    QCOMPARE(f.ui.fileRequests.size(), size_t(1));
    QCOMPARE(f.ui.fileRequests[0].caption,
             nsaidaexcel == 1 ? QStringLiteral("Salvar para EXCEL") : QStringLiteral("Salvar para arquivo TEXTO"));
    QVERIFY(f.messageTexts().isEmpty());
    QVERIFY(printer.calls.empty());
    // The pattern *.xls* also matches names such as x.xlsTESTE, so a second workbook left behind
    // would be found too.
    const QStringList left = QDir(f.dir.path()).entryList({QStringLiteral("*.xls*"), QStringLiteral("*.txt")}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

// The third column names the folder placed in the way of the output. In the second row the chosen
// path is free and only the derived x.xlsTESTE is blocked, so the failure comes from the second
// workbook.
void TestReportOutput::failedWrite_data()
{
    QTest::addColumn<int>("nsaidaexcel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("directory");
    QTest::newRow("excel lines") << 1 << "x.xls" << "x.xls";
    QTest::newRow("excel cells") << 1 << "x.xls" << "x.xlsTESTE";
    QTest::newRow("text") << 0 << "x.txt" << "x.txt";
}

void TestReportOutput::failedWrite()
{
    QFETCH(int, nsaidaexcel);
    QFETCH(QString, name);
    QFETCH(QString, directory);
    LayoutFolder f;
    f.smallWorkedCard();
    QVERIFY(QDir(f.dir.path()).mkdir(directory));
    f.rpt().limprime = false;
    f.rpt().nsaidaexcel = nsaidaexcel;
    f.ui.fileAnswers = {f.path(name)};
    RecordingPrinter printer;
    f.emitReport(printer);
    const QStringList texts = f.messageTexts();
    // One message in all: the error must not be followed by the announcement of a written file,
    // not even when the first of the two workbooks could be saved.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(!texts[0].contains(QStringLiteral("GRAVADO")), qPrintable(texts[0]));
    QVERIFY2(texts[0].contains(QStringLiteral("Não foi possível")), qPrintable(texts[0]));
    QCOMPARE(f.ui.messages.back().icon, MsgIcon::Stop);
    QVERIFY(QFileInfo(f.path(directory)).isDir());
}

void TestReportOutput::textFile()
{
    LayoutFolder f;
    f.smallWorkedCard();
    f.rpt().limprime = false;
    f.rpt().nsaidaexcel = 0;
    const QString chosen = f.path(QStringLiteral("saida.txt"));
    f.ui.fileAnswers = {chosen};
    RecordingPrinter printer;
    const Emitted r = f.emitReport(printer);
    QCOMPARE(f.ui.fileRequests.size(), size_t(1));
    QCOMPARE(f.ui.fileRequests[0].fileType, QStringLiteral("TXT"));
    QCOMPARE(f.ui.fileRequests[0].caption, QStringLiteral("Salvar para arquivo TEXTO"));
    QCOMPARE(f.ui.fileRequests[0].acceptText, QStringLiteral("Gravar"));
    QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("GRAVADO O ARQUIVO ") + chosen});

    int code = -1;
    const QList<QJsonValue> recs = jsonLines(testsupport::runPython(script(QStringLiteral("csv_dump.py")), {chosen}, &code));
    QCOMPARE(code, 0);
    // The text file has no header, unlike the workbooks: the number of records equals the number
    // of report lines.
    QCOMPARE(recs.size(), r.text.lines.size());
    for (int i = 0; i < recs.size(); ++i) {
        // One field per record shows that commas or quotes inside a line did not split it.
        QCOMPARE(recs[i].toArray().size(), 1);
        QCOMPARE(recs[i].toArray().at(0).toString(), trimmed(r.text.lines[i]));
    }
    QFile raw(chosen);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The last line is closed with a line end as well. With the count below, each report line has
    // exactly one.
    QVERIFY(bytes.endsWith("\"\r\n"));
    QCOMPARE(bytes.count("\r\n"), r.text.lines.size());
    // Ç and Ã are the single bytes C7 and C3 in code page 1252; in UTF-8 each would take two.
    QVERIFY(bytes.contains("ACOMODA\xC7\xC3O"));
}

void TestReportOutput::textQuotingAndCodePage()
{
    // Three cases. The first loses its trailing blanks, keeps its leading ones and has its inner
    // quotes doubled. An empty line becomes a pair of quotes. In the third, € becomes the byte 80,
    // and the last letter, which code page 1252 does not have, becomes a question mark.
    const QByteArray b = delimitedText({QStringLiteral("  a \"b\"   "), QString(), QStringLiteral("Ação €  ǅ")});
    QCOMPARE(b, QByteArray("\"  a \"\"b\"\"\"\r\n\"\"\r\n\"A\xE7\xE3o \x80  ?\"\r\n"));
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("q.txt"));
    QCOMPARE(writeDelimitedText(path, {QStringLiteral("he said \"x\"  ")}), QString());
    int code = -1;
    const QList<QJsonValue> recs = jsonLines(testsupport::runPython(script(QStringLiteral("csv_dump.py")), {path}, &code));
    QCOMPARE(code, 0);
    QCOMPARE(recs.size(), 1);
    // The csv module turns the doubled quotes back into single ones, so the text returns as it
    // was, without its trailing blanks.
    QCOMPARE(recs[0].toArray().at(0).toString(), QStringLiteral("he said \"x\""));
}

void TestReportOutput::excelLimits()
{
    QList<QStringList> rows;
    // The header takes one of the kMaxRows rows, so kMaxRows - 1 data rows, 16383, are the most
    // that fit. The row added afterwards must be refused.
    for (int i = 0; i < excel5::kMaxRows - 1; ++i)
        rows << QStringList{QStringLiteral("L%1").arg(i)};
    QVERIFY(excel5::build(QStringLiteral("S"), {QStringLiteral("H")}, rows).error.isEmpty());
    rows << QStringList{QStringLiteral("one too many")};
    const excel5::Built tooMany = excel5::build(QStringLiteral("S"), {QStringLiteral("H")}, rows);
    // A refused workbook yields no bytes at all, rather than one cut to the limit.
    QVERIFY(tooMany.bytes.isEmpty());
    QVERIFY(tooMany.error.contains(QStringLiteral("16383")));

    // A line longer than 255 characters is kept whole; one longer than a record is refused.
    QTemporaryDir d;
    // 301 characters, with the accented one at the very end, so both a cut at 255 and a wrong
    // encoding of the last character would change the result.
    const QString longLine = QString(300, QLatin1Char('x')) + QStringLiteral("Ç");
    const QString path = d.filePath(QStringLiteral("long.xls"));
    QCOMPARE(excel5::write(path, QStringLiteral("S"), {QStringLiteral("H")}, {{longLine}}), QString());
    const testsupport::XlsSheet x = testsupport::readXls(path);
    // Row 0 is the header. value() gives an empty entry when a row is absent, so a sheet that is
    // too short fails the comparison instead of reading out of range.
    QCOMPARE(x.rows.value(1).value(0), longLine);
    // python3-xlrd reads it whole as well.
    int code = -1;
    const QList<QJsonValue> read = jsonLines(testsupport::runPython(script(QStringLiteral("xls_dump.py")), {path}, &code));
    QCOMPARE(code, 0);
    QCOMPARE(read.size(), 3);   // the header, the title row, the line
    QCOMPARE(read[2].toArray().at(0).toString(), longLine);
    // Each y takes one byte, so this cell is exactly one byte over the limit.
    const excel5::Built tooLong = excel5::build(QStringLiteral("S"), {QStringLiteral("H")},
                                                {{QString(excel5::kMaxCellBytes + 1, QLatin1Char('y'))}});
    QVERIFY(!tooLong.error.isEmpty());
    QVERIFY(tooLong.bytes.isEmpty());
}

void TestReportOutput::compoundFileOfALargeStream()
{
    // Several sector-table sectors: a workbook of 16383 long lines.
    QList<QStringList> rows;
    // At least 202 characters in each of 16383 rows make more than 3.3 million bytes. With sectors
    // of 512 bytes and 128 table entries in each, that takes over 50 table sectors. The leading
    // number makes the rows distinct, so sectors read in the wrong order cannot pass unnoticed.
    for (int i = 0; i < excel5::kMaxRows - 1; ++i)
        rows << QStringList{QStringLiteral("%1 ").arg(i) + QString(200, QLatin1Char('#'))};
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("big.xls"));
    QCOMPARE(excel5::write(path, QStringLiteral("S"), {QStringLiteral("H")}, rows), QString());
    const testsupport::XlsSheet x = testsupport::readXls(path);
    QCOMPARE(x.error, QString());
    QCOMPARE(x.rows.size(), excel5::kMaxRows);
    // The last line is reached only by following the sector chain to its end.
    QCOMPARE(x.rows.last().value(0), rows.last().value(0));
}

QTEST_GUILESS_MAIN(TestReportOutput)
#include "tst_report_output.moc"
