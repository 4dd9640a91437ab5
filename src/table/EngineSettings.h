#pragma once
// Settings of the table engine that hold for the whole run, shared by every open table and
// cursor of one workspace.

#include "table/CodePage.h"

struct EngineSettings {
    // Where a seek that finds no equal key leaves its table: past the last row when off,
    // on the row with the next higher key when on.
    bool nearPositioning = false;
    // The page of a file whose language-driver byte is 0 (not stated): files of an earlier
    // installation written by DOS-era programs may hold CP850 text without saying so.
    CodePage::Id unstatedDriverPage = CodePage::Id::Cp1252;
};
