/*
 * Carries out the edits and buttons of the day grid on the table `dados`. Cell and key functions
 * receive a record number, make that row current through standOn and then write to it or hand it
 * on. Buttons act on the whole table, and those that recompute go through CALCULO after any filter
 * they must lift is gone. The only state kept between calls is the turn flag in DayGridState.
 */
#include "cards/DayGridCommands.h"

#include "app/Session.h"
#include "engine/Calculo.h"
#include "lib/GridKeys.h"
#include "lib/TypedTimeCheck.h"
#include "table/ITable.h"
#include "table/RowLockGuard.h"
#include "table/TableError.h"

namespace daygrid {

namespace {

void standOn(ITable& dados, int recno)
{
    // Past the end the go is made even when the record number agrees, because there is then no
    // current row to write to.
    if (dados.recno() != recno || dados.eof())
        dados.go(recno);
}

void runEngine(Session& s, ITable& dados)
{
    CALCULO(s);
    dados.top();
}

} // namespace

bool acceptTimeCell(Session& s, ITable& dados, int recno, const QString& field, QString& text)
{
    standOn(dados, recno);
    if (dados.eof())
        return false;
    // The lock comes before VER25 and the write, so check, mark and new time fall under one hold
    // of the row. A TableError is not caught here and reaches the caller.
    const RowLockGuard lock(dados, recno);
    // Checked as it will be stored: "08:7" would otherwise pass as minute 7 and be stored 08:70.
    const QString completed = completeTypedTime(text);
    if (!VER25(s, completed, dados, dados))
        return false;
    // Handed back only once accepted; after a refusal the caller still has the text as typed.
    text = completed;
    dados.set(field, text);
    return true;
}

void acceptProrrogationCell(ITable& dados, int recno, QString& text)
{
    // `sim` becomes `S`; an empty text stays empty and is stored that way.
    text = text.left(1).toUpper();
    standOn(dados, recno);
    if (dados.eof())
        return;
    dados.set(QStringLiteral("saida10"), text);
}

QString dayOffMessage() { return QStringLiteral("Atenção folgas Marque S/N "); }

QString dayOffLetter(const QString& typed)
{
    const QString value = typed.trimmed().toUpper();
    return value == QLatin1String("S") || value == QLatin1String("N") ? value : QString();
}

bool acceptDayOffCell(Session& s, ITable& dados, int recno, QString& text)
{
    const QString value = dayOffLetter(text);
    if (value.isEmpty()) {
        s.ui.message(dayOffMessage(), QString(), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok);
        return false;
    }
    text = value;
    standOn(dados, recno);
    if (dados.eof())
        return false;
    dados.set(QStringLiteral("folga"), value);
    return true;
}

void repeatPreviousDay(Session& s, ITable& dados, int recno)
{
    // REPETEDIA and APAGADIA are given no record number, so the row must be current before they
    // are called.
    standOn(dados, recno);
    REPETEDIA(dados, s.g);
}

void clearDay(Session& s, ITable& dados, int recno)
{
    standOn(dados, recno);
    APAGADIA(dados, s.g);
}

void atualizar(Session& s, ITable& dados) { runEngine(s, dados); }

int recalcula(Session& s, ITable& dados)
{
    // Lifted before the walk, so that rows hidden by a filter are marked as well.
    dados.clearFilter();
    const int fCalcular = dados.fieldIndex(QStringLiteral("calcular"));
    int notMarked = 0;
    {
        WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados.reccount());
        int done = 0;
        for (dados.top(); !dados.eof(); dados.skip()) {
            // The try sits inside the loop, so one failing row costs only itself. With 31 rows and
            // 2 held, 29 are marked, the engine still runs and the result is 2.
            try {
                const RowLockGuard lock(dados, dados.recno());
                dados.set(fCalcular, QStringLiteral("S"));
            } catch (const TableError&) {
                ++notMarked;   // held by another workstation: left as it is, the others go on
            }
            bar.step(++done);
        }
    }
    runEngine(s, dados);
    return notMarked;
}

void diaSimDiaNao(ITable& dados, DayGridState& st)
{
    if (!st.vdiasim) {
        if (!dados.eof()) {
            // On record 7 the parity is 1, so records 1, 3, 5 and so on stay visible. With no
            // current row no filter is set, yet the turn still passes.
            const int parity = dados.recno() % 2;
            dados.setFilter([parity](const ITable& t) { return t.recno() % 2 == parity; },
                            QStringLiteral("Dia Sim/Dia Não"));
        }
        st.vdiasim = true;
    } else {
        dados.clearFilter();
        st.vdiasim = false;
    }
}

QString dayNotFoundMessage() { return QStringLiteral("NAO ACHEI O DIA ,TENTE NOVAMENTE"); }

bool irParaDia(Session& s, ITable& dados, const QDate& day, const QString& notFound)
{
    const int fDia = dados.fieldIndex(QStringLiteral("dia"));
    // The first row is made current before the search, and again after a failed one, so a miss
    // does not leave the grid past its end.
    dados.top();
    if (day.isValid() && dados.locate([fDia, day](const ITable& t) { return t.value(fDia).toDate() == day; }))
        return true;
    s.ui.message(notFound, QStringLiteral("ATENÇÃO"), MsgIcon::Exclamation, MsgButtons::Ok,
                 MsgResult::Ok);
    dados.top();
    return false;
}

void closing(Session& s, ITable& dados)
{
    // The filter goes first, so the engine does not run under a restriction left by the window.
    dados.clearFilter();
    CALCULO(s);
}

} // namespace daygrid
