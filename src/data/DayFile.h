#pragma once
// The day file of a card: "CA" + the card's protocol in six digits + ".DBF" in the data
// folder, no index, opened under the alias `dados`. It is opened and made without looking for
// an index file (IndexFile::None): one that stands beside it is neither read nor removed, and
// the day file opens in file order all the same. One row per calendar day of the card in
// physical order (row k, counted from 0, holds dtinicio + k), with the day's in and out
// times, thresholds, flags and the values that the day engine computes.
//
// What every writer keeps:
//  - rows are consecutive days without gaps or repeats;
//  - saida10 is not a time but the day's night-prorogation flag ("P" or "N");
//  - diasem is 1 (Sunday) .. 7 (Saturday) of dia, or 8 on a holiday;
//  - folga "S" is a day off (after building, only holidays are);
//  - any change to a row's times, thresholds, notation or flags sets calcular "S";
//  - trabalho .. rsrdia are written by the engine only (rsrdia also by the day-off tools).

#include "table/FieldDef.h"
#include "table/Workspace.h"

#include <QDate>
#include <QString>

#include <array>

class ITable;
class Session;

// The 35 fields of a day file, in their order.
FieldList dayFileFields();

// "CA" + protocolo written with leading zeros to six digits + ".DBF" (42 -> "CA000042.DBF").
QString dayFileName(qint64 protocolo);

// True when the table has every field of a day file by name, with its type.
bool isDayFile(const ITable& t);

// Opens the day file of card `protocolo` under the alias `dados` in the given mode. When the
// file is missing, is not a day file or cannot be opened in that mode, the user is told why
// in a message, `dados` is left closed and the result is nullptr.
ITable* openDayFile(Session& s, qint64 protocolo, OpenMode mode);

// What a new day row takes from its card: the daily limit of each weekday (`excdia[0]` for
// Sunday .. `excdia[6]` for Saturday), the weekly limit, the notation letter and whether the
// card prorogues night hours.
struct DayRowDefaults {
    std::array<QString, 7> excdia;
    QString excsem;
    QString decimal;
    bool prorroga = false;
};

// The defaults of the card record `cartao` (domingo .. sabado, excsemanal, decimal, prorroga).
DayRowDefaults cardDayRowDefaults(const ITable& cartao);

// The day row of `day` as a new card has it, every field in its order: dia; diasem the
// weekday of the date (1 Sunday .. 7 Saturday; holidays are marked afterwards by PEGAFERIADO);
// ent1 .. ent10 and saida1 .. saida9 "00:00"; saida10 "P" on a card that prorogues, else
// "N"; excdia the limit of its weekday, excsem, decimal; folga "N"; the computed hours 0;
// the lateness and absence marks false; calcular "N". CRIAPONTO builds every row with it.
NamedValues dayRowOf(const QDate& day, const DayRowDefaults& d);

// Creates the day file `nomearq` (a name with its extension, in the data folder) with the
// day file's fields and opens it shared under the alias `dados`. Never takes over a file that
// exists already: that, or any other failure, is told to the user and gives false.
bool CR_PONTO(Session& s, const QString& nomearq);

// Builds the day file of the card current in `cartao`: one row per day from dtinicio to
// dtfinal, with the card's threshold of the day's weekday, its weekly threshold, notation and
// prorogation flag; then marks the holidays (every row ends marked for recalculation). The
// file is built under an exclusive open and the wait box shows the progress. Returns true
// with no day file open. A card without dates or ending before it starts, a day file that
// exists already, or a failure while building is told to the user and gives false; a build
// that fails leaves no file behind.
bool CRIAPONTO(Session& s);

// Re-dates the day file of the card current in `cartao`: walking the rows in physical order
// from the card's dtinicio, a row whose dia differs from the expected date gets that date and,
// as CRIAPONTO and PEGAFERIADO give a row of that date, its diasem, the card's daily limit of
// its weekday, the card's weekly limit and folga "N" (diasem 8 and folga "S" on the card's
// holidays), and calcular "S"; its times and other fields stay, and no row is added or
// removed. Then the day engine recomputes the marked rows. The file is taken exclusively; when it cannot be (the
// card is open elsewhere), is missing or is not a day file, the user is told and nothing is
// changed. Returns true when the repair ran, with no day file open.
bool REVISACARTAO(Session& s);
