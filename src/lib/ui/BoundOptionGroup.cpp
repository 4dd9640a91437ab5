/*
 * Keeps a set of buttons in step with a bound value: a click passes the button's id to the setter,
 * then emits optionChosen; refresh() reads the getter and ticks the matching button. The factories
 * capture the caller's variable by reference, so it must outlive the group.
 */
#include "lib/ui/BoundOptionGroup.h"

#include <QAbstractButton>
#include <QSignalBlocker>

BoundOptionGroup::BoundOptionGroup(std::function<int()> get, std::function<void(int)> set, QObject* parent)
    : QButtonGroup(parent), m_get(std::move(get)), m_set(std::move(set))
{
    setExclusive(true);
    connect(this, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_set)
            m_set(id);
        emit optionChosen(id);
    });
}

BoundOptionGroup* BoundOptionGroup::onNumber(int& v, QObject* parent)
{
    return new BoundOptionGroup([&v] { return v; }, [&v](int n) { v = n; }, parent);
}

BoundOptionGroup* BoundOptionGroup::onLetter(QString& v, const QString& letters, QObject* parent)
{
    return new BoundOptionGroup(
        [&v, letters] {
            // With letters "SN", " n" becomes "N", is found at index 1 and gives option 2; an
            // unknown letter gives -1 + 1 = 0, like an empty value.
            const QString t = v.trimmed().toUpper();
            return t.isEmpty() ? 0 : static_cast<int>(letters.toUpper().indexOf(t.at(0))) + 1;
        },
        [&v, letters](int n) {
            if (n >= 1 && n <= letters.size())
                v = letters.at(n - 1);
        },
        parent);
}

void BoundOptionGroup::addOption(QAbstractButton* button, int option)
{
    addButton(button, option);
    refresh();
}

void BoundOptionGroup::refresh()
{
    const int want = m_get ? m_get() : 0;
    QAbstractButton* b = button(want);
    if (b) {
        const QSignalBlocker block(b);
        b->setChecked(true);
    } else {
        // No option of that number: none is ticked.
        setExclusive(false);
        // An exclusive group will not let its checked button be unticked, so exclusivity is off
        // during this loop.
        for (QAbstractButton* x : buttons()) {
            const QSignalBlocker block(x);
            x->setChecked(false);
        }
        setExclusive(true);
    }
}
