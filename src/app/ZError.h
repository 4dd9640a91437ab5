#pragma once
// An error raised by the program's own routines. It carries what the error box shows: the
// message, the routine and line where it was raised and the text of the raising statement.
//
//     if (!ok) ZTHROW(QStringLiteral("Cartão sem dia inicial"));

#include <QString>

#include <source_location>
#include <stdexcept>

class ZError : public std::runtime_error {
public:
    ZError(const QString& message, const std::source_location& where, const QString& sourceText);

    const QString& message() const { return m_message; }
    const QString& routine() const { return m_routine; }
    int line() const { return m_line; }
    const QString& sourceText() const { return m_source; }

    // "void Foo::bar(int) const" -> "Foo::bar"; lambdas keep the enclosing routine's name.
    static QString routineName(const char* functionName);

private:
    QString m_message;
    QString m_routine;
    int m_line = 0;
    QString m_source;
};

#define ZTHROW(msg) \
    throw ::ZError((msg), std::source_location::current(), QString::fromUtf8("ZTHROW(" #msg ")"))
