#pragma once
// The time-notation window `horadecimal` ("Adiciona meses ao cartão", modal): the notation
// letter of the day rows shown over a period, "H" hours and minutes or "D" decimal. No time is
// converted. The letter box refuses anything but H or D and keeps the focus.

#include <QDialog>

#include <vector>

class BoundField;
class MaskedEdit;
class PeriodBoxes;
class Session;

class NotationWindow : public QDialog {
    Q_OBJECT
public:
    NotationWindow(Session& s, QWidget* parent);

    PeriodBoxes* period() const { return m_period; }
    MaskedEdit* letterBox() const { return m_letterBox; }
    QString letter() const { return m_letter; }

private slots:
    void confirma();

private:
    Session& m_s;
    PeriodBoxes* m_period = nullptr;
    MaskedEdit* m_letterBox = nullptr;
    QString m_letter;
    std::vector<BoundField*> m_bound;
};
