#pragma once
// Settings of the table engine that hold for the whole run, shared by every open table and
// cursor of one workspace.

struct EngineSettings {
    // Where a seek that finds no equal key leaves its table: past the last row when off,
    // on the row with the next higher key when on.
    bool nearPositioning = false;
};
