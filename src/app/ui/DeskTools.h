#pragma once
// The desk calculator and the calendar, and the keys that open them in every window of the
// run: F2 runs CALCULADORA, F3 runs CALENDARIO, also while a modal window is open. The window
// opened is put under the modal window then running, which therefore does not block it; a tool
// already open is brought forward (moved under the modal window when one has opened since).

#include "app/ui/Calculadora.h"
#include "app/ui/Calendario.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class Session;

class DeskTools : public QObject {
    Q_OBJECT
public:
    // `mainWindow` is the parent when no modal window is running.
    DeskTools(Session& s, QWidget* mainWindow, QObject* parent = nullptr);

    void setMainWindow(QWidget* w) { m_main = w; }

    // Installs the F2/F3 keys on the application (every window).
    void installKeys();

    Calculadora* CALCULADORA();
    Calendario* CALENDARIO();

    Calculadora* calculator() const { return m_calc; }
    Calendario* calendar() const { return m_cal; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* currentParent() const;
    void bringForward(QWidget* tool);
    // The tool, made when it is not open, brought forward.
    template <class Tool>
    Tool* openTool(QPointer<Tool>& tool, bool rightSide);

    Session& m_s;
    QPointer<QWidget> m_main;
    QPointer<Calculadora> m_calc;
    QPointer<Calendario> m_cal;
};
