#pragma once
// "Marcar Folgas" (`folgas`, modeless): days off marked on the whole card by a rule, cleared,
// remarked from the holidays, compensatory, or typed day by day in "MARCAR AS FOLGAS ". Opened
// from the card editing window, which closes it before it closes the day file; until then it
// works on the day file it was opened over, and writes nothing once that file is no longer the
// one open as `dados`.

#include <QDialog>

#include <functional>

class ITable;
class Session;

class DaysOffWindow : public QDialog {
    Q_OBJECT
public:
    DaysOffWindow(Session& s, QWidget* parent);

    // Asked before any rule writes (the editing window takes the cell being typed first);
    // false: nothing is written.
    void setBeforeChange(std::function<bool()> f) { m_beforeChange = std::move(f); }

signals:
    void changed();   // a rule ran; the day file stands on its first row

private:
    bool ready();
    void run(const std::function<void(ITable& dados)>& rule);

    Session& m_s;
    ITable* m_dados;
    std::function<bool()> m_beforeChange;
};
