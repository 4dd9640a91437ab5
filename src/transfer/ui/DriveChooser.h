#pragma once
// The drive chooser "digitadiscosalva" of the card save: modal, caption "ESCOLHA O DRIVE",
// the text "ESCOLHA O DRIVE ONDE SERÁ SALVO O PROCESSO", the seven drive buttons and
// "Fechar". Closing without a click keeps `cdisco`.

#include <QDialog>

class DriveButtons;
class Session;

class DriveChooser : public QDialog {
    Q_OBJECT
public:
    DriveChooser(Session& s, QWidget* parent = nullptr);
    DriveButtons* drives() const { return m_drives; }

private:
    DriveButtons* m_drives;
};
