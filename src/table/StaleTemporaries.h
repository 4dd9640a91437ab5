#pragma once
// Start-up clean-up of the data folder: the temporary files (TemporaryName) that processes of
// this workstation left behind when they were killed while writing. A file whose process
// still runs, or that another workstation writes, is left alone.

#include <QString>

class StaleTemporaries {
public:
    // Removes them; returns how many.
    static int removeIn(const QString& folder);
};
