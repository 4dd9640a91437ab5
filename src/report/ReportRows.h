#pragma once
// The day rows as the report's column procedures read them. The current row of `dados` is
// read once per day step, straight from the row's bytes (field positions looked up once, when
// the reader is made), and shared by every procedure of that step; earlier rows are read
// through a private cursor of the day file, so the row pointer of `dados` never moves.

#include "engine/CardNight.h"
#include "engine/DayInput.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

class CodePage;
class ITable;
class RecordLayout;
class Session;
class TableCursor;

inline constexpr int kReportPairs = 7;   // pairs 1 to 7 (the rest columns read the 6th and 7th)
inline constexpr int kReportTextPairs = 9;   // the pairs whose times the day lines print

struct ReportDay {
    int recno = 0;
    QDate dia;
    std::array<QString, kReportTextPairs> ent;     // as stored
    std::array<QString, kReportTextPairs> saida;
    QString saida10;
    QString excdia;
    QString excsem;
    QString decimal;
    QString folga;
    double trabalho = 0.0;
    double adnoturno = 0.0;
    double hextra = 0.0;
    double hextradia = 0.0;
    double hextranot = 0.0;
    double rsrdia = 0.0;
    int diasem = 0;
    bool atestado = false;
    bool atestadsr = false;

    // Read once with the row, for the procedures: the pairs' times in decimal hours (HORAXDEC),
    // whether a pair is empty (both times "00:00" or blank), the breaks' times of pairs 1 to 5
    // as the break rule reads them (HORAXDEC5 in clock notation, else HORAVAL), and the daily
    // and weekly limits (HORAXDEC).
    std::array<double, kReportPairs> entHours{};
    std::array<double, kReportPairs> saidaHours{};
    std::array<bool, kReportPairs> pairEmpty{};
    std::array<double, 5> entBreak{};
    std::array<double, 5> saidaBreak{};
    double excdiaHours = 0.0;
    double excsemHours = 0.0;

    bool dayOff() const { return isOneLetter(folga, u'S'); }
    bool workingDay() const { return isOneLetter(folga, u'N'); }
    bool clockNotation() const { return isOneLetter(decimal, u'H'); }
    bool monday() const { return dia.isValid() && dia.dayOfWeek() == 1; }
    bool saturday() const { return dia.isValid() && dia.dayOfWeek() == 6; }
    // The first five pairs and the flags, as the hour-slot splitter reads them.
    DayInput slotInput() const;

private:
    static bool isOneLetter(const QString& t, char16_t c) { return t.size() == 1 && t.front() == QChar(c); }
};

class ReportRows {
public:
    ReportRows(const ITable& dados, const ITable& cartao);

    bool reads(const ITable& dados) const { return m_table == &dados; }
    // The current row of `dados`, read again only when the row pointer has moved.
    const ReportDay& current(const ITable& dados);
    // Row `recno` of the day file: one of the last current rows, or read through the private
    // cursor (valid until the second read after it).
    const ReportDay& at(int recno);

    const CardNight& card() const { return m_card; }

private:
    // A text of a day row's field with what the procedures take from it.
    struct FieldText {
        std::string bytes;
        std::uint64_t key = 0;   // the same bytes as one number (a field of at most eight)
        bool filled = false;
        QString text;
        double hours = 0.0;     // a time: clockHours; a limit: HORAXDEC
        double hours3 = 0.0;    // a time: clockHours to 3 places, and to 5 places
        double hours5 = 0.0;
        double horaval = 0.0;   // a time: HORAVAL
        bool empty = true;      // a time: emptyTime
    };
    enum class TextKind { Plain, Time, Limit };
    // Where a field lies in the row; a field of at most eight bytes with eight bytes of the
    // row from its start is compared as one number.
    struct FieldPlace {
        int offset = 0;
        int width = 0;
        bool asNumber = false;
        std::uint64_t mask = 0;
        std::uint64_t keyOf(const char* row) const
        {
            std::uint64_t k;
            std::memcpy(&k, row + offset, sizeof k);
            return k & mask;
        }
    };
    // One text field of the day row: where it lies and the last texts read from it, each
    // worked out once (the times of a card repeat from day to day).
    struct TextField {
        int field = -1;
        TextKind kind = TextKind::Plain;
        FieldPlace place;
        std::array<FieldText, 4> seen;
        int next = 0;   // the one to give up next for a text not seen
    };
    // One number field of the day row and the last values read from it.
    struct NumberField {
        int field = -1;
        FieldPlace place;
        std::array<std::uint64_t, 4> keys{};
        std::array<double, 4> values{};
        int filled = 0;
        int next = 0;
    };

    FieldPlace placeOf(int field) const;
    const FieldText& textOf(TextField& f, const char* row);
    double numberOf(NumberField& f, const char* row);
    QDate dateOf(int field, const char* row) const;
    bool flagOf(int field, const char* row) const;
    void readFrom(const TableCursor& t, ReportDay& d);

    const ITable* m_table = nullptr;
    const TableCursor* m_dados = nullptr;   // the same table
    const RecordLayout* m_layout = nullptr;
    const CodePage* m_codePage = nullptr;
    std::unique_ptr<ITable> m_side;
    CardNight m_card;
    // The current row and the two read as current before it, by turns.
    std::array<ReportDay, 3> m_recent;
    int m_newest = -1;
    std::array<ReportDay, 2> m_sideRead;   // the last two rows read through the private cursor
    int m_nextSide = 0;

    int m_dia = -1;
    std::array<TextField, kReportTextPairs> m_ent;
    std::array<TextField, kReportTextPairs> m_saida;
    TextField m_saida10, m_excdia, m_excsem, m_decimal, m_folga;
    NumberField m_trabalho, m_adnoturno, m_hextra, m_hextradia, m_hextranot, m_rsrdia, m_diasem;
    int m_atestado = -1, m_atestadsr = -1;
};

// While it lives, the column procedures read the current row of `dados` as given here (a walk
// over the day file that keeps it open and in place in the workspace, and only reads it),
// without a look-up per procedure; one reader serves the whole walk, through the month resets.
class DayFilePin {
public:
    DayFilePin(Session& s, const ITable& dados);
    ~DayFilePin();
    DayFilePin(const DayFilePin&) = delete;
    DayFilePin& operator=(const DayFilePin&) = delete;

    const ITable& days() const { return m_dados; }

private:
    Session& m_s;
    const ITable& m_dados;
    DayFilePin* m_before;
};

// The reader of the session's day file `dados`, made on first use.
ReportRows& reportRows(Session& s);
// The current row of `dados`.
const ReportDay& reportDay(Session& s);
// Drops the reader: the next step reads the day file (and the card) afresh. Every reset of a
// column procedure does it; within a walk (DayFilePin), which only reads the files and makes
// its own reader when it starts, that reader stays through the month resets.
void forgetReportRows(Session& s);

// The hour-slot splitter on `day` for the session's card: allowance `t`, cap `c`; the results
// go to the engine state's `vthextradia`, `vthextranot` and `vthextra`.
void splitDayBySlots(Session& s, const ReportDay& day, double t, double c);
