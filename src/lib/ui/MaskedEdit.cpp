#include "lib/ui/MaskedEdit.h"

#include <QFocusEvent>

#include <QKeyEvent>
#include <QLocale>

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

QString MaskedEdit::value() const
{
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
}

void MaskedEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // A box that was given the focus while another window was active (the pick list that the
    // check of the box before it opened) takes it with the window's activation as the reason,
    // and its cursor stays where showing the value left it: past the last place of the
    // picture, where nothing typed would land. It starts at the first place, as Tab does.
    if (e->reason() == Qt::ActiveWindowFocusReason && !inputMask().isEmpty() && !hasSelectedText()
        && cursorPosition() >= text().size())
        setCursorPosition(0);
}

void MaskedEdit::keyPressEvent(QKeyEvent* e)
{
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
