#pragma once
// What the texts of one day row read as for the day computation: the first five in/out pairs
// and the day's overtime limit in hours (each by the row's notation, see readDayTime), and the
// row's day-off and prorogation marks.

struct DayTimes {
    double ent[5] = {};
    double sai[5] = {};
    double limit = 0.0;
    bool dayOff = false;       // folga begins with "S"
    bool workingDay = false;   // folga begins with "N"
    bool prorogues = false;    // saida10 begins with "P"
};
