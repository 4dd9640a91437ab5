#pragma once
// A data folder with the card, city and holiday tables for the day-file, holiday and grid-key
// tests: a session over a temporary folder, cards appended with the settings a test needs,
// and day files written row by row.

#include "FakeUi.h"

#include "app/Session.h"
#include "data/DayFile.h"
#include "data/Tables.h"
#include "lib/Holidays.h"
#include "platform/Clock.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

namespace dayfixture {

struct Card {
    int protocolo = 1;
    QDate dtinicio;
    QDate dtfinal;
    int cidade = 0;
    QString prorroga = QStringLiteral("N");
    QString decimal = QStringLiteral("H");
    QString excsemanal = QStringLiteral("44:00");
    // domingo .. sabado
    std::array<QString, 7> excdia = {QStringLiteral("00:00"), QStringLiteral("08:00"), QStringLiteral("08:00"),
                                     QStringLiteral("08:00"), QStringLiteral("08:00"), QStringLiteral("08:00"),
                                     QStringLiteral("04:00")};
};

// A card of the given protocol and period, every other setting as above.
inline Card cardFor(int protocolo, const QDate& dtinicio, const QDate& dtfinal)
{
    Card c;
    c.protocolo = protocolo;
    c.dtinicio = dtinicio;
    c.dtfinal = dtfinal;
    return c;
}

class Folder {
public:
    Folder() : s(dir.path(), ui, clock)
    {
        QVERIFY(dir.isValid());
        // The registry tables with their real layouts, without their index files.
        s.ws.create(cartaoTable().fileName, cartaoTable().fields, cartaoTable().alias);
        ITable& cidade = s.ws.create(cidadeTable().fileName, cidadeTable().fields, cidadeTable().alias);
        cidade.append({{QStringLiteral("id_cidade"), 0.0},
                       {QStringLiteral("cidade"), QStringLiteral("FERIADOS NACIONAIS")},
                       {QStringLiteral("uf"), QStringLiteral("BR")}});
        ITable& feriado = s.ws.create(feriadoTable().fileName, feriadoTable().fields, feriadoTable().alias);
        feriado.append({{QStringLiteral("data"), QDate(2000, 12, 25)},
                        {QStringLiteral("descricao"), QStringLiteral("NATAL")},
                        {QStringLiteral("id_cidade"), 0.0}});
    }

    // Appends the card and leaves `cartao` on it.
    void addCard(const Card& c)
    {
        static const char* const days[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
        NamedValues v{
            {QStringLiteral("inclusao"), clock.today()},
            {QStringLiteral("protocolo"), double(c.protocolo)},
            {QStringLiteral("empregado"), QStringLiteral("JOSÉ DA SILVA")},
            {QStringLiteral("cidade"), double(c.cidade)},
            {QStringLiteral("colunas"), 3.0},
            {QStringLiteral("portuario"), QStringLiteral("N")},
            {QStringLiteral("dtinicio"), c.dtinicio},
            {QStringLiteral("dtfinal"), c.dtfinal},
            {QStringLiteral("excsemanal"), c.excsemanal},
            {QStringLiteral("ininoturno"), QStringLiteral("22:00")},
            {QStringLiteral("fimnoturno"), QStringLiteral("05:00")},
            {QStringLiteral("reducao"), QStringLiteral("S")},
            {QStringLiteral("prorroga"), c.prorroga},
            {QStringLiteral("decimal"), c.decimal},
            {QStringLiteral("ativo"), true},
        };
        for (int i = 0; i < 7; ++i)
            v.emplace_back(QString::fromLatin1(days[i]), c.excdia[static_cast<std::size_t>(i)]);
        s.ws.get(QStringLiteral("cartao")).append(v);
    }

    void addHoliday(const QDate& d, int city, const QString& name = QStringLiteral("FERIADO"))
    {
        s.ws.get(QStringLiteral("feriado"))
            .append({{QStringLiteral("data"), d},
                     {QStringLiteral("descricao"), name},
                     {QStringLiteral("id_cidade"), double(city)}});
    }

    // A day file written directly, one row per date, no prorogation, clock notation, nothing
    // marked; left open shared as `dados`, on its first row.
    ITable& writeDayFile(int protocolo, const QList<QDate>& dates)
    {
        ITable& d = s.ws.create(dayFileName(protocolo), dayFileFields(), QStringLiteral("dados"));
        for (const QDate& day : dates) {
            NamedValues v{{QStringLiteral("dia"), day},
                          {QStringLiteral("saida10"), QStringLiteral("N")},
                          {QStringLiteral("excdia"), QStringLiteral("08:00")},
                          {QStringLiteral("excsem"), QStringLiteral("44:00")},
                          {QStringLiteral("decimal"), QStringLiteral("H")},
                          {QStringLiteral("folga"), QStringLiteral("N")},
                          {QStringLiteral("diasem"), double(weekdayNumber(day))},
                          {QStringLiteral("calcular"), QStringLiteral("N")}};
            for (int i = 1; i <= 10; ++i)
                v.emplace_back(QStringLiteral("ent%1").arg(i), QStringLiteral("00:00"));
            for (int i = 1; i <= 9; ++i)
                v.emplace_back(QStringLiteral("saida%1").arg(i), QStringLiteral("00:00"));
            d.append(v);
        }
        d.top();
        return d;
    }

    ITable& table(const char* alias) { return s.ws.get(QString::fromLatin1(alias)); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 4, 24)};
    Session s;
};

// Consecutive days from `first` to `last`, both included.
inline QList<QDate> daysFrom(const QDate& first, const QDate& last)
{
    QList<QDate> out;
    for (QDate d = first; d <= last; d = d.addDays(1))
        out << d;
    return out;
}

} // namespace dayfixture
