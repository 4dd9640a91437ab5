#pragma once
// The openers of the registry windows and pick lists of this folder, for the menu bar and the
// card windows:
//   "Cartão Empresas" > "Empresas"     openEmpresas(s, parent)    modeless
//   "Arquivos" > "Cidades/Feriados"    openCidades(s, parent)     modeless
//   "Arquivos" > "Reduções"            openReducoes(s, parent)    modeless
//   "Utilitarios" > "Rodapé Padrão"    openRodapes(s, parent)     modal
//   "Arquivos" > "Advogados"           openAdvogado(s, parent)    modeless
//   "Arquivos" > "Calculista"          openCalculista(s, parent)  modeless
//   "Arquivos" > "Processo"            openProcesso(s, parent)    modeless
//   "Arquivos" > "RSR"                 openRsr(s, parent)         modeless
// Pick lists (modal; the caller then reads the current row of the list's table):
//   listaempresas(s, parent)   `empresas`: id_empresa, empresa, rodape1, rodape2
//   listacidades(s, parent)    `cidade`: id_cidade, cidade
//   reducoestipo(s, parent)    `reducoes`: codigo, descricao, aplica, horini, horfim
//   rodapelis(s, parent)       sets s.g.prodape1 and s.g.prodape2 on "Confirme"
//   listaadvogado(s, parent)   `advogado`: idadvogado, nome (left in id order)
//   listacalculista(s, parent) `calculista`: idcalculis, nome
//   processobusca(s, parent)   `processo`: returns the record number picked (protocol order)
// List reports of "Relatórios": REL_PROCESSO, REL_ADVOGADO, REL_CALCULISTA, REL_FERIADO,
// REL_EMPRESAS (ListReportWindows.h).

#include "registries/ui/CityWindows.h"
#include "registries/ui/CompanyWindows.h"
#include "registries/ui/FooterWindows.h"
#include "registries/ui/LawsuitWindows.h"
#include "registries/ui/LawyerWindows.h"
#include "registries/ui/ListReportWindows.h"
#include "registries/ui/NightReductionWindows.h"
#include "registries/ui/WeeklyRestWindows.h"
