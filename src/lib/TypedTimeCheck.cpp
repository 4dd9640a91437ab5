/*
 * Completes, checks and reports times typed into boxes and grid cells. The pure checks return a
 * TypedTimeFault, and warnTypedTime turns it into bells, a message and the true or false that
 * callers pass on. checkTimeBox completes the text first, whereas VER25FIX and VER25 judge it as
 * given. VER25 goes on to mark the row for recalculation, and a failed mark refuses the time too.
 */
#include "lib/TypedTimeCheck.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "table/ITable.h"
#include "table/TableError.h"

TypedTimeFault checkTypedMinutes(QStringView x25, bool clockNotation)
{
    const QStringView minutes = x25.size() >= 2 ? x25.right(2) : x25;
    // In clock notation "08:75" is refused. In decimal notation the same text means eight and
    // three quarter hours, so the minutes have no limit.
    if (clockNotation && leadingNumber(minutes) > 59)
        return TypedTimeFault::MinuteOver59;
    return TypedTimeFault::None;
}

TypedTimeFault checkTypedTime(QStringView x25, bool clockNotation)
{
    // The number ends at the colon, so "24:30" reads as 24 and passes, while "25:00" is refused.
    if (leadingNumber(x25) > 24.99)
        return TypedTimeFault::HourOver24;
    return checkTypedMinutes(x25, clockNotation);
}


namespace {

bool onlyDigitsAndBlanks(QStringView s)
{
    for (QChar c : s)
        if (!c.isDigit() && c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

QString completeTypedTime(const QString& typed)
{
    const QString t = typed.trimmed();
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    QString hours = colon < 0 ? QString() : t.left(colon);
    const QString minutes = colon < 0 ? QString() : t.mid(colon + 1);
    hours.remove(QLatin1Char(' '));
    // A lone "8" has no colon and becomes "800", which checkTypedTime then reads as 800 hours and
    // refuses.
    if (colon < 0 || hours.size() > 2 || minutes.size() > 2 || !onlyDigitsAndBlanks(hours)
        || !onlyDigitsAndBlanks(minutes))
        return (t + QStringLiteral("00")).left(5);
    QString mm = minutes.leftJustified(2, QLatin1Char(' '));
    mm.replace(QLatin1Char(' '), QLatin1Char('0'));
    // Minutes without hours are no cleared box: ":30" goes on to become "00:30".
    if (hours.isEmpty() && mm == QLatin1String("00"))
        return QStringLiteral(":00");   // cleared
    return hours.rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + mm;
}

QString typedTimeMessage(TypedTimeFault fault)
{
    switch (fault) {
    case TypedTimeFault::HourOver24: return QStringLiteral("Hora superior a 24");
    case TypedTimeFault::MinuteOver59: return QStringLiteral("Minuto superior a 59");
    case TypedTimeFault::None: break;
    }
    return QString();
}

bool warnTypedTime(UiPort& ui, const Globals& g, TypedTimeFault fault)
{
    if (fault == TypedTimeFault::None)
        return true;
    // The number of rings is the number of BEL characters (code 7) in the text.
    const int bells = static_cast<int>(g.errobeep.count(QChar(7)));
    ui.bell(bells);
    ui.message(typedTimeMessage(fault), QStringLiteral("Tecle Algo"), MsgIcon::None, MsgButtons::Ok,
               MsgResult::Ok);
    return false;
}

bool checkTimeBox(Session& s, QString& text, bool clockNotation, bool hoursUnbounded)
{
    // The caller's text is replaced before the check, so it holds the completed form even after a
    // refusal.
    text = completeTypedTime(text);
    const TypedTimeFault fault =
        hoursUnbounded ? checkTypedMinutes(text, clockNotation) : checkTypedTime(text, clockNotation);
    return warnTypedTime(s.ui, s.g, fault);
}

bool dayRowInClockNotation(const ITable& dados)
{
    const int f = dados.fieldIndex(QStringLiteral("decimal"));
    // Without the field or a current row the notation counts as decimal, which leaves just the
    // hour limit in force.
    if (f < 0 || dados.eof())
        return false;
    return dados.value(f).toString().startsWith(QLatin1Char('H'));
}

bool VER25FIX(Session& s, QStringView x25, const ITable& dados)
{
    return warnTypedTime(s.ui, s.g, checkTypedTime(x25, dayRowInClockNotation(dados)));
}

bool VER25FIX(Session& s, QStringView x25)
{
    const ITable* dados = s.ws.find(QStringLiteral("dados"));
    // A session without a `dados` table is likewise treated as decimal notation.
    return warnTypedTime(s.ui, s.g, checkTypedTime(x25, dados && dayRowInClockNotation(*dados)));
}

namespace {

// Marks the current row of `typedIn` for recalculation; false (after telling the user) when
// another workstation holds the row.
bool markForRecalculation(Session& s, ITable& typedIn)
{
    if (typedIn.eof())
        return true;   // no row to mark
    try {
        // The single-field write takes the row's record lock, re-reads the row, writes the
        // mark and releases the lock (unless the caller already held it).
        typedIn.set(QStringLiteral("calcular"), QStringLiteral("S"));
    } catch (const TableError&) {
        s.ui.message(QStringLiteral("Este dia está sendo alterado por outro usuário.\n"
                                    "Aguarde um instante e digite o horário novamente."),
                     QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
        return false;
    }
    return true;
}

} // namespace

bool VER25(Session& s, QStringView x25, ITable& typedIn, const ITable& dados)
{
    // The check comes first, so a refused time leaves `calcular` untouched.
    if (!VER25FIX(s, x25, dados))
        return false;
    return markForRecalculation(s, typedIn);
}

bool VER25(Session& s, QStringView x25, ITable& typedIn)
{
    if (!VER25FIX(s, x25))
        return false;
    return markForRecalculation(s, typedIn);
}
