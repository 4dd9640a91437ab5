// The report's hour rules against an independent model (tests/scripts/report_model.py) over
// generated rows: the hour-slot splitter, the whole-minute adjustment and the columns of
// articles 66, 67, 71 and 72, day by day over a generated day file.
#include "TestSupport.h"
#include "tst_report_fixture.h"

#include "engine/CardNight.h"
#include "engine/DayInput.h"
#include "engine/SlotSplitter.h"
#include "report/ReportHours.h"
#include "report/ReportRows.h"
#include "report/RestColumns.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace reportfixture;

namespace {

// In hours, so about 0.004 seconds: room for floating-point noise, but far below a minute.
constexpr double kTolerance = 1e-6;

// Minutes may run past midnight and wrap, so 1500 gives "01:00". The decimal fraction is cut, not
// rounded: 15 minutes give 25, 20 give 33 and 59 give 98.
QString clockText(int minutes, bool decimal)
{
    const int h = (minutes / 60) % 24;
    const int m = minutes % 60;
    // In decimal notation the two digits after the colon are hundredths of an hour.
    const int frac = decimal ? m * 100 / 60 : m;
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(frac, 2, 10, QLatin1Char('0'));
}

// A day's pairs as text, "08:00-12:00 13:00-17:00", `count` pairs from a random start.
QString randomPairs(QRandomGenerator& rng, int count, bool decimal)
{
    // Repeated entries weight the draw: a start on the full hour comes up three times in ten, on
    // the half hour twice.
    static const int kMinutes[] = {0, 0, 0, 1, 15, 20, 30, 30, 45, 59};
    QStringList pairs;
    int t = rng.bounded(24) * 60 + kMinutes[rng.bounded(10)];
    for (int k = 0; k < count; ++k) {
        // bounded() excludes its limit, so a pair lasts 20 to 379 minutes. The gap added at the
        // end of the loop is 0 to 179, and 0 makes two pairs touch.
        const int length = 20 + rng.bounded(6 * 60);
        QString exit = clockText(t + length, decimal);
        // An exit exactly at midnight is written "00:00" by clockText; half of them become "24:00"
        // so that both spellings are tested. The extra draw happens only in this case, and
        // changing that would shift all later cases of the seed.
        if (!decimal && (t + length) % (24 * 60) == 0 && rng.bounded(2))
            exit = QStringLiteral("24:00");
        pairs << clockText(t, decimal) + QLatin1Char('-') + exit;
        t += length + rng.bounded(3 * 60);
    }
    return pairs.join(QLatin1Char(' '));
}

// The texts of the pairs the column procedures read.
QJsonArray texts(const std::array<QString, kReportTextPairs>& v)
{
    // The arrays have room for kReportTextPairs texts, but only the first kReportPairs go to the
    // model, so that both sides work from the same pairs.
    QJsonArray a;
    for (int k = 0; k < kReportPairs; ++k)
        a.append(v[static_cast<std::size_t>(k)]);
    return a;
}

// Hands the cases to the Python script through a temporary file and parses the JSON it prints. A
// file that will not open, a non-zero exit code or unreadable output all give an empty object,
// which the caller reports as a failure.
QJsonObject runModel(const QJsonObject& cases)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("cases.json"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QJsonDocument(cases).toJson(QJsonDocument::Compact));
    // Closing flushes the file; otherwise the script could read it incomplete.
    out.close();
    QFile script(QStringLiteral(ZP_SCRIPTS_DIR "/report_model.py"));
    if (!script.open(QIODevice::ReadOnly))
        return {};
    int rc = -1;
    const QString printed = testsupport::runPython(QString::fromUtf8(script.readAll()), {path}, &rc);
    if (rc != 0)
        return {};
    return QJsonDocument::fromJson(printed.toUtf8()).object();
}

} // namespace

class TestReportModel : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheModel_data();
    void agreesWithTheModel();
};

void TestReportModel::agreesWithTheModel_data()
{
    QTest::addColumn<QString>("interfixa");
    QTest::addColumn<quint32>("seed");
    // The seeds are fixed, so each run generates the same cases and a failing row can be repeated.
    QTest::newRow("normal interval") << "N" << 20090424u;
    QTest::newRow("fixed interval") << "F" << 19780315u;
}

