/*
 * Rewrites the day file passed in as dados and, when months are added, the end date of the card.
 * In the two operations that write dates, the rows come first, then a flush, then PEGAFERIADO,
 * which needs the finished dates to settle weekdays and days off, then a second flush. A failed
 * lock raises TableError, which is caught here so that the rest of the work goes on and the user
 * is told. Changing the notation goes through the shared period walk instead and runs no holiday
 * pass.
 */
#include "cards/CardModify.h"

#include "app/Session.h"
#include "cards/PeriodTools.h"
#include "lib/DayListMessage.h"
#include "lib/Holidays.h"
#include "table/ITable.h"
#include "table/RowLockGuard.h"
#include "table/TableError.h"

namespace cardmodify {

namespace {

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

void tellLeftDays(Session& s, const QStringList& days)
{
    if (days.isEmpty())
        return;
    s.ui.message(QStringLiteral("Os dias abaixo estão sendo alterados por outro usuário e não foram alterados:")
                     + listedDays(days),
                 QStringLiteral("Atenção"), MsgIcon::Exclamation);
}

} // namespace

ToolOutcome correctBlankDays(Session& s, ITable& dados, const QDate& dtinicio, const DayRowDefaults& card)
{
    ToolOutcome out;
    const int fDia = dados.requireField(QStringLiteral("dia"));
    const int fExcdia = dados.requireField(QStringLiteral("excdia"));
    const int fCalcular = dados.requireField(QStringLiteral("calcular"));
    const int rows = dados.reccount();
    {
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), rows, QLatin1Char('>'), 38);
        QDate expected = dtinicio;
        // Physical rows, whatever the grid's restriction lets through.
        for (int recno = 1; recno <= rows; ++recno, expected = expected.addDays(1)) {
            dados.go(recno);
            // A blank dia is an invalid QDate and so differs from the expected day, as a wrong
            // date does. With dtinicio 01/03, row 3 must hold 03/03; if it does, the row is
            // neither locked nor marked.
            if (dados.value(fDia).toDate() != expected) {
                try {
                    const RowLockGuard lock(dados, recno);
                    dados.go(recno);
                    // The new weekday's limit goes with the new date, as a repaired card has it.
                    const int wd = weekdayNumber(expected);
                    // Weekday numbers start at 1 and excdia at index 0, so number 1 reads
                    // excdia[0]; a number below 1 gives a blank limit instead of an index outside
                    // the array.
                    dados.setFields({{fDia, expected},
                                     {fExcdia, wd >= 1 ? card.excdia[static_cast<std::size_t>(wd - 1)] : QString()},
                                     {fCalcular, QStringLiteral("S")}});
                    out.changed.push_back(recno);
                } catch (const TableError&) {
                    // The expected day still advances in the loop header, so a row left out does
                    // not shift the dates of the rows after it.
                    out.leftDays << dmy(expected);
                }
            }
            bar.step(recno);
        }
        dados.flush();
    }
    if (rows > 0) {
        PEGAFERIADO(s);
        dados.flush();
    }
    dados.top();
    tellLeftDays(s, out.leftDays);
    return out;
}

QString notationAtOpening(ITable& dados, const ITable& cartao)
{
    // Record 0 stands for past the end, so that this state too can be restored after the visit to
    // the last row.
    const int recno = dados.eof() ? 0 : dados.recno();
    dados.bottom();
    const bool lastIsDecimal = !dados.eof() && dados.text(QStringLiteral("decimal")).startsWith(QLatin1Char('D'));
    if (recno > 0)
        dados.go(recno);
    else
        dados.goEof();
    if (!lastIsDecimal)
        return QStringLiteral("H");
    return cartao.trimmed(QStringLiteral("decimal")).left(1);
}

bool isNotationLetter(const QString& letter) { return letter == QLatin1String("H") || letter == QLatin1String("D"); }

QString notationLetterMessage() { return QStringLiteral("Digite D para decimal ou H para normal"); }

ToolOutcome setNotation(Session& s, ITable& dados, const DayPeriod& p, const QString& letter)
{
    DayPeriod period = p;
    if (!period.to.isValid())
        period = {};   // no end: no row
    else if (!period.from.isValid())
        period.from = DayPeriod::everyDay().from;
    const int fDecimal = dados.requireField(QStringLiteral("decimal"));
    WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados.reccount(), QLatin1Char('>'), 38);
    return periodtools::walkPeriod(
        s, dados, period, [&](const ITable&) -> FieldValues { return {{fDecimal, letter}}; }, &bar);
}

AddedMonths addMonths(Session& s, ITable& dados, ITable& cartao, const DayRowDefaults& rows, int months)
{
    AddedMonths out;
    const int count = dados.reccount();
    QDate lastDay;
    if (count > 0 && dados.go(count))
        lastDay = dados.date(QStringLiteral("dia"));
    if (!lastDay.isValid()) {
        s.ui.message(QStringLiteral("O cartão não tem dias, ou o seu último dia está em branco: não é possível saber "
                                    "de onde continuar.\nUse antes \"Corrige Dias em Branco\"."),
                     QStringLiteral("Atenção"), MsgIcon::Exclamation);
        dados.top();
        return out;
    }

    out.first = lastDay.addDays(1);
    {
        // Rows of the rest of the first new day's month and of `months` whole months.
        int counter = 0;
        int month = out.first.month();
        // An upper bound for the wait box, not the number of rows. With 16/03 as first day and 2
        // months the loop stops after 31/05, 77 rows, while this gives 93.
        const int total = static_cast<int>(out.first.daysTo(out.first.addMonths(months + 1))) + 1;
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), total, QLatin1Char('>'), 38);
        int appended = 0;
        for (QDate d = out.first; counter <= months;) {
            dados.append(dayRowOf(d, rows));
            out.last = d;
            bar.step(++appended);
            d = d.addDays(1);
            // Counts the month changes. From 16/03 with 2 months the counter is 1 at 01/04, 2 at
            // 01/05 and 3 at 01/06, which ends the loop before that day is appended.
            if (d.month() != month) {
                ++counter;
                month = d.month();
            }
        }
        dados.flush();
    }
    // Set before the card is touched: the rows are in the file even if the card's lock fails, and
    // endKept reports that case apart.
    out.done = true;
    try {
        const RowLockGuard lock(cartao);
        cartao.set(QStringLiteral("dtfinal"), out.last);
        cartao.flush();
    } catch (const TableError&) {
        out.endKept = true;
        s.ui.message(QStringLiteral("O cartão está sendo alterado por outro usuário: a sua data final não foi "
                                    "mudada para %1.\nCorrija-a no cartão.")
                         .arg(dmy(out.last)),
                     QStringLiteral("Atenção"), MsgIcon::Exclamation);
    }
    dados.flush();
    PEGAFERIADO(s);
    dados.flush();
    dados.top();
    return out;
}

} // namespace cardmodify
