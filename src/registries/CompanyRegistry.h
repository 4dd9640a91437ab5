#pragma once
// The company registry (table `empresas`) and its city link.

#include <QString>

class Session;

// Puts the city table in id order and links `empresas` to it by id_cidade, so that the city
// table follows the company on screen.
void linkCompanyCity(Session& s);
// Removes that link.
void unlinkCompanyCity(Session& s);

// The name of the live city of that id, empty when there is none (the shared tables are not moved).
QString cityName(Session& s, int idCidade);

// Looks the id up among the live cities in id order; the city table is left on it when found
// (elsewhere, as the run's near positioning says, when not).
bool lookUpCity(Session& s, int idCidade);

// "Novo": the next company id in id order, with today's date as its inclusion date.
qint64 newCompany(Session& s);
