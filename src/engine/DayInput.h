#pragma once
// The texts of one day row that the day computation reads: the first five in/out pairs, the
// day's overtime limit, the row's notation, the day-off mark and the prorogation flag.

#include <QString>

#include <array>

struct DayInput {
    std::array<QString, 5> ent;     // ent1 .. ent5
    std::array<QString, 5> saida;   // saida1 .. saida5
    QString excdia = QStringLiteral("00:00");
    QString decimal = QStringLiteral("H");   // "H" clock text; any other value decimal notation
    QString folga = QStringLiteral("N");     // "S" day off, "N" working day
    QString saida10 = QStringLiteral("N");   // first letter "P": prorogation on this day

    DayInput()
    {
        ent.fill(QStringLiteral("00:00"));
        saida.fill(QStringLiteral("00:00"));
    }
};
