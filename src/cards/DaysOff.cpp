/*
 * Sets or clears `folga` across a day file and has the affected days recalculated. There are three
 * routes: markWholeFile walks the rows itself under a file lock, holidaysOnly and fixedWeekday
 * pass a per-row decision to periodtools::walkPeriod through everyRow, and remarkHolidays and
 * compensatory leave the marking to the engine. Typed marks take a fourth path, acceptMarkCell to
 * markRow, which locks a single row. The decision functions only return the fields to write, and
 * an empty list leaves the row alone.
 */
#include "cards/DaysOff.h"

#include "app/Session.h"
#include "cards/DayGridCommands.h"
#include "cards/PeriodTools.h"
#include "engine/Calculo.h"
#include "lib/Holidays.h"
#include "table/ITable.h"
#include "table/RowLockGuard.h"
#include "table/TableError.h"

namespace daysoff {

namespace {

const QVariant kYes = QStringLiteral("S");
const QVariant kNo = QStringLiteral("N");

void done(Session& s, const QString& text) { s.ui.message(text, QStringLiteral("Terminou"), MsgIcon::Information); }

// Field numbers looked up once before a walk, so the loops do not search by name on every row.
struct DayFields {
    int dia, diasem, folga, trabalho, rsrdia;
    explicit DayFields(const ITable& t)
        : dia(t.requireField(QStringLiteral("dia"))), diasem(t.requireField(QStringLiteral("diasem"))),
          folga(t.requireField(QStringLiteral("folga"))), trabalho(t.requireField(QStringLiteral("trabalho"))),
          rsrdia(t.requireField(QStringLiteral("rsrdia")))
    {
    }
};

ToolOutcome everyRow(Session& s, ITable& dados, const periodtools::RowChange& change)
{
    // Lifted before the bar takes its row count and the walk begins, so both cover the whole file.
    dados.clearFilter();
    WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados.reccount(), QLatin1Char('>'), 38);
    return periodtools::walkPeriod(s, dados, DayPeriod::everyDay(), change, &bar);
}

} // namespace

ToolOutcome markWholeFile(Session& s, ITable& dados, WholeFileRule rule)
{
    ToolOutcome out;
    const DayFields f(dados);
    const int fCalcular = dados.requireField(QStringLiteral("calcular"));
    dados.clearFilter();
    dados.top();
    // By now the filter is gone and the first row is current, so a refusal also leaves `dados`
    // that way; only the field contents are untouched.
    if (!dados.lockFile()) {
        tellFileInUse(s);
        out.refused = true;
        return out;
    }
    {
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados.reccount(), QLatin1Char('>'), 38);
        for (dados.top(); !dados.eof(); dados.skip()) {
            const int w = static_cast<int>(dados.value(f.diasem).toDouble());
            // Only the first letter is compared, so a value padded with blanks still counts as a
            // day off.
            const bool off = dados.value(f.folga).toString().startsWith(QLatin1Char('S'));
            FieldValues v;
            switch (rule) {
            case WholeFileRule::SundaysAndHolidays:
            case WholeFileRule::SaturdaysSundaysAndHolidays:
                // 1 is Sunday, 7 Saturday and 8 a holiday. A row with diasem 7 is a day off under
                // the Saturday rule and gets `N` under the other.
                if (w == 1 || w == 8 || (w == 7 && rule == WholeFileRule::SaturdaysSundaysAndHolidays))
                    v = {{f.folga, kYes}, {f.rsrdia, dados.value(f.trabalho)}, {fCalcular, kYes}};
                else
                    v = {{f.folga, kNo}, {fCalcular, kYes}};
                break;
            case WholeFileRule::ClearAll:
                // Rows that are not days off leave `v` empty, so they are neither written nor
                // marked for recalculation nor listed in `changed`.
                if (off)
                    v = {{f.folga, kNo}, {f.rsrdia, 0.0}, {fCalcular, kYes}};
                break;
            }
            if (!v.empty()) {
                // All fields of the row go in one call; rsrdia takes the trabalho read just
                // before, not a recomputed one.
                dados.setFields(v);
                out.changed.push_back(dados.recno());
            }
            bar.step(dados.recno());
        }
        // Written out while the file lock is still held, before unlockAll lets other workstations
        // in.
        dados.flush();
    }
    dados.unlockAll();
    dados.top();
    switch (rule) {
    case WholeFileRule::SundaysAndHolidays: done(s, QStringLiteral("Marcadas as Folgas nos Domigos e Feriados")); break;
    case WholeFileRule::SaturdaysSundaysAndHolidays:
        done(s, QStringLiteral("Marcadas as Folgas nos Sábados, Domigos e Feriados"));
        break;
    case WholeFileRule::ClearAll: done(s, QStringLiteral("Limpadas todas as folgas")); break;
    }
    return out;
}

