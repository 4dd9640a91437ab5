#pragma once
// The permanent tables of the data folder (the clock layouts live in clock/ClockLayoutTable.h
// and the card day files in data/DayFile.h): their layouts, creators and index rebuilders.
//
// Every creator makes its table file with the fields in order, opens it shared under its
// alias, builds its tags, sets tag 1 as the order and appends its starting rows. It returns
// false when the table could not be made (the reason in `error`, nothing left behind).
// Every rebuilder needs the alias closed and the table free of other workstations; see
// TableRebuilder in data/TableDef.h.

#include "data/TableDef.h"

class Session;

// Lawsuits (alias processo) and their events (agenda); lawyers and calculation experts.
const TableDef& processoTable();
const TableDef& advogadoTable();
const TableDef& calculistaTable();   // file CALCULIS
const TableDef& agendaTable();

bool CR_PROCESSO(Session& s, QString* error = nullptr);
bool CR_ADVOGADO(Session& s, QString* error = nullptr);
bool CR_CALCULISTA(Session& s, QString* error = nullptr);
bool CR_AGENDA(Session& s, QString* error = nullptr);
bool CRX_PROCESSO(Session& s);
bool CRX_ADVOGADO(Session& s);
bool CRX_CALCULISTA(Session& s);
bool CRX_AGENDA(Session& s);

// Cards (file CARTAOPRO, alias cartao), night-reduction types (file REDUCOESPRO, alias
// reducoes), the fixed-schedule templates and the standard footers.
const TableDef& cartaoTable();
const TableDef& reducoesTable();
const TableDef& jornafixTable();
const TableDef& rodapeTable();

// Takes over "CARTAO.DBF" of an earlier installation when it lies in the data folder.
bool CR_CARTAO(Session& s, QString* error = nullptr);
// Takes over "REDUCOES.DBF" instead of the four starting types when it lies in the folder.
bool CR_REDUCOES(Session& s, QString* error = nullptr);
bool CR_JORNAFIX(Session& s, QString* error = nullptr);
// The values of template row `dia` (1 to 31) as the table is created and as "Limpar Tudo"
// writes them back: every time "00:00", the limits "08:00" and "44:00", notation "H", not
// chosen, weekday code `dia` on rows 1 to 8 (0 after) and calcular "N" there ("S" after).
NamedValues jornafixStartingRow(int dia);
// The starting row takes the footer lines prodape1 and prodape2 of the session.
bool CR_RODAPE(Session& s, QString* error = nullptr);
bool CRX_CARTAO(Session& s);
bool CRX_REDUCOES(Session& s);

// Weekly-rest months, cities with their holidays, client companies.
const TableDef& resereTable();
const TableDef& cidadeTable();
const TableDef& feriadoTable();
const TableDef& empresasTable();

bool CR_RESERE(Session& s, QString* error = nullptr);
bool CR_CIDADE(Session& s, QString* error = nullptr);
// The starting row "NATAL", then the rows of the seed file "FERIADO.IMP" when it lies in
// the data folder.
bool CR_FERIADO(Session& s, QString* error = nullptr);
// The starting row's inclusion date is today's.
bool CR_EMPRESAS(Session& s, QString* error = nullptr);
bool CRX_RESERE(Session& s);
bool CRX_CIDADE(Session& s);
bool CRX_FERIADO(Session& s);
bool CRX_EMPRESAS(Session& s);
