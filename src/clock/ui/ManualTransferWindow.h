#pragma once
// The manual transfer window `lepontoemp` (modal, "EMPREGADO : " + the employee): the
// employee's punches of `CODIN` beside the first three pairs of his day file `dados`. A click
// on a time cell copies the current punch into it, marks the row and moves the punch grid on
// (which takes the focus, so the cell's check runs); a right click lets the cell be typed
// into instead; "+" and "-" repeat the previous day and clear the day, then go one row down.
// Sunday rows are grey.

#include <QDialog>

#include <memory>

class DbGrid;
class DbTableModel;
class ITable;
class QKeyEvent;
class Session;

class ManualTransferWindow : public QDialog {
    Q_OBJECT
public:
    ManualTransferWindow(Session& s, QWidget* parent = nullptr);
    ~ManualTransferWindow() override;

    DbGrid* punches() const { return m_punches; }
    DbGrid* days() const { return m_days; }

    // What a click on a cell of the day grid does (the cell made current first by the grid).
    void clickDay(const QModelIndex& cell);
    void rightClickDay(const QModelIndex& cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dayKey(QKeyEvent* e);
    ITable& dados() const;

    Session& m_s;
    std::unique_ptr<DbTableModel> m_punchModel;
    std::unique_ptr<DbTableModel> m_dayModel;
    DbGrid* m_punches = nullptr;
    DbGrid* m_days = nullptr;
};
