#pragma once
// One clock layout as the reader uses it: where each item of a punch line starts (counted from
// 1, 0 = absent) and how wide it is, and the entry codes. Built from a row of `pontoele`, or
// by hand in tests and in the fuzz target; no table or session behind it once built.

#include <QString>
#include <QStringList>

#include <array>

class ITable;

enum class ClockItem { Matricula, Dia, Mes, Ano, Hora, Minuto, Segundo, Movimento, Campo1, Campo2 };
inline constexpr int kClockItems = 10;
// Only columns 1 to 80 of a punch line are read.
inline constexpr int kClockColumns = 80;

struct ClockItemPlace {
    int start = 0;   // first column, 0 = absent
    int width = 0;
};

struct ClockLayout {
    QString relogio;
    std::array<ClockItemPlace, kClockItems> items{};
    QString codigoent;

    ClockItemPlace& at(ClockItem i) { return items[static_cast<size_t>(i)]; }
    const ClockItemPlace& at(ClockItem i) const { return items[static_cast<size_t>(i)]; }
    bool present(ClockItem i) const { return at(i).start != 0; }
};

// The field of the punch cursor that holds the item ("matricula", ..., "CAMPO1", "CAMPO2").
QString clockItemField(ClockItem i);
// The item's name as the layout window shows it ("Matrícula", "Dia", ...).
QString clockItemCaption(ClockItem i);

// The current row of the layout table.
ClockLayout clockLayoutFrom(const ITable& pontoele);

// The layout "PONTO1" that a new layout table starts with.
ClockLayout seedClockLayout();

// What stops the import from reading by this layout, empty when nothing does: a required item
// (registration, day, month, year, hour, minute, movement) absent, a present item of width 0 or
// below, a negative value, an item ending past column 80, two items sharing a column. The text
// names the item.
QString clockLayoutProblem(const ClockLayout& layout);

// The entry codes of a `codigoent` text: each piece of text followed by "/" within the first 29
// characters, cut to two characters, trimmed and in capitals, in the order written; a wholly
// blank piece gives none. At most nine.
QStringList clockEntryCodes(const QString& codigoent);

// The mark of a movement text: "N" when there are no entry codes; "E" when the trimmed text in
// capitals begins some code (a blank text begins every code); "S" otherwise.
QChar clockMovementMark(const QString& movement, const QStringList& codes);
