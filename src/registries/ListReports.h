#pragma once
// The rows of the list reports of "Relatórios" and of the protocol list, read through private
// cursors: the shared tables keep their row, order, filter and relations. A condition of the
// search dialog (an empty one lists every row) selects the rows of the registry it was built
// on: the lawsuits, the lawyers, the cities whose holidays are listed, the companies whose
// employees' cards are listed.

#include "report/ListReport.h"
#include "table/ITable.h"

class Session;

ListReport lawsuitList(Session& s, const RowPredicate& only = {});     // "PROCESSO"
ListReport lawyerList(Session& s, const RowPredicate& only = {});      // "ADVOGADO"
ListReport expertList(Session& s);                                     // "calculista"
ListReport holidayList(Session& s, const RowPredicate& cities = {});   // "FERIADO"
ListReport employeeList(Session& s, const RowPredicate& companies = {});   // "EMPRESASEMPO"
// The live lines of the cursor `PROTOCOLO`, in the order they were added ("protocolo").
ListReport protocolList(const ITable& protocolo);
