/*
 * Builds a fixed-size window around one disabled text box and shows in it the bar text that the
 * caller passes. The caller decides when to show, centre and close it.
 */
#include "lib/ui/Aguarde.h"

#include "lib/ui/BoxPalette.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

Aguarde::Aguarde(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aguarde"));
    setWindowTitle(QStringLiteral("AGUARDE"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txt_progresso"));
    m_text->setReadOnly(true);
    m_text->setEnabled(false);
    BoxPalette::readableWhenDisabled(m_text);
    m_text->setFocusPolicy(Qt::NoFocus);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_text->setFont(mono);
    const QFontMetrics fm(mono);
    // The box is made wide enough for a bar of about 44 characters. This must precede
    // setFixedSize(), which freezes the size that the layout asks for.
    m_text->setMinimumWidth(fm.horizontalAdvance(QString(44, QLatin1Char('#'))));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 16, 16, 16);
    lay->addWidget(m_text);
    setFixedSize(sizeHint());
}

void Aguarde::setProgress(const QString& bar)
{
    m_text->setText(bar);
    if (isVisible())
        m_text->repaint();
}

QString Aguarde::progress() const
{
    return m_text->text();
}

void Aguarde::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A visible parent window decides the screen, otherwise the primary one is used. move() takes
    // the top left corner, hence half the size is subtracted.
    if (parentWidget() && parentWidget()->window()->isVisible())
        screen = parentWidget()->window()->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}
