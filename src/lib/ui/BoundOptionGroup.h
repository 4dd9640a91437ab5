#pragma once
// An option group: radio buttons whose ids are the option numbers (1, 2, ...), bound to a
// number or to a letter (option n stands for the n-th letter of `letters`, as a weekly-rest
// mode or a prorogation flag). A click writes the option at once; refresh() ticks the
// button of the bound value (none when it matches no option).

#include <QButtonGroup>

#include <functional>

class BoundOptionGroup : public QButtonGroup {
    Q_OBJECT
public:
    BoundOptionGroup(std::function<int()> get, std::function<void(int)> set, QObject* parent = nullptr);

    static BoundOptionGroup* onNumber(int& v, QObject* parent = nullptr);
    static BoundOptionGroup* onLetter(QString& v, const QString& letters, QObject* parent = nullptr);

    void addOption(QAbstractButton* button, int option);
    void refresh();
    int option() const { return checkedId(); }

signals:
    void optionChosen(int option);

private:
    std::function<int()> m_get;
    std::function<void(int)> m_set;
};
