#pragma once
// The openers of the registry windows and pick lists of this folder, for the menu bar and the
// card windows:
//   "Cartão Empresas" > "Empresas"     openEmpresas(s, parent)    modeless
//   "Arquivos" > "Cidades/Feriados"    openCidades(s, parent)     modeless
//   "Arquivos" > "Reduções"            openReducoes(s, parent)    modeless
//   "Utilitarios" > "Rodapé Padrão"    openRodapes(s, parent)     modal
// Pick lists (modal; the caller then reads the current row of the list's table):
//   listaempresas(s, parent)   `empresas`: id_empresa, empresa, rodape1, rodape2
//   listacidades(s, parent)    `cidade`: id_cidade, cidade
//   reducoestipo(s, parent)    `reducoes`: codigo, descricao, aplica, horini, horfim
//   rodapelis(s, parent)       sets s.g.prodape1 and s.g.prodape2 on "Confirme"

#include "registries/ui/CityWindows.h"
#include "registries/ui/CompanyWindows.h"
#include "registries/ui/FooterWindows.h"
#include "registries/ui/NightReductionWindows.h"
