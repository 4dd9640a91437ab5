/*
 * Resolves field positions once, then serves each row either as texts or directly as numbers,
 * where times in the plain five-character form go through a table kept by the reader. Both ways
 * share the same positions, so every table or row passed later must have the field layout of the
 * one given to the constructor. An absent field reads as empty text, so only the recorded missing
 * name tells it from a blank one.
 */
#include "engine/DayRowReader.h"

#include "engine/DayComputation.h"
#include "table/ITable.h"

#include <algorithm>
#include <cmath>
#include <limits>

DayRowReader::DayRowReader(const ITable& dados)
{
    auto look = [&](const QString& name) {
        const int i = dados.fieldIndex(name);
        // Keeps the first absent name only, so the order of the lookups below decides which field
        // is reported.
        if (i < 0 && m_missing.isEmpty())
            m_missing = name;
        return i;
    };
    dia = look(QStringLiteral("dia"));
    for (int k = 0; k < 5; ++k) {
        ent[k] = look(QStringLiteral("ent%1").arg(k + 1));
        saida[k] = look(QStringLiteral("saida%1").arg(k + 1));
    }
    saida10 = look(QStringLiteral("saida10"));
    excdia = look(QStringLiteral("excdia"));
    decimal = look(QStringLiteral("decimal"));
    folga = look(QStringLiteral("folga"));
    trabalho = look(QStringLiteral("trabalho"));
    adnoturno = look(QStringLiteral("adnoturno"));
    hextra = look(QStringLiteral("hextra"));
    hextradia = look(QStringLiteral("hextradia"));
    hextranot = look(QStringLiteral("hextranot"));
    rsrdia = look(QStringLiteral("rsrdia"));
    calcular = look(QStringLiteral("calcular"));
}

namespace {

// The texts the engine reads, by the reader's field positions, through `text(position)`.
template <typename TextAt>
DayInput readTexts(const DayRowReader& r, TextAt text)
{
    DayInput d;
    for (int k = 0; k < 5; ++k) {
        d.ent[k] = text(r.ent[k]);
        d.saida[k] = text(r.saida[k]);
    }
    d.excdia = text(r.excdia);
    d.decimal = text(r.decimal);
    d.folga = text(r.folga);
    d.saida10 = text(r.saida10);
    return d;
}

} // namespace

DayInput DayRowReader::read(const ITable& dados) const
{
    return readTexts(*this, [&](int i) { return i < 0 ? QString() : dados.text(i); });
}

DayInput DayRowReader::read(const std::vector<QVariant>& row) const
{
    return readTexts(*this, [&](int i) {
        return i < 0 || i >= static_cast<int>(row.size()) ? QString() : row[i].toString();
    });
}

namespace {

constexpr int kRoom = 16;            // a time field's text, read in place when it fits
constexpr int kTimeKeys = 10000;     // "hh:mm" by its four digits, per notation

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The text of `field` of the current row: in `buf` when it fits, else in `spill`; empty for
// a field the table lacks.
QStringView textOf(const ITable& t, int field, char16_t* buf, QString& spill)
{
    if (field < 0)
        return {};
    // A negative length means the text did not fit `buf`. The view returned points into `buf` or
    // `spill`, so it must be used before either is filled again.
    const int n = t.textInto(field, buf, kRoom);
    if (n >= 0)
        return QStringView(buf, n);
    spill = t.text(field);
    return spill;
}

bool beginsWith(const ITable& t, int field, char16_t c)
{
    char16_t buf[kRoom];
    QString spill;
    const QStringView v = textOf(t, field, buf, spill);
    return !v.isEmpty() && v.front() == QChar(c);
}

} // namespace

double DayRowReader::timeOf(QStringView t, bool clock) const
{
    // Any other spelling, such as "8:30" or a blank, skips the table, because its key is made of
    // exactly four digits.
    if (t.size() != 5 || t[2] != QLatin1Char(':') || !isDigit(t[0]) || !isDigit(t[1]) || !isDigit(t[3]) || !isDigit(t[4]))
        return readDayTime(t, clock);
    if (!m_times) {
        m_times = std::make_unique<double[]>(2 * kTimeKeys);
        // NaN marks an unread entry, since 0 is a real value ("00:00").
        std::fill_n(m_times.get(), 2 * kTimeKeys, std::numeric_limits<double>::quiet_NaN());
    }
    // The notation is part of the key because the same digits can read differently: "08:30" is
    // entry 10830 as clock text and 830 as decimal. The highest key, 19999, is the last entry.
    const int key = (clock ? kTimeKeys : 0) + (t[0].unicode() - '0') * 1000 + (t[1].unicode() - '0') * 100
                    + (t[3].unicode() - '0') * 10 + (t[4].unicode() - '0');
    double& v = m_times[key];
    if (std::isnan(v))
        v = readDayTime(t, clock);
    return v;
}

// Must test the same letters as readDayTimes, or the two ways of reading a row would disagree.
// Each view is turned into a number before the next field reuses `buf`.
DayTimes DayRowReader::readTimes(const ITable& dados) const
{
    char16_t buf[kRoom];
    QString spill;
    const bool clock = beginsWith(dados, decimal, u'H');
    DayTimes d;
    for (int k = 0; k < 5; ++k) {
        d.ent[k] = timeOf(textOf(dados, ent[k], buf, spill), clock);
        d.sai[k] = timeOf(textOf(dados, saida[k], buf, spill), clock);
    }
    d.limit = timeOf(textOf(dados, excdia, buf, spill), clock);
    d.dayOff = beginsWith(dados, folga, u'S');
    d.workingDay = beginsWith(dados, folga, u'N');
    d.prorogues = beginsWith(dados, saida10, u'P');
    return d;
}

// A blank or absent `calcular` counts as marked, because beginsWith is false for empty text.
bool DayRowReader::marked(const ITable& dados) const { return !beginsWith(dados, calcular, u'N'); }

CardNight cardNightOf(const ITable& cartao)
{
    return CardNight::fromCard(cartao.text(QStringLiteral("ininoturno")), cartao.text(QStringLiteral("fimnoturno")),
                               cartao.text(QStringLiteral("reducao")), cartao.text(QStringLiteral("prorroga")));
}
