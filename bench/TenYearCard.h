/*
 * Builds a card row and its day rows in a Session over a temporary folder, so that a benchmark
 * holding the object has both tables filled. The constructor also keeps the position of the
 * calcular field, which markAll uses to mark the rows again before another round. The pair tables
 * and the day count also serve code that computes days without any table.
 */
#pragma once
// The ten-year card of the benchmarks: 3 653 day rows from 01/01/2009, five pairs a day with
// night work on every fifth day and prorogation on every tenth, Sundays off, all marked for
// the engine; over a temporary data folder, with a user interface that answers nothing.
#include "app/Session.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "platform/Clock.h"
#include "SilentUi.h"
#include "table/ITable.h"

#include <QDate>
#include <QTemporaryDir>

namespace tenyear {

const char* const kDayPairs[10] = {"07:00", "09:00", "09:15", "12:00", "13:00",
                                   "15:00", "15:15", "17:00", "17:30", "19:00"};
// Entry and exit alternate; the third pair, 23:00 to 01:00, crosses midnight.
const char* const kNightPairs[10] = {"18:00", "20:00", "20:15", "22:30", "23:00",
                                     "01:00", "01:30", "03:30", "04:00", "06:00"};
// Counted from 01/01/2009, the last row falls on 01/01/2019, the date of the fixed clock.
constexpr int kDays = 3653;

struct TenYearCard {
    TenYearCard() : clock(QDate(2019, 1, 1)), s(dir.path(), ui, clock)
    {
        ITable& cartao = s.ws.create(cartaoTable().fileName, cartaoTable().fields, cartaoTable().alias);
        cartao.append({{QStringLiteral("protocolo"), 1.0},
                       {QStringLiteral("dtinicio"), first},
                       {QStringLiteral("dtfinal"), first.addDays(kDays - 1)},
                       {QStringLiteral("ininoturno"), QStringLiteral("22:00")},
                       {QStringLiteral("fimnoturno"), QStringLiteral("05:00")},
                       {QStringLiteral("reducao"), QStringLiteral("S")},
                       {QStringLiteral("prorroga"), QStringLiteral("P")}});
        ITable& dados = s.ws.create(dayFileName(1), dayFileFields(), QStringLiteral("dados"));
        for (int d = 0; d < kDays; ++d) {
            const bool night = d % 5 == 3;
            const char* const* pairs = night ? kNightPairs : kDayPairs;
            NamedValues v{{QStringLiteral("dia"), first.addDays(d)}};
            // Pair k takes entries 2(k-1) and 2k-1, so k = 5 reads 8 and 9; later pairs are filled
            // with 00:00. saida10 is left out because it holds a flag, not a time.
            for (int k = 1; k <= 10; ++k) {
                v.emplace_back(QStringLiteral("ent%1").arg(k), k <= 5 ? QString::fromLatin1(pairs[2 * (k - 1)]) : QStringLiteral("00:00"));
                if (k < 10)
                    v.emplace_back(QStringLiteral("saida%1").arg(k), k <= 5 ? QString::fromLatin1(pairs[2 * k - 1]) : QStringLiteral("00:00"));
            }
            // Days 3, 13, 23 get P, so every second night day has it.
            v.emplace_back(QStringLiteral("saida10"), d % 10 == 3 ? QStringLiteral("P") : QStringLiteral("N"));
            // Five days of 8 hours and a Saturday of 4 make the 44 of excsem.
            v.emplace_back(QStringLiteral("excdia"), first.addDays(d).dayOfWeek() == 6 ? QStringLiteral("04:00") : QStringLiteral("08:00"));
            v.emplace_back(QStringLiteral("excsem"), QStringLiteral("44:00"));
            v.emplace_back(QStringLiteral("decimal"), QStringLiteral("H"));
            v.emplace_back(QStringLiteral("folga"), first.addDays(d).dayOfWeek() == 7 ? QStringLiteral("S") : QStringLiteral("N"));
            // Qt counts Monday as 1 and Sunday as 7; this turns Sunday into 1 and Saturday into 7.
            v.emplace_back(QStringLiteral("diasem"), double(first.addDays(d).dayOfWeek() % 7 + 1));
            v.emplace_back(QStringLiteral("calcular"), QStringLiteral("S"));
            dados.append(v);
        }
        calcular = dados.fieldIndex(QStringLiteral("calcular"));
    }

    void markAll()
    {
        ITable& dados = s.ws.get(QStringLiteral("dados"));
        for (int r = 1; r <= kDays; ++r) {
            dados.go(r);
            dados.set(calcular, QStringLiteral("S"));
        }
    }

    // Members are initialised in this order: s is built from dir, ui and clock, so it must stay
    // after them.
    QTemporaryDir dir;
    SilentUi ui;
    FixedClock clock;
    Session s;
    QDate first = QDate(2009, 1, 1);
    int calcular = -1;
};

} // namespace tenyear
