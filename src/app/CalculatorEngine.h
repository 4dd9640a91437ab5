#pragma once
// The arithmetic of the desk calculator: a running value, the pending operation and the number
// being typed, shown with a decimal comma. Division by zero shows "Erro" until cleared.

#include <QChar>
#include <QString>

class CalculatorEngine {
public:
    void digit(int d);          // 0..9
    void comma();               // starts the decimal part
    void operation(QChar op);   // '+', '-', '*', '/'
    void equals();
    void percent();             // a + b% = a + a*b/100; a * b% = a * b/100
    void negate();
    void backspace();
    void clearEntry();          // the number being typed becomes 0
    void clear();               // everything back to 0

    // One typed character: digits, ',' or '.', + - * / = and %. False for anything else.
    bool key(QChar c);

    QString display() const;
    double value() const;       // the number shown
    bool hasError() const { return m_error; }

private:
    double entryValue() const;
    void apply();               // m_acc = m_acc <m_op> entry
    static QString format(double v);

    double m_acc = 0;
    QChar m_op;                 // null = none pending
    QString m_entry;            // digits typed, with '.' as the decimal point; empty = showing m_acc
    bool m_negative = false;
    bool m_error = false;
    bool m_justEvaluated = false;
};