// The program's results are collected first for all three parts, then the model runs once over all
// the inputs, and the two are compared by position. Each input list and its result list must
// therefore grow together.
void TestReportModel::agreesWithTheModel()
{
    QFETCH(QString, interfixa);
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);

    // --- the splitter, directly ---
    QJsonArray splitCases;
    QList<SlotOvertime> splitOurs;
    for (int i = 0; i < 400; ++i) {
        const bool decimal = rng.bounded(8) == 0;
        const QStringList pairs = randomPairs(rng, 1 + rng.bounded(5), decimal).split(QLatin1Char(' '));
        // Braced lists are evaluated from left to right, so these draws happen in a fixed order
        // and the seed keeps its meaning.
        QJsonObject card{{"ininoturno", rng.bounded(2) ? "22:00" : "21:00"},
                         {"fimnoturno", rng.bounded(2) ? "05:00" : "06:00"},
                         {"reducao", rng.bounded(4) ? "S" : "N"},
                         {"prorroga", rng.bounded(3) ? "N" : "P"}};
        DayInput day;
        QJsonArray jp;
        for (int k = 0; k < pairs.size(); ++k) {
            const QStringList io = pairs[k].split(QLatin1Char('-'));
            day.ent[static_cast<std::size_t>(k)] = io[0];
            day.saida[static_cast<std::size_t>(k)] = io[1];
        }
        // All five slots are sent, including those the day leaves unfilled, so the model sees the
        // same day as the splitter.
        for (int k = 0; k < 5; ++k)
            jp.append(QJsonArray{day.ent[static_cast<std::size_t>(k)], day.saida[static_cast<std::size_t>(k)]});
        day.decimal = decimal ? QStringLiteral("D") : QStringLiteral("H");
        day.saida10 = rng.bounded(2) ? QStringLiteral("P") : QStringLiteral("N");
        // Both are hours in hundredths, t from 0.00 to 11.99 and c from 0.00 to 15.99. They are
        // drawn apart from the pairs, so they need not match the time the pairs cover.
        const double t = rng.bounded(1200) / 100.0;
        const double c = rng.bounded(1600) / 100.0;
        const CardNight night = CardNight::fromCard(card["ininoturno"].toString(), card["fimnoturno"].toString(),
                                                    card["reducao"].toString(), card["prorroga"].toString());
        splitOurs << splitOvertimeBySlots(night, day, t, c);
        splitCases.append(QJsonObject{{"card", card}, {"pairs", jp}, {"decimal", day.decimal},
                                      {"saida10", day.saida10}, {"t", t}, {"c", c}});
    }

    // --- the minute adjustment ---
    QJsonArray ajustaCases;
    QList<double> ajustaOurs;
    for (int i = 0; i < 300; ++i) {
        // Every fifth value has three decimals, such as 12.345, and the rest two, so the
        // adjustment also meets values finer than a hundredth of an hour.
        const double v = i % 5 == 4 ? rng.bounded(100000) / 1000.0 : rng.bounded(10000) / 100.0;
        ajustaCases.append(v);
        ajustaOurs << AJUSTA(v);
    }

    // --- the article columns over a generated day file ---
    Folder f;
    // Must come before the rows: it creates the empty day file and leaves it open as `dados`,
    // which day() appends to.
    f.card();
    const QDate first(2009, 1, 1);
    const int days = 420;
    for (int i = 0; i < days; ++i) {
        const bool decimal = rng.bounded(10) == 0;
        PairsRow r;
        const int roll = rng.bounded(20);
        // Of the 20 rolls, 0 gives a day without pairs, 1 and 2 one pair, 3 to 16 two to four
        // pairs, and 17 to 19 five to seven.
        const int count = roll == 0 ? 0 : roll < 3 ? 1 : roll < 17 ? 2 + rng.bounded(3) : 5 + rng.bounded(3);
        r.pairs = randomPairs(rng, count, decimal);
        r.decimal = decimal ? QStringLiteral("D") : QStringLiteral("H");
        r.folga = rng.bounded(6) == 0 ? QStringLiteral("S") : QStringLiteral("N");
        if (rng.bounded(15) == 0)
            r.diasem = 8;
        f.day(first.addDays(i), r);
    }
    // The engine must run before the day steps, because the worked hours sent to the model are
    // read from the rows.
    f.compute();
    ReportState& st = f.rpt();
    // These limits are repeated in "params" for the model below; a value changed in one place only
    // makes the two disagree.
    st.intermin = 1.0;
    st.intermax = 2.0;
    st.interfixa = interfixa;
    st.intermin72 = 1.667;
    st.intermax72 = 0.167;
    // The call with 0 comes once, before the first day step, as the procedures' reset.
    f.reset({&CALCART66, &CALCINTERV, &CALCINTE72});
    QJsonArray rows;
    QList<std::array<double, 5>> ours;
    for (int row = 1; row <= days; ++row) {
        f.step(row, {&CALCART66, &CALCINTERV, &CALCINTE72});
        // The order of these five values is the order in which the model lists them for a day; the
        // comparison knows them only by index.
        ours.append({st.hor_art66, st.hor_art67, st.hor_intemi, st.hor_intema, st.hor_int72});
        // Read while the row just stepped is still current. The model gets the day as the report
        // reads it, so this part compares the column rules and not the reading of the day file.
        const ReportDay& d = reportDay(f.s);
        rows.append(QJsonObject{{"ent", texts(d.ent)}, {"saida", texts(d.saida)}, {"decimal", d.decimal},
                                {"folga", d.folga}, {"diasem", d.diasem}, {"trabalho", d.trabalho}});
    }

    const QJsonObject model = runModel(QJsonObject{
        {"split", splitCases},
        {"ajusta", ajustaCases},
        {"rows", rows},
        {"params", QJsonObject{{"intermin", 1.0}, {"intermax", 2.0}, {"interfixa", interfixa},
                               {"intermin72", 1.667}, {"intermax72", 0.167}}}});
    QVERIFY2(!model.isEmpty(), "the model did not run");

    const QJsonArray split = model["split"].toArray();
    // Sizes are compared before any indexing, so a short answer from the model fails here and not
    // inside the loop.
    QCOMPARE(split.size(), splitOurs.size());
    for (int i = 0; i < split.size(); ++i) {
        const QJsonArray m = split[i].toArray();
        // The whole input case is the failure message, enough to repeat it alone.
        const QByteArray what = QJsonDocument(splitCases[i].toObject()).toJson(QJsonDocument::Compact);
        QVERIFY2(std::fabs(m[0].toDouble() - splitOurs[i].vthextradia) < kTolerance, what.constData());
        QVERIFY2(std::fabs(m[1].toDouble() - splitOurs[i].vthextranot) < kTolerance, what.constData());
    }
    const QJsonArray adjusted = model["ajusta"].toArray();
    QCOMPARE(adjusted.size(), ajustaOurs.size());
    for (int i = 0; i < adjusted.size(); ++i)
        QVERIFY2(std::fabs(adjusted[i].toDouble() - ajustaOurs[i]) < kTolerance,
                 qPrintable(QString::number(ajustaCases[i].toDouble())));
    const QJsonArray perDay = model["days"].toArray();
    QCOMPARE(perDay.size(), ours.size());
    // Counts the values above zero among the 420 x 5 = 2100 compared. Two sides that agree on
    // nothing but zeros would prove little, so more than 50 must be positive.
    int owed = 0;
    for (int i = 0; i < perDay.size(); ++i) {
        const QJsonArray m = perDay[i].toArray();
        for (int k = 0; k < 5; ++k) {
            const double mine = ours[i][static_cast<std::size_t>(k)];
            owed += mine > 0.0 ? 1 : 0;
            QVERIFY2(std::fabs(m[k].toDouble() - mine) < kTolerance,
                     qPrintable(QStringLiteral("row %1 value %2: model %3, ours %4, row %5")
                                    .arg(i + 1)
                                    .arg(k)
                                    .arg(m[k].toDouble())
                                    .arg(mine)
                                    .arg(QString::fromUtf8(QJsonDocument(rows[i].toObject()).toJson(QJsonDocument::Compact)))));
        }
    }
    QVERIFY2(owed > 50, "the generated rows owe too little to compare");
}

QTEST_GUILESS_MAIN(TestReportModel)
#include "tst_report_model.moc"
