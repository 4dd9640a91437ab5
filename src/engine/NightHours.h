#pragma once
// Night hours of one in/out interval. Times are decimal hours from the row's midnight; an exit
// on the next day is 24 plus its clock time, so pa <= pb.

#include "engine/NightSplit.h"
#include "engine/NightWindow.h"

// Night hours of the interval pa..pb: its morning part before `hora05` plus its evening part
// from `hora22` up to `hora05` + 24. Time after the next morning's night end is never night.
double ADICIONAL(const NightWindow& w, double pa, double pb);

// The interval entrou..saiu split into its part before the night, its night part and its part
// after the night.
Split ADICTOTAL(const NightWindow& w, double entrou, double saiu);
