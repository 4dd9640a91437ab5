#pragma once
// The list of days that a long run could not handle, for the message at its end: at most
// `most` lines, one per day, then "... e mais N dia(s)" for the rest (another noun, such as
// "linha(s)", for a list of other things). Each line starts with a
// line break, so the result follows the message's heading directly.

#include <QString>
#include <QStringList>

inline QString listedDays(const QStringList& lines, int most = 15, const QString& noun = QStringLiteral("dia(s)"))
{
    QString text;
    for (int i = 0; i < lines.size() && i < most; ++i)
        text += QLatin1Char('\n') + lines.at(i);
    if (lines.size() > most)
        text += QStringLiteral("\n... e mais %1 %2").arg(lines.size() - most).arg(noun);
    return text;
}
