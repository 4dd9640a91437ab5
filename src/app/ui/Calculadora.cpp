/*
 * Gives the calculator engine a window with a display and a keypad. Clicks reach the engine
 * through press() and typed keys through keyPressEvent(); both then call refresh(), which copies
 * the engine's text to the display. The arithmetic and its state stay in m_engine, and the widgets
 * hold no numbers of their own.
 */
#include "app/ui/Calculadora.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Calculadora::Calculadora(Session& /*s*/, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("calculadora"));
    setWindowTitle(QStringLiteral("Calculadora"));
    // Closing destroys the window together with its engine, so a pending calculation is lost.
    // DeskTools holds it by QPointer, which turns null, and the next F2 builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("txt_visor"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont f = m_display->font();
    f.setPointSize(f.pointSize() + 6);
    m_display->setFont(f);

    auto* grid = new QGridLayout;
    // Caption, row, column, column span.
    struct Key { const char* caption; int row, col, span; };
    // Captions double as commands: press() receives the same text, so changing one here means
    // changing its comparison there. "Copiar" starts at column 1 and spans 3, filling the last row
    // beside "%".
    static const Key keys[] = {
        {"C", 0, 0, 1}, {"CE", 0, 1, 1}, {"<-", 0, 2, 1}, {"/", 0, 3, 1},
        {"7", 1, 0, 1}, {"8", 1, 1, 1}, {"9", 1, 2, 1}, {"*", 1, 3, 1},
        {"4", 2, 0, 1}, {"5", 2, 1, 1}, {"6", 2, 2, 1}, {"-", 2, 3, 1},
        {"1", 3, 0, 1}, {"2", 3, 1, 1}, {"3", 3, 2, 1}, {"+", 3, 3, 1},
        {"+/-", 4, 0, 1}, {"0", 4, 1, 1}, {",", 4, 2, 1}, {"=", 4, 3, 1},
        {"%", 5, 0, 1}, {"Copiar", 5, 1, 3},
    };
    for (const Key& k : keys) {
        const QString caption = QString::fromUtf8(k.caption);
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("btn_") + caption);
        // Buttons and display refuse the focus so that typed keys keep arriving at this window's
        // keyPressEvent(), even after a click.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        grid->addWidget(b, k.row, k.col, 1, k.span);
        // The caption is captured by value, since the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
    }
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_display);
    lay->addLayout(grid);
    setFocusPolicy(Qt::StrongFocus);
    refresh();
    setFixedSize(sizeHint());
}

QString Calculadora::display() const
{
    return m_display->text();
}

void Calculadora::press(const QString& key)
{
    // "C" is one character too, so it has to be matched before the general case at the end, which
    // passes digits, comma, operators, "=" and "%" to the engine.
    if (key == QLatin1String("C"))
        m_engine.clear();
    else if (key == QLatin1String("CE"))
        m_engine.clearEntry();
    else if (key == QLatin1String("<-"))
        m_engine.backspace();
    else if (key == QLatin1String("+/-"))
        m_engine.negate();
    else if (key == QLatin1String("Copiar"))
        copyToClipboard();
    else if (key.size() == 1)
        m_engine.key(key.at(0));
    refresh();
}

void Calculadora::refresh()
{
    m_display->setText(m_engine.display());
}

void Calculadora::copyToClipboard()
{
    if (QClipboard* cb = QApplication::clipboard())
        cb->setText(m_engine.display());
}

void Calculadora::keyPressEvent(QKeyEvent* e)
{
    // Tested before the switch, so that Ctrl+C copies instead of being offered to the engine as a
    // character. The display does not change, hence no refresh.
    if (e->matches(QKeySequence::Copy)) {
        copyToClipboard();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_engine.equals();
        break;
    case Qt::Key_Backspace:
        m_engine.backspace();
        break;
    case Qt::Key_Escape:
        m_engine.clear();
        break;
    case Qt::Key_Delete:
        m_engine.clearEntry();
        break;
    default:
        if (e->text().size() == 1 && m_engine.key(e->text().at(0)))
            break;
        // Keys the engine refuses go to the base class, which leaves them unaccepted so that a
        // parent may handle them.
        QWidget::keyPressEvent(e);
        return;
    }
    refresh();
}
