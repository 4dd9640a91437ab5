/*
 * Puts a catch-all around Qt's event dispatch. A caught exception goes with a description of the
 * receiver and event to the error handler, or to the log while none is set.
 */
#include "app/ui/ZApplication.h"

#include "app/ErrorHandler.h"

#include <QDebug>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaEnum>
#include <QTranslator>

ZApplication::ZApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("zepran"));
    setOrganizationName(QStringLiteral("ZEPRAN"));
}

void ZApplication::loadTranslations()
{
    // installTranslator() does not take ownership, so the application is the parent and keeps it
    // alive. If no file loads, Qt's built-in texts stay.
    auto* tr = new QTranslator(this);
    if (tr->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(tr);
    else
        delete tr;
}

bool ZApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Called inside the catch block because the exception is not passed along: the handler
        // looks it up as the current one.
        handleEscaped(receiver, event);
        return false;
    }
}

void ZApplication::handleEscaped(QObject* receiver, QEvent* event)
{
    // Where the error came out: the object's class and name and the event it was handling,
    // used when the error does not say itself where it was raised.
    QString where;
    if (receiver) {
        where = QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty())
            where += QLatin1Char(' ') + receiver->objectName();
    }
    if (event) {
        const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
        // Gives for example "HelpWindow ajuda (Close)". A type without a name in the enum, such as
        // a user event 1001, shows as its number.
        const char* name = types.valueToKey(event->type());
        where += QStringLiteral(" (") + (name ? QString::fromLatin1(name) : QString::number(event->type()))
                 + QLatin1Char(')');
    }
    // Reporting can itself throw, and that must not escape into Qt's event loop; a fixed text is
    // logged instead.
    try {
        if (m_handler) {
            m_handler->handleCurrentException(where, 0);
        } else {
            const ErrorInfo info = ErrorHandler::describeCurrentException(where, 0);
            qCritical().noquote() << "ZEPRAN erro:" << ErrorHandler::messageText(info);
        }
    } catch (...) {
        qCritical("ZEPRAN: erro ao mostrar um erro");
    }
}
