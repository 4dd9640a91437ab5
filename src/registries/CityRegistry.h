#pragma once
// Cities (`cidade`) and their dated holidays (`feriado`). City 0, "FERIADOS NACIONAIS", holds
// the holidays of every card and cannot be deleted.

#include <QString>

class ITable;
class Session;

// "Incluir" of the cities: the next city id in id order (a deleted highest id is given again),
// with an empty name and state; the city table stands on it.
qint64 appendCity(Session& s);

enum class CityDeletion { NationalRefused, Declined, Deleted, NoCity };

// "Apagar" of the cities, on the city current in `cidade`: city 0 is refused with its message;
// any other is deleted after the question, together with every holiday of its id.
CityDeletion deleteCity(Session& s);

// "Incluir" of the holidays: a holiday of that city with an empty date and description,
// appended through `holidays` (the `feriado` table or a cursor of it), which stands on it.
int appendHoliday(ITable& holidays, int idCidade);

// "Apagar" of the holidays: the current row of `holidays` is deleted after the question.
bool deleteHoliday(Session& s, ITable& holidays);

// The municipal holiday of a run of years: for every year from `fromYear` to `toYear`, in
// ascending order, a holiday of the city on dayMonth ("dd/mm") of that year with the
// description. A day and month that are no date in a year (29/02 of a common year, "00/00")
// give that year's holiday an empty date. Returns how many were added (none when fromYear
// is after toYear).
int addMunicipalHolidays(ITable& feriado, int idCidade, const QString& dayMonth, int fromYear, int toYear,
                         const QString& descricao);
