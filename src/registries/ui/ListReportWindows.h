#pragma once
// The list reports of "Relatórios", each previewed through the run's print service:
//   "Processos"    REL_PROCESSO(s, parent)     the search dialog on the lawsuits, layout "PROCESSO"
//   "Advogados"    REL_ADVOGADO(s, parent)     on the lawyers, layout "ADVOGADO"
//   "Calculistas"  REL_CALCULISTA(s, parent)   no search, layout "calculista"
//   "Feriados"     REL_FERIADO(s, parent)      on the cities, their holidays, layout "FERIADO"
//   "Empresas"     REL_EMPRESAS(s, parent)     on the companies, their employees' cards by
//                                              name, layout "EMPRESASEMPO"
// The search dialog works on a private cursor of the registry, and the rows are read through
// private cursors: the shared tables, and the windows bound to them, stand where they stood.
// "Todos", or closing the dialog, lists every row.

class QWidget;
class Session;
struct ListReport;

void REL_PROCESSO(Session& s, QWidget* parent);
void REL_ADVOGADO(Session& s, QWidget* parent);
void REL_CALCULISTA(Session& s, QWidget* parent);
void REL_FERIADO(Session& s, QWidget* parent);
void REL_EMPRESAS(Session& s, QWidget* parent);

// Previews a list through the run's print port; a message when there is none.
void previewListReport(Session& s, const ListReport& list);
