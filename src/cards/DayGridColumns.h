#pragma once
// The columns of the day grid of the card editing window, numbered 1 to 24 in their order:
//   1 "DIA" (the day label), 2n and 2n+1 "E-n" / "S-n" for pairs n = 1 to 9, 20 "E-10",
//   21 "Prog.Ad.Not." (saida10, the day's prorogation flag), 22 "Folga", 23 "H.TRAB."
//   (trabalho) and 24, a last column without data that only sends the typing on to the next day.
// The tenth exit slot is never shown as a time.

#include <QDate>
#include <QString>

struct Globals;

namespace daygrid {

inline constexpr int kColumns = 24;
inline constexpr int kColDia = 1;
inline constexpr int kColEnt10 = 20;
inline constexpr int kColProrroga = 21;
inline constexpr int kColFolga = 22;
inline constexpr int kColTrabalho = 23;
inline constexpr int kColWrap = 24;

enum class ColumnKind { DayLabel, Time, Prorrogation, DayOff, Worked, Wrap };

ColumnKind columnKind(int column);
bool isTimeColumn(int column);
// The column's title ("DIA", "E-1", ..., "Prog.Ad.Not.", "Folga", "H.TRAB.", "").
QString columnTitle(int column);
// The day-file field the column shows; empty for the day label's computed text and the wrap.
QString columnField(int column);
// The time column of entry (`exit` false) or exit column of pair `pair` (1..10, exit 1..9).
int timeColumn(int pair, bool exit);

// Shown when the window opens, by the card's number of pairs: the day, pairs 1 and 2, "H.TRAB."
// and the wrap always; pair n (3..9) when colunas >= n; "E-10" and "Prog.Ad.Not." when colunas
// is 10; "Folga" never.
bool shownOnOpening(int column, int colunas);

// `colunas` of a card, held to 1..10.
int clampPairs(double colunas);

// Column flags on opening: all 40 elements 0, then elements 1..colunas of both arrays 1.
void setColumnFlags(Globals& g, int colunas);

// The day label: dia as dd/MM/yyyy, "- ", and the weekday of diasem ("Dom" .. "Sab", 8 "Fer").
QString weekdayAbbreviation(int diasem);
QString dayLabel(const QDate& dia, int diasem);

// "CARTAO PONTO DE: " + the first 15 characters of empregado + " EMPRESA :" + the first 15
// characters of empresa.
QString editingCaption(const QString& empregado, const QString& empresa);

} // namespace daygrid
