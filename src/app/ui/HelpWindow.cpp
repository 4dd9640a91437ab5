/*
 * Lays out a small window of labels and one button, all in the constructor. The labels only name
 * F2 and F3; no shortcut for them is set here. Clicks and both Enter keys end in close().
 */
#include "app/ui/HelpWindow.h"

#include "lib/ui/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

HelpWindow::HelpWindow(Session& /*s*/, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ajuda"));
    setWindowTitle(QStringLiteral("SISTEMA DE APURAÇÃO DE CARTÃO PONTO"));
    // Closing also destroys the window, so the QPointer in MainWindow turns null and the next
    // showHelp() builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* heading = new QLabel(QStringLiteral("Teclas Especiais"), this);
    heading->setObjectName(QStringLiteral("lbl_teclas"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);

    auto* f2 = new QLabel(QStringLiteral("F2 - CALCULADORA"), this);
    f2->setObjectName(QStringLiteral("lbl_f2"));
    auto* f3 = new QLabel(QStringLiteral("F3 - CALENDÁRIO"), this);
    f3->setObjectName(QStringLiteral("lbl_f3"));

    auto* voltar = new QPushButton(QStringLiteral("Voltar"), this);
    voltar->setObjectName(QStringLiteral("btn_Voltar"));
    connect(voltar, &QPushButton::clicked, this, &QWidget::close);
    // "Voltar" is the window's default button: Return (or Enter) presses it.
    voltar->setDefault(true);
    // Qt honours a default button only inside a QDialog. This is a plain QWidget, so the main key
    // and the keypad key each need a shortcut.
    for (QKeySequence keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, voltar, &QPushButton::click);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 16, 24, 16);
    lay->setSpacing(10);
    lay->addWidget(heading);
    lay->addWidget(f2);
    lay->addWidget(f3);
    lay->addSpacing(8);
    lay->addWidget(voltar, 0, Qt::AlignHCenter);
    // Must come after the layout is filled, because sizeHint() is computed from its contents.
    setFixedSize(WindowPlacement::withCaptionRoom(this, sizeHint()));
}
