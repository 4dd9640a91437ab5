#pragma once
// The card restore window "cartaorecupera" ("Recupera Cartão Ponto"): modeless; the number
// box (up to seven digits, 0 when it opens), the seven drive buttons, a folder button that
// takes the number from a chosen file, "Recupera" and "Fechar". It leaves `digiempresa` alone.

#include "platform/DriveMap.h"

#include <QWidget>

class DriveButtons;
class MaskedEdit;
class QPushButton;
class Session;

class CardRestoreWindow : public QWidget {
    Q_OBJECT
public:
    CardRestoreWindow(Session& s, QWidget* parent = nullptr);

    MaskedEdit* numberBox() const { return m_number; }
    DriveButtons* drives() const { return m_drives; }
    QPushButton* folderButton() const { return m_folder; }
    QPushButton* button(const QString& caption) const;
    // The drive letters' folders (tests put their own).
    void setDriveMap(const DriveMap& drives) { m_map = drives; }

    qint64 number() const;

private:
    void escolheArquivo();
    void recupera();

    Session& m_s;
    DriveMap m_map;
    MaskedEdit* m_number;
    DriveButtons* m_drives;
    QPushButton* m_folder;
};
