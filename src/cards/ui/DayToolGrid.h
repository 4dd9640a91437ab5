#pragma once
// The pieces the day-by-day grids of the card tools share ("MARCAR AS FOLGAS ", "Marcar os
// Excedentes Diários e Semanais", "Controle de Atrasos e Faltas"): the "Dia" column, the
// "Folga" column, read-only columns of the day's times, Sundays painted grey by the date, and
// "Ir para o dia...".

#include "lib/ui/ColumnSpec.h"

#include <QDate>
#include <QString>

class DbGrid;
class QPushButton;
class DbTableModel;
class ITable;
class Session;
class QWidget;

namespace daytoolgrid {

// "Dia": the date, "- " and the weekday: by diasem ("Fer" on holidays), or by the calendar
// when `byCalendar`.
ColumnSpec dayColumn(const QWidget* w, bool byCalendar);
// "Folga": one letter in capitals, "S" or "N" marks the row, anything else "Atençao digite S
// ou N" and the cell keeps the focus; written under the row's record lock.
ColumnSpec dayOffColumn(Session& s, ITable& dados, const QString& title = QStringLiteral("Folga"));
// A column shown only.
ColumnSpec shownColumn(const QString& title, const QString& field, const QString& picture = {});

// Rows dated on a Sunday grey (192, 192, 192), the others white; a refused write told in a
// message.
void paintSundaysGrey(Session& s, DbTableModel* m);

// Resizes a grid window as wide as the grid's columns (at most what a 1024 x 768 screen
// holds; the grid scrolls beyond) and `height` high.
void fitToGrid(QWidget* window, DbGrid* grid, int height);

// "Ir para o dia...": the go-to-day dialog opens with `dirpara` and keeps its answer there;
// the grid goes to that day's row, or, with `notFound`, to its first row; then the focus.
void goToDay(Session& s, ITable& dados, DbGrid* grid, QDate& dirpara, const QString& notFound, QWidget* parent);

// The frame of a marking window ("MARCAR AS FOLGAS ", "Marcar os Excedentes..."): `caption`
// above the grid, "Ir para o dia..." and "FECHAR" below it, neither taking the focus; the window
// as wide as the grid and 560 high, the focus in the grid. Gives "FECHAR" back for the window
// to connect.
QPushButton* frameMarkWindow(Session& s, QWidget* window, ITable& dados, DbGrid* grid, QDate& dirpara,
                             const QString& caption);

} // namespace daytoolgrid
