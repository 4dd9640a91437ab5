/*
 * Turns drive letters and protocol numbers into the drive values, folders and file names of a card
 * transfer.
 */
#include "transfer/TransferDrive.h"

#include "data/DayFile.h"
#include "platform/DriveMap.h"

QStringList transferDriveLetters()
{
    return {QStringLiteral("A:"), QStringLiteral("B:"), QStringLiteral("D:"), QStringLiteral("E:"),
            QStringLiteral("F:"), QStringLiteral("G:"), QStringLiteral("H:")};
}

QString cdiscoOfLetter(const QString& letter) { return letter + QLatin1Char('\\'); }

QString driveRoot(const DriveMap& drives, const QString& cdisco) { return drives.resolve(cdisco); }

QString transferFileName(qint64 protocolo)
{
    // Characters from the third on are kept: "CA000123.DBF" gives "P0000123.DBF".
    return QStringLiteral("P0") + dayFileName(protocolo).mid(2);
}
