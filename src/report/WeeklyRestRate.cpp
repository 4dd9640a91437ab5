/*
 * Turns a month's rest days and working days into the rate `taxarsr` and formats both counts for a
 * totals label. `ACHATAXA` chooses a source by the mode letter, reads two numbers from its ends,
 * moves holidays from working to rest days and stores the results in `s.rpt`, where `IMPDIAUTIL`
 * finds them. It also clears the day counters, so a second call for the same month can give
 * another result.
 */
#include "report/WeeklyRestRate.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "report/WeeklyRestDays.h"

namespace {

int leadingDays(const QString& text) { return static_cast<int>(leadingNumber(text.left(2))); }
int trailingDays(const QString& text) { return static_cast<int>(leadingNumber(text.right(2))); }

QString twoWide(int n)
{
    const QString t = QString::number(n);
    return t.size() > 2 ? QStringLiteral("**") : t.rightJustified(2, QLatin1Char(' '));
}

} // namespace

void ACHATAXA(Session& s, const QString& mdia)
{
    WeeklyRestDays days(s);
    ACHATAXA(s, mdia, days);
}

void ACHATAXA(Session& s, const QString& mdia, WeeklyRestDays& days)
{
    ReportState& r = s.rpt;
    const QString mode = r.mrsr.trimmed().toUpper();
    QString field;
    if (mode == QLatin1String("M"))
        field = QStringLiteral("domfermen");
    else if (mode == QLatin1String("S"))
        field = QStringLiteral("domfersem");
    else if (mode == QLatin1String("D"))
        field = QStringLiteral("sabdom");
    else if (mode == QLatin1String("B"))
        field = QStringLiteral("rsr_banca");

    QString source = QStringLiteral("0000");
    int holidays = 0;
    if (mode == QLatin1String("F")) {
        source = r.rsrfixo;
    } else if (!field.isEmpty()) {
        source = days.restText(mdia, field);
        const int cidade = days.cidade();
        if (cidade != 0)
            holidays = days.weekdayHolidays(cidade, mdia);
    }

    // "25/05" with one holiday gives 24 working and 6 rest days, a rate of 0.25; an unknown mode
    // keeps "0000" and gives rate 0.
    int du = leadingDays(source) - holidays;
    int rs = trailingDays(source) + holidays;
    if (mode == QLatin1String("F") && leadingDays(source) == 0 && trailingDays(source) == 0) {
        // Typed zeros select the days counted: 26 and 4 give 22 to 4, while 4 and 4 leave `du` at
        // 4 rather than 0.
        du = r.diastraba > r.diasfolgas ? r.diastraba - r.diasfolgas : r.diastraba;
        rs = r.diasfolgas;
    }
    r.taxarsr = rs != 0 && du > 0 ? double(rs) / double(du) : 0.0;
    r.diautil = du;
    r.diars = rs;
    r.diastraba = 0;
    r.diasfolgas = 0;
}

QString IMPDIAUTIL(const Session& s)
{
    return QStringLiteral("TOTAIS COM R.S.R(DU =") + twoWide(s.rpt.diautil) + QStringLiteral("/RS =") +
           twoWide(s.rpt.diars) + QStringLiteral(")-->");
}
