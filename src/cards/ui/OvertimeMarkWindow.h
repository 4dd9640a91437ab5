#pragma once
// "Marcar os Excedentes Diários e Semanais" (`excedemarcar`, modal): the day rows shown, in a
// grid where the day-off mark and the daily and weekly limits are typed day by day; each
// change marks its row for recalculation. Sundays grey, "Ir para o dia..." and "FECHAR".

#include <QDate>
#include <QDialog>

class DbGrid;
class DbTableModel;
class Session;

class OvertimeMarkWindow : public QDialog {
    Q_OBJECT
public:
    OvertimeMarkWindow(Session& s, QWidget* parent);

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
