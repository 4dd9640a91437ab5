#pragma once
// What the cells, keys and buttons of the card editing window do to the card's day file open
// as `dados`, without the window. Every cell accepted is written into its row at once; time
// cells and the copy and clear keys mark their row for recalculation; the engine recomputes
// the marked rows on "Atualizar", on "Recalcula" (after marking every row), when the alert
// box is left, and when the window closes.

#include "cards/DayGridState.h"

#include <QDate>
#include <QString>

class ITable;
class Session;

namespace daygrid {

// Leaving a time cell of row `recno`, changed or not: the typed text is completed as the cell
// shows it (completeTypedTime) and that text is checked (VER25: the bells and "Hora superior a
// 24" / "Minuto superior a 59"); refused, nothing of the row changes and the result is false.
// Accepted, the row is marked for recalculation and the completed text written into `field`,
// both under the row's record lock; the completed text is given back in `text`.
bool acceptTimeCell(Session& s, ITable& dados, int recno, const QString& field, QString& text);

// "Prog.Ad.Not.": one character, in capitals, stored as typed (and given back in `text`); the
// row is not marked.
void acceptProrrogationCell(ITable& dados, int recno, QString& text);

// A typed day-off mark in capitals when it is "S" or "N" (blanks around it ignored), else empty.
QString dayOffLetter(const QString& typed);

// "Folga": "S" or "N" (in capitals, given back in `text`) is stored, the row not marked;
// anything else, a blank included, gives "Atenção folgas Marque S/N " and false.
bool acceptDayOffCell(Session& s, ITable& dados, int recno, QString& text);
QString dayOffMessage();

// Keys "+" and "-" on row `recno`: REPETEDIA / APAGADIA under the table's view in force.
void repeatPreviousDay(Session& s, ITable& dados, int recno);
void clearDay(Session& s, ITable& dados, int recno);

// "Atualizar" and leaving "Alerta - Horas": the marked rows recomputed; first row current.
void atualizar(Session& s, ITable& dados);
// "Recalcula": the restriction removed, every row marked under its own record lock, the
// engine run; first row current. A row another workstation holds is left unmarked and the
// others go on; the result is the number of rows left unmarked.
int recalcula(Session& s, ITable& dados);

// "Dia Sim/Dia Não": on its first turn the grid is restricted to the rows whose record number
// has the parity of the current row's; on its second the restriction is removed, whatever set it.
void diaSimDiaNao(ITable& dados, DayGridState& st);

// "Ir para o dia...": the row of `day` under the restriction in force becomes current; when
// there is none, `notFound` ("NAO ACHEI O DIA ,TENTE NOVAMENTE" unless a window has its own)
// and the first row. True when found.
QString dayNotFoundMessage();
bool irParaDia(Session& s, ITable& dados, const QDate& day, const QString& notFound = dayNotFoundMessage());

// Closing the window in any way: the restriction removed and the marked rows recomputed.
void closing(Session& s, ITable& dados);

} // namespace daygrid
