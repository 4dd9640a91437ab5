/*
 * Builds the common frame of the option dialogs: an upper column that grows with each addText() or
 * addBox() call, and a button row below it. Derived constructors call these helpers in the order
 * the items should appear, and connect the returned buttons themselves, since the frame gives them
 * no action.
 */
#include "report/ui/ReportOptionDialog.h"

#include "lib/ui/MaskedEdit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

ReportOptionDialog::ReportOptionDialog(const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    m_buttons = new QHBoxLayout;
    // The stretch comes before any button, which pushes them all to the right.
    m_buttons->addStretch();
    outer->addLayout(m_body);
    outer->addSpacing(8);
    outer->addLayout(m_buttons);
}

void ReportOptionDialog::addText(const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setWordWrap(true);
    l->setMaximumWidth(560);
    m_body->addWidget(l);
}

// The dialog owns the returned box, so callers may keep the pointer as long as the dialog lives.
// The whole row becomes the last item of the body, which a caller can use to append to it.
MaskedEdit* ReportOptionDialog::addBox(const QString& label, const QString& picture, const QString& value,
                                       const QString& name)
{
    auto* row = new QHBoxLayout;
    auto* l = new QLabel(label, this);
    auto* box = new MaskedEdit(picture, this);
    box->setObjectName(name);
    box->setValue(value);
    box->setMaximumWidth(90);
    l->setBuddy(box);
    row->addWidget(l);
    row->addWidget(box);
    row->addStretch();
    m_body->addLayout(row);
    return box;
}

QPushButton* ReportOptionDialog::addButton(const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Without this, Enter in a box could press a button and close the dialog.
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    return b;
}

void ReportOptionDialog::showEvent(QShowEvent* e)
{
    // Centring comes after the base class has handled the event, and is repeated at every show.
    QDialog::showEvent(e);
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}
