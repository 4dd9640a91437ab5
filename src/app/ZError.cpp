/*
 * Builds the program's own exception, taking routine and line from the source location. The
 * message is also kept as a QString, so the error box can show it without converting what() back.
 */
#include "app/ZError.h"

ZError::ZError(const QString& message, const std::source_location& where, const QString& sourceText)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_routine(routineName(where.function_name())),
      m_line(static_cast<int>(where.line())),
      m_source(sourceText)
{
}

QString ZError::routineName(const char* functionName)
{
    const QString f = QString::fromUtf8(functionName ? functionName : "");
    // The name ends at the first '(' outside template brackets; it begins after the last blank
    // before that (which separates the return type).
    int depth = 0;
    // Stays at the full length when no parenthesis is found, so a bare name is accepted too.
    int end = f.size();
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>'))
            --depth;
        else if (c == QLatin1Char('(') && depth <= 0) {
            end = i;
            break;
        }
    }
    int begin = 0;
    depth = 0;
    // Scanning backwards swaps the bracket roles, so the blank in "QMap<int, int> f()" is skipped.
    // For "void Foo::bar(int) const", end is 13 and the blank at 4 gives begin 5, hence
    // "Foo::bar".
    for (int i = end - 1; i >= 0; --i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<'))
            --depth;
        else if ((c == QLatin1Char(' ') || c == QLatin1Char('*') || c == QLatin1Char('&')) && depth <= 0) {
            begin = i + 1;
            break;
        }
    }
    const QString name = f.mid(begin, end - begin).trimmed();
    return name.isEmpty() ? f : name;
}
