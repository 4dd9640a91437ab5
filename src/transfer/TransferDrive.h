#pragma once
// The removable drive of the card save and restore: `cdisco` ("A:\", "E:\", ...), shared by
// both and kept until the program stops. The letters offered are A, B and D to H: "C:" is the
// data folder's own disk and is never offered. The drive's root resolves through DriveMap.

#include <QString>
#include <QStringList>

class DriveMap;

// "A:", "B:", "D:", "E:", "F:", "G:", "H:".
QStringList transferDriveLetters();
// The `cdisco` value of a letter button: "E:" -> "E:\".
QString cdiscoOfLetter(const QString& letter);
// The local folder that `cdisco` stands for; empty when the letter maps to none (no medium).
QString driveRoot(const DriveMap& drives, const QString& cdisco);
// The card transfer file and the saved day file of a protocol: "P0000123.DBF", "CA000123.DBF".
QString transferFileName(qint64 protocolo);
