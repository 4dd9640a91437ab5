#pragma once
// What a card tool did to the day file: the rows it changed and the days it had to leave
// because another workstation held them (or, for the tools that need the whole file, that
// the file was refused and nothing changed).

#include <QStringList>

#include <vector>

struct ToolOutcome {
    bool refused = false;        // the whole-file lock was refused: nothing changed
    std::vector<int> changed;    // record numbers of the rows written
    QStringList leftDays;        // "dd/MM/yyyy" of the rows another workstation held
};
