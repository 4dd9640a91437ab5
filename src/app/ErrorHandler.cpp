/*
 * Turns a caught exception into an ErrorInfo and shows it in a message box, or writes it to the
 * log. handleCurrentException() rethrows the exception to learn its type, then ERRORHANDLER()
 * builds the text and lets m_installed and m_showing decide whether a box may appear. Cancel
 * clears m_installed, so later errors are logged until install() runs again.
 */
#include "app/ErrorHandler.h"

#include "app/MainCaption.h"
#include "platform/UiPort.h"
#include "table/TableError.h"

#include <QDebug>

#include <exception>
#include <new>

ErrorHandler::ErrorHandler(UiPort& ui) : m_ui(ui), m_title(mainCaption()) {}

QString ErrorHandler::messageText(const ErrorInfo& e)
{
    QString text = e.message + QStringLiteral("\n\n") + QStringLiteral("Rotina:    ") + e.routine;
    if (e.line >= 1 && e.line <= 10000 && !e.sourceLine.startsWith(QLatin1String("..."))) {
        text += QStringLiteral("\n") + QStringLiteral("Linha:         ") + QString::number(e.line);
        if (!e.sourceLine.isEmpty())
            text += QStringLiteral("\n\n") + e.sourceLine;
    }
    return text;
}

ErrorInfo ErrorHandler::describeCurrentException(const QString& routine, int line)
{
    ErrorInfo info;
    info.routine = routine;
    info.line = line;
    info.sourceLine = QString();   // the catching place is known, its statement text is not
    if (line <= 0)
        info.sourceLine = QStringLiteral("...");
    try {
        // Needs an exception in flight: outside a catch block this calls std::terminate. ZError
        // derives from std::runtime_error, so its clause must precede the std::exception one, or
        // its routine and line would be lost.
        throw;
    } catch (const ZError& e) {
        info.message = e.message();
        info.routine = e.routine();
        info.line = e.line();
        info.sourceLine = e.sourceText();
    } catch (const TableError& e) {
        info.message = e.message();
    } catch (const std::bad_alloc&) {
        info.message = QStringLiteral("Memória insuficiente");
    } catch (const std::exception& e) {
        info.message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        info.message = QStringLiteral("Erro desconhecido");
    }
    return info;
}

void ErrorHandler::install()
{
    m_installed = true;
}

void ErrorHandler::switchOff()
{
    m_installed = false;
}

bool ErrorHandler::ERRORHANDLER(const ErrorInfo& e)
{
    const QString text = messageText(e);
    if (!m_installed || m_showing) {
        // Not shown: before installation, after Cancel, or while the box is already up for
        // another error. The log keeps it.
        ++m_loggedOnly;
        qCritical().noquote() << "ZEPRAN erro:" << text;
        return false;
    }
    // Set before the UI calls, so an error raised while the box is up takes the log branch.
    m_showing = true;
    m_ui.waitClose();   // a wait box left open by the interrupted loop goes away first
    const MsgResult r = m_ui.message(text, m_title, MsgIcon::Stop, MsgButtons::OkCancel, MsgResult::Ok);
    m_showing = false;
    if (r == MsgResult::Ok)
        return true;
    switchOff();
    return false;
}

bool ErrorHandler::handleCurrentException(const QString& routine, int line)
{
    return ERRORHANDLER(describeCurrentException(routine, line));
}
