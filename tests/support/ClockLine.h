#pragma once
// Clock movement lines generated from a layout, for the clock import tests and the benchmark:
// each item placed over a line of blanks at its own columns, and files written from such lines
// with a chosen line end.

#include "clock/ClockLayout.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>

class ClockLine {
public:
    explicit ClockLine(const ClockLayout& layout, int length = 0) : m_layout(layout)
    {
        int end = length;
        for (const ClockItemPlace& p : layout.items)
            if (p.start > 0)
                end = std::max(end, p.start + p.width - 1);
        m_line = QByteArray(end, ' ');
    }

    // The text placed from the item's first column, cut to its width (padded with blanks).
    ClockLine& set(ClockItem item, const QByteArray& text)
    {
        const ClockItemPlace& p = m_layout.at(item);
        if (p.start <= 0)
            return *this;
        const QByteArray t = text.left(p.width).leftJustified(p.width, ' ');
        m_line.replace(p.start - 1, p.width, t);
        return *this;
    }

    // A whole punch: the registration zero-padded to its width, the date's day, month and the
    // last digits of its year, the hour and minute, the movement code.
    ClockLine& punch(qint64 registration, const QDate& date, const QByteArray& hhmm, const QByteArray& movement)
    {
        const auto w = [this](ClockItem i) { return m_layout.at(i).width; };
        set(ClockItem::Matricula, QByteArray::number(registration).rightJustified(w(ClockItem::Matricula), '0'));
        set(ClockItem::Dia, QByteArray::number(date.day()).rightJustified(2, '0'));
        set(ClockItem::Mes, QByteArray::number(date.month()).rightJustified(2, '0'));
        set(ClockItem::Ano, QByteArray::number(date.year()).right(w(ClockItem::Ano)).rightJustified(w(ClockItem::Ano), '0'));
        set(ClockItem::Hora, hhmm.left(2));
        set(ClockItem::Minuto, hhmm.mid(3, 2));
        set(ClockItem::Movimento, movement);
        return *this;
    }

    QByteArray bytes() const { return m_line; }

private:
    ClockLayout m_layout;
    QByteArray m_line;
};

// Lines joined by `eol`, with one after the last when `closing` is set.
inline QByteArray clockFileBytes(const QList<QByteArray>& lines, const QByteArray& eol = "\r\n", bool closing = true)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size() || closing)
            out += eol;
    }
    return out;
}

inline bool writeClockFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