// Goes by diasem alone: 1 loses its day off, 8 gains one with rsrdia taken from the hours worked,
// and 2 to 7 return an empty list.
ToolOutcome holidaysOnly(Session& s, ITable& dados)
{
    const DayFields f(dados);
    ToolOutcome out = everyRow(s, dados, [&](const ITable& row) -> FieldValues {
        const int w = static_cast<int>(row.value(f.diasem).toDouble());
        if (w == 1)
            return {{f.folga, kNo}, {f.rsrdia, 0.0}};
        if (w == 8)
            return {{f.folga, kYes}, {f.rsrdia, row.value(f.trabalho)}};
        return {};
    });
    done(s, QStringLiteral("Marcadas as folgas nos feriados"));
    return out;
}

QString fixedWeekdayQuestion() { return QStringLiteral("ATENCAO ESTA FUNÇÃO LIMPA\nTODAS AS FOLGAS MARCADAS"); }

ToolOutcome fixedWeekday(Session& s, ITable& dados, int weekday)
{
    const DayFields f(dados);
    ToolOutcome out = everyRow(s, dados, [&](const ITable& row) -> FieldValues {
        // Worked out from the date because diasem is 8 on a holiday: a holiday falling on a
        // Wednesday still matches weekday 4. Matching rows keep their rsrdia here.
        if (weekdayNumber(row.value(f.dia).toDate()) == weekday)
            return {{f.folga, kYes}};
        return {{f.folga, kNo}, {f.rsrdia, 0.0}};
    });
    done(s, QStringLiteral("Remarcadas as folgas"));
    return out;
}

void remarkHolidays(Session& s, ITable& dados)
{
    PEGAFERIADO(s);
    dados.flush();
    dados.top();
    s.ui.message(QStringLiteral("Remarcados os feriados\nTodas a folgas foram limpadas"), QStringLiteral("Atenção"),
                 MsgIcon::Information);
}

// The engine runs first, and a cancelled run returns before FOLGACOMPENSA is called. After that
// the table is flushed and put on its first row whether or not anything was marked; only the
// message depends on the result.
bool compensatory(Session& s, ITable& dados)
{
    if (CALCULO(s).cancelled)
        return false;
    const bool marked = FOLGACOMPENSA(s);
    if (marked)
        done(s, QStringLiteral("Marcadas as folgas compensatórias"));
    dados.flush();
    dados.top();
    return marked;
}

bool markRow(Session& s, ITable& dados, int recno)
{
    try {
        // The lock is taken by record number, before the row is made current. The guard belongs to
        // the try block, so it is already gone when the catch shows its message, and the row is
        // not held while the user reads it.
        const RowLockGuard lock(dados, recno);
        dados.go(recno);
        dados.set(QStringLiteral("calcular"), kYes);
        return true;
    } catch (const TableError&) {
        s.ui.message(QStringLiteral("Este dia está sendo alterado por outro usuário.\nAguarde um instante e tente "
                                    "novamente."),
                     QStringLiteral("Atenção"), MsgIcon::Exclamation);
        return false;
    }
}

QString markCellMessage() { return QStringLiteral("Atençao digite S ou N"); }

// The letter is checked before any lock is tried. `text` is already in capitals when markRow runs,
// so it stays changed even if the row turns out to be held and the result is false.
bool acceptMarkCell(Session& s, ITable& dados, int recno, QString& text)
{
    const QString value = daygrid::dayOffLetter(text);
    if (value.isEmpty()) {
        s.ui.message(markCellMessage(), QString(), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok);
        return false;
    }
    text = value;
    return markRow(s, dados, recno);
}

} // namespace daysoff
