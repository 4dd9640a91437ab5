/*
 * Lays out one toggle button for each transfer drive letter and keeps the row in step with the
 * session's `cdisco`. A click writes `cdisco`; showDrive() goes the other way and runs once at
 * construction. Code that changes `cdisco` afterwards must call showDrive() itself, as nothing
 * here watches the value.
 */
#include "transfer/ui/DriveButtons.h"

#include "app/Session.h"
#include "transfer/TransferDrive.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

DriveButtons::DriveButtons(Session& s, QWidget* parent) : QWidget(parent), m_s(s), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("drivebuttons"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_group->setExclusive(true);
    for (const QString& letter : transferDriveLetters()) {
        auto* b = new QPushButton(letter, this);
        b->setObjectName(QStringLiteral("btn_") + letter);
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW:")) + 16);
        m_group->addButton(b);
        row->addWidget(b);
        // `clicked` is not emitted by setChecked(), so showDrive() can move the pressed button
        // without writing `cdisco`. The letter is captured by copy, as the loop variable is gone
        // by then.
        connect(b, &QPushButton::clicked, this, [this, letter] { m_s.g.cdisco = cdiscoOfLetter(letter); });
    }
    row->addStretch(1);
    showDrive();
}

QAbstractButton* DriveButtons::button(const QString& letter) const
{
    for (QAbstractButton* b : m_group->buttons())
        if (b->text() == letter)
            return b;
    return nullptr;
}

QString DriveButtons::pressed() const
{
    QAbstractButton* b = m_group->checkedButton();
    return b ? b->text() : QString();
}

void DriveButtons::showDrive()
{
    // An exclusive group keeps one button down: it is lifted to show "none".
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(cdiscoOfLetter(b->text()).compare(m_s.g.cdisco, Qt::CaseInsensitive) == 0);
    m_group->setExclusive(true);
}
