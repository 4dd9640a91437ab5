#pragma once
// The fixed-schedule windows over the installation's template table `jornafix`:
//   - weekly, "Entrada de Jornada Fixada" (`jornadafixada`): template rows 1 to 8, one per
//     weekday and the holiday row, copied onto the card's days of each weekday;
//   - day-of-month, "Entrada de Jornada Fixada - DIA" (`jornadadiafixada`): the 31 rows, the
//     rows ticked "FIXAR" copied onto the card's days of that day of the month.
// Both are modal, over the card current in `cartao` and its day file `dados`. On opening they
// set the column flags back to the card's pairs, the alternate-day switch off and the weekday
// digits empty. Every template cell is written at once; "Confirme" copies the template over
// the period (every week or month, or every other one) under a lock on the whole day file and
// closes; "Fechar" (or Escape) closes without copying, the template table left unrestricted.

#include <QDialog>

#include <array>

class BoundField;
class DateEdit;
struct DayGridState;
class DbGrid;
class DbTableModel;
class ITable;
class MaskedEdit;
class QCheckBox;
class QKeyEvent;
class QPushButton;
class Session;

class FixedScheduleWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Weekly, Monthly };

    FixedScheduleWindow(Session& s, DayGridState& state, Kind kind, QWidget* parent);

    Kind kind() const { return m_kind; }
    DbGrid* grid() const { return m_grid; }
    DbTableModel* model() const { return m_model; }
    DateEdit* cardStartBox() const { return m_cardStart; }
    DateEdit* cardEndBox() const { return m_cardEnd; }
    DateEdit* fromBox() const { return m_from; }
    DateEdit* toBox() const { return m_to; }
    MaskedEdit* everyOtherBox() const { return m_everyOther; }   // "Semana Sim/Não" / "Mês Sim/Não:"
    QCheckBox* entryBox(int n) const { return m_entryBoxes.at(static_cast<size_t>(n - 1)); }   // 1..7
    QCheckBox* exitBox(int n) const { return m_exitBoxes.at(static_cast<size_t>(n - 1)); }
    QPushButton* button(const QString& caption) const;

    // The grid column (0-based) of the entry (`exit` false) or exit time of pair n (1..10).
    int timeColumn(int pair, bool exit) const;
    bool columnShown(int pair, bool exit) const;
    // True once "Confirme" has copied the template.
    bool confirmed() const { return m_confirmed; }

public slots:
    void reject() override;   // Escape and the close control act as "Fechar"

private slots:
    void limparTudo();
    void diaDaSemana();
    void confirme();
    void fechar();

private:
    void buildGrid(int colunas);
    void buildBoxes();
    bool timeKey(QKeyEvent* e);
    ITable& dados() const;
    ITable& jornafix() const;
    void restrictToWeek();

    Session& m_s;
    DayGridState& m_state;
    Kind m_kind;
    int m_colunas = 3;
    DbGrid* m_grid = nullptr;
    DbTableModel* m_model = nullptr;
    DateEdit* m_cardStart = nullptr;
    DateEdit* m_cardEnd = nullptr;
    DateEdit* m_from = nullptr;
    DateEdit* m_to = nullptr;
    MaskedEdit* m_everyOther = nullptr;
    std::array<QCheckBox*, 7> m_entryBoxes{};
    std::array<QCheckBox*, 7> m_exitBoxes{};
    QList<BoundField*> m_bound;
    QList<QPushButton*> m_buttons;
    bool m_confirmed = false;
};
