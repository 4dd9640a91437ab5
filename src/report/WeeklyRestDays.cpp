/*
 * Answers three questions of a weekly rest calculation from rows loaded into memory: a month's
 * rest text, the card's city and a city's holidays outside Sundays. The text and holiday answers
 * compare what is asked with the field or city last loaded and read the table again when they
 * differ, so a caller that alternates between two fields or cities pays for a load at each change.
 * Both loaders empty their map before filling it and give months the key form that the lookups
 * use.
 */
#include "report/WeeklyRestDays.h"

#include "app/Session.h"
#include "table/ITable.h"

#include <QDate>

#include <memory>

namespace {

bool hasTag(const ITable& t, const char* name)
{
    for (const TagDef& tag : t.tags())
        if (tag.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

int monthKey(const QDate& d) { return d.year() * 100 + d.month(); }

} // namespace

QString WeeklyRestDays::restText(const QString& month, const QString& field)
{
    const QString key = month.trimmed();
    if (key.isEmpty())
        return QStringLiteral("00000");   // a seek for nothing would find the first row
    if (restField != field)
        loadRest(field);
    return restByMonth.value(key, QStringLiteral("00000"));
}

void WeeklyRestDays::loadRest(const QString& field)
{
    restField = field;
    restByMonth.clear();
    const std::unique_ptr<ITable> c = s.ws.get(QStringLiteral("resere")).cursor();
    const int fMes = c->requireField(QStringLiteral("mes"));
    const int fText = c->requireField(field);
    // A seek on the month's tag finds only a month stored from the field's first character.
    const bool bySeek = hasTag(*c, "resere1");
    for (c->top(); !c->eof(); c->skip()) {
        const QString mes = c->text(fMes);
        if (bySeek && !mes.isEmpty() && mes.at(0).isSpace())
            continue;
        const QString key = bySeek ? withoutTrailingBlanks(mes) : mes.trimmed();
        // The test keeps the first row's text: `insert` alone would let a later duplicate replace
        // it.
        if (!restByMonth.contains(key))
            restByMonth.insert(key, c->text(fText));
    }
}

int WeeklyRestDays::cidade()
{
    if (!cardCidade)
        cardCidade = static_cast<int>(s.ws.get(QStringLiteral("cartao")).num(QStringLiteral("cidade")));
    return *cardCidade;
}

int WeeklyRestDays::weekdayHolidays(int cidade, const QString& mdia)
{
    if (holidaysCidade != cidade)
        loadHolidays(cidade);
    // With "03/2024" the year 2024 and month 3 give 202403, the key `monthKey` builds; a month
    // without holidays counts 0.
    return holidaysByMonth.value(mdia.mid(3, 4).toInt() * 100 + mdia.left(2).toInt(), 0);
}

void WeeklyRestDays::loadHolidays(int cidade)
{
    holidaysCidade = cidade;
    holidaysByMonth.clear();
    const std::unique_ptr<ITable> c = s.ws.get(QStringLiteral("feriado")).cursor();
    const int fData = c->requireField(QStringLiteral("data"));
    const int fCidade = c->requireField(QStringLiteral("id_cidade"));
    auto ofCity = [&] { return static_cast<int>(c->value(fCidade).toDouble()) == cidade; };
    auto count = [&] {
        const QDate d = c->value(fData).toDate();
        // Qt numbers Sunday 7, so a Saturday holiday still counts; an invalid date is passed over.
        if (d.isValid() && d.dayOfWeek() != 7)
            ++holidaysByMonth[monthKey(d)];
    };
    if (hasTag(*c, "cidadedata")) {
        // The city right-aligned in ten characters, then the date: that city's holidays together.
        c->setOrder(QStringLiteral("cidadedata"));
        // City 12 is sought as eight blanks and "12", and the loop below ends at the first row of
        // another city.
        if (!c->seek(QString::number(cidade).rightJustified(10, QLatin1Char(' '))))
            return;
        for (; !c->eof() && ofCity(); c->skip())
            count();
        return;
    }
    for (c->top(); !c->eof(); c->skip())
        if (ofCity())
            count();
}
