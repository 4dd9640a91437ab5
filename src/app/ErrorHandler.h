#pragma once
// The one error handler of the run (ERRORHANDLER). Installed once the tables are open, it shows
// every later error with the stop icon, OK and Cancel, titled with the main window's caption:
//
//     <message>
//
//     Rotina:    <routine>
//     Linha:         <line>          (when the line is 1..10000 and its text is available)
//
//     <source line>                  (when that text is not empty)
//
// Both buttons go on with the next step; Cancel (or closing the box) also switches the handler
// off for the rest of the run. Errors that come while it is off, or before it is installed,
// are written to the program's log only.
//
// Two ways in: `guard()` around a step that may fail and should be skipped (each row of a bulk
// loop, an erase, an exclusive open), and the application's event dispatch, which catches what
// escapes a window's handler.

#include "app/ErrorInfo.h"
#include "app/ZError.h"

#include <QString>

#include <source_location>
#include <utility>

class UiPort;

class ErrorHandler {
public:
    explicit ErrorHandler(UiPort& ui);

    // The text of the box.
    static QString messageText(const ErrorInfo& e);

    // Describes the exception being handled (call inside a catch block). `routine` and `line`
    // name the place that caught it, used when the exception does not say where it came from.
    static ErrorInfo describeCurrentException(const QString& routine = {}, int line = 0);

    void install();
    void switchOff();
    bool isInstalled() const { return m_installed; }

    void setTitle(const QString& title) { m_title = title; }
    const QString& title() const { return m_title; }

    // Shows one error. True when the user chose OK; false after Cancel (the handler is then
    // off) and when the handler is not installed.
    bool ERRORHANDLER(const ErrorInfo& e);

    // Handles the exception being handled (call inside a catch block).
    bool handleCurrentException(const QString& routine = {}, int line = 0);

    // Runs one step; an error in it goes to the handler and the step is skipped. Returns true
    // when the step ran to its end.
    template <class F>
    bool guard(F&& step, const std::source_location& where = std::source_location::current())
    {
        try {
            std::forward<F>(step)();
            return true;
        } catch (...) {
            handleCurrentException(ZError::routineName(where.function_name()), static_cast<int>(where.line()));
            return false;
        }
    }

    // Errors that were only logged because the handler was not installed or switched off.
    int loggedOnly() const { return m_loggedOnly; }

private:
    UiPort& m_ui;
    QString m_title;
    bool m_installed = false;
    bool m_showing = false;
    int m_loggedOnly = 0;
};
