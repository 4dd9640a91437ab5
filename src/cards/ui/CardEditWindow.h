#pragma once
// The card editing window "cartaeditafol2": the day grid of the card current in `cartao`,
// over its day file open shared as `dados` (the caller opens it, positioned on the row to show
// first, and closes it when this window returns). Typing goes day by day: each time cell left
// is checked and written into its row at once and marks the row for recalculation; "+" copies
// the previous day's flagged pairs, "-" clears them; the wrap column sends the typing on to the
// next day. Rows over the alert hours are red, Sundays grey, the chosen day of the month bold.
// "Atualizar", "Recalcula", the alert box and closing run the day engine.
//
// Modal and maximised. Tool windows still open (the modeless column swap, days off and added
// months) are closed before the window closes, so that none outlives the day file.

#include "cards/DayGridState.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <array>

class AddMonthsWindow;
class BoundField;
class ColumnSwapWindow;
class DaysOffWindow;
class DbGrid;
class DbTableModel;
class ITable;
class MaskedEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class Session;

class CardEditWindow : public QDialog {
    Q_OBJECT
public:
    CardEditWindow(Session& s, QWidget* parent);
    ~CardEditWindow() override;

    DbGrid* grid() const { return m_grid; }
    DbTableModel* model() const { return m_model; }
    const DayGridState& state() const { return m_state; }
    QPushButton* button(const QString& caption) const;   // by caption, nullptr when none
    QCheckBox* entryBox(int n) const;    // row "E", boxes 1 to 5
    QCheckBox* exitBox(int n) const;     // row "S", boxes 1 to 5
    QCheckBox* prorrogationBox() const { return m_prorrogaBox; }
    QCheckBox* dayOffBox() const { return m_folgaBox; }
    MaskedEdit* alertBox() const { return m_alertBox; }
    MaskedEdit* monthStartBox() const { return m_monthStartBox; }

    // The grid column (0-based) of day-grid column n (1 to 24).
    static int gridColumn(int n) { return n - 1; }
    bool columnShown(int n) const;

    // Runs the window modal over the card and day file that the caller has made current.
    static void run(Session& s, QWidget* parent);

public slots:
    void done(int r) override;

private slots:
    void atualizar();
    void recalcula();
    void diaSimDiaNao();
    void irPara();
    void fechar();
    void trocaColunas();
    void almocoFixo();
    void colunaFixa();
    void diaDaSemana();
    void jornadaSemanalFixa();
    void jornadaDiariaFixa();
    void trocaExcedente();
    void marcaFolgas();
    void modifica();
    void atrasosEFaltas();
    void jornadaDiaria();
    void prorrogacao();

private:
    void buildGrid(int colunas);   // the columns shown on opening follow the card's pairs
    void buildBoxes();
    void buildButtons();
    void giveHotLetters();
    QPushButton* addButton(const QString& caption, void (CardEditWindow::*slot)(), bool available = true);
    bool timeKey(QKeyEvent* e);
    void afterEngine();
    bool commitCell();
    void showColumn(int n, bool shown);
    void refreshBoxes();
    ITable& dados() const;
    void afterTool();
    void openAddMonths();

    Session& m_s;
    DayGridState m_state;
    DbGrid* m_grid = nullptr;
    DbTableModel* m_model = nullptr;
    std::array<QCheckBox*, 5> m_entryBoxes{};
    std::array<QCheckBox*, 5> m_exitBoxes{};
    QCheckBox* m_prorrogaBox = nullptr;
    QCheckBox* m_folgaBox = nullptr;
    MaskedEdit* m_alertBox = nullptr;
    MaskedEdit* m_monthStartBox = nullptr;
    QList<BoundField*> m_bound;
    QHash<QString, QPushButton*> m_buttons;
    bool m_closing = false;
    QPointer<ColumnSwapWindow> m_swap;
    QPointer<DaysOffWindow> m_daysOff;
    QPointer<AddMonthsWindow> m_addMonths;
};
