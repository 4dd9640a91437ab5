#pragma once
// "Controle de Atrasos e Faltas" (`atrasos`, modal): the day rows with their hours worked,
// limit, shortfall and the lateness and absence marks, ticked by hand or marked over a period
// by "Lançar todas Faltas e Atrasos"; "Mostra as Diferenças" restricts the grid to late or
// short days. Near positioning is switched on and stays on. Whenever the window closes the
// restriction it chose is removed, so that the editing window gets every row back.

#include "cards/Lateness.h"

#include <QDate>
#include <QDialog>

class DateEdit;
class DbGrid;
class DbTableModel;
class QRadioButton;
class Session;

class LatenessWindow : public QDialog {
    Q_OBJECT
public:
    // `dirpara`: the day it opens on and starts its period with; "Ir para o dia..." keeps the
    // day typed there.
    LatenessWindow(Session& s, QDate& dirpara, QWidget* parent);

    DbGrid* grid() const { return m_grid; }
    DbTableModel* model() const { return m_model; }
    DateEdit* fromBox() const { return m_from; }
    DateEdit* toBox() const { return m_to; }
    QRadioButton* viewChoice(lateness::View v) const;

public slots:
    void done(int r) override;

protected:
    bool event(QEvent* e) override;

private:
    void showView(lateness::View v);
    void mark(lateness::Marking m);

    Session& m_s;
    QDate& m_dirpara;
    DbGrid* m_grid = nullptr;
    DbTableModel* m_model = nullptr;
    DateEdit* m_from = nullptr;
    DateEdit* m_to = nullptr;
    QRadioButton* m_views[3] = {nullptr, nullptr, nullptr};
};
