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
