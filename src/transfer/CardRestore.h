#pragma once
// "Recupera" of the card restore window: a card saved by the card save comes back from the
// root of the drive `cdisco` (the card transfer file "P0" + six digits + ".DBF" and the saved
// day file "CA" + six digits + ".DBF"). Its records are appended to `cartao` and its day file
// copied into the data folder; when that number is taken (a day file of that number in the
// data folder, or a live card with it), the user may give the card a new number.
//
// Every appended record takes the number its day file is stored under. Both files are checked
// before anything is written; the number is taken with the append (as a new card takes its
// own), and the day file is created beside its name and linked in, never over another file. A
// failure takes the appended records out again and is told; nothing is recalculated.

#include <QString>
#include <QtGlobal>

#include <optional>

class DriveMap;
class ITable;
class Session;

enum class CardRestoreResult {
    Nothing,    // number 0
    Refused,    // a card is being edited in the card window
    NotFound,   // the files are not on the drive and the user gave up
    Invalid,    // the files on the drive are not a card and its day file
    Kept,       // the number is taken and the user did not want a new one
    Failed,     // a write failed; nothing was added
    Restored,
};

// The number a chosen file names: the six characters before the last four of its path, read
// as a number as far as they are digits ("…\P0000123.DBF" -> 123; letters -> 0).
qint64 numberFromChosenFile(const QString& path);

// The folder button: a file chooser on the root of `cdisco`, then back to the data folder
// (DRIVETRABALHO). The number of the chosen file, or none when the chooser was cancelled.
std::optional<qint64> escolheArquivoRecupera(Session& s, const DriveMap& drives);

// True when `t` has every field of the card table by name, with its type.
bool isCardTransferFile(const ITable& t);

// The restore of number `numero` (a seven-digit number reads its last six digits). Questions
// and messages go through the session's UiPort; `restoredAs`, when given, gets the number the
// card was stored under.
CardRestoreResult recuperaCartao(Session& s, qint64 numero, const DriveMap& drives, qint64* restoredAs = nullptr);
