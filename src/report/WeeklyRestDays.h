#pragma once
// What the weekly paid rest rate of a report reads besides the day rows: the month rows of the
// weekly-rest table `resere`, the holidays of the card's city in `feriado` and that city. Each
// is read once, when first asked for, and then answered from memory, so that a report reads one
// consistent state of the three tables however many months it prints.
//
// The tables are read through private cursors: their order, filter and row stay as the windows
// bound to them left them. A month's row is the first one entered for it, as a seek on the
// month's tag finds it (a month text stored with leading blanks is found only when the table
// has no tag to seek on, as a scan of the rows finds it).

#include <QHash>
#include <QString>

#include <optional>

class Session;

class WeeklyRestDays {
public:
    explicit WeeklyRestDays(const Session& s) : s(s) {}

    // The text of field `field` in the first `resere` row of `month` ("MM/YYYY", blanks around
    // it ignored), or "00000" when the month has no row or is empty.
    QString restText(const QString& month, const QString& field);
    // The city of the current `cartao` row (0: the national holidays only, which never count).
    int cidade();
    // Live holidays of city `cidade` in the month "MM/YYYY" that are not Sundays.
    int weekdayHolidays(int cidade, const QString& mdia);

private:
    void loadRest(const QString& field);
    void loadHolidays(int cidade);

    const Session& s;
    std::optional<QString> restField;           // the field `restByMonth` holds
    QHash<QString, QString> restByMonth;        // month -> the field's text in its first row
    std::optional<int> cardCidade;
    std::optional<int> holidaysCidade;          // the city `holidaysByMonth` counts
    QHash<int, int> holidaysByMonth;            // year * 100 + month -> weekday holidays
};
