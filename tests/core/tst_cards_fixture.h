#pragma once
// A data folder with every permanent table, for the card window and day grid tests: the shared
// data-folder fixture dated 24/04/2009, with cards appended from the new-card values and day
// files built as the card window builds them.

#include "DataFolder.h"

#include "FakeUi.h"

#include "app/Session.h"
#include "app/StartUp.h"
#include "cards/CardDefaults.h"
#include "data/DayFile.h"
#include "data/OpenTables.h"
#include "engine/Calculo.h"
#include "platform/Clock.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace cardfixture {

using testsupport::rowNum;
using testsupport::rowText;

// The "dia" of every row of the day file `d` that `keep` takes (every row when it is empty), in
// the file's order, read through a cursor of its own: `d` stays on its row.
inline QList<QDate> daysWhere(const ITable& d, const std::function<bool(const ITable&)>& keep = {})
{
    QList<QDate> out;
    auto c = d.cursor();
    for (c->top(); !c->eof(); c->skip())
        if (!keep || keep(*c))
            out << c->date(QStringLiteral("dia"));
    return out;
}

// The days whose `field` holds `value`.
inline QList<QDate> daysWith(const ITable& d, const char* field, const QString& value)
{
    const QString name = QString::fromLatin1(field);
    return daysWhere(d, [&](const ITable& t) { return t.text(name) == value; });
}

class Folder : public testsupport::DataFolder {
public:
    Folder() : DataFolder({QDate(2009, 4, 24), testsupport::FolderTables::Every})
    {
        QVERIFY(dir.isValid());
        QVERIFY(ok);
    }

    // A card of protocol 1 over the period with `card`'s values (limits domingo .. sabado,
    // excsemanal, decimal, prorroga ...; a new card's otherwise), the holidays of city 0 given,
    // its day file built as the card window builds it, the days of `pairs` typed
    // ("08:00-12:00 13:00-17:00": pairs 1 and 2) and every row computed. The day file is left
    // open as `dados` on its first row, nothing marked and no message kept.
    ITable& makeCard(const QDate& from, const QDate& to, const NamedValues& card = {},
                     const QList<QDate>& holidays = {}, const QMap<QDate, QString>& pairs = {})
    {
        for (const QDate& h : holidays)
            addHoliday(h, 0);
        addCardWithDays(1, withOverrides({{QStringLiteral("dtinicio"), from}, {QStringLiteral("dtfinal"), to}}, card));
        ITable& d = openDays(1);
        for (auto it = pairs.begin(); it != pairs.end(); ++it) {
            d.go(static_cast<int>(from.daysTo(it.key())) + 1);
            int n = 0;
            for (const QString& pair : it.value().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                ++n;
                d.set(QStringLiteral("ent%1").arg(n), pair.section(QLatin1Char('-'), 0, 0));
                d.set(QStringLiteral("saida%1").arg(n), pair.section(QLatin1Char('-'), 1, 1));
            }
        }
        CALCULO(s);
        d.top();
        ui.messages.clear();
        ui.events.clear();
        ui.waitOpenCount = 0;
        return d;
    }

    // A card of 01/12/2008 .. 31/03/2009 with its day file: four months across the turn of
    // the year, with the fixed holidays 25/12 and 01/01 marked.
    int addWinterCardWithDays(int protocolo, const NamedValues& extra = {})
    {
        return addCardWithDays(protocolo, withOverrides({{QStringLiteral("dtinicio"), QDate(2008, 12, 1)},
                                                         {QStringLiteral("dtfinal"), QDate(2009, 3, 31)}},
                                                        extra));
    }
};

} // namespace cardfixture
