#pragma once
// The night-prorogation window `prorrogahorario` ("Prorrogação do Horário Noturno", modal):
// the prorogation flag of the day rows shown over a period set ("Sim") or cleared ("Não").
// Cancel or an empty date leaves the window open.

#include <QDialog>

class PeriodBoxes;
class QRadioButton;
class Session;

class ProrrogationWindow : public QDialog {
    Q_OBJECT
public:
    ProrrogationWindow(Session& s, QWidget* parent);

    PeriodBoxes* period() const { return m_period; }
    QRadioButton* yesChoice() const { return m_yes; }
    QRadioButton* noChoice() const { return m_no; }

private slots:
    void confirma();

private:
    Session& m_s;
    PeriodBoxes* m_period = nullptr;
    QRadioButton* m_yes = nullptr;
    QRadioButton* m_no = nullptr;
};
