#pragma once
// "MARCAR AS FOLGAS " (`folgamarcar`, modal): every day row in a grid whose "Folga" cell takes
// "S" or "N" (marking the row for recalculation), Sundays grey, "Ir para o dia..." and
// "FECHAR".

#include <QDate>
#include <QDialog>

class DbGrid;
class DbTableModel;
class Session;

class DayOffMarkWindow : public QDialog {
    Q_OBJECT
public:
    DayOffMarkWindow(Session& s, QWidget* parent);

    DbGrid* grid() const { return m_grid; }
    DbTableModel* model() const { return m_model; }

protected:
    bool event(QEvent* e) override;

private:
    Session& m_s;
    DbGrid* m_grid = nullptr;
    DbTableModel* m_model = nullptr;
    QDate m_dirpara;
};
