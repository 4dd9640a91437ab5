#pragma once
// "Salvar" of the card save window: the card current in `cartao` goes to the root of the
// removable drive `cdisco` as two files, the card transfer file "P0" + six digits + ".DBF"
// (the card table's visible records of that protocol, with exactly the card table's fields, no
// index) and the saved day file "CA" + six digits + ".DBF" (a byte copy of the day file).
//
// Nothing in the data folder changes. On the drive, both files are written beside their
// names, flushed, and moved in together; any failure leaves the drive as it was and is told,
// never followed by the closing message. The day file is copied under a lock on the whole
// file, so no other workstation writes into it meanwhile.

#include "platform/DriveMap.h"

#include <QDate>
#include <QString>

#include <functional>

class CardRecordEditor;
class Session;

// What the save needs from outside: the drive chooser (which sets `cdisco`), the free space of
// a folder, and the drive letters' folders.
struct CardSaveDrive {
    std::function<void()> chooseDrive;
    std::function<qint64(const QString& folder)> freeBytes = [](const QString& folder) {
        return DriveMap::freeBytes(folder);
    };
    DriveMap drives;
};

enum class CardSaveResult {
    Refused,        // a card is being edited in the card window
    NoCard,
    MissingFile,    // no day file: the deletion question was asked
    NoSpace,        // too little room, or no medium
    Kept,           // files already on the drive, not replaced
    Locked,         // another workstation is writing into the day file
    Failed,         // a write failed; the drive is as it was
    Saved,
};

// Bytes the drive must have free by the card's period: (dtfinal - dtinicio) x 200.
qint64 cardSaveSpaceRule(const QDate& dtinicio, const QDate& dtfinal);

// The save of the card current in `cartao`; questions and messages go through the session's
// UiPort. `editor` is the window's (its missing-file question moves `cartao`).
CardSaveResult salvaCartao(Session& s, CardRecordEditor& editor, const CardSaveDrive& drive);
