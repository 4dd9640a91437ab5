#include "report/WeeklyRestRate.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "table/ITable.h"

#include <memory>

namespace {

const QString kNoMonth = QStringLiteral("00000");

bool hasTag(const ITable& t, const char* name)
{
    for (const TagDef& tag : t.tags())
        if (tag.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The DU/RS text of the month's first row in `resere` (rows of one month keep the order they
// were entered in), or "00000" when the month has no row.
QString resereText(const ITable& resere, const QString& mdia, const QString& field)
{
    const QString month = mdia.trimmed();
    if (month.isEmpty())
        return kNoMonth;   // a seek for nothing would find the first row
    const std::unique_ptr<ITable> c = resere.cursor();
    const int fMes = c->requireField(QStringLiteral("mes"));
    const int fText = c->requireField(field);
    if (hasTag(*c, "resere1")) {
        c->setOrder(QStringLiteral("resere1"));
        // The first row whose key begins with the month; with equal keys, the first entered.
        if (c->seek(month) && c->text(fMes).trimmed() == month)
            return c->text(fText);
        return kNoMonth;
    }
    for (c->top(); !c->eof(); c->skip())
        if (c->text(fMes).trimmed() == month)
            return c->text(fText);
    return kNoMonth;
}

// Live holidays of city `cidade` (never city 0) in the month "MM/YYYY" that are not Sundays.
int weekdayHolidays(const ITable& feriado, int cidade, const QString& mdia)
{
    const int month = mdia.left(2).toInt();
    const int year = mdia.mid(3, 4).toInt();
    const std::unique_ptr<ITable> c = feriado.cursor();
    const int fData = c->requireField(QStringLiteral("data"));
    const int fCidade = c->requireField(QStringLiteral("id_cidade"));
    auto inMonth = [&] {
        const QDate d = c->value(fData).toDate();
        return static_cast<int>(c->value(fCidade).toDouble()) == cidade && d.isValid() && d.month() == month &&
               d.year() == year;
    };
    auto weekday = [&] { return c->value(fData).toDate().dayOfWeek() != 7; };
    int n = 0;
    if (hasTag(*c, "cidadedata")) {
        // The city right-aligned in ten characters, then the month as YYYYMM: that city's
        // holidays of the month, in date order.
        c->setOrder(QStringLiteral("cidadedata"));
        const QString key = QString::number(cidade).rightJustified(10, QLatin1Char(' ')) +
                            QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
        if (!c->seek(key))
            return 0;
        for (; !c->eof() && inMonth(); c->skip())
            n += weekday() ? 1 : 0;
        return n;
    }
    for (c->top(); !c->eof(); c->skip())
        n += inMonth() && weekday() ? 1 : 0;
    return n;
}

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
        source = resereText(s.ws.get(QStringLiteral("resere")), mdia, field);
        const int cidade = static_cast<int>(s.ws.get(QStringLiteral("cartao")).num(QStringLiteral("cidade")));
        if (cidade != 0)
            holidays = weekdayHolidays(s.ws.get(QStringLiteral("feriado")), cidade, mdia);
    }

    int du = leadingDays(source) - holidays;
    int rs = trailingDays(source) + holidays;
    if (mode == QLatin1String("F") && leadingDays(source) == 0 && trailingDays(source) == 0) {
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
