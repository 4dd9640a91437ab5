#pragma once
#include <QString>

// The version stamp of this build: number, caption and date of the update.
struct VersionInfo {
    QString ncversao;     // "9.03": prefix of the report option files
    QString cversao;      // "ZEPRAN - VERSÃO 9.03"
    QString fatualizado;  // "24/04/2009"
};

// Returns "9.03" and fills the caption and the update date.
QString VERSAO(VersionInfo& info);
