#pragma once
// Error raised by the table engine: a file that cannot be opened, created or read,
// or an operation on a field that does not exist. The message names the file.

#include <QString>
#include <stdexcept>

class TableError : public std::runtime_error {
public:
    explicit TableError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The text to show for an error: a table error's own message, otherwise what() in the local
// encoding.
inline QString errorText(const std::exception& e)
{
    if (const auto* te = dynamic_cast<const TableError*>(&e))
        return te->message();
    return QString::fromLocal8Bit(e.what());
}
