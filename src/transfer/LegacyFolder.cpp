/*
 * Asks for the old installation's folder, rejects the data folder as a source, and restores the
 * working folder through a scope object.
 */
#include "transfer/LegacyFolder.h"

#include "app/DriveTrabalho.h"
#include "app/Session.h"
#include "platform/DriveMap.h"

#include <QFileInfo>

QString askLegacyFolder(Session& s, const DriveMap& drives)
{
    FileRequest r;
    r.kind = FileRequest::Kind::Folder;
    r.caption = QStringLiteral("ORIGEM DADOS");
    r.folder = drives.resolve(QStringLiteral("C:\\ZEPRAN"));
    return s.ui.chooseFile(r);
}

bool refuseDataFolder(Session& s, const QString& folder)
{
    // Canonical paths resolve links and relative parts; a folder that does not exist gives an
    // empty path and is not refused here.
    const QString chosen = QFileInfo(folder).canonicalFilePath();
    // workFolder comes first, because the workspace's folder may point elsewhere for a while.
    const QString data = QFileInfo(s.workFolder.isEmpty() ? s.ws.dataFolder() : s.workFolder).canonicalFilePath();
    if (chosen.isEmpty() || chosen != data)
        return false;
    s.ui.message(QStringLiteral("A pasta escolhida é a própria pasta de dados do sistema.\n"
                                "Escolha a pasta da instalação anterior."),
                 QStringLiteral("Atenção"), MsgIcon::Exclamation);
    return true;
}

BackToDataFolder::~BackToDataFolder() { DRIVETRABALHO(m_s); }
