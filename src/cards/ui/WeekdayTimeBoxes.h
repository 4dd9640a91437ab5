#pragma once
// The boxes "Domingo" .. "Sábado" under the headings "Dia" and "Horário", and an eighth box of
// the caller's caption, of the card tools that take a time per weekday: each a ToolTimeBox
// bound to an element of the caller's array. The eighth is a weekly limit when `eighthWeekly`
// (up to 99 hours), else a time of a day like the others.

#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class BoundField;
class MaskedEdit;
class Session;

class WeekdayTimeBoxes : public QWidget {
    Q_OBJECT
public:
    WeekdayTimeBoxes(Session& s, std::array<QString, 8>& times, const QString& eighthCaption, bool eighthWeekly,
                     QWidget* parent);

    MaskedEdit* box(int n) const { return m_boxes.at(static_cast<size_t>(n - 1)); }   // 1 .. 8
    const std::vector<BoundField*>& bound() const { return m_bound; }

private:
    std::array<MaskedEdit*, 8> m_boxes{};
    std::vector<BoundField*> m_bound;
};
