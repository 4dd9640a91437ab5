#pragma once
// What one pick list is: its name and caption, its table, the read-only columns, the note
// under the grid, how it may close, its extra buttons, and the hooks where a list departs from
// the pattern (the order it sets when it opens, becomes active again or closes).

#include "lib/ui/ColumnSpec.h"

#include <QString>

#include <functional>
#include <vector>

class PickList;

struct PickButton {
    QString caption;
    std::function<void(PickList&)> action;
};

struct PickSpec {
    QString name;                  // objectName: "listaempresas"
    QString caption;               // "SELECIONE A EMPRESA"
    QString alias;
    std::vector<ColumnSpec> columns;
    QString note;                  // under the grid
    bool closeOnDoubleClick = true;
    std::vector<int> closeOnClickColumns;   // a single click in these columns closes the list
    bool maximised = false;
    std::function<void(PickList&)> onOpen;       // before the grid is filled
    std::function<void(PickList&)> onActivate;   // each time the list becomes active again
    std::function<void(PickList&)> onClose;      // however it closes, before it returns
    std::vector<PickButton> buttons;             // before "Fechar"
};
