/*
 * Puts the drive buttons into a small modal dialog. The buttons write the choice to the session at
 * the click itself, so "Fechar" just accepts, and a caller has no result to collect when the
 * dialog closes.
 */
#include "transfer/ui/DriveChooser.h"

#include "transfer/ui/DriveButtons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DriveChooser::DriveChooser(Session& s, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("digitadiscosalva"));
    setWindowTitle(QStringLiteral("ESCOLHA O DRIVE"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ESCOLHA O DRIVE ONDE SERÁ SALVO O PROCESSO"), this));
    m_drives = new DriveButtons(s, this);
    layout->addWidget(m_drives);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(fechar, 0, Qt::AlignRight);
}
