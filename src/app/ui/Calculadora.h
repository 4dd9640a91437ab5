#pragma once
// The desk calculator (F2, "Calculadora" in "Utilitarios"): a small modeless window with a
// display and a keypad, driven also by the keyboard; "Copiar" (or Ctrl+C) puts the number shown
// on the clipboard.

#include "app/CalculatorEngine.h"

#include <QWidget>

class QLineEdit;
class Session;

class Calculadora : public QWidget {
    Q_OBJECT
public:
    Calculadora(Session& s, QWidget* parent);

    QString display() const;
    CalculatorEngine& engine() { return m_engine; }

public slots:
    void copyToClipboard();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void press(const QString& key);
    void refresh();

    CalculatorEngine m_engine;
    QLineEdit* m_display;
};
