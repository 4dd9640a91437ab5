#pragma once
// "Troca colunas " (`colunatroca`, modeless): the contents of two columns exchanged in the day
// rows the day grid shows over a period. "Confirma" asks first; Cancel or an empty date leaves
// the window open. Opened from the card editing window, which closes it before it closes the
// day file; until then the window works on the day file it was opened over, and refuses to
// write once that file is no longer the one open as `dados`.

#include <QDialog>

#include <functional>

class ITable;
class PeriodBoxes;
class QComboBox;
class Session;

class ColumnSwapWindow : public QDialog {
    Q_OBJECT
public:
    ColumnSwapWindow(Session& s, QWidget* parent);

    QComboBox* originChoice() const { return m_origin; }
    QComboBox* destinationChoice() const { return m_destination; }
    PeriodBoxes* period() const { return m_period; }
    // Asked before the rows are written (the editing window takes the cell being typed
    // first); false: nothing is written and the window stays open.
    void setBeforeSwap(std::function<bool()> f) { m_beforeSwap = std::move(f); }

signals:
    // The rows were swapped; the day file stands on its first row shown.
    void swapped();

private slots:
    void confirma();

private:
    Session& m_s;
    ITable* m_dados;
    PeriodBoxes* m_period = nullptr;
    QComboBox* m_origin = nullptr;
    QComboBox* m_destination = nullptr;
    std::function<bool()> m_beforeSwap;
};
