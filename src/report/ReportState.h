#pragma once
// The card report's settings, per-day column values and period totals, with their start
// values. One per run, held by the session: the option windows set the options before each
// report, the report builder and the column procedures read and write the rest, and nothing
// resets it wholesale, so a second report starts with the options the first one left.
// Hours are decimal hours unless said otherwise.

#include "lib/Arr1.h"

#include <QDate>
#include <QString>

#include <memory>

class DayFilePin;
class ReportRows;

inline constexpr int kNtammatriz = 60;   // report columns; size of `saida`

struct ReportState {
    // --- sizes ---
    int ntammatriz = kNtammatriz;
    Arr1<int, kNtammatriz> saida;   // the column choice, 1 = chosen, all 0 at start

    // --- period, grouping and output ---
    QDate dinicio;
    QDate dfinal;
    int ndiames = 1;              // day of the month each report month begins on
    QString cartotal;             // "S" totals only, "N" full card
    int nrdecartoes = 1;          // page layout 1 to 5
    bool limprime = true;         // print or preview; false writes an export file
    int nsaidaexcel = 0;          // 1 spreadsheet, otherwise delimited text
    bool lemitetodos = false;     // batch of a company's cards
    int nremitetodos = 1;         // ordinal of the card within a batch
    bool embranco = false;        // blank cards
    int nrcolunasaida = 0;        // chosen columns, as the option windows count them

    // --- weekly paid rest ---
    QString mrsr = QStringLiteral("D");   // "U", "M", "D", "S", "B" or "F"
    QString rsrfixo;                      // "DU/RS" for mode "F"
    double taxarsr = 0.0;
    int diautil = 0;
    int diars = 0;
    int diastraba = 0;    // days printed since the rate was last taken
    int diasfolgas = 0;   // of those, Sundays and holidays

    // --- parameters of the optional columns ---
    double qualinterv = 2.0;          // first hours of a day's overtime (columns 34 to 37)
    double valorqualinterv = 0.0;
    double vqtde10 = 10.0;            // weekly overtime limit of columns 38 to 41
    double hacomodacao = 0.17;        // daily overtime allowance, 10 minutes
    int valordaacomodacao = 0;        // the allowance in minutes as typed
    int tipoacomodacao = 1;           // 1 conditional, otherwise fixed
    double intermin = 0.0;            // article 71 minimum and maximum break
    double intermax = 0.0;
    QString interfixa;                // "F" fixed interval; anything else counts as "N"
    double tintermin = 1.0;           // the same as typed, in the card's notation
    double tintermax = 2.0;
    QString tinterfixa = QStringLiteral("N");
    double intermin72 = 0.0;          // article 72 block of work plus pause
    double intermax72 = 0.0;          // and the pause
    bool cdupladiarasemanal = false;  // columns 34 to 37 include the weekly excess
    bool cduplasemanal = false;       // columns 38 to 41 include the weekly excess
    bool lsabado = false;             // Saturday overtime in columns 57 to 59 only

    // Which columns print, as the column table sets it before the first day step:
    // column 44 or 46 (the discounted total takes the weekly total), and column 34 without
    // column 35 (first and following hours without the day and night split).
    bool descFaltasSemanal = false;
    bool excDuplaSemDivisao = false;

    // --- column protocol, line state and footers ---
    int pvar = 0;
    bool impdecimal = false;
    bool imptotal = false;
    QString rodape1;
    QString rodape2;
    int tamanholinha = 0;   // length of a report line

    // --- per-day values ---
    double hor_duaspridia = 0.0, hor_duasprinot = 0.0, hor_duassegdia = 0.0, hor_duassegnot = 0.0;
    double hexdia10 = 0.0, hexnot10 = 0.0, hex10dia = 0.0, hex10not = 0.0;
    double hvlracomodacao = 0.0, hextraacomodacao = 0.0;
    double hornotnor = 0.0;
    double hor_art66 = 0.0, hor_art67 = 0.0;
    double hor_intemi = 0.0, hor_intema = 0.0;
    double hor_int72 = 0.0;
    double hacum_sem = 0.0, hacum_semdia = 0.0, hacum_semnot = 0.0, hacum_semtdia = 0.0, hacum_semtnot = 0.0,
           hacum_semtot = 0.0;
    double hatrasos = 0.0, hfaltas = 0.0;
    double hor_ferdia = 0.0, hor_fernot = 0.0;
    double hor_sabdia = 0.0, hor_sabnot = 0.0, hor_sabtot = 0.0;

    // --- period totals ---
    double tot_traba = 0.0, tot_hexdia = 0.0, tot_hexnot = 0.0, tot_hextra = 0.0, tot_adnotu = 0.0,
           tot_rsrdia = 0.0;
    double tot_hornotnor = 0.0;
    double tot_duaspridia = 0.0, tot_duasprinot = 0.0, tot_duassegdia = 0.0, tot_duassegnot = 0.0;
    double tot_exd10 = 0.0, tot_exn10 = 0.0, tot_ex10d = 0.0, tot_ex10n = 0.0;
    double tot_acomodacao = 0.0, tot_hextraacomodacao = 0.0;
    double tot_liquida = 0.0;
    double tot_art66 = 0.0, tot_art67 = 0.0, tot_intemi = 0.0, tot_intema = 0.0, tot_int72 = 0.0;
    double tot_hacum_semdia = 0.0, tot_hacum_semnot = 0.0, tot_hacum_semtdia = 0.0, tot_hacum_semtnot = 0.0,
           tot_hacum_semtot = 0.0;
    double tot_hatrasos = 0.0, tot_hfaltas = 0.0;
    double tot_hor_ferdia = 0.0, tot_hor_fernot = 0.0, tot_hor_sabdia = 0.0, tot_hor_sabnot = 0.0,
           tot_hor_sabtot = 0.0;

    // --- weekly accumulators; the splitter's results live in the engine state ---
    double acum_sem = 0.0;    // hours of the week counted by the weekly-excess columns
    double acumulaex = 0.0;   // overtime of the week counted by columns 38 to 41
    bool temfolga = false;    // the weekly limit was reached this week (weekly excess alone)
    double vtexcdia = 0.0;    // threshold handed to the hour-slot splitter

    // The day rows as the column procedures read them (the current row, read once per day
    // step, and the earlier rows); made on first use, dropped by every reset.
    std::shared_ptr<ReportRows> rows;
    // The walk of a report over the day file while it steps (DayFilePin): the procedures
    // take its current row without looking the table up. Null outside a walk.
    DayFilePin* walk = nullptr;

    bool fixedInterval() const { return interfixa == QLatin1String("F"); }
};
