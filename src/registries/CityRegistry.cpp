/*
 * Adds and deletes cities and their holidays in the session's tables, tied together by the city's
 * id. Deletions act on the record the table stands on, so the caller must position it first, and
 * they go ahead only after the user answers Yes. Deleting a city takes its holidays with it, while
 * id 0 is kept for the national holidays and cannot be deleted. Holidays can also be added in
 * bulk, one row for each year of a range.
 */
#include "registries/CityRegistry.h"

#include "app/Session.h"
#include "registries/RegistryNumbering.h"
#include "table/ITable.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace {
const QString kIdCidade = QStringLiteral("id_cidade");

QDate dayMonthYear(const QString& dayMonth, int year)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = re.match(dayMonth);
    if (!m.hasMatch())
        return {};
    // The day comes first in the text: "25/12" with 2024 gives 25 December 2024. A day the year
    // lacks, such as "29/02" in 2023, gives a null date.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? d : QDate();
}
} // namespace

qint64 appendCity(Session& s)
{
    return appendNextId(s.ws.get(QStringLiteral("cidade")), QStringLiteral("idcidade"), kIdCidade,
                        DeletedIds::NeverGivenAgain);
}

CityDeletion deleteCity(Session& s)
{
    ITable& cidade = s.ws.get(QStringLiteral("cidade"));
    if (cidade.eof())
        return CityDeletion::NoCity;
    // The table gives numbers as doubles; rounding keeps a value a hair below 7 from being cut to
    // 6.
    const int id = static_cast<int>(std::llround(cidade.num(kIdCidade)));
    if (id == 0) {
        s.ui.message(QStringLiteral("Atenção não pode apagar Feriados Nacionais"), QStringLiteral("Cidades"),
                     MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
        return CityDeletion::NationalRefused;
    }
    // No is the default button, and No, Cancel or a closed box all leave the tables untouched.
    if (s.ui.message(QStringLiteral("Confirme a exclusão da Cidade"), QStringLiteral("Cidades"), MsgIcon::Question,
                     MsgButtons::YesNoCancel, MsgResult::No)
        != MsgResult::Yes)
        return CityDeletion::Declined;
    const int cityRecno = cidade.recno();
    // The city's holidays first, then the city.
    ITable& feriado = s.ws.get(QStringLiteral("feriado"));
    auto holidays = feriado.cursor();
    std::vector<int> rows;
    // The record numbers are gathered before anything is removed, so the walk never has to step on
    // from a row it has just deleted.
    for (holidays->top(); !holidays->eof(); holidays->skip())
        if (std::llround(holidays->num(kIdCidade)) == id)
            rows.push_back(holidays->recno());
    for (int r : rows) {
        holidays->go(r);
        holidays->remove();
    }
    // Returns to the record noted earlier, so the removal hits the confirmed city wherever the
    // table stands by now.
    cidade.go(cityRecno);
    cidade.remove();
    return CityDeletion::Deleted;
}

int appendHoliday(ITable& holidays, int idCidade)
{
    return holidays.append({{kIdCidade, double(idCidade)}});
}

bool deleteHoliday(Session& s, ITable& holidays)
{
    if (holidays.eof())
        return false;
    if (s.ui.message(QStringLiteral("Confirme a exclusão do Feriado"), QStringLiteral("Feriado"), MsgIcon::Question,
                     MsgButtons::YesNoCancel, MsgResult::No)
        != MsgResult::Yes)
        return false;
    holidays.remove();
    return true;
}

int addMunicipalHolidays(ITable& feriado, int idCidade, const QString& dayMonth, int fromYear, int toYear,
                         const QString& descricao)
{
    int added = 0;
    // Both end years are included: 2024 to 2026 adds three rows. A first year after the last adds
    // none and returns 0.
    for (int year = fromYear; year <= toYear; ++year) {
        feriado.append({{QStringLiteral("data"), dayMonthYear(dayMonth, year)},
                        {QStringLiteral("descricao"), descricao},
                        {kIdCidade, double(idCidade)}});
        ++added;
    }
    return added;
}
