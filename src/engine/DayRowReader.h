#pragma once
// Reads the texts the day computation needs from the current row of a day file, by field
// name; the field positions are looked up once, so that a walk over thousands of rows does
// not look them up again.

#include "engine/CardNight.h"
#include "engine/DayInput.h"
#include "engine/DayTimes.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class ITable;

class DayRowReader {
public:
    explicit DayRowReader(const ITable& dados);

    // The first field the computation needs that the table lacks; empty when it has them all.
    const QString& missingField() const { return m_missing; }

    // The current row's texts (blanks past the last row).
    DayInput read(const ITable& dados) const;
    // The same texts out of a row already read by position (ITable::rowValues).
    DayInput read(const std::vector<QVariant>& row) const;
    // What the current row's texts read as: readDayTimes(read(dados)), read without making a
    // text of each field. A time spelt "hh:mm" is read once per reader and notation.
    DayTimes readTimes(const ITable& dados) const;
    // Whether the current row is marked for the computation (calcular not beginning with "N").
    bool marked(const ITable& dados) const;

    // Positions of the fields the engine reads and writes (-1 when absent).
    int dia = -1;
    int ent[5] = {-1, -1, -1, -1, -1};
    int saida[5] = {-1, -1, -1, -1, -1};
    int saida10 = -1;
    int excdia = -1;
    int decimal = -1;
    int folga = -1;
    int trabalho = -1;
    int adnoturno = -1;
    int hextra = -1;
    int hextradia = -1;
    int hextranot = -1;
    int rsrdia = -1;
    int calcular = -1;

private:
    double timeOf(QStringView text, bool clock) const;

    QString m_missing;
    // The value of each "hh:mm" read so far, by notation and the four digits (NaN: not yet).
    mutable std::unique_ptr<double[]> m_times;
};

// The night settings of the card current in `cartao`.
CardNight cardNightOf(const ITable& cartao);
