#pragma once
// The folder of an earlier installation, as the imports of "Importar" ask for it: the folder
// dialog "ORIGEM DADOS", opened at "C:\ZEPRAN" (as the drive map places it). The caller goes
// back to the data folder afterwards (DRIVETRABALHO).

#include <QString>

class DriveMap;
class Session;

// The folder chosen, or empty when the user cancelled.
QString askLegacyFolder(Session& s, const DriveMap& drives);

// True when `folder` is the data folder itself (compared as canonical paths), after telling the
// user: the tables would be appended to themselves.
bool refuseDataFolder(Session& s, const QString& folder);

// Goes back to the data folder when the scope ends, however it ends.
class BackToDataFolder {
public:
    explicit BackToDataFolder(Session& s) : m_s(s) {}
    ~BackToDataFolder();
    BackToDataFolder(const BackToDataFolder&) = delete;
    BackToDataFolder& operator=(const BackToDataFolder&) = delete;

private:
    Session& m_s;
};
