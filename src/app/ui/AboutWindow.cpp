/*
 * Builds the fixed-size modal About box from labels, a read-only date field and an OK button.
 * Caption and date are read from the session's globals during construction, so
 * StartUp::declareGlobals() must have run before. Nothing is written back to the session.
 */
#include "app/ui/AboutWindow.h"

#include "app/Session.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AboutWindow::AboutWindow(Session& s, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(s.g.cversao);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* name = new QLabel(QStringLiteral("SISTEMA DE APURAÇÃO DE CARTÃO PONTO"), this);
    name->setObjectName(QStringLiteral("lbl_sistema"));
    QFont big = name->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);

    auto* dateLabel = new QLabel(QStringLiteral("Atualizado em: "), this);
    dateLabel->setObjectName(QStringLiteral("lbl_atualizado"));
    auto* date = new QLineEdit(this);
    date->setObjectName(QStringLiteral("txt_fatualizado"));
    date->setReadOnly(true);
    // Keeps the keyboard focus off the date, leaving it to the OK button.
    date->setFocusPolicy(Qt::NoFocus);
    // Shown as a day/month/four-digit-year date.
    const QDate d = QDate::fromString(s.g.fatualizado, QStringLiteral("dd/MM/yyyy"));
    // Text that does not parse as a date, an empty one included, is shown as it stands.
    date->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : s.g.fatualizado);
    // Measured in the field's own font with eleven characters, one more than a date such as
    // 24/04/2009 has; the 12 extra pixels leave room for the frame and margins.
    date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);

    auto* closing = new QLabel(QStringLiteral("Deus seja louvado"), this);
    closing->setObjectName(QStringLiteral("lbl_louvado"));
    closing->setAlignment(Qt::AlignCenter);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btn_OK"));
    // Enter presses this button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* dateRow = new QHBoxLayout;
    dateRow->addStretch();
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(date);
    dateRow->addStretch();

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 20, 24, 16);
    lay->setSpacing(14);
    lay->addWidget(name);
    lay->addLayout(dateRow);
    lay->addWidget(closing);
    lay->addWidget(ok, 0, Qt::AlignHCenter);
    // Comes last, because the size hint depends on everything already placed in the layout.
    setFixedSize(sizeHint());
}
