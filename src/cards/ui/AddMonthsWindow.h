#pragma once
// The added-months window `adicionames` ("Adiciona meses ao cartão", modeless): whole months
// appended to the card, each new day with the limit of its weekday's box, the weekly limit,
// the notation letter and the card's prorogation. The period boxes show the days the grid
// shows and are read-only. Opened from the card modification menu but kept by the editing
// window, which closes it before the day file; until then it works on the day file it was
// opened over, and writes nothing once that file is no longer the one open as `dados`.

#include <QDialog>

#include <array>
#include <vector>

class BoundField;
class ITable;
class MaskedEdit;
class PeriodBoxes;
class Session;
class WeekdayTimeBoxes;

class AddMonthsWindow : public QDialog {
    Q_OBJECT
public:
    AddMonthsWindow(Session& s, QWidget* parent);

    PeriodBoxes* period() const { return m_period; }
    WeekdayTimeBoxes* limitBoxes() const { return m_limitBoxes; }
    MaskedEdit* letterBox() const { return m_letterBox; }
    MaskedEdit* monthsBox() const { return m_monthsBox; }

signals:
    void added();   // rows were appended; the day file stands on its first row

private slots:
    void confirma();

private:
    Session& m_s;
    ITable* m_dados;
    PeriodBoxes* m_period = nullptr;
    WeekdayTimeBoxes* m_limitBoxes = nullptr;
    MaskedEdit* m_letterBox = nullptr;
    MaskedEdit* m_monthsBox = nullptr;
    std::array<QString, 8> m_limits;   // Sunday .. Saturday, then the weekly limit
    QString m_letter;
    int m_months = 1;
    std::vector<BoundField*> m_bound;
};
