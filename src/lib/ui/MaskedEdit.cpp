#include "lib/ui/MaskedEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

namespace {
bool isPlace(QChar c)
{
    return c == QLatin1Char('9') || c == QLatin1Char('x') || c == QLatin1Char('X');
}
} // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {}

MaskedEdit::MaskedEdit(const QString& picture, QWidget* parent) : QLineEdit(parent)
{
    setPicture(picture);
}

QString MaskedEdit::qtMaskFor(const QString& picture)
{
    if (picture.isEmpty())
        return {};
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    QString out;
    for (QChar c : picture) {
        if (c == QLatin1Char('9'))
            out += QLatin1Char('9');
        else if (c == QLatin1Char('x') || c == QLatin1Char('X'))
            out += QLatin1Char('x');
        else if (meta.contains(c))
            out += QLatin1Char('\\') + QString(c);
        else
            out += c;
    }
    return out;
}

QString MaskedEdit::toUpperPtBr(const QString& s)
{
    static const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    return ptBr.toUpper(s);
}

void MaskedEdit::setPicture(const QString& picture)
{
    m_picture = picture;
    setInputMask(qtMaskFor(picture));
    if (!picture.isEmpty())
        setMaxLength(static_cast<int>(picture.size()));
}

bool MaskedEdit::isTimeBox() const
{
    return m_picture == QLatin1String("99:99");
}

QString MaskedEdit::value() const
{
    if (isTimeBox()) {
        // Qt's text() drops every blank and so the places: "8 :3 " would read "8:3".
        QString shown = displayText();
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        return shown;
    }
    if (m_picture.isEmpty() || m_storeLiterals)
        return text();
    // Only the typed places, in order.
    const QString shown = displayText();
    QString out;
    for (qsizetype i = 0; i < m_picture.size() && i < shown.size(); ++i)
        if (isPlace(m_picture.at(i)))
            out += shown.at(i);
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

void MaskedEdit::setValue(const QString& v)
{
    // The box shows what its value holds; only typed letters are turned to capitals.
    setText(v);
    setModified(false);
    m_fresh = true;
}

void MaskedEdit::toFirstPlace()
{
    const int n = static_cast<int>(displayText().size());
    setSelection(n, -n);   // selected backwards: the cursor stands on the first place
}

void MaskedEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (m_picture.isEmpty())
        return;
    const Qt::FocusReason r = e->reason();
    // Coming back from a message box, a menu or another program, a box already being typed
    // in keeps its cursor; a box entered anew starts at its first place.
    // A box given the focus while another window was active (the pick list that the check of
    // the box before it opened) comes in the same way with its cursor past the last place,
    // where nothing typed would land: it starts at its first place too.
    const bool returning = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
    const bool pastTheEnd = !hasSelectedText() && cursorPosition() >= displayText().size();
    if (!returning || m_fresh || pastTheEnd)
        toFirstPlace();
    m_fresh = false;
    m_clickEntered = r == Qt::MouseFocusReason;
}

void MaskedEdit::focusOutEvent(QFocusEvent* e)
{
    m_clickEntered = false;
    QLineEdit::focusOutEvent(e);
}

void MaskedEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // The click that brought the focus, or one past the last place (where nothing more can be
    // typed): the typing starts at the first place.
    if (!m_picture.isEmpty() && (m_clickEntered || cursorPosition() >= displayText().size()))
        toFirstPlace();
    m_clickEntered = false;
}

void MaskedEdit::keyPressEvent(QKeyEvent* e)
{
    // Alt+letter is a command key: one that no button answered types nothing (a text box would
    // otherwise take its letter in place of the selected value it was entered with).
    if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier) && !e->text().isEmpty()) {
        e->ignore();
        return;
    }
    if (m_upper && !e->text().isEmpty()) {
        const QString up = toUpperPtBr(e->text());
        if (up != e->text()) {
            QKeyEvent upper(e->type(), e->key(), e->modifiers(), up, e->isAutoRepeat(),
                            static_cast<ushort>(e->count()));
            QLineEdit::keyPressEvent(&upper);
            e->setAccepted(upper.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}
