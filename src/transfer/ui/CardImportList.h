#pragma once
// The pick list "cartaoimp" of the card import: a maximised modal window over the open cursor
// IMPCARTAO, one row per card of the older card file. Only the "Importar" ticks can be changed
// (a click or Space); the other columns are shown, greyed. "Importar" closes it with the ticks
// standing, as do the close box and Escape; "Fechar" clears every tick first, so that nothing is
// imported.

#include <QDialog>

class DbGrid;
class DbTableModel;
class ITable;
class QPushButton;

class CardImportList : public QDialog {
    Q_OBJECT
public:
    CardImportList(ITable& impcartao, QWidget* parent);

    DbGrid* grid() const { return m_grid; }

    // Shows the list over `impcartao` until the user closes it.
    static void run(ITable& impcartao, QWidget* parent);

private:
    void clearTicks();

    ITable& m_imp;
    DbGrid* m_grid = nullptr;
    DbTableModel* m_model = nullptr;
};
