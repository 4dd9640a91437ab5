#pragma once
// The application object. Every event of every window passes through notify(); an error that
// escapes a window's handler is caught there and handed to the error handler, the rest of that
// handler is skipped and the program keeps running.

#include <QApplication>
#include <QString>

class ErrorHandler;

class ZApplication : public QApplication {
    Q_OBJECT
public:
    ZApplication(int& argc, char** argv);

    // The handler that receives the errors caught at the event dispatch; until one is set
    // they are only written to the log.
    void setErrorHandler(ErrorHandler* handler) { m_handler = handler; }
    ErrorHandler* errorHandler() const { return m_handler; }

    bool notify(QObject* receiver, QEvent* event) override;

    // The program's own translation of the toolkit's texts (calendar, dialogs) to Portuguese.
    void loadTranslations();

private:
    void handleEscaped(QObject* receiver, QEvent* event);

    ErrorHandler* m_handler = nullptr;
};
