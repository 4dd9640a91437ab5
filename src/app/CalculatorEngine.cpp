/*
 * Runs a pocket calculator that works strictly from left to right, without precedence: 5 + 3 * 2 =
 * gives 16. Digits build the text m_entry, its sign is held apart in m_negative, and m_acc holds
 * the result so far. An operator first folds the entry into m_acc under the operator already
 * waiting in m_op, then waits in its turn. An empty entry means that nothing is being typed, so
 * m_acc is shown. After an error, input is ignored until one of the clear actions.
 */
#include "app/CalculatorEngine.h"

#include <cmath>

void CalculatorEngine::digit(int d)
{
    if (m_error || d < 0 || d > 9)
        return;
    if (m_justEvaluated) {
        m_justEvaluated = false;
        m_op = QChar();
    }
    // A lone zero is replaced, so 0 then 5 reads 5, while "0." is kept. The limit of 15 characters
    // below includes the point.
    if (m_entry == QLatin1String("0"))
        m_entry.clear();
    if (m_entry.size() >= 15)
        return;
    m_entry += QChar(u'0' + d);
}

void CalculatorEngine::comma()
{
    if (m_error)
        return;
    if (m_justEvaluated) {
        m_justEvaluated = false;
        m_op = QChar();
    }
    if (m_entry.contains(QLatin1Char('.')))
        return;
    if (m_entry.isEmpty())
        m_entry = QStringLiteral("0");
    m_entry += QLatin1Char('.');
}

double CalculatorEngine::entryValue() const
{
    const double v = m_entry.isEmpty() ? 0.0 : m_entry.toDouble();
    return m_negative ? -v : v;
}

void CalculatorEngine::apply()
{
    const double b = entryValue();
    if (m_op == QLatin1Char('+'))
        m_acc += b;
    else if (m_op == QLatin1Char('-'))
        m_acc -= b;
    else if (m_op == QLatin1Char('*'))
        m_acc *= b;
    else if (m_op == QLatin1Char('/')) {
        // Tested before dividing, so m_acc keeps its value; the finite check at the end catches
        // overflow.
        if (b == 0.0) {
            m_error = true;
            return;
        }
        m_acc /= b;
    } else
        m_acc = b;
    if (!std::isfinite(m_acc))
        m_error = true;
}

void CalculatorEngine::operation(QChar op)
{
    if (m_error)
        return;
    // With no entry, only the operator changes: 5 + * 3 = gives 15.
    if (!m_entry.isEmpty() || m_negative) {
        apply();
        m_entry.clear();
        m_negative = false;
    }
    m_justEvaluated = false;
    m_op = op;
}

void CalculatorEngine::equals()
{
    if (m_error || m_op.isNull())
        return;
    if (m_entry.isEmpty() && !m_negative)
        return;   // "5 + =" leaves 5
    apply();
    m_entry.clear();
    m_negative = false;
    m_op = QChar();
    m_justEvaluated = true;
}

void CalculatorEngine::percent()
{
    if (m_error)
        return;
    const double b = entryValue();
    // After + or - the percentage is taken of m_acc: 200 + 10 % turns the entry into 20, and =
    // then gives 220. Otherwise it is a plain hundredth, so 200 * 10 % leaves 0.1 to multiply by.
    const double p = (m_op == QLatin1Char('+') || m_op == QLatin1Char('-')) ? m_acc * b / 100.0 : b / 100.0;
    m_negative = p < 0;
    m_entry = QString::number(std::fabs(p), 'g', 15);
}

void CalculatorEngine::negate()
{
    if (m_error)
        return;
    // With nothing typed the sign change goes to the result: 5 + negate 3 = gives -2.
    if (m_entry.isEmpty() && !m_negative) {
        m_acc = -m_acc;
        return;
    }
    m_negative = !m_negative;
}

void CalculatorEngine::backspace()
{
    if (m_error || m_entry.isEmpty())
        return;
    m_entry.chop(1);
    if (m_entry.isEmpty())
        m_negative = false;
}

void CalculatorEngine::clearEntry()
{
    if (m_error) {
        clear();
        return;
    }
    // "0" rather than empty, so the display shows 0 instead of m_acc. The waiting operator
    // survives: 8 + 5, clear entry, 2 = gives 10.
    m_entry = QStringLiteral("0");
    m_negative = false;
}

void CalculatorEngine::clear()
{
    *this = CalculatorEngine{};
}

bool CalculatorEngine::key(QChar c)
{
    if (c.isDigit()) {
        digit(c.digitValue());
        return true;
    }
    switch (c.unicode()) {
    case ',':
    case '.':
        comma();
        return true;
    case '+':
    case '-':
    case '*':
    case '/':
        operation(c);
        return true;
    case '=':
        equals();
        return true;
    case '%':
        percent();
        return true;
    default:
        return false;
    }
}

QString CalculatorEngine::format(double v)
{
    if (v == 0.0)
        v = 0.0;   // no "-0"
    // Twelve digits hide binary rounding: 0.1 + 0.2 shows as 0,3.
    QString s = QString::number(v, 'g', 12);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString CalculatorEngine::display() const
{
    if (m_error)
        return QStringLiteral("Erro");
    if (m_entry.isEmpty() && !m_negative)
        return format(m_acc);
    // The typed text is shown unconverted, so a trailing comma or zero as in "1,50" stays visible.
    QString s = m_entry.isEmpty() ? QStringLiteral("0") : m_entry;
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return m_negative ? QLatin1Char('-') + s : s;
}

double CalculatorEngine::value() const
{
    if (m_error)
        return 0;
    if (m_entry.isEmpty() && !m_negative)
        return m_acc;
    return entryValue();
}
